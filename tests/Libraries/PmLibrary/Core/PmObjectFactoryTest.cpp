/*
 * Tests the object factory registry. Factories join it when constructed and leave it when deleted,
 * and interface requests are answered from the newest factory downward or from a given index.
 * Failures raise typed exceptions and free whatever was created. The ObjectFactory fixture
 * brackets each test with PmObjectFactoryInitialize and PmObjectFactoryFinalize, then checks that
 * the manager is gone and the live test-object count is zero. Tables cover request failures and
 * the singleton decorator; other tests cover removal notices, shut-down order, re-entrant use
 * during creation, and preparators.
 */
#include "ServiceTestClasses.h"

#include "Core/PmObjectFactory.h"
#include "Rtl/ClassRegistry.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

namespace {

// Must equal the id of ITestService, since the expected error messages are built from it and
// compared exactly.
const QString ServiceId = QStringLiteral("{6E1D2C3B-4A59-4F68-8B7A-9C0D1E2F3A4B}");

// Registers a method factory just by constructing it; the pointer is kept only by tests that
// delete it to unregister it.
TPmAbstractFactory *NamedServiceFactory(const QString &name)
{
    return new TPmMethodFactory<ITestService>(
        [name](QObject *) { return IntfPtr<ITestService>(new TTestService(name)); });
}

// Registers a factory creating the given class for ITestService even when the class lacks that
// interface, which the failure cases use.
TPmAbstractFactory *ClassFactory(const QMetaObject *cls)
{
    return new TPmObjectFactory(InterfaceId<ITestService>(), cls);
}

// The false flag makes a missing factory give an empty pointer instead of an exception, shown as
// nil; -1 starts at the newest factory.
QString ServedName(int startIndex = -1)
{
    const IntfPtr<ITestService> service = FactoryCreateInterface<ITestService>(false, startIndex);
    return service ? service->Name() : QStringLiteral("nil");
}

// Each test has a registry of its own, and nothing it created may outlive it.
class ObjectFactory : public ::testing::Test
{
protected:
    // Zeroes the shared live counter first, so TearDown counts only objects from this test.
    void SetUp() override
    {
        TLiveCount::Value = 0;
        PmObjectFactoryInitialize();
    }
    // Finalizing frees the factories still registered, along with what they hold, before the
    // checks run.
    void TearDown() override
    {
        PmObjectFactoryFinalize();
        EXPECT_FALSE(FactoryManagerExists());
        EXPECT_EQ(TLiveCount::Value, 0);
    }
};

// A factory that says what happens to it. A factory being freed has lost
// its own class when the others are told, so they know it by address.
class TRecordingFactory : public TPmObjectFactory
{
public:
    // Shared across tests, so each test using it calls Reset first.
    static inline QStringList Log;

    static void Reset()
    {
        Log.clear();
        Names().clear();
    }

