#pragma once

#include "Core/PmFreeNotification.h"
#include "Core/PmObserver.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Object.h"
#include "Rtl/Persistent.h"

#include <atomic>
#include <functional>

PM_DECLARE_EXCEPTION(EIntfNotSupported, Exception);

// Registers the library's classes for creation by name.
void RegisterPmCoreClasses();

// Switches the reference counting of an object on and off.
class IPmInterfaceReferences : public virtual IInterface
{
public:
    virtual bool GetCounted() = 0;
    virtual void SetCounted(bool value) = 0;
};
Q_DECLARE_INTERFACE(IPmInterfaceReferences, "{4EF5724A-A6C5-46FD-9B57-73A3E99423C9}")

// Base of the library's persistent classes: any of them can be created from
// its class reference alone and cloned.
class TPmPersistent : public TPersistent
{
    Q_OBJECT

public:
    // The owner is ignored; the owned classes keep it.
    Q_INVOKABLE explicit TPmPersistent(QObject *owner = nullptr);
    // Tells the objects that watch this one that it goes, and stops it
    // watching others.
    ~TPmPersistent() override;

    // A new instance of the object's own class with this object assigned to
    // it; the new instance is freed when the assignment raises.
    TPmPersistent *CreateClone() const { return CloneWithOwner(nullptr); }

protected:
    // Copies the published properties when the destination's class is this
    // object's class, a descendant or an ancestor of it; any other
    // destination raises the conversion error.
    void AssignTo(TPersistent *dest) const override;
    TPmPersistent *CloneWithOwner(QObject *owner) const;
};

// A persistent that knows its owner (without owning anything through it).
class TPmOwnedPersistent : public TPmPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmOwnedPersistent(QObject *owner = nullptr);

    QObject *Owner() const { return m_owner; }
    virtual void SetOwner(QObject *owner);
    QObject *GetOwner() const override { return m_owner; }

    using TPmPersistent::CreateClone;
    // A clone created with the given owner.
    TPmOwnedPersistent *CreateClone(QObject *owner) const;

private:
    QObject *m_owner = nullptr;
};

// A persistent that implements interfaces and lives by its references while
// counting is on (the default): the last _Release frees it. With counting
// off it lives until freed explicitly, however many references come and go.
// Freeing it while references remain is a caller's error.
class TPmInterfacedPersistent : public TPmPersistent, public IPmInterfaceReferences
{
    Q_OBJECT
    Q_INTERFACES(IInterface IPmInterfaceReferences)

public:
    using TReleaseExecuteNotify = std::function<void(TObject *sender, int refCount)>;

    Q_INVOKABLE explicit TPmInterfacedPersistent(QObject *owner = nullptr);
    ~TPmInterfacedPersistent() override;

    int RefCount() const { return m_refCount; }
    bool RefCountOn() const { return m_refCountOn; }
    // Called on every release with the count after it.
    const TReleaseExecuteNotify &OnReleaseExecute() const { return m_onReleaseExecute; }
    void SetOnReleaseExecute(const TReleaseExecuteNotify &handler) { m_onReleaseExecute = handler; }

    void RemoveReferenceCount() { m_refCountOn = false; }
    void RestoreReferenceCount() { m_refCountOn = true; }

    int QueryInterface(const QUuid &iid, void **obj) override;
    int _AddRef() override;
    int _Release() override;

    bool GetCounted() override { return m_refCountOn; }
    void SetCounted(bool value) override;

protected:
    virtual void DoReleaseExecute();

private:
    std::atomic<int> m_refCount = 0;
    bool m_refCountOn = true;
    TReleaseExecuteNotify m_onReleaseExecute;
};

// An interfaced persistent owned by its creator: counting is off until
// RestoreReferenceCount (or SetCounted (true)).
class TPmOwnedInterfacedPersistent : public TPmInterfacedPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmOwnedInterfacedPersistent(QObject *owner = nullptr);

    QObject *Owner() const { return m_owner; }
    virtual void SetOwner(QObject *owner);
    QObject *GetOwner() const override { return m_owner; }

private:
    QObject *m_owner = nullptr;
};

// Free routines of free notification, as the library's destructors use them.

// The default manager's FreeNotify for the object (nothing without a manager).
void FreeNotifyObject(QObject *object);
// Drops every free notification that the object listens to (nothing
// without a manager).
void ReleaseFreeNotifyListener(QObject *object);
