/*
 * Checks the persistent base classes. It covers reference counting of interfaced objects and the
 * switch that turns counting on or off, interface queries through Supports, and cloning and Assign
 * across related classes. It also checks creation of registered classes by name, with and without
 * an owner, and notice to the free-notification manager when objects are destroyed. Two local
 * interfaces and one class implementing both let a test query one interface from another. The
 * settings classes supply objects with published properties to clone and assign.
 */
#include "RecordingManagers.h"
#include "Settings.h"

#include "Core/PmClasses.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// IInterface is a virtual base, so a class implementing both interfaces holds one shared
// IInterface part.
class IPmTestRoute : public virtual IInterface
{
public:
    virtual int Distance() const = 0;
};

class IPmTestTariff : public virtual IInterface
{
public:
    virtual QString Symbol() const = 0;
};

} // namespace

// Registers the interface ids with Qt so that Q_INTERFACES and interface casts can find them.
Q_DECLARE_INTERFACE(IPmTestRoute, "{52A71050-A536-4597-8D90-B75A16C61EA9}")
Q_DECLARE_INTERFACE(IPmTestTariff, "{F384357B-1FB5-4856-985C-579B06D4BD0D}")

namespace {

// The owned kind; the destructor sets the caller's flag so a test can see when releasing freed the
// object.
class TTestRoute : public TPmOwnedInterfacedPersistent, public IPmTestRoute, public IPmTestTariff
{
    Q_OBJECT
    Q_INTERFACES(IPmTestRoute IPmTestTariff)

public:
    explicit TTestRoute(bool *destroyed) : m_destroyed(destroyed) {}
    ~TTestRoute() override { *m_destroyed = true; }
    int Distance() const override { return 120; }
    QString Symbol() const override { return QStringLiteral("TT"); }

private:
    bool *m_destroyed;
};

// The counted counterpart of TTestRoute, with the same destroyed flag.
class TTestCounted : public TPmInterfacedPersistent
{
    Q_OBJECT

public:
    explicit TTestCounted(bool *destroyed) : m_destroyed(destroyed) {}
    ~TTestCounted() override { *m_destroyed = true; }

private:
    bool *m_destroyed;
};

struct CountingCase
{
    const char *name;
    bool owned;                      // TPmOwnedInterfacedPersistent, else TPmInterfacedPersistent
    // The expected outcome: true when the release that reaches zero deletes the object.
    std::optional<bool> counted;     // switched through IPmInterfaceReferences before the references
    bool freedAtZero;
};

class ReferenceCounting : public ::testing::TestWithParam<CountingCase>
{
};

TEST_P(ReferenceCounting, LifetimeFollowsTheSwitch)
{
    const CountingCase &c = GetParam();
    bool destroyed = false;
    // Created with new because whether the references delete it is what the test checks.
    TPmInterfacedPersistent *object = c.owned ? static_cast<TPmInterfacedPersistent *>(new TTestRoute(&destroyed))
                                              : new TTestCounted(&destroyed);
    if (c.counted) {
        IPmInterfaceReferences *references = object;
        references->SetCounted(*c.counted);
    }
    std::vector<int> counts;
    // The callback gets the count as it stands after each release.
    object->SetOnReleaseExecute([&counts, object](TObject *sender, int refCount) {
        EXPECT_EQ(sender, static_cast<TObject *>(object));
        counts.push_back(refCount);
    });
    {
        // Three references raise the count to 3; leaving the block releases them in reverse order,
        // taking it to 2, 1 and 0.
        IntfPtr<IPmInterfaceReferences> first(object);
        IntfPtr<IPmInterfaceReferences> second = first;
        IntfPtr<IPmInterfaceReferences> third = second;
        EXPECT_EQ(object->RefCount(), 3);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0})) << "told on every release, with the count after it";
    // Without a switch, the counted class frees at zero and the owned class does not; SetCounted
    // overrides either default.
    EXPECT_EQ(destroyed, c.freedAtZero);
    // A survivor must sit at count 0 and is deleted by the test.
    if (!destroyed) {
        EXPECT_EQ(object->RefCount(), 0);
        delete object;
    }
}