    explicit TRecordingFactory(const QString &name)
        : TPmObjectFactory(InterfaceId<ITestService>(), &TTestService::staticMetaObject)
    {
        Names().insert(this, name);
    }
    // Runs before the base destructor, so the other factories' notices follow this entry in the
    // log.
    ~TRecordingFactory() override { Log.append(QStringLiteral("free ") + Names().value(this)); }
    // The removed factory is named by address; an address not in the table, such as a decorator's,
    // logs as other.
    void FactoryRemoved(TPmAbstractFactory *factory) override
    {
        Log.append(Names().value(this) + QStringLiteral(" told of ") + Names().value(factory, QStringLiteral("other")));
    }

private:
    static QHash<const void *, QString> &Names()
    {
        static QHash<const void *, QString> names;
        return names;
    }
};

// Construction order gives indexes 0 to 2, with the stack factory for another interface at 1. A
// lookup from index i tries i and below for ITestService, so 1 skips to older at 0, and 99 behaves
// like the top. Deleting factories shifts the rest down, leaving unrelated at 0.
TEST_F(ObjectFactory, NewestFactoryWinsAndOlderOnesAnswerBelowIt)
{
    TPmAbstractFactory *older = NamedServiceFactory(QStringLiteral("older"));
    TPmObjectFactory unrelated(QUuid::fromString(QLatin1String("{11111111-2222-3333-4444-555555555555}")),
                               &TTestService::staticMetaObject);
    TPmAbstractFactory *newer = NamedServiceFactory(QStringLiteral("newer"));
    ASSERT_EQ(newer->FactoryIndex(), 2);

    const struct
    {
        int startIndex;
        const char *served;
    } lookups[] = {{-1, "newer"}, {2, "newer"}, {99, "newer"}, {1, "older"}, {0, "older"}};
    for (const auto &lookup : lookups) {
        SCOPED_TRACE(lookup.startIndex);
        EXPECT_EQ(ServedName(lookup.startIndex), QLatin1String(lookup.served));
    }

    delete newer;
    EXPECT_EQ(ServedName(), QLatin1String("older"));
    delete older;
    EXPECT_EQ(ServedName(), QLatin1String("nil"));
    EXPECT_EQ(unrelated.FactoryIndex(), 0);
}

// registerFactory may be empty; objectRequest picks FactoryCreateObject over
// FactoryCreateInterface; exceptionClass is compared with ClassName.
struct FailureCase
{
    const char *name;
    std::function<void()> registerFactory;
    bool objectRequest;
    const char *exceptionClass;
    QString message;
};

class RequestFailures : public ObjectFactory, public ::testing::WithParamInterface<FailureCase>
{
};

// Both requests are required ones, so each must throw, and the live count proves that an object
// made before the error was freed.
TEST_P(RequestFailures, RaiseTheirErrorAndFreeTheObject)
{
    const FailureCase &c = GetParam();
    if (c.registerFactory)
        c.registerFactory();
    try {
        if (c.objectRequest)
            FactoryCreateObject(InterfaceId<ITestService>());
        else
            FactoryCreateInterface(InterfaceId<ITestService>());
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.ClassName(), QLatin1String(c.exceptionClass));
        EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(TLiveCount::Value, 0);
}

const QString NotFound = QStringLiteral("Factory for interface [%1] not found").arg(ServiceId);
const QString NotImplemented =
    QStringLiteral("Class [TTestPlainComponent] does not implement interface [%1]").arg(ServiceId);

// A class lacking the interface gives EIntfNotSupported for an interface request but a plain
// Exception for an object request. A method factory serves interfaces but refuses object requests.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestFailures,
    ::testing::Values(
        FailureCase{"NoFactoryForInterface", nullptr, false, "EFactoryNotFound", NotFound},
        FailureCase{"NoFactoryForObject", nullptr, true, "EFactoryNotFound", NotFound},
        FailureCase{"ClassWithoutInterfaceForInterface",
                    [] { ClassFactory(&TTestPlainComponent::staticMetaObject); }, false, "EIntfNotSupported",
                    NotImplemented},
        FailureCase{"ClassWithoutInterfaceForObject", [] { ClassFactory(&TTestPlainComponent::staticMetaObject); },
                    true, "Exception", NotImplemented},
        FailureCase{"MethodFactoryForObject", [] { NamedServiceFactory(QStringLiteral("method")); }, true,
                    "EFactoryNotFound",
                    QStringLiteral("Factory for interface [%1] creates no objects").arg(ServiceId)}),
    [](const auto &info) { return std::string(info.param.name); });

// With the required flag off, a missing factory gives an empty pointer or nullptr instead of
// throwing.
TEST_F(ObjectFactory, OptionalRequestWithoutFactoryGivesNothing)
{
    EXPECT_FALSE(FactoryCreateInterface(InterfaceId<ITestService>(), false));
    EXPECT_EQ(FactoryCreateObject(InterfaceId<ITestService>(), nullptr, -1, false), nullptr);
}

// Only the component class gets owner as parent; the counted class registered later answers the
// second request and stays parentless.
TEST_F(ObjectFactory, OnlyComponentClassesGetTheOwner)
{
    QObject owner;
    ClassFactory(&TTestComponentService::staticMetaObject);
    EXPECT_EQ(FactoryCreateObject(InterfaceId<ITestService>(), &owner)->parent(), &owner);

    ClassFactory(&TTestService::staticMetaObject);
    const IntfPtr<ITestService> counted = FactoryCreateInterface<ITestService>(&owner);
    EXPECT_EQ(InterfaceObject(counted.get())->parent(), nullptr);
}

