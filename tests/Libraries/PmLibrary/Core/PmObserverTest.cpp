/*
 * Tests the observer manager, which links notifier objects to listener objects and delivers string
 * messages with optional interface data. TListener writes each delivery to a log the fixture's
 * listeners share, so entry order is delivery order. It can also run a hook that changes links
 * during delivery. The cases cover registration order and duplicate links, links changed while a
 * message is out, a throwing listener, and how unregistering one side drops the other.
 */
#include "ServiceTestClasses.h"

#include "Core/PmObserver.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Records the messages it gets in a shared log and may act on them.
class TListener : public QObject, public TNoRefCountInterface, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)

public:
    TListener(const QString &name, QStringList &log) : m_log(log) { setObjectName(name); }

    // Runs after the entry is logged, so a change it makes is recorded after this listener's own
    // delivery.
    std::function<void()> OnMessage;

    // When data supports ITestService its Name is appended; without data only the listener,
    // message and sender are logged.
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override
    {
        IntfPtr<ITestService> service;
        Supports(data, service);
        m_log.append(QStringLiteral("%1 got %2 from %3%4")
                         .arg(objectName(), message, notifier->objectName(),
                              service ? QStringLiteral(" with ") + service->Name() : QString()));
        if (OnMessage)
            OnMessage();
    }

private:
    // Refers to the fixture's log, which must outlive the listener; Log is declared before the
    // listeners, so it is destroyed after them.
    QStringList &m_log;
};

class Observer : public ::testing::Test
{
protected:
    void SetUp() override { Notifier.setObjectName(QStringLiteral("N")); }

    void LinkBoth()
    {
        Manager->ObserverLinkRegister(&Notifier, &First);
        Manager->ObserverLinkRegister(&Notifier, &Second);
    }

    // Declared first, so it is destroyed after the notifier and the listeners.
    IntfPtr<TPmObserverManager> Manager{new TPmObserverManager};
    QObject Notifier;
    QStringList Log;
    TListener First{QStringLiteral("L1"), Log};
    TListener Second{QStringLiteral("L2"), Log};
};

// Second is linked twice but gets one message, ahead of First because it was linked first. An
// object without IPmObserverListener can be linked yet logs nothing, and sending from it reaches
// no one.
TEST_F(Observer, DeliversInRegistrationOrderOncePerListener)
{
    QObject withoutInterface;
    Manager->ObserverLinkRegister(&Notifier, &Second);
    Manager->ObserverLinkRegister(&Notifier, &withoutInterface);
    Manager->ObserverLinkRegister(&Notifier, &First);
    Manager->ObserverLinkRegister(&Notifier, &Second);

    Manager->ObserverNotify(&Notifier, QStringLiteral("WynikiChanged"), IntfPtr<IInterface>(new TTestService));
    EXPECT_EQ(Log, QStringList({"L2 got WynikiChanged from N with TTestService",
                                "L1 got WynikiChanged from N with TTestService"}));

    Log.clear();
    Manager->ObserverNotify(&withoutInterface, QStringLiteral("ParametryZmienione"), nullptr);
    EXPECT_TRUE(Log.isEmpty()) << "an object without listeners sends nothing";
}

struct ChangeCase
{
    const char *name;
    // What the first listener does when it gets the message: given the
    // manager, the notifier and the three listeners.
    std::function<void(IPmObserverManager &, QObject *, TListener &, TListener &, TListener &)> change;
    // Log of message A, during which the change happens, then of message B.
    QStringList firstDelivery;
    QStringList secondDelivery;
};

class ChangeDuringDelivery : public Observer, public ::testing::WithParamInterface<ChangeCase>
{
};

