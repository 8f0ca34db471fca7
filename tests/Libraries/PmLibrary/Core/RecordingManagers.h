/*
 * Records each call made to it through the free-notification and observer manager interfaces as
 * text such as "Link(a, b)", built from the objects' names, so a test can compare the calls
 * against an expected list. TManagersInstalled makes one recorder, installs it as the default for
 * both managers in its constructor and clears both defaults in its destructor. While installed,
 * any code that goes through the defaults appends to the same Calls list in call order. NamedCalls
 * then drops the entries that mention unnamed objects.
 */
#pragma once

#include "Core/PmFreeNotification.h"
#include "Core/PmObserver.h"
#include "Rtl/Interfaces.h"

#include <QStringList>

// Stand-ins for the program's managers that record the calls made to them
// as "Call(first, second)" with the objects' names.
class TRecordingManagers : public TInterfacedObject, public IPmFreeNotifyManager, public IPmObserverManager
{
    Q_OBJECT
    Q_INTERFACES(IPmFreeNotifyManager IPmObserverManager)

public:
    // One entry per recorded call, in the order the calls arrived; Record and ObserverNotify are
    // the only writers.
    QStringList Calls;

    void AddFreeNotification(QObject *notifier, QObject *notified) override { Record("Add", notifier, notified); }
    void AddFreeNotification(QObject *notifier, IPmFreeNotified *notified) override
    {
        Record("Add", notifier, InterfaceObject(notified));
    }
    void FreeListenerRequest(QObject *object) override { Record("FreeListenerRequest", object); }
    void RemoveFreeNotification(QObject *notifier, IPmFreeNotified *notified) override
    {
        Record("Remove", notifier, InterfaceObject(notified));
    }
    void RemoveFreeNotification(QObject *notifier, QObject *notified) override { Record("Remove", notifier, notified); }
    void FreeNotify(QObject *object) override { Record("FreeNotify", object); }

    // These two queries always answer false and are not recorded, so they never show up in Calls.
    bool ObserverIsListener(QObject *) override { return false; }
    bool ObserverIsNotifier(QObject *) override { return false; }
    void ObserverLinkRegister(QObject *notifier, QObject *listener) override { Record("Link", notifier, listener); }
    void ObserverLinkUnRegister(QObject *notifier, QObject *listener) override { Record("Unlink", notifier, listener); }
    void ObserverListenerUnRegister(QObject *listener) override { Record("ListenerUnRegister", listener); }
    void ObserverNotifierUnRegister(QObject *notifier) override { Record("NotifierUnRegister", notifier); }
    void ObserverNotify(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override
    {
        // Unlike Record, this always writes three arguments, and the message goes in as given
        // rather than as an object name.
        Calls.append(QStringLiteral("Notify(%1, %2, %3)").arg(NameOf(notifier), message, NameOf(InterfaceObject(data.get()))));
    }

    // The calls about named objects only, leaving out the library's own
    // bookkeeping of unnamed ones.
    QStringList NamedCalls() const
    {
        QStringList named;
        for (const QString &call : Calls) {
            // An unnamed object leaves an empty name, so "Link(, b)", "Link(a, )" and
            // "FreeNotify()" are dropped while "Link(a, b)" stays; a null object reads "nil" and
            // is kept.
            if (!call.contains(QLatin1String("()")) && !call.contains(QLatin1String("(, "))
                && !call.contains(QLatin1String(", )")))
                named.append(call);
        }
        return named;
    }

private:
    // A null object becomes "nil", which keeps it apart from an object whose name is empty.
    static QString NameOf(QObject *object) { return object ? object->objectName() : QStringLiteral("nil"); }
    void Record(const char *call, QObject *first, QObject *second = nullptr)
    {
        QString text = QLatin1String(call) + QLatin1Char('(') + NameOf(first);
        // A null second object is left out, so a two-object call with a null second reads the same
        // as a one-object call, e.g. "Remove(a)".
        if (second)
            text += QStringLiteral(", ") + NameOf(second);
        Calls.append(text + QLatin1Char(')'));
    }
};

// Installs the recording managers as the program's for the life of a test.
class TManagersInstalled
{
public:
    // Managers is declared before m_hold, so it is set first and m_hold can be built from it.
    TManagersInstalled() : Managers(new TRecordingManagers), m_hold(static_cast<IPmObserverManager *>(Managers))
    {
        SetDefaultFreeNotifyManager(IntfPtr<IPmFreeNotifyManager>(Managers));
        SetDefaultObserverManager(IntfPtr<IPmObserverManager>(Managers));
    }
    ~TManagersInstalled()
    {
        // Both defaults are cleared, but m_hold still holds the recorder until the installer
        // itself goes.
        SetDefaultFreeNotifyManager(nullptr);
        SetDefaultObserverManager(nullptr);
    }

    TRecordingManagers *Managers;

private:
    IntfPtr<IPmObserverManager> m_hold;
};
