#pragma once

#include "Rtl/Interfaces.h"

// An object that wants to be told when an object it refers to is freed.
class IPmFreeNotified : public virtual IInterface
{
public:
    // The object is being freed: drop every reference to it (only its
    // identity may be used).
    virtual void FreeNotify(QObject *object) = 0;
};
Q_DECLARE_INTERFACE(IPmFreeNotified, "{D1B5CCE6-230A-4EE1-AF29-4E5DDDB0BB88}")

// Tells notified objects when a notifier they watch is freed.
class IPmFreeNotifyManager : public virtual IInterface
{
public:
    virtual void AddFreeNotification(QObject *notifier, QObject *notified) = 0;
    virtual void AddFreeNotification(QObject *notifier, IPmFreeNotified *notified) = 0;
    // The object stops watching anything.
    virtual void FreeListenerRequest(QObject *object) = 0;
    virtual void RemoveFreeNotification(QObject *notifier, IPmFreeNotified *notified) = 0;
    virtual void RemoveFreeNotification(QObject *notifier, QObject *notified) = 0;
    // The object is being freed: its watchers are told, and it stops watching.
    virtual void FreeNotify(QObject *object) = 0;
};
Q_DECLARE_INTERFACE(IPmFreeNotifyManager, "{43B953B2-A32D-4C52-A592-DF4D17991C4B}")

// The program's one free-notification manager: installed by its start-up
// registration and removed (set to nullptr) at shut-down; nullptr
// meanwhile.
IntfPtr<IPmFreeNotifyManager> DefaultFreeNotifyManager();
void SetDefaultFreeNotifyManager(const IntfPtr<IPmFreeNotifyManager> &manager);