// The last argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceCounting,
    ::testing::Values(CountingCase{"CountedByDefault", false, std::nullopt, true},
                      CountingCase{"CountingRemoved", false, false, false},
                      CountingCase{"OwnedSurvivesCountZero", true, std::nullopt, false},
                      CountingCase{"OwnedWithCountingRestored", true, true, true},
                      CountingCase{"OwnedSwitchedOffAgain", true, false, false}),
    [](const ::testing::TestParamInfo<CountingCase> &info) { return std::string(info.param.name); });

// Counting is off at first, so the release to 0 keeps the object alive. RestoreReferenceCount is
// called while one reference is held, and the release that follows, which reaches 0, frees it.
TEST(PmInterfacedPersistent, OwnedObjectDiesWithTheNextReleaseAfterRestore)
{
    bool destroyed = false;
    auto *route = new TTestRoute(&destroyed);
    EXPECT_FALSE(route->RefCountOn());
    IntfPtr<IPmTestRoute> reference(route);
    reference.reset();
    EXPECT_FALSE(destroyed) << "released to 0 with counting off";
    reference = route;
    route->RestoreReferenceCount();
    reference.reset();
    EXPECT_TRUE(destroyed);
}

// Counting is off for the owned class, so the references taken here do not delete this stack
// object. Supports reaches any interface of the object from any other, and IPmInterfaceReferences
// is found on both classes.
TEST(PmInterfacedPersistent, SupportsAcrossItsInterfaces)
{
    bool destroyed = false;
    TTestRoute route(&destroyed);
    IntfPtr<IPmTestRoute> asRoute;
    ASSERT_TRUE(Supports(&route, asRoute));
    IntfPtr<IPmTestTariff> asTariff;
    ASSERT_TRUE(Supports(asRoute, asTariff));
    EXPECT_EQ(asTariff->Symbol(), QStringLiteral("TT"));
    IntfPtr<IPmInterfaceReferences> references;
    ASSERT_TRUE(Supports(asTariff, references));
    EXPECT_FALSE(references->GetCounted());
    IntfPtr<IPmFreeNotified> notified;
    EXPECT_FALSE(Supports(asTariff, notified));
    bool otherDestroyed = false;
    TTestCounted other(&otherDestroyed);
    EXPECT_FALSE(Supports<IPmTestRoute>(&other));
    EXPECT_TRUE(Supports<IPmInterfaceReferences>(&other));
}

TTariffSettings::TOptions AllOptions()
{
    return TTariffSettings::toRound | TTariffSettings::toVat | TTariffSettings::toDiscount;
}

// Raw currency 1234567 is 123,4567. The change time carries 7 milliseconds.
void FillCargo(TCargoSettings &settings, TTariffSettings *previous)
{
    settings.m_edition = 2015;
    settings.m_carriage = TTariffSettings::tcTrain;
    settings.m_options = AllOptions();
    settings.m_minimalCharge = Currency::FromRaw(1234567);
    settings.m_validFrom = TDate::FromDate(QDate(2015, 1, 1));
    settings.m_changed = TDateTime::Encode(2014, 12, 31, 23, 59, 58, 7);
    settings.m_symbol = QStringLiteral("Cargo");
    settings.m_active = true;
    settings.m_closing = TTime::FromTime(QTime(22, 15));
    settings.m_vatRate = 0.23;
    settings.m_previous = previous;
}

TEST(PmPersistent, CreateCloneCopiesEveryPublishedPropertyOfTheOwnClass)
{
    TTariffSettings previous;
    TCargoSettings source;
    FillCargo(source, &previous);
    // The clone must be of the source's exact class and match it on each published property.
    std::unique_ptr<TPmPersistent> clone(source.CreateClone());
    ASSERT_EQ(clone->metaObject(), &TCargoSettings::staticMetaObject);
    for (const TPublishedProperty &property : PublishedProperties(clone->metaObject()))
        EXPECT_EQ(property.Read(clone.get()), property.Read(&source)) << qPrintable(property.Name());
    // Checked directly as well, since the options are a combined flag value.
    EXPECT_EQ(static_cast<TCargoSettings *>(clone.get())->m_options, AllOptions());
}

