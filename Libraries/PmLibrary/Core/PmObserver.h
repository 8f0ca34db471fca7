#pragma once

#include "Rtl/Interfaces.h"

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
