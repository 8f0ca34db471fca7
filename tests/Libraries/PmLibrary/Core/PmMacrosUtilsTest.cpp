/*
 * Tests macro resolution over property bags, and the current-date value generator. Each table case
 * builds a fresh bag and hands it to the resolver through an owning adapter. It then compares one
 * string with either the resolved text or the thrown message, so successes and refusals share one
 * table. Other tests cover rechecking for cycles while the bag stays changed, a resolver with no
 * source, the adapter's optional ownership and date formats over a fixed clock.
 */
#include "Core/PmMacrosUtils.h"
#include "TestTexts.h"
#include "Core/PmProperties.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Definitions = std::vector<std::pair<const char *, const char *>>;

// Adds one string property per pair in the given order, which the overlap cases depend on; both
// callers pass the bag to an adapter made with ownership set.
TPmProperties *bagOf(const Definitions &definitions)
{
    auto *bag = new TPmProperties;
    for (const auto &[name, value] : definitions)
        bag->Items(bag->Add(u(name), QString(), false, pkString)).SetAsString(u(value));
    return bag;
}

struct ResolveCase
{
    const char *name;
    Definitions macros;
    const char *text;
    const char *expected; // the result, or the error message
};

class MacroResolution : public ::testing::TestWithParam<ResolveCase>
{
};

// Catching Exception lets a circular case pass only when its message matches the expected text
// exactly.
TEST_P(MacroResolution, ResolvesOrRefuses)
{
    const ResolveCase &c = GetParam();
    const TPmMacrosResolver resolver(PropertiesToMacroDataSource(bagOf(c.macros), true));
    QString result;
    try {
        result = resolver.ResolveFromText(u(c.text));
    } catch (const Exception &e) {
        result = e.Message();
    }
    EXPECT_EQ(result, u(c.expected));
}

// The cycle check covers the whole bag, so Circular fails even on text that names no macro. In
// NameSpelledAcrossValues, %A% becomes %B%%, and putting %A in for %B% spells %A%% again. Names
// are replaced in bag order: for %AB%, replacing %AB first gives 1%, after which AB% no longer
// occurs, while the reverse order gives %2.
INSTANTIATE_TEST_SUITE_P(Cases, MacroResolution,
    ::testing::Values(
        ResolveCase{"ValueHoldsAMacro", {{"%A%", "x%B%"}, {"%B%", "y"}}, "%A%", "xy"},
        ResolveCase{"Diamond", {{"%A%", "%B%%C%"}, {"%B%", "%D%"}, {"%C%", "%D%"}, {"%D%", "z"}}, "[%A%]", "[zz]"},
        ResolveCase{"DiamondInReverseOrder", {{"%D%", "z"}, {"%C%", "%D%"}, {"%B%", "%D%"}, {"%A%", "%B%%C%"}}, "%A%/%a%", "zz/zz"},
        ResolveCase{"Circular", {{"%A%", "%B%"}, {"%B%", "%A%"}}, "plain", "Circular reference for macro: %A% found."},
        ResolveCase{"SelfReference", {{"%A%", "x%A%"}}, "%A%", "Circular reference for macro: %A% found."},
        ResolveCase{"LongerCircle", {{"%A%", "%B%"}, {"%B%", "%C%"}, {"%C%", "1%A%"}}, "", "Circular reference for macro: %A% found."},
        ResolveCase{"SelfReferenceInOtherCase", {{"%A%", "x%a%"}}, "%A%", "Circular reference for macro: %A% found."},
        ResolveCase{"NameSpelledAcrossValues", {{"%A%", "%B%%"}, {"%B%", "%A"}}, "%A%", "Circular reference for macro: %A% found."},
        ResolveCase{"ReplacementIgnoresCase", {{"%APPDIR%", "/opt/tt"}}, "%appdir%/plik.ini", "/opt/tt/plik.ini"},
        ResolveCase{"EveryOccurrence", {{"$X", "ab"}}, "$X-$x-$X", "ab-ab-ab"},
        ResolveCase{"FirstInOrderWinsOverlaps", {{"%AB", "1"}, {"AB%", "2"}}, "%AB%", "1%"},
        ResolveCase{"OtherOrderOtherResult", {{"AB%", "2"}, {"%AB", "1"}}, "%AB%", "%2"},
        ResolveCase{"EmptyNameIsNoMacro", {{"", "x"}, {"%A%", "a"}}, "%A%", "a"},
        ResolveCase{"PolishLetters", {{"%STACJA%", "Łódź"}}, "%stacja% – %STACJA%", "Łódź – Łódź"},
        ResolveCase{"UnknownStays", {{"%A%", "a"}}, "%B%", "%B%"}),
    [](const auto &info) { return std::string(info.param.name); });

