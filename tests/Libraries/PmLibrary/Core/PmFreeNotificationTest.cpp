/*
 * Tests TPmFreeNotificationManager, which keeps notifiers, each with a list of registered
 * watchers, together with the listeners, and calls IPmFreeNotified::FreeNotify on each watcher
 * when a notifier is freed. The fixture installs Manager as the default manager in SetUp and
 * removes it in TearDown, so objects freed during a test report to this manager. TWatcher writes
 * "<name> told of <object>" into the shared Log, and its OnTold hook lets a test act, or throw,
 * while a notification is running. Tests cover order, duplicates, the kinds of watched object,
 * reactions during notification, freed watchers and exceptions.
 */
#include "ServiceTestClasses.h"

#include "Core/PmClasses.h"
#include "Core/PmFreeNotification.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Records what it is told in a shared log and may act when told.
class TWatcher : public QObject, public TNoRefCountInterface, public IPmFreeNotified
{
    Q_OBJECT
    Q_INTERFACES(IPmFreeNotified)

public:
    // The log is held by reference, so it must outlive the watcher; the fixture's Log does.
    TWatcher(const QString &name, QStringList &log) : m_log(log) { setObjectName(name); }

    std::function<void()> OnTold;

    // The watcher as object, where the interface would do as well.
    QObject *Object() { return this; }

    // The entry is written before OnTold runs, so the log shows the call even when OnTold throws.
    void FreeNotify(QObject *object) override
    {
        m_log.append(objectName() + QStringLiteral(" told of ") + object->objectName());
        if (OnTold)
            OnTold();
    }

private:
    QStringList &m_log;
};

class FreeNotification : public ::testing::Test
{
protected:
    void SetUp() override { SetDefaultFreeNotifyManager(IntfPtr<IPmFreeNotifyManager>(&Manager)); }
    void TearDown() override { SetDefaultFreeNotifyManager(nullptr); }

    // True only when both the notifier list and the listener list are empty.
    bool NothingRegistered() const { return Manager.Notifiers().IsEmpty() && Manager.Listeners().IsEmpty(); }
    // Counts registrations, duplicates included; a notifier that is not in the list counts 0.
    int RegistrationsOf(const QObject *notifier) const
    {
        const TPmNotifier *entry = Manager.Notifiers().Find(notifier);
        return entry ? int(entry->Watchers.size()) : 0;
    }

    TPmFreeNotificationManager Manager;
    QStringList Log;
};

// The registrations W1, W2, W1 are told in reverse order, once each: W1 (the third), W2, then W1
// again. Afterwards nothing is left registered.
TEST_F(FreeNotification, WatchersAreToldLastRegisteredFirstOncePerRegistration)
{
    TWatcher first(QStringLiteral("W1"), Log);
    TWatcher second(QStringLiteral("W2"), Log);
    auto *notifier = new TPmPersistent;
    notifier->setObjectName(QStringLiteral("N"));
    Manager.AddFreeNotification(notifier, first.Object());
    Manager.AddFreeNotification(notifier, static_cast<IPmFreeNotified *>(&second));
    Manager.AddFreeNotification(notifier, first.Object());

    delete notifier;
    EXPECT_EQ(Log, QStringList({"W1 told of N", "W2 told of N", "W1 told of N"}));
    EXPECT_TRUE(NothingRegistered());
}

// Each registration is a separate entry, and each removal takes away one; the watcher's object
// pointer and interface pointer identify the same watcher.
TEST_F(FreeNotification, RegisteredTwiceNeedsTwoRemovals)
{
    TWatcher watcher(QStringLiteral("W"), Log);
    QObject notifier;
    Manager.AddFreeNotification(&notifier, watcher.Object());
    Manager.AddFreeNotification(&notifier, watcher.Object());
    Manager.RemoveFreeNotification(&notifier, watcher.Object());
    EXPECT_EQ(RegistrationsOf(&notifier), 1);
    Manager.RemoveFreeNotification(&notifier, static_cast<IPmFreeNotified *>(&watcher));
    EXPECT_TRUE(NothingRegistered());
}

struct WatchedKind
{
    const char *name;
    std::function<QObject *()> create;
};

class FreeingAWatchedObject : public FreeNotification, public ::testing::WithParamInterface<WatchedKind>
{
};

// Components are told through their destruction, persistents through the
// call in their destructor; neither needs a call of its user.
TEST_P(FreeingAWatchedObject, TellsItsWatchersAndLeavesNoEntry)
{
    // A plain QObject, a TComponent and a TPmPersistent must all report their freeing to the
    // manager without any explicit call.
    TWatcher watcher(QStringLiteral("W"), Log);
    QObject *watched = GetParam().create();
    watched->setObjectName(QStringLiteral("N"));
    Manager.AddFreeNotification(watched, watcher.Object());

    delete watched;
    EXPECT_EQ(Log, QStringList({"W told of N"}));
    EXPECT_TRUE(NothingRegistered());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FreeingAWatchedObject,
                         ::testing::Values(WatchedKind{"PlainQObject", [] { return new QObject; }},
                                           WatchedKind{"Component", [] { return new TComponent; }},
                                           WatchedKind{"Persistent", [] { return new TPmPersistent; }}),
                         [](const auto &info) { return std::string(info.param.name); });

struct ReactionCase
{
    const char *name;
    // What the second watcher, told first, does: given the manager, the
    // notifier and the two watchers.
    std::function<void(TPmFreeNotificationManager &, QObject *, TWatcher &, TWatcher &)> react;
};

class ReactionDuringNotification : public FreeNotification, public ::testing::WithParamInterface<ReactionCase>
{
};