TEST(PmPersistent, AssignBetweenRelatedClassesOnly)
{
    TCargoSettings cargo;
    FillCargo(cargo, nullptr);
    TTariffSettings base;
    // Assign works both ways between an ancestor and a descendant: fields they share are copied,
    // and a field the source lacks keeps the target's value. A class outside that line throws
    // EConvertError.
    base.Assign(&cargo);
    EXPECT_EQ(base.m_minimalCharge, cargo.m_minimalCharge);
    EXPECT_EQ(base.m_changed, cargo.m_changed);

    TCargoSettings back;
    back.Assign(&base);
    EXPECT_EQ(back.m_symbol, QStringLiteral("Cargo"));
    EXPECT_EQ(back.m_vatRate, 0) << "what the ancestor lacks stays";

    TPmOwnedPersistent unrelated;
    EXPECT_THROW(unrelated.Assign(&cargo), EConvertError);
}

TEST(PmPersistent, CloneIsFreedWhenTheAssignmentRaises)
{
    // Setting m_refused to -1 makes the assignment inside CreateClone throw; the instance counter
    // returning to its old value shows the half-made clone was destroyed.
    TRefusingSettings source;
    source.m_refused = -1;
    const int instances = TCargoSettings::Instances;
    EXPECT_THROW(source.CreateClone(), EConvertError);
    EXPECT_EQ(TCargoSettings::Instances, instances);
}

class PmCoreRegistered : public ::testing::Test
{
protected:
    void SetUp() override { RegisterPmCoreClasses(); }
};

TEST_F(PmCoreRegistered, CreatesByDelphiNameWithAndWithoutOwner)
{
    TPmPersistent owner;
    struct Case
    {
        const char *name;
        QObject *owner;
        QObject *expectedOwner;
        bool counted;
    };
    // Names are found without regard to case and with a PmCore:: prefix. TPmPersistent drops the
    // owner it is given, while the owned classes keep it. Only the interfaced class without an
    // owner starts with counting on.
    const Case cases[] = {
        {"TPmPersistent", &owner, nullptr, false},
        {"tpmownedpersistent", &owner, &owner, false},
        {"TPmOwnedPersistent", nullptr, nullptr, false},
        {"TPmInterfacedPersistent", nullptr, nullptr, true},
        {"PmCore::TPmOwnedInterfacedPersistent", &owner, &owner, false},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QObject> object(CreateInstance(FindClass(QString::fromLatin1(c.name)), c.owner));
        auto *persistent = qobject_cast<TPmPersistent *>(object.get());
        ASSERT_TRUE(persistent) << c.name;
        EXPECT_EQ(persistent->GetOwner(), c.expectedOwner) << c.name;
        if (auto *interfaced = qobject_cast<TPmInterfacedPersistent *>(persistent)) {
            EXPECT_EQ(interfaced->RefCountOn(), c.counted) << c.name;
        }
    }
    // An unknown name throws EClassNotFound.
    EXPECT_THROW(FindClass(u"TPmNothing"), EClassNotFound);
}

TEST(PmOwnedPersistent, CloneWithAnOwner)
{
    TPmPersistent first;
    TPmPersistent second;
    TPmOwnedPersistent source(&first);
    // The clone takes the owner passed to CreateClone, not the source's; with no owner passed it
    // has none.
    std::unique_ptr<TPmOwnedPersistent> clone(source.CreateClone(&second));
    EXPECT_EQ(clone->Owner(), &second);
    std::unique_ptr<TPmPersistent> ownerless(source.CreateClone());
    EXPECT_EQ(ownerless->GetOwner(), nullptr);
}

TEST(PmPersistent, FreeingTellsTheFreeNotificationManager)
{
    // The recording managers stay installed until this object leaves scope, after the block below
    // has run.
    TManagersInstalled installed;
    {
        TTariffSettings settings;
        settings.setObjectName(QStringLiteral("Ustawienia"));
        TCollection items(&TCollectionItem::staticMetaObject);
        (new TPmCollectionItem(&items))->setObjectName(QStringLiteral("Pozycja"));
        (new TPmCollectionItemID(&items))->setObjectName(QStringLiteral("PozycjaID"));
    }
    // Locals are destroyed in reverse order, so the collection's items report before the settings,
    // the item added last first.
    EXPECT_EQ(installed.Managers->NamedCalls(),
              (QStringList{"FreeNotify(PozycjaID)", "FreeNotify(Pozycja)", "FreeNotify(Ustawienia)"}));
}

} // namespace

#include "PersistentClassesTest.moc"