TEST_F(ObjectFactory, PackageManagerFactoryCreatesTheNamedClass)
{
    RegisterClass<TTestComponentService>();
    QObject owner;
    new TPmPackageManagerFactory(InterfaceId<ITestService>(), false, QStringLiteral("pkg::TTestComponentService"));
    QObject *created = FactoryCreateObject(InterfaceId<ITestService>(), &owner);
    EXPECT_STREQ(created->metaObject()->className(), "TTestComponentService");
    EXPECT_EQ(created->parent(), &owner);
    UnregisterClass(&TTestComponentService::staticMetaObject);
}

// A factory whose ObjectCreated rejects every object.
class TRejectingFactory : public TPmObjectFactory
{
public:
    TRejectingFactory() : TPmObjectFactory(InterfaceId<ITestService>(), &TTestService::staticMetaObject) {}
    // Throws after creation so the tests can check that the factory frees what it made.
    void ObjectCreated(QObject *) override { throw Exception(QStringLiteral("odrzucony")); }
};

TEST_F(ObjectFactory, ObjectRejectedAfterCreationIsFreed)
{
    new TRejectingFactory;
    EXPECT_THROW(FactoryCreateInterface(InterfaceId<ITestService>()), Exception);
    EXPECT_THROW(FactoryCreateObject(InterfaceId<ITestService>()), Exception);
    EXPECT_EQ(TLiveCount::Value, 0);
}

struct SingletonCase
{
    const char *name;
    std::function<TPmAbstractFactory *(int &creations)> decorated;
    bool ownObject;
    bool freedWithDecorator;
};

class SingletonDecorator : public ObjectFactory, public ::testing::WithParamInterface<SingletonCase>
{
};