// Removals that concern the notifier being freed wait until its watchers
// have all been told; then nothing of either side is left.
TEST_P(ReactionDuringNotification, DoesNotDisturbTheRunningNotification)
{
    // W2 is registered last, so it is told first; whatever it does then, W1 is still told, and
    // afterwards neither the notifier nor W1 is left in the lists.
    TWatcher first(QStringLiteral("W1"), Log);
    TWatcher second(QStringLiteral("W2"), Log);
    QObject other;
    other.setObjectName(QStringLiteral("O"));
    auto *notifier = new QObject;
    notifier->setObjectName(QStringLiteral("N"));
    Manager.AddFreeNotification(notifier, first.Object());
    Manager.AddFreeNotification(notifier, second.Object());
    Manager.AddFreeNotification(&other, second.Object());
    second.OnTold = [&] { GetParam().react(Manager, notifier, first, second); };

    delete notifier;
    EXPECT_EQ(Log, QStringList({"W2 told of N", "W1 told of N"}));
    EXPECT_EQ(Manager.Notifiers().Find(notifier), nullptr);
    EXPECT_EQ(Manager.Listeners().Find(&first), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionDuringNotification,
    ::testing::Values(
        ReactionCase{"RemovesItsOwnRegistration",
                     [](TPmFreeNotificationManager &manager, QObject *notifier, TWatcher &, TWatcher &self) {
                         manager.RemoveFreeNotification(notifier, self.Object());
                     }},
        ReactionCase{"StopsWatchingEverything",
                     [](TPmFreeNotificationManager &manager, QObject *, TWatcher &, TWatcher &self) {
                         manager.FreeListenerRequest(&self);
                     }},
        ReactionCase{"RemovesAWatcherNotToldYet",
                     [](TPmFreeNotificationManager &manager, QObject *notifier, TWatcher &untold, TWatcher &) {
                         manager.RemoveFreeNotification(notifier, untold.Object());
                     }}),
    [](const auto &info) { return std::string(info.param.name); });

// Freeing a watcher removes its registrations. A notifier that only it watched leaves the list;
// one that others watch keeps their entries, and a later FreeNotify tells only them.
TEST_F(FreeNotification, FreeingAWatcherOnlyTakesItOffTheLists)
{
    QObject kept;
    QObject dropped;
    kept.setObjectName(QStringLiteral("K"));
    TWatcher remaining(QStringLiteral("R"), Log);
    auto *watcher = new TWatcher(QStringLiteral("W"), Log);
    Manager.AddFreeNotification(&kept, watcher->Object());
    Manager.AddFreeNotification(&dropped, watcher->Object());
    Manager.AddFreeNotification(&kept, remaining.Object());

    delete watcher;
    EXPECT_TRUE(Log.isEmpty()) << "the watched objects are not told";
    EXPECT_EQ(RegistrationsOf(&kept), 1);
    EXPECT_EQ(Manager.Notifiers().Find(&dropped), nullptr);
    Manager.FreeNotify(&kept);
    EXPECT_EQ(Log, QStringList({"R told of K"}));
}

// A component stays watched through its destruction as long as it is in
// either list.
TEST_F(FreeNotification, ComponentThatStopsWatchingIsStillWatched)
{
    // The component is first a watched notifier and also a listener; giving up its listening must
    // not drop the registration that watches it.
    TWatcher watcher(QStringLiteral("W"), Log);
    QObject elsewhere;
    auto *component = new TWatcher(QStringLiteral("C"), Log);
    Manager.AddFreeNotification(component, watcher.Object());
    Manager.AddFreeNotification(&elsewhere, component->Object());
    Manager.RemoveFreeNotification(&elsewhere, component->Object());

    delete component;
    EXPECT_EQ(Log, QStringList({"W told of C"}));
    EXPECT_TRUE(NothingRegistered());
}

// An object without IPmFreeNotified is refused with EIntfNotSupported before anything is
// registered.
TEST_F(FreeNotification, WatcherWithoutTheInterfaceIsRefused)
{
    QObject notifier;
    QObject notWatching;
    try {
        Manager.AddFreeNotification(&notifier, &notWatching);
        FAIL() << "no exception";
    } catch (const EIntfNotSupported &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Obiekt nie obsługuje interfejsu: IPmFreeNotified"));
    }
    EXPECT_TRUE(NothingRegistered());
}

// W2 is told first and throws. The exception leaves FreeNotify, W1 is not told, both entries
// remain and Notifying is cleared again, so ordinary removals still work afterwards.
TEST_F(FreeNotification, WatcherExceptionPassesOnAndKeepsTheEntries)
{
    QObject notifier;
    notifier.setObjectName(QStringLiteral("N"));
    TWatcher first(QStringLiteral("W1"), Log);
    TWatcher second(QStringLiteral("W2"), Log);
    second.OnTold = [] { throw Exception(QStringLiteral("błąd")); };
    Manager.AddFreeNotification(&notifier, first.Object());
    Manager.AddFreeNotification(&notifier, second.Object());

    EXPECT_THROW(Manager.FreeNotify(&notifier), Exception);
    EXPECT_EQ(Log, QStringList({"W2 told of N"}));
    EXPECT_EQ(RegistrationsOf(&notifier), 2);
    EXPECT_FALSE(Manager.Notifiers().Find(&notifier)->Notifying);

    Manager.RemoveFreeNotification(&notifier, second.Object());
    Manager.RemoveFreeNotification(&notifier, first.Object());
    EXPECT_TRUE(NothingRegistered());
}

} // namespace

#include "PmFreeNotificationTest.moc"
