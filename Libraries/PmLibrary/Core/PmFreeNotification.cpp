/*
 * Records which objects watch which others and, when a watched object is freed, tells its watchers
 * through IPmFreeNotified::FreeNotify. Two sorted entry lists mirror each other: m_notifiers maps
 * each watched object to its watchers, and m_listeners maps each watcher to the entries it
 * watches. Every add and remove updates both sides. While a component is in either list, the
 * manager registers for its free notification, so the component's removal reaches Notification and
 * then FreeNotify. PmFreeNotificationInitialize creates the default manager and a factory that
 * returns it, and PmFreeNotificationFinalize takes both down.
 */
#include "Core/PmFreeNotification.h"

#include "Core/PmClasses.h"
#include "Core/PmCoreTexts.h"
#include "Core/PmObjectFactory.h"

#include <algorithm>

namespace {

IntfPtr<IPmFreeNotifyManager> &DefaultManager()
{
    static IntfPtr<IPmFreeNotifyManager> manager;
    return manager;
}

std::unique_ptr<TPmFreeNotificationManager> &FreeNotificationManagerInstance()
{
    static std::unique_ptr<TPmFreeNotificationManager> manager;
    return manager;
}

TPmAbstractFactory *&ManagerFactory()
{
    static TPmAbstractFactory *factory = nullptr;
    return factory;
}

} // namespace

IntfPtr<IPmFreeNotifyManager> DefaultFreeNotifyManager()
{
    return DefaultManager();
}

void SetDefaultFreeNotifyManager(const IntfPtr<IPmFreeNotifyManager> &manager)
{
    DefaultManager() = manager;
}

// TPmFreeNotifiers

std::vector<std::unique_ptr<TPmNotifier>>::const_iterator TPmFreeNotifiers::LowerBound(const QObject *object) const
{
    // std::less gives a total order even for unrelated pointers, which a plain '<' does not
    // guarantee.
    return std::lower_bound(m_entries.begin(), m_entries.end(), object,
                            [](const std::unique_ptr<TPmNotifier> &entry, const QObject *key) {
                                return std::less<const QObject *>()(entry->Notifier, key);
                            });
}

TPmNotifier *TPmFreeNotifiers::Find(const QObject *object) const
{
    const auto found = LowerBound(object);
    return found != m_entries.end() && (*found)->Notifier == object ? found->get() : nullptr;
}

TPmNotifier *TPmFreeNotifiers::FindOrAdd(QObject *object)
{
    const auto found = LowerBound(object);
    if (found != m_entries.end() && (*found)->Notifier == object)
        return found->get();
    // Inserting at the lower bound keeps the entries sorted for later binary searches.
    return m_entries.insert(found, std::make_unique<TPmNotifier>(object))->get();
}

void TPmFreeNotifiers::Remove(const QObject *object)
{
    const auto found = LowerBound(object);
    if (found != m_entries.end() && (*found)->Notifier == object)
        m_entries.erase(found);
}

// TPmFreeNotificationManager

TPmFreeNotificationManager::TPmFreeNotificationManager(QObject *owner)
    : TComponent(owner)
{
}

void TPmFreeNotificationManager::AddFreeNotification(QObject *notifier, QObject *notified)
{
    if (!notifier)
        return;
    // The check comes before any list is touched, so a failure leaves both lists unchanged.
    if (!Supports<IPmFreeNotified>(notified))
        throw EIntfNotSupported(PmCoreTexts::SFreeNotifiedNotSupported);
    TPmNotifier *entry = m_notifiers.FindOrAdd(notifier);
    // Registering the same pair twice adds it twice on both sides, so it takes two removals to
    // undo.
    entry->Watchers.append(notified);
    m_listeners.FindOrAdd(notified)->Watched.append(entry);
    UpdateComponentHook(notifier);
    UpdateComponentHook(notified);
}

void TPmFreeNotificationManager::AddFreeNotification(QObject *notifier, IPmFreeNotified *notified)
{
    AddFreeNotification(notifier, InterfaceObject(notified));
}

void TPmFreeNotificationManager::RemoveFreeNotification(QObject *notifier, QObject *notified)
{
    TPmNotifier *entry = notifier ? m_notifiers.Find(notifier) : nullptr;
    // Nothing happens while the notifier's watchers are being told. A watcher that unregisters
    // inside FreeNotify is left to NotifierPart's cleanup.
    if (!entry || entry->Notifying || !entry->Watchers.removeOne(notified))
        return;
    RemoveWatchedEntry(notified, entry);
    // The notifier entry goes together with its last watcher.
    if (entry->Watchers.isEmpty())
        RemoveNotifierEntry(notifier);
}

void TPmFreeNotificationManager::RemoveFreeNotification(QObject *notifier, IPmFreeNotified *notified)
{
    RemoveFreeNotification(notifier, InterfaceObject(notified));
}