// The first resolve checks for cycles, clears the change flags and resolves. A failing check
// leaves the flags set, so each later resolve checks again and throws again.
TEST(MacroResolution, CheckRunsOnlyAfterTheBagChanged)
{
    TPmProperties *bag = bagOf({{"%A%", "a"}, {"%B%", "b"}});
    const TPmMacrosResolver resolver(PropertiesToMacroDataSource(bag, true));
    EXPECT_EQ(resolver.ResolveFromMacro(u("%B%")), u("b"));
    EXPECT_FALSE(bag->Changed()); // the check cleared the flags

    // Pointing A and B at each other makes a cycle that only a fresh check can see.
    bag->Values(u("%A%")).SetAsString(u("%B%"));
    bag->Values(u("%B%")).SetAsString(u("%A%"));
    EXPECT_THROW(resolver.ResolveFromText(u("x")), Exception);
    EXPECT_THROW(resolver.ResolveFromText(u("x")), Exception); // still changed: checked again
    EXPECT_TRUE(bag->Changed());
}

TEST(MacroResolution, WithoutDataSourceTheTextStays)
{
    // With no data source the text comes back unchanged, macro included.
    const TPmMacrosResolver resolver;
    EXPECT_EQ(resolver.ResolveFromText(u("%A%")), u("%A%"));
}

// With false, releasing the adapter at the end of the block leaves the stack bag alive with its
// item.
TEST(MacroResolution, AdapterOwnsItsBagOnlyWhenAsked)
{
    TPmProperties kept;
    kept.Add(u("%A%"), QString(), false, pkString);
    {
        IntfPtr<IPmMacroDataSource> source = PropertiesToMacroDataSource(&kept, false);
        EXPECT_EQ(source->GetCount(), 1);
        EXPECT_EQ(source->GetName(0), u("%A%"));
    }
    EXPECT_EQ(kept.Count(), 1); // still alive
}

// Returns one fixed moment so formatted output can be compared exactly; Date takes its day from
// Now so the two agree.
class FixedClock : public TInterfacedObject, public IPmCurrentDateTime
{
    Q_OBJECT
    Q_INTERFACES(IPmCurrentDateTime)

public:
    TDateTime Date() override { return Now().DateOf(); }
    TDateTime Now() override { return TDateTime::Encode(2019, 5, 6, 13, 45); }
};

// The default format gives the date alone. In the set format mm is the month and nn the minutes,
// as the fixed 13:45 shows.
TEST(MacroValueCurrentDate, FormatsTheClocksTime)
{
    TPmMacroValueCurrentDate generator;
    generator.SetClock(IntfPtr<IPmCurrentDateTime>(new FixedClock));
    QString value;
    generator.PrepareValue(value);
    EXPECT_EQ(value, u("2019-05-06"));
    generator.SetFormat(u("dd.mm.yyyy hh:nn"));
    generator.PrepareValue(value);
    EXPECT_EQ(value, u("06.05.2019 13:45"));

    // After registration the class is found by name and created as a generator; the test deletes
    // it itself.
    RegisterPmCoreClasses();
    QObject *byName = CreateInstance(FindClass(u"TPmMacroValueCurrentDate"));
    EXPECT_NE(qobject_cast<TPmAbstractMacroValueGenerator *>(byName), nullptr);
    delete byName;
}

} // namespace

#include "PmMacrosUtilsTest.moc"