// The decorator registers after the factory it wraps, at index 1, and answers each request with
// one object. creations stays 0 for class factories, so its check applies to the method factory
// alone. Dropping both pointers leaves the object alive. Deleting the decorator also removes the
// wrapped factory, and the object goes with it only when freedWithDecorator is set.
TEST_P(SingletonDecorator, CreatesOnceAndReleasesAsOwned)
{
    const SingletonCase &c = GetParam();
    QObject owner;
    int creations = 0;
    auto *decorator = new TPmSingletonFactoryDecorator(c.decorated(creations), c.ownObject);
    EXPECT_EQ(decorator->FactoryIndex(), 1) << "stands after its factory";

    IntfPtr<ITestService> first = FactoryCreateInterface<ITestService>(&owner);
    IntfPtr<ITestService> second = FactoryCreateInterface<ITestService>(&owner);
    QObject *object = FactoryCreateObject(InterfaceId<ITestService>(), &owner);
    EXPECT_EQ(first, second);
    EXPECT_EQ(InterfaceObject(first.get()), object);
    EXPECT_EQ(TLiveCount::Value, 1);
    if (creations) {
        EXPECT_EQ(creations, 1);
    }

    const QPointer<QObject> watch(object);
    first.reset();
    second.reset();
    EXPECT_FALSE(watch.isNull()) << "the decorator holds it";
    delete decorator;
    EXPECT_EQ(ServedName(), QLatin1String("nil")) << "the decorated factory went with the decorator";
    EXPECT_EQ(watch.isNull(), c.freedWithDecorator);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingletonDecorator,
    ::testing::Values(
        SingletonCase{"OverMethodFactory",
                      [](int &creations) {
                          return new TPmMethodFactory<ITestService>([&creations](QObject *) {
                              ++creations;
                              return IntfPtr<ITestService>(new TTestService);
                          });
                      },
                      true, true},
        SingletonCase{"OverCountedClass", [](int &) { return ClassFactory(&TTestService::staticMetaObject); }, true,
                      true},
        SingletonCase{"OverOwnedComponent",
                      [](int &) { return ClassFactory(&TTestComponentService::staticMetaObject); }, true, true},
        SingletonCase{"OverComponentNotOwned",
                      [](int &) { return ClassFactory(&TTestComponentService::staticMetaObject); }, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// After its factory is deleted on its own, the decorator reports none and CreateObject throws
// EFactoryNotFound with a fixed message.
TEST_F(ObjectFactory, SingletonWithoutFactoryOrObjectRaises)
{
    auto *factory = new TRecordingFactory(QStringLiteral("inner"));
    TPmSingletonFactoryDecorator decorator(factory, true);
    delete factory;
    EXPECT_EQ(decorator.Factory(), nullptr);
    EXPECT_TRUE(decorator.ClassID().isNull());
    try {
        decorator.CreateObject(nullptr);
        FAIL() << "no exception";
    } catch (const EFactoryNotFound &e) {
        EXPECT_EQ(e.Message(), QLatin1String("Factory not exists for singleton."));
    }
}

// Each deletion logs its own free first, then the remaining factories are told in registration
// order.
TEST_F(ObjectFactory, RemovalIsToldToTheRemainingFactoriesInOrder)
{
    TRecordingFactory::Reset();
    auto *first = new TRecordingFactory(QStringLiteral("A"));
    auto *second = new TRecordingFactory(QStringLiteral("B"));
    new TRecordingFactory(QStringLiteral("C"));
    delete second;
    EXPECT_EQ(TRecordingFactory::Log, QStringList({"free B", "A told of B", "C told of B"}));

    TRecordingFactory::Log.clear();
    delete first;
    EXPECT_EQ(TRecordingFactory::Log, QStringList({"free A", "C told of A"}));
}

// Finalize starts with the newest: the decorator frees C, which A and B are told of by name, then
// they are told of the unnamed decorator. B and then A follow. Initialize again so TearDown can
// finalize.
TEST_F(ObjectFactory, ShutDownFreesTheRemainingFactoriesLastFirst)
{
    TRecordingFactory::Reset();
    new TRecordingFactory(QStringLiteral("A"));
    new TRecordingFactory(QStringLiteral("B"));
    new TPmSingletonFactoryDecorator(new TRecordingFactory(QStringLiteral("C")), true);
    PmObjectFactoryFinalize();
    EXPECT_EQ(TRecordingFactory::Log, QStringList({"free C", "A told of C", "B told of C", "A told of other",
                                                   "B told of other", "free B", "A told of B", "free A"}));
    PmObjectFactoryInitialize();
}

// A factory may use the registry while it creates: here it wraps the
// implementation registered before it and registers a newer one.
TEST_F(ObjectFactory, FactoryMayUseAndExtendTheRegistryWhileCreating)
{
    NamedServiceFactory(QStringLiteral("inner"));
    new TPmMethodFactory<ITestService>([](TPmAbstractFactory *self, QObject *) {
        // Starting one below its own index skips the wrapper itself and reaches inner; true makes
        // a missing one an error.
        const IntfPtr<ITestService> inner = FactoryCreateInterface<ITestService>(true, self->FactoryIndex() - 1);
        // Registered mid-creation at index 2, so the next plain request gets late and the count
        // becomes 3.
        NamedServiceFactory(QStringLiteral("late"));
        return IntfPtr<ITestService>(new TTestService(QStringLiteral("wrapper of ") + inner->Name()));
    });
    EXPECT_EQ(ServedName(), QLatin1String("wrapper of inner"));
    EXPECT_EQ(ServedName(), QLatin1String("late"));
    EXPECT_EQ(FactoryManager().Count(), 3);
}

// UnPrepare only logs, so when the count falls to zero it shows that the factory added in Prepare
// was removed for it.
class TTestPreparator : public TPmFactoriesPreparator
{
public:
    static inline QStringList Log;
    void Prepare() override
    {
        Log.append(QStringLiteral("Prepare"));
        Factories().Add(NamedServiceFactory(QStringLiteral("prepared")));
    }
    void UnPrepare() override { Log.append(QStringLiteral("UnPrepare")); }
};

// Preparing the same type twice runs Prepare once and adds one factory; the final Initialize gives
// TearDown a registry to finalize.
TEST_F(ObjectFactory, PreparatorRegistersOnceUntilUnprepared)
{
    TTestPreparator::Log.clear();
    TPmFactoriesPreparator::PrepareFactories<TTestPreparator>();
    TPmFactoriesPreparator::PrepareFactories<TTestPreparator>();
    EXPECT_EQ(FactoryManager().Count(), 1);
    EXPECT_EQ(ServedName(), QLatin1String("prepared"));

    TPmFactoriesPreparator::UnprepareFactories<TTestPreparator>();
    EXPECT_EQ(FactoryManager().Count(), 0);
    EXPECT_EQ(TTestPreparator::Log, QStringList({"Prepare", "UnPrepare"}));

    // One still prepared at shut-down is unprepared then.
    TPmFactoriesPreparator::PrepareFactories<TTestPreparator>();
    PmObjectFactoryFinalize();
    EXPECT_EQ(TTestPreparator::Log, QStringList({"Prepare", "UnPrepare", "Prepare", "UnPrepare"}));
    PmObjectFactoryInitialize();
}

} // namespace