void TPmFreeNotificationManager::FreeNotify(QObject *object)
{
    // The object's watchers are told before it is dropped as a watcher.
    NotifierPart(object);
    FreeListenerRequest(object);
}

// The object as watcher: it leaves every watched object's list, except the
// lists being told right now, which their own notification cleans up.
void TPmFreeNotificationManager::FreeListenerRequest(QObject *object)
{
    TPmNotifier *listener = m_listeners.Find(object);
    if (!listener)
        return;
    for (TPmNotifier *entry : std::as_const(listener->Watched)) {
        if (entry->Notifying)
            continue;
        entry->Watchers.removeOne(object);
        if (entry->Watchers.isEmpty())
            RemoveNotifierEntry(entry->Notifier);
    }
    RemoveListenerEntry(object);
}

void TPmFreeNotificationManager::FreeListener(QObject *object)
{
    if (const IntfPtr<IPmFreeNotifyManager> manager = DefaultFreeNotifyManager())
        manager->FreeListenerRequest(object);
}

void TPmFreeNotificationManager::Notification(QObject *component, TOperation operation)
{
    // Only removals matter. Inserting a component needs no action.
    if (operation == TOperation::opRemove)
        FreeNotify(component);
}

// The object as notifier: its watchers are told, then every link to it goes.
void TPmFreeNotificationManager::NotifierPart(QObject *object)
{
    TPmNotifier *entry = m_notifiers.Find(object);
    if (!entry)
        return;
    TellWatchers(entry);
    // The watchers may have changed the lists.
    entry = m_notifiers.Find(object);
    if (!entry)
        return;
    // Each remaining watcher drops this entry from its Watched list, and that watcher's own entry
    // goes once it is empty.
    for (QObject *watcher : std::as_const(entry->Watchers))
        RemoveWatchedEntry(watcher, entry);
    RemoveNotifierEntry(object);
}

// While the entry is notifying, removals from it are skipped, so the loop
// reads a list that only grows.
void TPmFreeNotificationManager::TellWatchers(TPmNotifier *entry)
{
    entry->Notifying = true;
    try {
        // An index loop runs from the size taken at the start. Watchers appended during the loop
        // are therefore not told, and the last registered is told first.
        for (qsizetype index = entry->Watchers.size() - 1; index >= 0; --index) {
            // A watcher without the IPmFreeNotified interface is skipped.
            if (auto *notified = qobject_cast<IPmFreeNotified *>(entry->Watchers.at(index)))
                notified->FreeNotify(entry->Notifier);
        }
    } catch (...) {
        // The flag is reset before rethrowing, so later removals on this entry are not blocked
        // forever.
        entry->Notifying = false;
        throw;
    }
    entry->Notifying = false;
}

void TPmFreeNotificationManager::RemoveWatchedEntry(QObject *watcher, TPmNotifier *entry)
{
    TPmNotifier *listener = m_listeners.Find(watcher);
    if (!listener)
        return;
    listener->Watched.removeOne(entry);
    if (listener->Watched.isEmpty())
        RemoveListenerEntry(watcher);
}

void TPmFreeNotificationManager::RemoveNotifierEntry(QObject *notifier)
{
    m_notifiers.Remove(notifier);
    UpdateComponentHook(notifier);
}

void TPmFreeNotificationManager::RemoveListenerEntry(QObject *listener)
{
    m_listeners.Remove(listener);
    UpdateComponentHook(listener);
}

// A component in either list is watched through its destruction; the watch
// ends when it has left both.
void TPmFreeNotificationManager::UpdateComponentHook(QObject *object)
{
    // Neither non-components nor the manager itself are hooked.
    if (!IsComponent(object) || object == this)
        return;
    if (m_notifiers.Find(object) || m_listeners.Find(object))
        ::FreeNotification(object, this);
    else
        ::RemoveFreeNotification(object, this);
}

void PmFreeNotificationInitialize()
{
    // The instance is created before it becomes the default.
    FreeNotificationManagerInstance() = std::make_unique<TPmFreeNotificationManager>();
    SetDefaultFreeNotifyManager(IntfPtr<IPmFreeNotifyManager>(FreeNotificationManagerInstance().get()));
    // The factory asks for the default at each call instead of capturing this instance, so it
    // follows any later SetDefaultFreeNotifyManager.
    ManagerFactory() = new TPmMethodFactory<IPmFreeNotifyManager>([](QObject *) { return DefaultFreeNotifyManager(); });
}

void PmFreeNotificationFinalize()
{
    // Exchanging clears the stored pointer first, so a second finalization finds nothing to
    // delete.
    TPmAbstractFactory *factory = std::exchange(ManagerFactory(), nullptr);
    // Gone already when the factory manager went first.
    if (factory && FactoryManagerExists() && FactoryManager().Find(factory) >= 0)
        delete factory;
    // The default is cleared before the instance it points to is destroyed.
    SetDefaultFreeNotifyManager(nullptr);
    FreeNotificationManagerInstance().reset();
}
