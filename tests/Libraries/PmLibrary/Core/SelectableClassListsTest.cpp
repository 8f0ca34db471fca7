/*
 * Tests the registry of selectable class lists: lists of class names kept under ids that compare
 * ignoring case, entries with an optional display name written "Name=Display", classes creatable
 * by name until unregistered, lookup of a list by a base class, and bindings that tie an object
 * property to a class-name property and a list. The parameterised cases each run their steps
 * against an id of their own and compare the resulting entries. The ClassProperties fixture
 * creates two lists in SetUp and removes every binding and both lists in TearDown, since the
 * registry is shared by every test in the process.
 */
#include "ExceptionMessages.h"
#include "TestTexts.h"
#include "RouteFinders.h"

#include "Core/PmClasses.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList Entries(const QString &id)
{
    // ListById raises when no list has the id, so this is only used where the steps leave a list
    // behind.
    return SelectableClassRegistry().SelectedClass().ClassList().ListById(id)->ToStringList();
}

struct RegistrationCase
{
    const char *name;
    std::function<void(const QString &id)> steps;
    QStringList expected;
};

class ClassListRegistration : public ::testing::TestWithParam<RegistrationCase>
{
};

TEST_P(ClassListRegistration, LeavesTheExpectedEntries)
{
    // Gives each case its own list, e.g. "ROUTE_PlainNamesAppendedTwice", so cases cannot see each
    // other's entries.
    const QString id = u("ROUTE_") + u(GetParam().name);
    GetParam().steps(id);
    EXPECT_EQ(Entries(id), GetParam().expected);
    // Drops the list after the EXPECT, which does not stop the test, so a failed case still leaves
    // nothing behind for later tests.
    UnregisterSelectableClassList(id);
}

