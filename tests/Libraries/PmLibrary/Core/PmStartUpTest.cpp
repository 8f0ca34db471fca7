/*
 * Tests start-up. Modules run in the order their groups were added, each module once, and the
 * global container is built after each group, so later groups see services that earlier ones
 * registered. On teardown the container is emptied and the modules are undone in reverse order. A
 * failing module undoes the ones already started and passes the exception on. The core modules
 * install the free-notification and observer managers and the object factory, which agree with the
 * container and are gone after shut-down.
 */
#include "ServiceTestClasses.h"

#include "Core/PmClasses.h"
#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmDateUtils.h"
#include "Core/PmFreeNotification.h"
#include "Core/PmObjectFactory.h"
#include "Core/PmObserver.h"
#include "Core/PmStartUp.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// A module that records its start-up, whether the container already serves
// ITestService then, and its shut-down.
TPmModule RecordingModule(const QString &name, QStringList &log, bool registersService = false)
{
    // The module holds a name, an initialize callback and a finalize callback. Both callbacks
    // capture the log by reference, so the log must outlive the start-up object.
    return {name,
            [name, &log, registersService] {
                const bool served = GlobalContainer().IsRegistered(InterfaceId<ITestService>());
                log.append(QStringLiteral("start %1%2").arg(name, served ? QStringLiteral(" (served)") : QString()));
                if (registersService)
                    GlobalContainer().RegisterType<ITestService, TTestService>();
            },
            [name, &log] {
                const bool served = GlobalContainer().IsRegistered(InterfaceId<ITestService>());
                log.append(QStringLiteral("stop %1%2").arg(name, served ? QStringLiteral(" (served)") : QString()));
            }};
}

TEST(StartUp, RunsModulesOnceInOrderBuildingAfterEachGroupAndUndoesInReverse)
{
    QStringList log;
    {
        TPmStartUp startUp;
        startUp.AddGroup({QStringLiteral("G1"),
                          {RecordingModule(QStringLiteral("A"), log, true), RecordingModule(QStringLiteral("B"), log)}});
        startUp.AddGroup({QStringLiteral("G2"), {RecordingModule(QStringLiteral("C"), log)}});
        // The second Initialize does nothing: the expected log holds each start once.
        startUp.Initialize();
        startUp.Initialize();
        EXPECT_TRUE(startUp.Initialized());
        // Resolving works while start-up lives, because A registered TTestService in G1.
        EXPECT_EQ(GlobalContainer().Resolve<ITestService>()->Name(), QLatin1String("TTestService"));
    }
    // B, in the same group as A, logs no "(served)" while C in the next group does. So the
    // container is built after each group, not after each module.
    EXPECT_EQ(log, QStringList({"start A", "start B", "start C (served)", "stop C", "stop B", "stop A"}))
        << "the container is emptied before the modules are undone";
}

TEST(StartUp, FailedModuleUndoesTheStartedOnesAndPassesOn)
{
    QStringList log;
    TPmStartUp startUp;
    TPmModule failing = RecordingModule(QStringLiteral("B"), log);
    // Replacing only Initialize keeps the recording module's name and finalize, but B now throws
    // before it can log a start.
    failing.Initialize = [] { throw Exception(QStringLiteral("nieudany start")); };
    startUp.AddGroup({QStringLiteral("G1"), {RecordingModule(QStringLiteral("A"), log, true), failing}});
    startUp.AddGroup({QStringLiteral("G2"), {RecordingModule(QStringLiteral("C"), log)}});

    EXPECT_THROW(startUp.Initialize(), Exception);
    EXPECT_FALSE(startUp.Initialized());
    // Only A, the one module that started, is undone. B is not finalized and G2's C never starts.
    EXPECT_EQ(log, QStringList({"start A", "stop A"}));
    // The failure leaves nothing of A's registration in the global container.
    EXPECT_FALSE(GlobalContainer().IsRegistered(InterfaceId<ITestService>()));
}

