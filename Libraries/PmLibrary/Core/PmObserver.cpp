/*
 * Keeps the program's observer manager in a function-local static, read and replaced through
 * DefaultObserverManager and SetDefaultObserverManager. TPmObserverManager holds two mirrored
 * hashes: m_notifiers maps each notifier to its listeners, and m_listeners maps each listener to
 * its notifiers. Linking adds to both hashes and unlinking removes from both, so each keeps the
 * other's pairs reversed. A key whose list becomes empty is erased, so ObserverIsListener and
 * ObserverIsNotifier answer only for objects with live links. ObserverNotify reads m_notifiers
 * alone.
 */
#include "Core/PmObserver.h"

namespace {

IntfPtr<IPmObserverManager> &ObserverManager()
{
    // Constructed on the first call, so any caller, even during start-up, finds a valid pointer
    // that stays null until a manager is installed.
    static IntfPtr<IPmObserverManager> manager;
    return manager;
}

} // namespace

IntfPtr<IPmObserverManager> DefaultObserverManager()
{
    return ObserverManager();
}

void SetDefaultObserverManager(const IntfPtr<IPmObserverManager> &manager)
{
    ObserverManager() = manager;
}

// TPmObserverManager

void TPmObserverManager::Link(TLinks &links, QObject *key, QObject *value)
{
    // operator[] inserts an empty list for a key seen for the first time.
    QList<QObject *> &values = links[key];
    if (!values.contains(value))
        values.append(value);
}

void TPmObserverManager::Unlink(TLinks &links, QObject *key, QObject *value)
{
    const auto found = links.find(key);
    if (found == links.end())
        return;
    // Link keeps each pair once, so removing one occurrence unlinks the pair completely.
    found->removeOne(value);
    if (found->isEmpty())
        links.erase(found);
}

void TPmObserverManager::UnregisterKey(TLinks &links, TLinks &opposite, QObject *key)
{
    // take removes the key's entry and returns its list, so the loop does not walk a list that the
    // Unlink calls change.
    const QList<QObject *> values = links.take(key);
    for (QObject *value : values)
        Unlink(opposite, value, key);
}

void TPmObserverManager::ObserverLinkRegister(QObject *notifier, QObject *listener)
{
    Link(m_notifiers, notifier, listener);
    Link(m_listeners, listener, notifier);
}

void TPmObserverManager::ObserverLinkUnRegister(QObject *notifier, QObject *listener)
{
    Unlink(m_notifiers, notifier, listener);
    Unlink(m_listeners, listener, notifier);
}

void TPmObserverManager::ObserverListenerUnRegister(QObject *listener)
{
    UnregisterKey(m_listeners, m_notifiers, listener);
}

void TPmObserverManager::ObserverNotifierUnRegister(QObject *notifier)
{
    UnregisterKey(m_notifiers, m_listeners, notifier);
}

// Delivered over the listeners as they stand at the start, so that a
// listener may unlink itself or others meanwhile.
void TPmObserverManager::ObserverNotify(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data)
{
    // A copy of the list at the start; the live entry may change while listeners run.
    const QList<QObject *> listeners = m_notifiers.value(notifier);
    for (QObject *listener : listeners) {
        // Looked up again on every pass, because an earlier listener may have unlinked this one or
        // erased the notifier's entry.
        const auto current = m_notifiers.constFind(notifier);
        if (current == m_notifiers.cend() || !current->contains(listener))
            continue;
        if (auto *observer = qobject_cast<IPmObserverListener *>(listener))
            observer->ObserverNotification(notifier, message, data);
    }
}

void PmObserverInitialize()
{
    SetDefaultObserverManager(IntfPtr<IPmObserverManager>(new TPmObserverManager));
}

void PmObserverFinalize()
{
    SetDefaultObserverManager(nullptr);
}
