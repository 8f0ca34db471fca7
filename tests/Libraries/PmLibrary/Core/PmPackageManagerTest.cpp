/*
 * Tests the package manager's class lookup and creation by name. Route classes are registered
 * before each test and the default owner is cleared after it. Names may carry a package or
 * package-file prefix before '::' and match on the class part regardless of case. Creating against
 * an expected base rejects other classes before any object is made. Ownership tables show which
 * classes take a given owner, the default owner or none. Further tests cover the name-splitting
 * helpers and the owned strategy that holds one object for an owner.
 */
#include "ExceptionMessages.h"
#include "TestTexts.h"
#include "RouteFinders.h"

#include "Core/PmPackageManager.h"
#include "Core/PmPackages.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PackageManager : public ::testing::Test
{
protected:
    void SetUp() override { RegisterRouteClasses(); }
    // The default owner is state of the shared instance and points at a stack object, so it is
    // cleared before the next test.
    void TearDown() override { TPmPackageManager::Instance()->SetDefaultOwner(nullptr); }
};

struct FindCase
{
    const char *name;
    const char *className;
    const QMetaObject *expected; // nullptr: not found
};

class PackageManagerFind : public PackageManager, public ::testing::WithParamInterface<FindCase>
{
};

// The throwing form must agree with the optional one when the class is found. When it is missing,
// the error names only the class part, so both unknown cases expect one text.
TEST_P(PackageManagerFind, ResolvesTheClassPartOfTheName)
{
    const FindCase &c = GetParam();
    EXPECT_EQ(TPmPackageManager::FindClass(u(c.className), false), c.expected);
    if (c.expected) {
        EXPECT_EQ(TPmPackageManager::FindClass(u(c.className)), c.expected);
        return;
    }
    EXPECT_EQ(MessageOf<EClassNotFound>([&] { TPmPackageManager::FindClass(u(c.className)); }),
              u("Class TNoSuchFinder not found"));
}

