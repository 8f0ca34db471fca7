#pragma once

#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"

#include <QList>

#include <memory>
#include <vector>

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

// The entry of one object in a manager's list: a watched object with its
// watchers, or a watching object with the entries of what it watches.
class TPmNotifier : public TObject
{
public:
    explicit TPmNotifier(QObject *notifier) : Notifier(notifier) {}

    QObject *const Notifier;
    // Of a watched object: who watches it, in order of registration,
    // repeated when registered repeatedly.
    QList<QObject *> Watchers;
    // Of a watching object: the entries of the objects it watches.
    QList<TPmNotifier *> Watched;
    // Set while the watchers of this entry are being told.
    bool Notifying = false;
};

// Entries kept sorted by the address of their object, which owns them.
class TPmFreeNotifiers
{
public:
    TPmNotifier *Find(const QObject *object) const;
    // The object's entry, appended when missing.
    TPmNotifier *FindOrAdd(QObject *object);
    void Remove(const QObject *object);
    bool IsEmpty() const { return m_entries.empty(); }

private:
    std::vector<std::unique_ptr<TPmNotifier>>::const_iterator LowerBound(const QObject *object) const;

    std::vector<std::unique_ptr<TPmNotifier>> m_entries;
};

// Tells objects when an object they watch is freed. Components are watched
// through their destruction without any call of theirs; other objects call
// FreeNotify from their destructors.
class TPmFreeNotificationManager : public TComponent, public IPmFreeNotifyManager
{
    Q_OBJECT
    Q_INTERFACES(IPmFreeNotifyManager)

public:
    explicit TPmFreeNotificationManager(QObject *owner = nullptr);

    // Raises EIntfNotSupported when the notified object lacks IPmFreeNotified;
    // nothing for a nil notifier.
    void AddFreeNotification(QObject *notifier, QObject *notified) override;
    void AddFreeNotification(QObject *notifier, IPmFreeNotified *notified) override;
    void FreeListenerRequest(QObject *object) override;
    // Removes one registration; nothing while the notifier's watchers are
    // being told.
    void RemoveFreeNotification(QObject *notifier, IPmFreeNotified *notified) override;
    void RemoveFreeNotification(QObject *notifier, QObject *notified) override;
    // Tells the object's watchers, the last registered first, then drops
    // every registration of it on either side.
    void FreeNotify(QObject *object) override;

    static IntfPtr<IPmFreeNotifyManager> DefaultManager() { return DefaultFreeNotifyManager(); }
    // Drops every registration of the object as watcher (nothing without a
    // default manager).
    static void FreeListener(QObject *object);

    const TPmFreeNotifiers &Notifiers() const { return m_notifiers; }
    const TPmFreeNotifiers &Listeners() const { return m_listeners; }

protected:
    void Notification(QObject *component, TOperation operation) override;

private:
    void TellWatchers(TPmNotifier *entry);
    void NotifierPart(QObject *object);
    void RemoveWatchedEntry(QObject *watcher, TPmNotifier *entry);
    void RemoveNotifierEntry(QObject *notifier);
    void RemoveListenerEntry(QObject *listener);
    void UpdateComponentHook(QObject *object);

    TPmFreeNotifiers m_notifiers;
    TPmFreeNotifiers m_listeners;
};

// Start-up and shut-down of the default manager and its factory.
void PmFreeNotificationInitialize();
void PmFreeNotificationFinalize();
