#include "Core/PmClasses.h"

#include "Core/PmMacrosUtils.h"
#include "Rtl/PublishedProperties.h"

void RegisterPmCoreClasses()
{
    RegisterClass<TPmPersistent>();
    RegisterClass<TPmOwnedPersistent>();
    RegisterClass<TPmInterfacedPersistent>();
    RegisterClass<TPmOwnedInterfacedPersistent>();
    RegisterClass<TPmMacroValueCurrentDate>();
}

// TPmPersistent

TPmPersistent::TPmPersistent(QObject *)
{
}

TPmPersistent::~TPmPersistent()
{
    FreeNotifyObject(this);
    ReleaseFreeNotifyListener(this);
}

void TPmPersistent::AssignTo(TPersistent *dest) const
{
    const QMetaObject *own = metaObject();
    const QMetaObject *other = dest->metaObject();
    if (other->inherits(own) || own->inherits(other))
        AssignProperties(this, dest);
    else
        TPersistent::AssignTo(dest);
}

TPmPersistent *TPmPersistent::CloneWithOwner(QObject *owner) const
{
    auto *clone = CreateInstance<TPmPersistent>(metaObject(), owner);
    try {
        clone->Assign(this);
    } catch (...) {
        delete clone;
        throw;
    }
    return clone;
}

// TPmOwnedPersistent

TPmOwnedPersistent::TPmOwnedPersistent(QObject *owner)
{
    SetOwner(owner);
}

void TPmOwnedPersistent::SetOwner(QObject *owner)
{
    m_owner = owner;
}

TPmOwnedPersistent *TPmOwnedPersistent::CreateClone(QObject *owner) const
{
    return static_cast<TPmOwnedPersistent *>(CloneWithOwner(owner));
}

// TPmInterfacedPersistent

TPmInterfacedPersistent::TPmInterfacedPersistent(QObject *owner)
    : TPmPersistent(owner)
{
}

TPmInterfacedPersistent::~TPmInterfacedPersistent()
{
    Q_ASSERT_X(m_refCount <= 0, "~TPmInterfacedPersistent", "freed while interface references remain");
}

int TPmInterfacedPersistent::QueryInterface(const QUuid &iid, void **obj)
{
    return QueryObjectInterface(this, iid, obj);
}

int TPmInterfacedPersistent::_AddRef()
{
    return ++m_refCount;
}

int TPmInterfacedPersistent::_Release()
{
    const int count = --m_refCount;
    DoReleaseExecute();
    if (count == 0 && m_refCountOn)
        delete this;
    return count;
}

void TPmInterfacedPersistent::SetCounted(bool value)
{
    if (value == m_refCountOn)
        return;
    if (value)
        RestoreReferenceCount();
    else
        RemoveReferenceCount();
}

void TPmInterfacedPersistent::DoReleaseExecute()
{
    if (m_onReleaseExecute)
        m_onReleaseExecute(this, m_refCount);
}

// TPmOwnedInterfacedPersistent

TPmOwnedInterfacedPersistent::TPmOwnedInterfacedPersistent(QObject *owner)
    : TPmInterfacedPersistent(owner)
{
    RemoveReferenceCount();
    m_owner = owner;
}

void TPmOwnedInterfacedPersistent::SetOwner(QObject *owner)
{
    m_owner = owner;
}

// Free notification routines

void FreeNotifyObject(QObject *object)
{
    if (const IntfPtr<IPmFreeNotifyManager> manager = DefaultFreeNotifyManager())
        manager->FreeNotify(object);
}

void ReleaseFreeNotifyListener(QObject *object)
{
    if (const IntfPtr<IPmFreeNotifyManager> manager = DefaultFreeNotifyManager())
        manager->FreeListenerRequest(object);
}
