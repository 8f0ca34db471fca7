#pragma once

#include <QObject>
#include <QString>

namespace Fb {

// The requests a query sends for the records it changes, locks or reads again.
enum class UpdateRequest { Insert, Modify, Delete, Lock, Unlock, FetchRow };

// The six statements with which a query carries its records' changes to the
// database. Parameters name the record's columns: ":NEW_X" the value after
// the change, ":OLD_X" the value before it, a plain ":X" the value after it
// for an insert or a modify and before it otherwise. An empty text leaves its
// request out (no lock, no unlock ...).
class UpdateSql : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString InsertSQL MEMBER InsertSQL)
    Q_PROPERTY(QString ModifySQL MEMBER ModifySQL)
    Q_PROPERTY(QString DeleteSQL MEMBER DeleteSQL)
    Q_PROPERTY(QString LockSQL MEMBER LockSQL)
    Q_PROPERTY(QString UnlockSQL MEMBER UnlockSQL)
    Q_PROPERTY(QString FetchRowSQL MEMBER FetchRowSQL)
    Q_PROPERTY(QString ConnectionName MEMBER ConnectionName)

public:
    explicit UpdateSql(QObject *owner = nullptr);

    const QString &Sql(UpdateRequest request) const;

    QString InsertSQL;
    QString ModifySQL;
    QString DeleteSQL;
    // Takes the row lock when a record is put into edit ("... WITH LOCK").
    QString LockSQL;
    QString UnlockSQL;
    // Reads one record again.
    QString FetchRowSQL;
    // The connection the statements were written for, as configured; the
    // query's own connection runs them.
    QString ConnectionName;
};

} // namespace Fb
