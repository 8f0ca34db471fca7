/*
 * Tests TPmContainer, which maps an interface to a factory. The tests expect that registrations
 * take effect only at the next Build, that Resolve returns the service of the newest built
 * registration, that an unregistered interface raises EPmContainerError and that Clear removes
 * everything. Named builds factories that create TTestService objects with a given name and can
 * count how often they run. ResolvedName turns a failure into its message text, so success and
 * failure fit one table of steps.
 */
#include "ServiceTestClasses.h"

#include "Core/PmContainer.h"

#include <gtest/gtest.h>

namespace {

// The counter pointer is captured by value; when it is null, the calls are not counted.
std::function<IntfPtr<ITestService>()> Named(const QString &name, int *creations = nullptr)
{
    return [name, creations] {
        if (creations)
            ++*creations;
        return IntfPtr<ITestService>(new TTestService(name));
    };
}

QString ResolvedName(TPmContainer &container)
{
    try {
        return container.Resolve<ITestService>()->Name();
    } catch (const EPmContainerError &e) {
        return e.Message();
    }
}

// Registrations count from the next build on; the newest built one answers.
TEST(Container, ResolvesTheNewestBuiltRegistration)
{
    const QString unknown = QStringLiteral(
        "Usługa o interfejsie [{6E1D2C3B-4A59-4F68-8B7A-9C0D1E2F3A4B}] nie jest zarejestrowana w kontenerze.");
    // Trace: "first" is not resolvable until the build; "second" registered without a build leaves
    // "first" in effect; "third" is registered and built, so the newer "third" wins over "second";
    // a build with nothing new changes nothing.
    const struct
    {
        const char *registered; // nullptr: none this step
        bool build;
        QString resolved;
    } steps[] = {
        {"first", false, unknown},
        {nullptr, true, QStringLiteral("first")},
        {"second", false, QStringLiteral("first")},
        {"third", true, QStringLiteral("third")},
        {nullptr, true, QStringLiteral("third")},
    };
    TPmContainer container;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.registered ? step.registered : "build");
        if (step.registered)
            container.RegisterDelegate<ITestService>(Named(QLatin1String(step.registered)));
        if (step.build)
            container.Build();
        EXPECT_EQ(ResolvedName(container), step.resolved);
    }
    container.Clear();
    EXPECT_EQ(ResolvedName(container), unknown);
}

// Transient creates a new service on each Resolve, two in all; Singleton creates it once and the
// second Build keeps it. TLiveCount is reset first, and it must be back to 0 once each loop's
// container and pointers are gone.
TEST(Container, LifetimeDecidesHowOftenTheServiceIsCreated)
{
    TLiveCount::Value = 0;
    const struct
    {
        TPmServiceLifetime lifetime;
        bool sameObject;
        int creations;
    } cases[] = {{TPmServiceLifetime::Transient, false, 2}, {TPmServiceLifetime::Singleton, true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.creations);
        TPmContainer container;
        int creations = 0;
        container.RegisterDelegate<ITestService>(Named(QStringLiteral("s"), &creations), c.lifetime);
        container.Build();
        const IntfPtr<ITestService> first = container.Resolve<ITestService>();
        container.Build(); // a later group's build keeps what is built
        const IntfPtr<ITestService> second = container.Resolve<ITestService>();
        EXPECT_EQ(first == second, c.sameObject);
        EXPECT_EQ(creations, c.creations);
    }
    EXPECT_EQ(TLiveCount::Value, 0) << "singletons go with their container";
}

// A newer singleton registration, once built, replaces a singleton that was already created from
// the older registration.
TEST(Container, NewerRegistrationReplacesACreatedSingleton)
{
    TPmContainer container;
    container.RegisterType<ITestService, TTestService>(TPmServiceLifetime::Singleton);
    container.Build();
    EXPECT_EQ(container.Resolve<ITestService>()->Name(), QLatin1String("TTestService"));
    container.RegisterDelegate<ITestService>(Named(QStringLiteral("replacement")), TPmServiceLifetime::Singleton);
    container.Build();
    EXPECT_EQ(container.Resolve<ITestService>()->Name(), QLatin1String("replacement"));
}

} // namespace