// A package-file prefix is accepted like a bare package name; the part after '::' picks the class.
const FindCase FindCases[] = {
    {"Plain", "TShortestRouteFinder", &TShortestRouteFinder::staticMetaObject},
    {"IgnoringCase", "tshortestROUTEfinder", &TShortestRouteFinder::staticMetaObject},
    {"PackageQualified", "RouteFinders::TCheapestRouteFinder", &TCheapestRouteFinder::staticMetaObject},
    {"PackageFileQualified", "RouteFinders%LibSuffix%.bpl::TCheapestRouteFinder",
     &TCheapestRouteFinder::staticMetaObject},
    {"Unknown", "TNoSuchFinder", nullptr},
    {"UnknownInPackage", "RouteFinders::TNoSuchFinder", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Names, PackageManagerFind, ::testing::ValuesIn(FindCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An expected base accepts the base itself and a package-qualified subclass. CreateObject on a
// class outside the family throws with the mismatch message, and the unchanged TTariffNote count
// shows nothing was made.
TEST_F(PackageManager, NamesFromDataMustNameAClassOfTheExpectedFamily)
{
    EXPECT_EQ(TPmPackageManager::FindClass(u("pkg::TShortestRouteFinder"), &TRouteFinder::staticMetaObject),
              &TShortestRouteFinder::staticMetaObject);
    EXPECT_EQ(TPmPackageManager::FindClass(u("TRouteFinder"), &TRouteFinder::staticMetaObject),
              &TRouteFinder::staticMetaObject);

    const int notes = TTariffNote::Instances;
    EXPECT_EQ(MessageOf([] { TPmPackageManager::CreateObject<TRouteFinder>(u("TTariffNote")); }),
              u("Klasa: TTariffNote nie dziedziczy po klasie TRouteFinder"));
    EXPECT_EQ(TTariffNote::Instances, notes);
    EXPECT_THROW(TPmPackageManager::CreateObject<TRouteFinder>(u("TNoSuchFinder")), EClassNotFound);
}

// CreateComponent requires a TComponent descendant and CreatePersistent a TPmInterfacedPersistent
// one; an empty message marks a case that must create exactly that class.
TEST_F(PackageManager, CreationRequirementsOfComponentsAndPersistents)
{
    const struct
    {
        const char *className;
        std::function<QObject *()> create;
        const char *message; // empty: created
    } cases[] = {
        {"TRouteBoard", [] { return TPmPackageManager::CreateComponent(u("TRouteBoard")); }, ""},
        {"TRouteSignal", [] { return TPmPackageManager::CreateComponent(u("TRouteSignal")); }, ""},
        {"TTariffNote", [] { return TPmPackageManager::CreateComponent(u("TTariffNote")); },
         "Klasa: TTariffNote nie dziedziczy po klasie TComponent"},
        {"TRouteCache", [] { return TPmPackageManager::CreatePersistent(u("TRouteCache")); }, ""},
        {"TRouteLog", [] { return TPmPackageManager::CreatePersistent(u("TRouteLog")); }, ""},
        {"TRouteFinder", [] { return TPmPackageManager::CreatePersistent(u("TRouteFinder")); },
         "Klasa: TRouteFinder nie dziedziczy po klasie TPmInterfacedPersistent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        try {
            std::unique_ptr<QObject> created(c.create());
            EXPECT_EQ(QString::fromLatin1(created->metaObject()->className()), u(c.className));
            EXPECT_STREQ(c.message, "");
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), u(c.message));
        }
    }
}

// TRouteSignal is known to the registry yet gives nullptr here, while an unknown name throws
// instead.
TEST_F(PackageManager, FindPersistentClassLeavesOutOtherClasses)
{
    EXPECT_EQ(TPmPackageManager::FindPersistentClass(u("TRouteBoard")), &TRouteBoard::staticMetaObject);
    EXPECT_EQ(TPmPackageManager::FindPersistentClass(u("TRouteSignal")), nullptr);
    EXPECT_THROW(TPmPackageManager::FindPersistentClass(u("TNoSuchFinder")), EClassNotFound);
}

// Persistents report their owner through GetOwner, other objects through their Qt parent.
QObject *OwnerOf(const QObject *object)
{
    if (auto *persistent = qobject_cast<const TPersistent *>(object))
        return persistent->GetOwner();
    return object->parent();
}

struct OwnerCase
{
    const char *name;
    const QMetaObject *cls;
    bool ownerGiven;
    bool defaultOwnerFlag;
    bool defaultOwnerIsComponent;
    enum { None, Given, Default } expected;
};

class PackageManagerOwners : public PackageManager, public ::testing::WithParamInterface<OwnerCase>
{
};

// The given owner is a component for component classes and a persistent otherwise. The guard frees
// the result only when it has no parent; a parented one goes with its stack owner.
TEST_P(PackageManagerOwners, CreateObjectGivesTheOwnerTheClassTakes)
{
    const OwnerCase &c = GetParam();
    TRouteBoard componentOwner;
    TRoutePlanner persistentOwner;
    TRouteBoard componentDefault;
    TRoutePlanner persistentDefault;
    QObject *given = c.ownerGiven ? static_cast<QObject *>(&persistentOwner) : nullptr;
    if (c.ownerGiven && c.cls->inherits(&TComponent::staticMetaObject))
        given = &componentOwner;
    QObject *defaultOwner = c.defaultOwnerIsComponent ? static_cast<QObject *>(&componentDefault) : &persistentDefault;
    TPmPackageManager::Instance()->SetDefaultOwner(defaultOwner);

    QObject *created = TPmPackageManager::CreateObject(c.cls, given, c.defaultOwnerFlag);
    std::unique_ptr<QObject> guard(created->parent() ? nullptr : created);
    const QObject *expected = c.expected == OwnerCase::Given ? given
        : c.expected == OwnerCase::Default                  ? defaultOwner
                                                            : nullptr;
    EXPECT_EQ(OwnerOf(created), expected);
    EXPECT_EQ(created->metaObject(), c.cls);
}

// Components take the default owner only with the flag set, no owner given and a component as
// default. Owned persistents take a given owner or, with the flag, either kind of default, while
// TRouteCache and TRoutePlanner get none in these cases.
const OwnerCase OwnerCases[] = {
    {"ComponentTakesTheDefaultOwner", &TRouteBoard::staticMetaObject, false, true, true, OwnerCase::Default},
    {"ComponentRefusesAPersistentDefaultOwner", &TRouteBoard::staticMetaObject, false, true, false, OwnerCase::None},
    {"ComponentPrefersTheGivenOwner", &TRouteBoard::staticMetaObject, true, true, true, OwnerCase::Given},
    {"ComponentWithoutTheFlag", &TRouteBoard::staticMetaObject, false, false, true, OwnerCase::None},
    {"OwnedPersistentTakesAnyDefaultOwner", &TRouteFinder::staticMetaObject, false, true, false, OwnerCase::Default},
    {"OwnedPersistentTakesTheGivenOwner", &TRouteFinder::staticMetaObject, true, false, false, OwnerCase::Given},
    {"OwnedInterfacedTakesTheGivenOwner", &TRouteLog::staticMetaObject, true, true, true, OwnerCase::Given},
    {"InterfacedPersistentHasNoOwner", &TRouteCache::staticMetaObject, true, true, true, OwnerCase::None},
    {"PersistentHasNoOwner", &TRoutePlanner::staticMetaObject, true, false, false, OwnerCase::None},
};

INSTANTIATE_TEST_SUITE_P(Classes, PackageManagerOwners, ::testing::ValuesIn(OwnerCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The split is at the first '::', so a::b::TShortestRouteFinder gives package a and class
// b::TShortestRouteFinder. The stale package is overwritten with an empty one when none is named.
TEST(PackageNames, SplitAndQualify)
{
    const struct
    {
        const char *text;
        const char *package;
        const char *className;
    } cases[] = {
        {"TShortestRouteFinder", "", "TShortestRouteFinder"},
        {"Routes::TShortestRouteFinder", "Routes", "TShortestRouteFinder"},
        {"a::b::TShortestRouteFinder", "a", "b::TShortestRouteFinder"},
        {"::TShortestRouteFinder", "", "TShortestRouteFinder"},
    };
    for (const auto &c : cases) {
        QString package = u("stale");
        QString className;
        SplitQualifiedClassName(u(c.text), package, className);
        EXPECT_EQ(package, u(c.package)) << c.text;
        EXPECT_EQ(className, u(c.className)) << c.text;
    }

    EXPECT_EQ(TextAfterLast(u("a::b::TFoo"), u("::")), u("TFoo"));
    // TextAfterLast gives empty text both when the text ends with the separator and when the
    // separator is absent.
    EXPECT_EQ(TextAfterLast(u("TFoo::"), u("::")), QString());
    EXPECT_EQ(TextAfterLast(u("TFoo"), u("::")), QString());

    const TShortestRouteFinder finder;
    EXPECT_EQ(TPmPackageManager::ObjectToClassName(&finder), u("TShortestRouteFinder"));
    EXPECT_EQ(TPmPackageManager::ObjectToClassName(&finder, u("Routes")), u("Routes::TShortestRouteFinder"));
    EXPECT_EQ(TPmPackageManager::ClassToClassName(&TRouteBoard::staticMetaObject), u("TRouteBoard"));
}

// The strategy holds one object whose owner is owner. Recreate makes a fresh instance, CopyFrom
// replaces the held object with a copy of the source's class and data, and Adopt takes a given
// object. Each frees the object held before, and adopting the held object again keeps it.
TEST(OwnedStrategy, CreatesCopiesAndAdoptsObjectsItFrees)
{
    TRoutePlanner owner;
    QPointer<QObject> first;
    {
        TPmOwnedStrategy strategy(&owner);
        EXPECT_EQ(strategy.ClassName(), QString());

        strategy.Recreate(&TShortestRouteFinder::staticMetaObject);
        first = strategy.Object();
        EXPECT_EQ(strategy.ClassName(), u("TShortestRouteFinder"));
        EXPECT_EQ(static_cast<TRouteFinder *>(strategy.Object())->GetOwner(), &owner);

        TCheapestRouteFinder source;
        source.m_depth = 7;
        strategy.CopyFrom(&source);
        EXPECT_TRUE(first.isNull());
        auto *copy = static_cast<TRouteFinder *>(strategy.Object());
        EXPECT_NE(copy, &source);
        EXPECT_EQ(copy->m_depth, 7);
        EXPECT_EQ(strategy.ClassName(), u("TCheapestRouteFinder"));

        auto *adopted = new TShortestRouteFinder;
        first = copy;
        strategy.Adopt(adopted);
        EXPECT_TRUE(first.isNull());
        strategy.Adopt(adopted);
        EXPECT_EQ(strategy.Object(), adopted);
        first = adopted;

        // A null source frees the held object and leaves none.
        strategy.CopyFrom(nullptr);
        EXPECT_TRUE(first.isNull());
        EXPECT_EQ(strategy.Object(), nullptr);
        strategy.Recreate(&TRouteFinder::staticMetaObject);
        first = strategy.Object();
    }
    // Destroying the strategy freed the last object it held.
    EXPECT_TRUE(first.isNull());
}

} // namespace
