/*
 * Implements the process base and TPmProcessSelector. The base creates its custom data lazily,
 * once, and caches it. The selector holds one operation through a counted reference and replaces
 * it only through ReplaceOperation, which clears the old operation's owner if it is this selector
 * and resets the remembered class name. Setting a class creates a new operation through the
 * package manager; SetOperation then copies a given process into it with Assign. Available and
 * Execute first pass a locally held reference to OnPrepare.
 */
#include "Core/PmProcesses.h"

#include "Core/PmCoreTexts.h"
#include "Core/PmPackageManager.h"

// TPmPersistentProcess

TPmPersistentProcess::TPmPersistentProcess(QObject *owner)
    : TPmOwnedInterfacedPersistent(owner)
{
    // Reference counting starts here, as the header requires, so the last IntfPtr release frees
    // the process.
    RestoreReferenceCount();
}

IntfPtr<IInterface> TPmPersistentProcess::GetCustomData()
{
    // The flag, not the pointer, records that creation happened, so a CreateCustomData that
    // returns nullptr is not called again.
    if (!m_customDataCreated)
        StoreCustomData(CreateCustomData());
    return m_customData;
}

void TPmPersistentProcess::StoreCustomData(const IntfPtr<IInterface> &data)
{
    m_customData = data;
    m_customDataCreated = true;
}

void TPmPersistentProcess::PrepareProcessData(const IntfPtr<IInterfaceList> &list)
{
    if (const IntfPtr<IInterface> data = GetCustomData())
        list->Add(data);
}

void TPmPersistentProcess::PrepareProcessData(const IntfPtr<IPmInterfaceContainer> &container)
{
    if (const IntfPtr<IInterface> data = GetCustomData())
        container->Add(data);
}

// TPmProcessSelector

TPmProcessSelector::TPmProcessSelector(QObject *owner)
    : TPmOwnedPersistent(owner)
{
}

TPmProcessSelector::~TPmProcessSelector()
{
    // Leaves an operation that others still hold with no owner pointing at this selector.
    ReplaceOperation(nullptr, QString());
}

QString TPmProcessSelector::OperationClassName() const
{
    if (m_operationClassName.isEmpty() && m_operation)
        return m_operation->ClassName();
    return m_operationClassName;
}

void TPmProcessSelector::SetOperationClassName(const QString &name)
{
    // The class is resolved and checked before the current operation is touched, so an unknown or
    // non-process name raises and leaves the selector unchanged.
    SetOperationClass(name.isEmpty() ? nullptr
                                     : TPmPackageManager::FindClass(name, &TPmPersistentProcess::staticMetaObject));
    // Set last because ReplaceOperation clears the name. The name is kept exactly as given, e.g.
    // "Pkg::TFoo" even though the class is TFoo.
    m_operationClassName = name;
}

void TPmProcessSelector::SetOperationClass(const QMetaObject *cls)
{
    // The same class keeps the current operation and its property values.
    if (cls == OperationClass())
        return;
    IntfPtr<TPmPersistentProcess> created;
    if (cls) {
        CheckClassInherits(cls, &TPmPersistentProcess::staticMetaObject);
        // Created with this selector as owner and wrapped in an IntfPtr immediately, which counts
        // the first reference.
        created = IntfPtr(static_cast<TPmPersistentProcess *>(TPmPackageManager::CreateObject(cls, this)));
    }
    ReplaceOperation(created, QString());
}

void TPmProcessSelector::SetOperation(const TPmPersistentProcess *process)
{
    if (process == m_operation.get())
        return;
    // After this call m_operation is null or of the process's class, so the Assign below copies
    // into an object of the matching class.
    SetOperationClass(process ? process->metaObject() : nullptr);
    if (process)
        m_operation->Assign(process);
}

void TPmProcessSelector::SetOperationRef(TPmPersistentProcess *process)
{
    // Unlike SetOperationClass, this records the process's class name as the name.
    if (process != m_operation.get())
        ReplaceOperation(IntfPtr(process), process ? process->ClassName() : QString());
}

IntfPtr<TPmPersistentProcess> TPmProcessSelector::ExtractOperation()
{
    // This local reference keeps the operation alive after ReplaceOperation drops the member's
    // reference.
    IntfPtr<TPmPersistentProcess> operation = m_operation;
    ReplaceOperation(nullptr, QString());
    return operation;
}

void TPmProcessSelector::ReplaceOperation(const IntfPtr<TPmPersistentProcess> &operation, const QString &name)
{
    // Whoever still holds the old operation must not reach this selector
    // through it.
    if (m_operation && m_operation->Owner() == this)
        m_operation->SetOwner(nullptr);
    m_operation = operation;
    m_operationClassName = name;
}

IntfPtr<TPmPersistentProcess> TPmProcessSelector::PreparedOperation()
{
    // A reference of our own keeps the operation alive should OnPrepare
    // replace it.
    IntfPtr<TPmPersistentProcess> operation = m_operation;
    // OnPrepare is skipped when there is no operation.
    if (operation && m_onPrepare)
        m_onPrepare(operation.get());
    return operation;
}

bool TPmProcessSelector::Available()
{
    const IntfPtr<TPmPersistentProcess> operation = PreparedOperation();
    // Asks the operation captured before OnPrepare ran, even if the handler replaced the member.
    return operation && operation->Available();
}

void TPmProcessSelector::Execute()
{
    if (const IntfPtr<TPmPersistentProcess> operation = PreparedOperation())
        operation->Execute();
    else if (m_raiseIfEmpty)
        throw EProcessNotSet(PmCoreTexts::SProcessNotSet);
}

void TPmProcessSelector::AssignTo(TPersistent *dest) const
{
    auto *selector = qobject_cast<TPmProcessSelector *>(dest);
    if (!selector) {
        TPmOwnedPersistent::AssignTo(dest);
        return;
    }
    // The class name goes first and creates an operation of that class, so SetOperation below
    // finds the same class and only assigns.
    selector->SetOperationClassName(OperationClassName());
    selector->SetOperation(Operation());
    selector->SetRaiseIfEmpty(m_raiseIfEmpty);
    selector->SetOnPrepare(m_onPrepare);
}