// A clock of the tests.
class TFixedClock : public TInterfacedObject, public IPmCurrentDateTime
{
    Q_OBJECT
    Q_INTERFACES(IPmCurrentDateTime)

public:
    // Fixed values let the test tell this clock apart from any other one registered under
    // IPmCurrentDateTime.
    TDateTime Date() override { return TDateTime(45000); }
    TDateTime Now() override { return TDateTime(45000.5); }
};

TEST(StartUp, CoreModulesProvideTheCoreServicesUntilShutDown)
{
    {
        TPmStartUp startUp;
        startUp.AddGroup(PmCoreModules());
        // This group runs after the core group, so its clock registration is the newest.
        startUp.AddGroup({QStringLiteral("Tests"),
                          {{QStringLiteral("FixedClock"),
                            [] { GlobalContainer().RegisterType<IPmCurrentDateTime, TFixedClock>(); }, [] {}}}});
        startUp.Initialize();

        const IntfPtr<IPmFreeNotifyManager> freeNotify = DefaultFreeNotifyManager();
        const IntfPtr<IPmObserverManager> observer = DefaultObserverManager();
        ASSERT_TRUE(freeNotify);
        ASSERT_TRUE(observer);
        // The factory hands out the same manager instances as the Default accessors and the
        // container.
        EXPECT_EQ(FactoryCreateInterface<IPmFreeNotifyManager>(), freeNotify);
        EXPECT_EQ(FactoryCreateInterface<IPmObserverManager>(), observer);
        EXPECT_EQ(GlobalContainer().Resolve<IPmFreeNotifyManager>(), freeNotify);
        EXPECT_EQ(GlobalContainer().Resolve<IPmObserverManager>(), observer);
        EXPECT_EQ(FactoryCreateInterface<IPmCurrentDateTime>()->Now(), TDateTime(45000.5))
            << "the registry's clock is the container's newest";
        EXPECT_TRUE(GlobalContainer().Resolve<IPmGetDateTime>());
        const IntfPtr<IPmInterfaceContainer> first = FactoryCreateInterface<IPmInterfaceContainer>();
        EXPECT_NE(FactoryCreateInterface<IPmInterfaceContainer>(), first) << "a new container each time";
        EXPECT_TRUE(GlobalContainer().Resolve<IPmInterfaceContainer>());
    }
    // Once start-up is destroyed, the factory manager, both default managers and the test clock
    // are all gone.
    EXPECT_FALSE(FactoryManagerExists());
    EXPECT_FALSE(DefaultFreeNotifyManager());
    EXPECT_FALSE(DefaultObserverManager());
    EXPECT_FALSE(GlobalContainer().IsRegistered(InterfaceId<IPmCurrentDateTime>()));
}

// The object model's operations reach the managers that start-up installs.
TEST(StartUp, ObjectModelReachesTheCoreManagers)
{
    TPmStartUp startUp;
    startUp.AddGroup(PmCoreModules());
    startUp.Initialize();

    QObject *reference = nullptr;
    const IntfPtr<IPmFreeNotified> holder(
        new TPmFreeNotifiedImplementor([&reference](TObject *, QObject *freed) {
            if (freed == reference)
                reference = nullptr;
        }));
    auto *target = new TPmPersistent;
    // Sets reference to target and registers holder for the notice sent when target is freed. That
    // notice goes through the free-notify manager that start-up installed.
    EXPECT_TRUE(TPmClassHelper::ReplaceReference(reference, target, holder.get()));
    delete target;
    // Deleting target fired the callback, which cleared the pointer because it matched.
    EXPECT_EQ(reference, nullptr);

    QStringList messages;
    QObject notifier;
    const IntfPtr<IPmObserverListener> listener(new TPmObserverNotifierImplementor(
        [&messages](TObject *, QObject *, const QString &message, const IntfPtr<IInterface> &) {
            messages.append(message);
        }));
    TPmClassHelper::ObserverListenerAdd(&notifier, listener.get());
    // The notifier's single listener receives the message text unchanged.
    TPmClassHelper::ObserverNotify(&notifier, QStringLiteral("TaryfaData"));
    EXPECT_EQ(messages, QStringList({"TaryfaData"}));
}

} // namespace

#include "PmStartUpTest.moc"
