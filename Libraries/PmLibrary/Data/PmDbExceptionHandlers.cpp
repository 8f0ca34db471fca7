/*
 * Runs work on a dataset and lets handlers decide whether a database error it raises is swallowed
 * or rethrown. Execute catches only DatabaseError and asks the two-argument Handle, which asks the
 * four-argument form. The base form handles nothing, and a group asks its handlers from the last
 * added back.
 */
#include "Data/PmDbExceptionHandlers.h"

void TPmDbExceptionHandlerBase::Execute(const std::function<void()> &procedure, DataSet *dataSet)
{
    try {
        procedure();
    } catch (const DatabaseError &error) {
        if (!Handle(error, dataSet))
            throw;
    }
}

bool TPmDbExceptionHandlerBase::Handle(DataSet *, const DatabaseError &, TUpdateKind, TUpdateAction &)
{
    return false;
}

bool TPmDbExceptionHandlerBase::Handle(const DatabaseError &error, DataSet *dataSet)
{
    // The update action is a throwaway, so a handler's choice of action never reaches the caller
    // of this form.
    TUpdateAction scratch = uaFail;
    return Handle(dataSet, error, ukModify, scratch);
}

bool TPmDbExceptionHandlerGroup::Handle(DataSet *dataSet, const DatabaseError &error, TUpdateKind updateKind,
                                        TUpdateAction &updateAction)
{
    // A copy: a handler may change the group while it is asked.
    const QList<IntfPtr<IPmDbExceptionHandler>> handlers = m_handlers;
    for (auto handler = handlers.crbegin(); handler != handlers.crend(); ++handler) {
        if ((*handler)->Handle(dataSet, error, updateKind, updateAction))
            return true;
    }
    return false;
}
