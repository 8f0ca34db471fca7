#pragma once

#include "Core/PmClasses.h"
#include "Rtl/Collections.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Interfaces.h"

#include <functional>

PM_DECLARE_EXCEPTION(EProcessNotSet, Exception);

class IPmAsceticProcess : public virtual IInterface
{
public:
    virtual void Execute() = 0;
};
Q_DECLARE_INTERFACE(IPmAsceticProcess, "{12C61E33-91A3-413D-881B-3E8569605B47}")

// A command with optional data of its own, asked whether it is available and
// then executed.
class IPmProcess : public virtual IPmAsceticProcess
{
public:
    // nullptr when the process has no data of its own.
    virtual IntfPtr<IInterface> GetCustomData() = 0;
    virtual bool Available() = 0;
    // Adds the process's data to the list, so that a caller can fill the data
    // of several processes before running them.
    virtual void PrepareProcessData(const IntfPtr<IInterfaceList> &list) = 0;
};
Q_DECLARE_INTERFACE(IPmProcess, "{6FB88231-6311-44DE-99DA-9DEA79B31546}")

class IPmProcessSetCustomData : public virtual IInterface
{
public:
    virtual void SetCustomData(const IntfPtr<IInterface> &data) = 0;
};
Q_DECLARE_INTERFACE(IPmProcessSetCustomData, "{3C1B59BC-AB3C-48BD-A1F5-EF5AFF0F4ED1}")

class IPmProcessResult : public virtual IInterface
{
public:
    virtual bool GetResult() = 0;
    virtual void SetResult(bool value) = 0;
};
Q_DECLARE_INTERFACE(IPmProcessResult, "{94201BD0-1AFE-42C5-96A6-89CFE484841E}")

// A collection carried as process data (not owned).
class IPmProcessDataCollection : public virtual IInterface
{
public:
    virtual TCollection *GetCollection() = 0;
    virtual void SetCollection(TCollection *collection) = 0;
};
Q_DECLARE_INTERFACE(IPmProcessDataCollection, "{3F593394-7D6C-4764-98D1-991E63098CBD}")

// Base of the processes chosen by class name. Processes live by their
// interface references: counting is on from construction, and the last
// release frees the process.
class TPmPersistentProcess : public TPmOwnedInterfacedPersistent, public IPmProcess
{
    Q_OBJECT
    Q_INTERFACES(IPmAsceticProcess IPmProcess)

public:
    explicit TPmPersistentProcess(QObject *owner = nullptr);

    // The data made by CreateCustomData when first asked for.
    IntfPtr<IInterface> GetCustomData() override;
    bool Available() override { return true; }
    void PrepareProcessData(const IntfPtr<IInterfaceList> &list) override;
    virtual void PrepareProcessData(const IntfPtr<IPmInterfaceContainer> &container);

protected:
    // The process's own data (nullptr for none). Called once, when the data
    // is first needed: a constructor cannot call a descendant's override.
    virtual IntfPtr<IInterface> CreateCustomData() = 0;
    // Replaces the data; CreateCustomData is not called any more.
    void StoreCustomData(const IntfPtr<IInterface> &data);

private:
    IntfPtr<IInterface> m_customData;
    bool m_customDataCreated = false;
};

// A process whose data its caller sets.
class TPmCustomProcess : public TPmPersistentProcess, public IPmProcessSetCustomData
{
    Q_OBJECT
    Q_INTERFACES(IPmProcessSetCustomData)

public:
    explicit TPmCustomProcess(QObject *owner = nullptr) : TPmPersistentProcess(owner) {}

    void SetCustomData(const IntfPtr<IInterface> &data) override { StoreCustomData(data); }

protected:
    IntfPtr<IInterface> CreateCustomData() override { return nullptr; }
};

using TPmProcessEvent = std::function<void(TPmPersistentProcess *process)>;

