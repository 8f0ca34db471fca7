/*
 * Maps each update request to the text property holding its statement.
 */
#include "Firebird/UpdateSql.h"

namespace Fb {

UpdateSql::UpdateSql(QObject *owner) : QObject(owner)
{}

const QString &UpdateSql::Sql(UpdateRequest request) const
{
    switch (request) {
    case UpdateRequest::Insert:
        return InsertSQL;
    case UpdateRequest::Modify:
        return ModifySQL;
    case UpdateRequest::Delete:
        return DeleteSQL;
    case UpdateRequest::Lock:
        return LockSQL;
    case UpdateRequest::Unlock:
        return UnlockSQL;
    case UpdateRequest::FetchRow:
        // FetchRow leaves the switch, and so does any value no case names: both return
        // FetchRowSQL.
        break;
    }
    return FetchRowSQL;
}

} // namespace Fb