// A listener may change the links while a message is delivered: the ones
// unlinked meanwhile get nothing more, the ones linked meanwhile wait for
// the next message.
TEST_P(ChangeDuringDelivery, AffectsOnlyListenersNotCalledYet)
{
    const ChangeCase &c = GetParam();
    TListener third(QStringLiteral("L3"), Log);
    LinkBoth();
    bool changed = false;
    // std::exchange lets the change run on First's first message alone, so message B shows the
    // settled links.
    First.OnMessage = [&] {
        if (!std::exchange(changed, true))
            c.change(*Manager, &Notifier, First, Second, third);
    };

    Manager->ObserverNotify(&Notifier, QStringLiteral("A"), nullptr);
    EXPECT_EQ(Log, c.firstDelivery);
    Log.clear();
    Manager->ObserverNotify(&Notifier, QStringLiteral("B"), nullptr);
    EXPECT_EQ(Log, c.secondDelivery);
}

// Unlinking oneself, or unregistering as listener, still lets L2 get A and drops only L1 from B.
// Unlinking L2 stops A before it reaches L2. Unregistering the notifier cuts A off after L1 and
// leaves B unheard, and L3, linked during A, first hears B, after the older links.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeDuringDelivery,
    ::testing::Values(
        ChangeCase{"UnlinksItself",
                   [](IPmObserverManager &manager, QObject *notifier, TListener &self, TListener &, TListener &) {
                       manager.ObserverLinkUnRegister(notifier, &self);
                   },
                   {"L1 got A from N", "L2 got A from N"},
                   {"L2 got B from N"}},
        ChangeCase{"UnlinksTheNextListener",
                   [](IPmObserverManager &manager, QObject *notifier, TListener &, TListener &next, TListener &) {
                       manager.ObserverLinkUnRegister(notifier, &next);
                   },
                   {"L1 got A from N"},
                   {"L1 got B from N"}},
        ChangeCase{"UnregistersAsListener",
                   [](IPmObserverManager &manager, QObject *, TListener &self, TListener &, TListener &) {
                       manager.ObserverListenerUnRegister(&self);
                   },
                   {"L1 got A from N", "L2 got A from N"},
                   {"L2 got B from N"}},
        ChangeCase{"UnregistersTheNotifier",
                   [](IPmObserverManager &manager, QObject *notifier, TListener &, TListener &, TListener &) {
                       manager.ObserverNotifierUnRegister(notifier);
                   },
                   {"L1 got A from N"},
                   {}},
        ChangeCase{"LinksAnotherListener",
                   [](IPmObserverManager &manager, QObject *notifier, TListener &, TListener &, TListener &added) {
                       manager.ObserverLinkRegister(notifier, &added);
                   },
                   {"L1 got A from N", "L2 got A from N"},
                   {"L1 got B from N", "L2 got B from N", "L3 got B from N"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The first listener throws, so L2 gets nothing and the exception comes out of ObserverNotify.
TEST_F(Observer, ListenerExceptionStopsDeliveryAndReachesTheSender)
{
    LinkBoth();
    First.OnMessage = [] { throw Exception(QStringLiteral("błąd słuchacza")); };

    EXPECT_THROW(Manager->ObserverNotify(&Notifier, QStringLiteral("A"), nullptr), Exception);
    EXPECT_EQ(Log, QStringList({"L1 got A from N"}));
}

// Unregistering the notifier drops L1 as a listener, its only link being gone, while L2 stays
// linked to otherNotifier. Unregistering L2 then leaves otherNotifier with no listener, so it is
// no longer a notifier.
TEST_F(Observer, UnregisteringOneSideUnlinksTheOther)
{
    TListener &onlyHere = First;
    TListener &alsoElsewhere = Second;
    QObject otherNotifier;
    LinkBoth();
    Manager->ObserverLinkRegister(&otherNotifier, &alsoElsewhere);

    Manager->ObserverNotifierUnRegister(&Notifier);
    EXPECT_FALSE(Manager->ObserverIsNotifier(&Notifier));
    EXPECT_FALSE(Manager->ObserverIsListener(&onlyHere));
    EXPECT_TRUE(Manager->ObserverIsListener(&alsoElsewhere));

    Manager->ObserverListenerUnRegister(&alsoElsewhere);
    EXPECT_FALSE(Manager->ObserverIsListener(&alsoElsewhere));
    EXPECT_FALSE(Manager->ObserverIsNotifier(&otherNotifier));
}

} // namespace

#include "PmObserverTest.moc"