// A published "OperationClassName" + "Operation" pair through which a stored
// configuration names the process to run. A stored selector is read by
// setting OperationClassName first, which creates the operation; the
// operation's own properties are read into it afterwards.
//
// The selector holds its operation by a counted reference, so that other
// references to it neither free it under the selector nor are left dangling.
class TPmProcessSelector : public TPmOwnedPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString OperationClassName READ OperationClassName WRITE SetOperationClassName)
    Q_PROPERTY(TPmPersistentProcess *Operation READ Operation WRITE SetOperation)
    Q_PROPERTY(bool RaiseIfEmpty READ RaiseIfEmpty WRITE SetRaiseIfEmpty)

public:
    Q_INVOKABLE explicit TPmProcessSelector(QObject *owner = nullptr);
    ~TPmProcessSelector() override;

    // The name as set; when none was set, the operation's class name.
    QString OperationClassName() const;
    // Empty removes the operation. Another name must name a process class
    // (EClassNotFound when unknown, Exception for a class that is no
    // process); a class other than the current one replaces the operation
    // with a new one. The name is kept as given.
    void SetOperationClassName(const QString &name);
    const QMetaObject *OperationClass() const { return m_operation ? m_operation->metaObject() : nullptr; }
    void SetOperationClass(const QMetaObject *cls);

    TPmPersistentProcess *Operation() const { return m_operation.get(); }
    // nullptr removes the operation; a process is copied into an operation
    // of its class (a new one when the class changes).
    void SetOperation(const TPmPersistentProcess *process);
    TPmPersistentProcess *OperationRef() const { return m_operation.get(); }
    // Takes the process itself as the operation, with its class and name.
    void SetOperationRef(TPmPersistentProcess *process);
    // Hands the operation to the caller and forgets it with its class and name.
    IntfPtr<TPmPersistentProcess> ExtractOperation();

    bool RaiseIfEmpty() const { return m_raiseIfEmpty; }
    void SetRaiseIfEmpty(bool value) { m_raiseIfEmpty = value; }
    // Called with the operation before it is asked or run.
    const TPmProcessEvent &OnPrepare() const { return m_onPrepare; }
    void SetOnPrepare(const TPmProcessEvent &handler) { m_onPrepare = handler; }

    // False without operation (OnPrepare is not called then).
    bool Available();
    // Without operation: EProcessNotSet "Process is not defined." when
    // RaiseIfEmpty, else nothing.
    void Execute();

protected:
    // Another selector gets the class name, a copy of the operation,
    // RaiseIfEmpty and OnPrepare.
    void AssignTo(TPersistent *dest) const override;

private:
    // The operation, prepared; nullptr without one.
    IntfPtr<TPmPersistentProcess> PreparedOperation();
    void ReplaceOperation(const IntfPtr<TPmPersistentProcess> &operation, const QString &name);

    IntfPtr<TPmPersistentProcess> m_operation;
    QString m_operationClassName;
    bool m_raiseIfEmpty = false;
    TPmProcessEvent m_onPrepare;
};

class TPmProcessResult : public TInterfacedObject, public IPmProcessResult
{
    Q_OBJECT
    Q_INTERFACES(IPmProcessResult)

public:
    explicit TPmProcessResult(bool result = false) : m_result(result) {}

    bool GetResult() override { return m_result; }
    void SetResult(bool value) override { m_result = value; }

private:
    bool m_result;
};

class TPmProcessDataCollection : public TInterfacedObject, public IPmProcessDataCollection
{
    Q_OBJECT
    Q_INTERFACES(IPmProcessDataCollection)

public:
    explicit TPmProcessDataCollection(TCollection *collection = nullptr) : m_collection(collection) {}

    TCollection *GetCollection() override { return m_collection; }
    void SetCollection(TCollection *collection) override { m_collection = collection; }

private:
    TCollection *m_collection;
};

// Runs a procedure as a process.
class TPmProcedureExecuteAsceticProcess : public TInterfacedObject, public IPmAsceticProcess
{
    Q_OBJECT
    Q_INTERFACES(IPmAsceticProcess)

public:
    explicit TPmProcedureExecuteAsceticProcess(const std::function<void()> &procedure) : m_procedure(procedure) {}

    void Execute() override { m_procedure(); }

private:
    std::function<void()> m_procedure;
};
