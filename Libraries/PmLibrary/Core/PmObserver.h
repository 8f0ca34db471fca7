#pragma once

#include "Rtl/Interfaces.h"

#include <QHash>
#include <QList>
#include <QString>

// Receives the messages of the notifiers it is linked to.
class IPmObserverListener : public virtual IInterface
{
public:
    virtual void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) = 0;
};
Q_DECLARE_INTERFACE(IPmObserverListener, "{D0718EDA-6EAF-43F1-8172-F2D13F5F2004}")

// Links notifiers to listeners and delivers a notifier's messages to them.
class IPmObserverManager : public virtual IInterface
{
public:
    virtual bool ObserverIsListener(QObject *object) = 0;
    virtual bool ObserverIsNotifier(QObject *object) = 0;
    virtual void ObserverLinkRegister(QObject *notifier, QObject *listener) = 0;
    virtual void ObserverLinkUnRegister(QObject *notifier, QObject *listener) = 0;
    virtual void ObserverListenerUnRegister(QObject *listener) = 0;
    virtual void ObserverNotifierUnRegister(QObject *notifier) = 0;
    virtual void ObserverNotify(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) = 0;
};
Q_DECLARE_INTERFACE(IPmObserverManager, "{29F43A3A-B0C8-4E5C-84E5-D004E1BB9201}")

// The program's one observer manager: installed by its start-up
// registration and removed (set to nullptr) at shut-down; nullptr
// meanwhile.
IntfPtr<IPmObserverManager> DefaultObserverManager();
void SetDefaultObserverManager(const IntfPtr<IPmObserverManager> &manager);

// Lets listeners subscribe through the notifier itself (the observer
// manager does not call it).
class IPmObserverNotifier : public virtual IInterface
{
public:
    virtual void ListenerAdd(IPmObserverListener *listener) = 0;
    virtual void ListenerRemove(IPmObserverListener *listener) = 0;
};
Q_DECLARE_INTERFACE(IPmObserverNotifier, "{C0F7CD62-193C-4C9A-90FD-6876DE5958BC}")

// Links notifiers to listeners, both by object identity, and delivers a
// notifier's messages to its listeners in the order they were linked.
class TPmObserverManager : public TInterfacedObject, public IPmObserverManager
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverManager)

public:
    bool ObserverIsListener(QObject *object) override { return m_listeners.contains(object); }
    bool ObserverIsNotifier(QObject *object) override { return m_notifiers.contains(object); }
    // Links the pair once, however often it is asked.
    void ObserverLinkRegister(QObject *notifier, QObject *listener) override;
    void ObserverLinkUnRegister(QObject *notifier, QObject *listener) override;
    void ObserverListenerUnRegister(QObject *listener) override;
    void ObserverNotifierUnRegister(QObject *notifier) override;
    // Listeners without IPmObserverListener are skipped. A listener linked
    // during the delivery waits for the next message; one unlinked during it
    // is not called any more. A listener's exception ends the delivery and
    // passes on to the sender.
    void ObserverNotify(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

private:
    using TLinks = QHash<QObject *, QList<QObject *>>;

    static void Link(TLinks &links, QObject *key, QObject *value);
    static void Unlink(TLinks &links, QObject *key, QObject *value);
    // Removes the key's entry and the key from the entries it names.
    static void UnregisterKey(TLinks &links, TLinks &opposite, QObject *key);

    TLinks m_notifiers;
    TLinks m_listeners;
};

// Start-up and shut-down of the program's observer manager.
void PmObserverInitialize();
void PmObserverFinalize();