const RegistrationCase RegistrationCases[] = {
    {"DisplayNameReplacedNotDuplicated",
     [](const QString &id) {
         RegisterSelectableClassName(id, u("TShortestRouteFinder"), u("Najkrótsza"));
         RegisterSelectableClassName(id, u("TCheapestRouteFinder"), u("Najtańsza"));
         // This name differs from the first only in case, so it replaces that entry in place,
         // taking the new spelling and display name and staying ahead of TCheapestRouteFinder.
         RegisterSelectableClassName(id, u("tshortestroutefinder"), u("Najkrótsza trasa"));
     },
     {u("tshortestroutefinder=Najkrótsza trasa"), u("TCheapestRouteFinder=Najtańsza")}},
    {"PlainNamesAppendedTwice",
     [](const QString &id) {
         // Without a display name no match is made, so the same name is appended twice.
         RegisterSelectableClassName(id, u("TShortestRouteFinder"));
         RegisterSelectableClassName(id, u("TShortestRouteFinder"));
     },
     {u("TShortestRouteFinder"), u("TShortestRouteFinder")}},
    {"UnregisterTakesOneNamedAndOnePlainEntry",
     [](const QString &id) {
         RegisterSelectableClassName(id, u("TShortestRouteFinder"));
         RegisterSelectableClassName(id, u("TShortestRouteFinder"), u("Najkrótsza"));
         RegisterSelectableClassName(id, u("TCheapestRouteFinder"));
         RegisterSelectableClassName(id, u("TShortestRouteFinder"));
         // Before this call the list is [S, S=Najkrótsza, C, S]. Removing the named entry and the
         // first plain one leaves [C, S], which shows the earliest plain entry is the one taken.
         UnregisterSelectableClassName(id, u("TSHORTESTROUTEFINDER"));
     },
     {u("TCheapestRouteFinder"), u("TShortestRouteFinder")}},
    {"IdsCompareIgnoringCase",
     [](const QString &id) {
         // The list is created under the lowercase id, and the calls under either case reach the
         // same list; removing a name that is not in it changes nothing.
         RegisterSelectableClassList(id.toLower());
         RegisterSelectableClassName(id, u("TShortestRouteFinder"), u("Najkrótsza"));
         RegisterSelectableClassName(id.toLower(), u("TCheapestRouteFinder"));
         UnregisterSelectableClassName(id.toLower(), u("TNotInTheList"));
     },
     {u("TShortestRouteFinder=Najkrótsza"), u("TCheapestRouteFinder")}},
    {"UnregisteringFromAMissingListIsHarmless",
     [](const QString &id) {
         // Runs before any list exists and raises nothing; the list created afterwards is empty.
         UnregisterSelectableClassName(id, u("TShortestRouteFinder"));
         RegisterSelectableClassList(id);
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Lists, ClassListRegistration, ::testing::ValuesIn(RegistrationCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ClassLists, AnUnregisteredListIsReportedAsMissing)
{
    const QString id = u("ROUTE_GONE");
    // Registering a name creates the list on the fly; Id() keeps the spelling of that first
    // registration even when it is looked up in lowercase.
    RegisterSelectableClassName(id, u("TShortestRouteFinder"));
    EXPECT_EQ(SelectableClassRegistry().SelectedClass().GetClassList(u("route_gone"))->Id(), id);
    // Removed under yet another spelling of the id.
    UnregisterSelectableClassList(u("Route_Gone"));

    const TPmSelectableClassRegistry &registry = SelectableClassRegistry();
    // The two lookups report a missing list with different messages, one from the class-list
    // registry and one from the id lookup.
    EXPECT_EQ(MessageOf([&] { registry.SelectedClass().GetClassList(id); }),
              u("Nie znaleziono listy klas o identyfikatorze: ROUTE_GONE"));
    EXPECT_EQ(MessageOf([&] { registry.SelectedClass().ClassList().ListById(id); }),
              u("Nie znaleziono klas do wyboru dla identyfikatora: ROUTE_GONE"));
}

TEST(ClassLists, SelectableClassesAreCreatableByNameUntilUnregistered)
{
    const QString id = u("ROUTE_CREATABLE");
    // Registers the class for GetClass and adds its entry with the display name;
    // UnregisterSelectableClass undoes both.
    RegisterSelectableClass<TCheapestRouteFinder>(id, u("Najtańsza"));
    EXPECT_EQ(GetClass(u"TCheapestRouteFinder"), &TCheapestRouteFinder::staticMetaObject);
    EXPECT_EQ(Entries(id), QStringList{u("TCheapestRouteFinder=Najtańsza")});

    UnregisterSelectableClass(id, &TCheapestRouteFinder::staticMetaObject);
    EXPECT_EQ(GetClass(u"TCheapestRouteFinder"), nullptr);
    EXPECT_TRUE(Entries(id).isEmpty());
    UnregisterSelectableClassList(id);
}

TEST(ClassLists, ListByClassFindsTheListOfABaseClass)
{
    const TPmClassListRegistry &lists = SelectableClassRegistry().SelectedClass().ClassList();
    // With false a missing list gives null; with true it raises a message naming the class.
    EXPECT_EQ(lists.ListByClass(&TRouteFinder::staticMetaObject, false), nullptr);
    EXPECT_EQ(MessageOf([&] { lists.ListByClass(&TRouteFinder::staticMetaObject, true); }),
              u("Nie znaleziono klas do wyboru dla klasy: TRouteFinder"));

    RegisterSelectableClassList(u("ROUTE_FINDERS"), &TRouteFinder::staticMetaObject);
    // A list tied to a base class is the same object whether found by that class or by its id in
    // any case.
    EXPECT_EQ(lists.ListByClass(&TRouteFinder::staticMetaObject, true), lists.ListById(u("route_finders")));
    UnregisterSelectableClassList(u("ROUTE_FINDERS"));
}

class ClassProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each of these calls creates its list; the pointers are kept so tests can compare by
        // identity.
        RegisterSelectableClassName(u("ROUTE_PROPERTY"), u("TShortestRouteFinder"));
        RegisterSelectableClassName(u("ROUTE_PROPERTY_OTHER"), u("TCheapestRouteFinder"));
        m_finders = Lists().ListById(u("ROUTE_PROPERTY"));
        m_others = Lists().ListById(u("ROUTE_PROPERTY_OTHER"));
    }

    void TearDown() override
    {
        // Removes bindings by the list of the first remaining one until none remain, so no binding
        // carries into the next test.
        while (!Selectable().Registry().isEmpty())
            UnregisterSelectableClassProperty(Selectable().Registry().first().ClassNames);
        UnregisterSelectableClassList(u("ROUTE_PROPERTY"));
        UnregisterSelectableClassList(u("ROUTE_PROPERTY_OTHER"));
    }

    static TPmSelectableClassRegistry &Selectable() { return SelectableClassRegistry(); }
    static TPmClassListRegistry &Lists() { return Selectable().SelectedClass().ClassList(); }

    const TStringList *m_finders = nullptr;
    const TStringList *m_others = nullptr;
};

TEST_F(ClassProperties, DescendantsFindTheListOfTheirAncestor)
{
    RegisterSelectableClassProperty(&TRoutePlanner::staticMetaObject, u("Finder"), u("FinderClassName"), m_finders);

    // By class name the property name matches ignoring case, but only the exact class registered
    // is found, so the descendant gives null.
    EXPECT_EQ(Selectable().FindClassNames(u("TRoutePlanner"), u("finder")), m_finders);
    EXPECT_EQ(Selectable().FindClassNames(u("TCargoRoutePlanner"), u("Finder")), nullptr);
    // By meta-object the lookup walks up to TRoutePlanner and finds its binding.
    EXPECT_EQ(Selectable().FindClassNames(&TCargoRoutePlanner::staticMetaObject, u("Finder")), m_finders);
    EXPECT_EQ(Selectable().FindPropClassName(&TCargoRoutePlanner::staticMetaObject, u("Finder")), u("FinderClassName"));
    // Limit has no binding, so no list; TRouteSignal has no binding at all, so an empty class-name
    // property.
    EXPECT_EQ(Selectable().FindClassNames(&TCargoRoutePlanner::staticMetaObject, u("Limit")), nullptr);
    EXPECT_EQ(Selectable().FindPropClassName(&TRouteSignal::staticMetaObject, u("Finder")), QString());
}

TEST_F(ClassProperties, ADescendantsOwnRegistrationComesFirst)
{
    RegisterSelectableClassProperty(&TRoutePlanner::staticMetaObject, u("Finder"), u("FinderClassName"), m_finders);
    RegisterSelectableClassProperty(&TCargoRoutePlanner::staticMetaObject, u("Finder"), u("FinderClassName"), m_others);

    // The descendant's own binding wins for it while the ancestor keeps its own; once the
    // descendant's is removed, the ancestor's applies again.
    EXPECT_EQ(Selectable().FindClassNames(&TCargoRoutePlanner::staticMetaObject, u("Finder")), m_others);
    EXPECT_EQ(Selectable().FindClassNames(&TRoutePlanner::staticMetaObject, u("Finder")), m_finders);
    UnregisterSelectableClassProperty(m_others);
    EXPECT_EQ(Selectable().FindClassNames(&TCargoRoutePlanner::staticMetaObject, u("Finder")), m_finders);
}

TEST_F(ClassProperties, ReregisteringReplacesTheListAndKeepsTheClassNameProperty)
{
    RegisterSelectableClassProperty(&TRoutePlanner::staticMetaObject, u("Finder"), u("FinderClassName"), m_finders);
    // "FINDER" matches the existing binding, so the count stays 1; the list is replaced but the
    // class-name property stays FinderClassName, not Limit.
    RegisterSelectableClassProperty(&TRoutePlanner::staticMetaObject, u("FINDER"), u("Limit"), m_others);

    EXPECT_EQ(Selectable().Registry().size(), 1);
    EXPECT_EQ(Selectable().FindClassNames(u("TRoutePlanner"), u("Finder")), m_others);
    EXPECT_EQ(Selectable().FindPropClassName(u("TRoutePlanner"), u("Finder")), u("FinderClassName"));
}

TEST_F(ClassProperties, WithoutAListTheListOfThePropertysClassIsTaken)
{
    // With no list given, the list tied to the property's class TRouteFinder is used; none is tied
    // yet, so null.
    RegisterSelectableClassProperty(&TRoutePlanner::staticMetaObject, u("Finder"), u("FinderClassName"));
    EXPECT_EQ(Selectable().FindPropClassName(u("TRoutePlanner"), u("Finder")), u("FinderClassName"));
    EXPECT_EQ(Selectable().FindClassNames(u("TRoutePlanner"), u("Finder")), nullptr);

    // Ties the existing ROUTE_PROPERTY list to TRouteFinder; binding again then finds that same
    // list object.
    RegisterSelectableClassList(u("ROUTE_PROPERTY"), &TRouteFinder::staticMetaObject);
    RegisterSelectableClassProperty(&TRoutePlanner::staticMetaObject, u("Finder"), u("FinderClassName"));
    EXPECT_EQ(Selectable().FindClassNames(u("TRoutePlanner"), u("Finder")), m_finders);
}

TEST_F(ClassProperties, AListThatGoesLeavesItsPropertiesWithoutList)
{
    RegisterSelectableClassProperty(&TRoutePlanner::staticMetaObject, u("Finder"), u("FinderClassName"), m_finders);
    // Removing the list clears it from the binding but leaves the binding and its class-name
    // property.
    UnregisterSelectableClassList(u("ROUTE_PROPERTY"));
    EXPECT_EQ(Selectable().FindClassNames(u("TRoutePlanner"), u("Finder")), nullptr);
    EXPECT_EQ(Selectable().FindPropClassName(u("TRoutePlanner"), u("Finder")), u("FinderClassName"));
}

TEST_F(ClassProperties, RegistrationErrorsNameThePropertyAndClass)
{
    const QMetaObject *planner = &TRoutePlanner::staticMetaObject;
    const struct
    {
        const char *property;
        const char *classNameProperty;
        const char *message;
    } cases[] = {
        {"Route", "FinderClassName", "Nie znaleziono własności publikowanej: Route dla klasy TRoutePlanner"},
        {"Finder", "RouteClassName", "Nie znaleziono własności publikowanej: RouteClassName dla klasy TRoutePlanner"},
        {"Target", "FinderClassName", "Klasa: QObject nie dziedziczy po klasie TPersistent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(MessageOf([&] { RegisterSelectableClassProperty(planner, u(c.property), u(c.classNameProperty)); }),
                  u(c.message));
    }
    // Failed registrations leave no binding behind.
    EXPECT_TRUE(Selectable().Registry().isEmpty());
}

TEST(ClassLists, TheCoreLibraryRegistersTheMacroValueGenerators)
{
    RegisterPmCoreClasses();
    // Registering twice still leaves a single entry in the generator list.
    RegisterPmCoreClasses();
    EXPECT_EQ(Entries(u("pm_macros_generators_list_id")), QStringList{u("TPmMacroValueCurrentDate=Bieżąca data")});
}

} // namespace
