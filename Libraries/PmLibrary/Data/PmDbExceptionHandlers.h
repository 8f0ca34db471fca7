#pragma once

#include "Db/DbTexts.h"
#include "Db/DbTypes.h"
#include "Rtl/Interfaces.h"

#include <QList>

#include <functional>

class DataSet;

// Decides whether a database error raised by work on a dataset is dealt
// with (swallowed) or passes on to the caller.
class IPmDbExceptionHandler : public virtual IInterface
{
public:
    // Runs the procedure; a database error that Handle accepts is swallowed,
    // any other exception passes on.
    virtual void Execute(const std::function<void()> &procedure, DataSet *dataSet) = 0;
    // The form of the cached-update error events.
    virtual bool Handle(DataSet *dataSet, const DatabaseError &error, TUpdateKind updateKind,
                        TUpdateAction &updateAction) = 0;
    virtual bool Handle(const DatabaseError &error, DataSet *dataSet) = 0;
};
Q_DECLARE_INTERFACE(IPmDbExceptionHandler, "{8A2BCCF8-0CD7-4CE9-B592-80678AD6F66D}")

class IPmDbExceptionHandlerGroup : public virtual IInterface
{
public:
    virtual int GetCount() = 0;
    virtual void Add(const IntfPtr<IPmDbExceptionHandler> &handler) = 0;
    virtual void Clear() = 0;
};
Q_DECLARE_INTERFACE(IPmDbExceptionHandlerGroup, "{14D00AC9-9E41-4CD1-AC66-28788DD26C29}")

// Handles nothing; descendants decide in the four-argument Handle.
class TPmDbExceptionHandlerBase : public TInterfacedObject, public IPmDbExceptionHandler
{
    Q_OBJECT
    Q_INTERFACES(IPmDbExceptionHandler)

public:
    // The owner is ignored: handlers live by their references.
    Q_INVOKABLE explicit TPmDbExceptionHandlerBase(QObject * = nullptr) {}

    void Execute(const std::function<void()> &procedure, DataSet *dataSet) override;
    bool Handle(DataSet *dataSet, const DatabaseError &error, TUpdateKind updateKind,
                TUpdateAction &updateAction) override;
    // Asks the four-argument form as for a modification.
    bool Handle(const DatabaseError &error, DataSet *dataSet) override;
};

// Asks its handlers, the last added first, until one handles the error.
class TPmDbExceptionHandlerGroup : public TPmDbExceptionHandlerBase, public IPmDbExceptionHandlerGroup
{
    Q_OBJECT
    Q_INTERFACES(IPmDbExceptionHandler IPmDbExceptionHandlerGroup)

public:
    Q_INVOKABLE explicit TPmDbExceptionHandlerGroup(QObject * = nullptr) {}

    using TPmDbExceptionHandlerBase::Handle;
    bool Handle(DataSet *dataSet, const DatabaseError &error, TUpdateKind updateKind,
                TUpdateAction &updateAction) override;

    int GetCount() override { return int(m_handlers.size()); }
    void Add(const IntfPtr<IPmDbExceptionHandler> &handler) override { m_handlers.append(handler); }
    void Clear() override { m_handlers.clear(); }

private:
    QList<IntfPtr<IPmDbExceptionHandler>> m_handlers;
};
