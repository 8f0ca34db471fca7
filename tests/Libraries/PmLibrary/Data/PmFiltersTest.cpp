/*
 * Tests filter trees and their helpers. A TFilterGroup holds TFilterItem entries, each owning one
 * filter; the group joins the children's non-blank conditions with its operator in parentheses and
 * can keep only one grupa besides grupa 0. TPmFilterHelper builds a condition for a list of
 * integers and quotes text values. Items detach and free the filters they replace or drop, and
 * pass on the group's manager. TFilterFields finds fields regardless of case and reports real
 * changes only.
 */
#include "Data/PmFilters.h"
#include "TableCases.h"
#include "Data/PmSQLUtils.h"

#include "DataTestSupport.h"
#include "Db/Field.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Failures name the case of a table.
// A filter that reports what is done to it.
class LoggingFilter : public TCustomFilter
{
    Q_OBJECT

public:
    // The log is held by reference, so it must outlive the filter; each test keeps it in a local
    // that is declared first.
    LoggingFilter(const QString &name, QStringList &log) : m_name(name), m_log(log) {}
    // Logging the free lets the tests see exactly when an item deletes its filter.
    ~LoggingFilter() override { m_log.append(m_name + QStringLiteral(" freed")); }

    // Logs each manager change and then calls the base, so Manager() and refreshes still work.
    void SetManager(TCustomFiltrManager *manager) override
    {
        m_log.append(m_name + (manager ? QStringLiteral(" managed") : QStringLiteral(" detached")));
        TCustomFilter::SetManager(manager);
    }
    // Appends only its name, so a logging filter shows where it falls in a joined condition.
    void OdczytajWarunki(QString &warunki, int) override { warunki += m_name; }
    void PrzygotujKontrolke(QWidget *) override { m_log.append(m_name + QStringLiteral(" control")); }
    void UstawWartosciFiltru(const TFilterParams &value) override
    {
        // Logs the value of the first parameter, so each call must pass at least one.
        m_log.append(m_name + QStringLiteral(" values ") + value.first().Value.ToString());
    }

private:
    QString m_name;
    QStringList &m_log;
};

// Counts refreshes so a test can see whether a filter reaches its manager.
class CountingManager : public TCustomFiltrManager
{
    Q_OBJECT

public:
    void Odswiez() override { ++refreshes; }
    int refreshes = 0;
};

// A constant filter with an optional grupa, 0 by default.
TCustomFilter *Constant(const QString &expression, int grupa = 0)
{
    auto *filter = new TFilterConstant(expression);
    filter->SetGrupa(grupa);
    return filter;
}

// Each filter gets its own item in the new group, in the order given, and the item takes the
// filter.
TFilterGroup *Group(TFilterGroup::TFilterGroupOperator joiner, const QList<TCustomFilter *> &filters)
{
    auto *group = new TFilterGroup;
    group->SetFiltersOperator(joiner);
    for (TCustomFilter *filter : filters)
        group->Filters()->Add()->SetFilter(filter);
    return group;
}

// Builds a group, joins it onto the text in before with the given grupa, and expects that text.
struct FilterConditionCase
{
    const char *name;
    std::function<TFilterGroup *()> build;
    QString before;
    int grupa;
    QString expected;
};

class ConditionTest : public ::testing::TestWithParam<FilterConditionCase>
{
};

TEST_P(ConditionTest, JoinsTheConditionsOfTheGroup)
{
    const FilterConditionCase &conditionCase = GetParam();
    // The group is freed at the end, together with the filters its items hold.
    std::unique_ptr<TFilterGroup> group(conditionCase.build());
    QString conditions = conditionCase.before;
    group->OdczytajWarunki(conditions, conditionCase.grupa);
    EXPECT_EQ(conditions, conditionCase.expected);
}

// Non-blank conditions are joined in parentheses, and the text already there becomes the first
// operand. An empty group leaves the text as it was; blanks and spaces are dropped. With grupa 2,
// grupa 0 and grupa 2 are kept and grupa 3 is dropped; grupa 0 keeps all, and nothing left gives
// "". QuotedValue doubles quotes and wraps the text, so O'Brien becomes 'O''Brien'.
const FilterConditionCase FilterConditionCases[] = {
    {"Or", [] { return Group(TFilterGroup::fgoOr, {Constant("a=1"), Constant("b=2")}); }, "", 0, "(a=1 or b=2)"},
    {"AndIsTheDefault", [] { return new TFilterGroup; }, "x=1", 0, "x=1"},
    {"BlankConditionsAreLeftOut",
     [] { return Group(TFilterGroup::fgoOr, {Constant("a=1"), Constant("  "), Constant("")}); }, "", 0, "(a=1)"},
    {"Nested",
     [] {
         return Group(TFilterGroup::fgoAnd,
                      {Constant("x"), Group(TFilterGroup::fgoOr, {Constant("y"), Constant("z")})});
     },
     "", 0, "(x and (y or z))"},
    {"AppendsToWhatIsThere", [] { return Group(TFilterGroup::fgoAnd, {Constant("b=2")}); }, "a=1", 0,
     "(a=1 and b=2)"},
    {"GroupTwoSkipsOtherGroups",
     [] { return Group(TFilterGroup::fgoAnd, {Constant("g0", 0), Constant("g2", 2), Constant("g3", 3)}); }, "", 2,
     "(g0 and g2)"},
    {"GroupZeroKeepsAll",
     [] { return Group(TFilterGroup::fgoAnd, {Constant("g0", 0), Constant("g2", 2), Constant("g3", 3)}); }, "", 0,
     "(g0 and g2 and g3)"},
    {"NoConditionAtAll", [] { return Group(TFilterGroup::fgoAnd, {Constant("g3", 3)}); }, "", 2, ""},
    {"QuotedValues",
     [] {
         return Group(TFilterGroup::fgoAnd,
                      {Constant(QStringLiteral("Name=") + TPmFilterHelper::QuotedValue(QStringLiteral("O'Brien"))),
                       Constant(QStringLiteral("City<>") + TPmFilterHelper::QuotedValue(QStringLiteral("'")))});
     },
     "", 0, "(Name='O''Brien' and City<>'''')"},
};

INSTANTIATE_TEST_SUITE_P(Filters, ConditionTest, ::testing::ValuesIn(FilterConditionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A list of integers, whether "and " goes in front, and the condition expected.
struct IntegerListCase
{
    const char *name;
    QList<int> values;
    bool addAnd;
    QString expected;
};

class IntegerListTest : public ::testing::TestWithParam<IntegerListCase>
{
};

TEST_P(IntegerListTest, BuildsTheCondition)
{
    const IntegerListCase &listCase = GetParam();
    // The "old" text must disappear: the result is replaced, not appended to.
    QString result = QStringLiteral("old");
    TPmFilterHelper::FilterForIntegerArray(listCase.values, result, listCase.addAnd, QStringLiteral("RodzajPrzewozu"));
    EXPECT_EQ(result, listCase.expected);
}

// Several values make an "in" list in the order given, and one value makes an equality. addAnd
// puts "and " in front. An empty list empties the result even with addAnd.
const IntegerListCase IntegerListCases[] = {
    {"Several", {3, 5, 8}, true, "and RodzajPrzewozu in (3,5,8)"},
    {"SeveralInTheirOrder", {8, -1, 3}, false, "RodzajPrzewozu in (8,-1,3)"},
    {"One", {3}, false, "RodzajPrzewozu=3"},
    {"OneWithAnd", {3}, true, "and RodzajPrzewozu=3"},
    {"NoneGivesNothing", {}, true, ""},
};

INSTANTIATE_TEST_SUITE_P(Filters, IntegerListTest, ::testing::ValuesIn(IntegerListCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Texts a user might type: the filter built from them must select exactly
// the records holding that text.
TEST(QuotedValueTest, AQuotedTextStaysOneValueOfTheCondition)
{
    // Three records, Id 1 to 3, whose names get the three texts below in the same order.
    auto table = MakeNumberedTable(3);
    // The texts include a single quote and quotes arranged like a condition; each filter built
    // from them must still match only its own record.
    const QString names[] = {QStringLiteral("O'Brien"), QStringLiteral("x' or 'a'='a"), QStringLiteral("'")};
    for (int index = 0; index < 3; ++index) {
        GoToId(*table, index + 1);
        DataSetFieldSetValue(table.get(), table->FieldByName(QStringLiteral("Name")), names[index]);
    }
    for (int index = 0; index < 3; ++index) {
        table->SetFilter(QStringLiteral("Name=") + TPmFilterHelper::QuotedValue(names[index]));
        table->SetFiltered(true);
        // The filter must select exactly Id index+1; on failure the text is printed.
        EXPECT_EQ(IdsOf(*table), QString::number(index + 1)) << names[index].toStdString();
    }
    // Filtering is still on from the loop. The whole text stays one quoted value that no name
    // equals, so nothing is selected.
    table->SetFilter(QStringLiteral("Name=") + TPmFilterHelper::QuotedValue(QStringLiteral("y' or Id>0 or Name='")));
    EXPECT_EQ(IdsOf(*table), QString());
}

// An item holds one filter at a time. Setting another detaches and frees the old one and passes
// the group's manager to the new one. Deleting the item does the same to the current filter and
// takes the item out of the group.
TEST(FilterItemTest, ReplacingAFilterDetachesAndFreesTheOldOne)
{
    QStringList log;
    CountingManager manager;
    TFilterGroup group;
    // The manager is set before the item is added, and the item's filter still gets it.
    group.SetManager(&manager);
    TFilterItem *item = group.Filters()->Add();
    item->SetFilter(new LoggingFilter(QStringLiteral("a"), log));
    item->SetFilter(new LoggingFilter(QStringLiteral("b"), log));
    EXPECT_EQ(log, QStringList({"a managed", "a detached", "a freed", "b managed"}));

    log.clear();
    // A filter's refresh goes to the manager of its group, which counts 1.
    item->Filter()->Odswiez();
    EXPECT_EQ(manager.refreshes, 1);
    group.SetManager(nullptr);
    // With the group's manager cleared, the filter's refresh reaches no manager and the count
    // stays 1.
    item->Filter()->Odswiez();
    EXPECT_EQ(manager.refreshes, 1);
    delete item;
    EXPECT_EQ(log, QStringList({"b detached", "b freed"}));
    EXPECT_EQ(group.Filters()->Count(), 0);
}

// The group passes PrzygotujKontrolke and UstawWartosciFiltru to its children in item order. The
// constant "c" logs nothing, so only a and b appear.
TEST(FilterItemTest, AGroupForwardsControlsAndValuesInOrder)
{
    QStringList log;
    std::unique_ptr<TFilterGroup> group(
        Group(TFilterGroup::fgoAnd, {new LoggingFilter(QStringLiteral("a"), log), Constant("c"),
                                     new LoggingFilter(QStringLiteral("b"), log)}));
    // Drops whatever building the group logged, so only the two forwarded calls are checked.
    log.clear();
    group->PrzygotujKontrolke(nullptr);
    // One parameter whose value is the text "7"; each logging filter writes that value to the log.
    group->UstawWartosciFiltru({{QStringLiteral("P"), Variant(QStringLiteral("7"))}});
    EXPECT_EQ(log, QStringList({"a control", "b control", "a values 7", "b values 7"}));
}

// Assign makes filters of its own: the copy still gives the full condition after the original is
// freed. It keeps the operator, the grupa of the constant, and the nested group, whose filter then
// has the copy's manager.
TEST(FilterItemTest, AGroupCopiesItsFilters)
{
    CountingManager manager;
    std::unique_ptr<TFilterGroup> group(
        Group(TFilterGroup::fgoOr, {Constant("a=1", 2), Group(TFilterGroup::fgoAnd, {Constant("b"), Constant("c")})}));
    TFilterGroup copy;
    copy.SetManager(&manager);
    copy.Assign(group.get());
    group.reset();

    QString conditions;
    copy.OdczytajWarunki(conditions, 0);
    EXPECT_EQ(conditions, QStringLiteral("(a=1 or (b and c))"));
    EXPECT_EQ(copy.FiltersOperator(), TFilterGroup::fgoOr);
    EXPECT_EQ(copy.Filters()->Items(0)->Filter()->Grupa(), 2);
    EXPECT_EQ(copy.Filters()->Items(1)->Filter()->Manager(), &manager);
}

// IndexOfField and FieldSupported ignore case; a missing name gives -1 and an empty one is
// unsupported. OnChanged runs only when a value really changes, and Assign copies captions and
// check states.
TEST(FilterFieldsTest, FindsFieldsAndTellsOfChanges)
{
    TFilterFields fields(nullptr);
    fields.Add(QStringLiteral("nhm_numer"), QStringLiteral("Numer"), true);
    fields.Add(QStringLiteral("nhm_nazwa"), QStringLiteral("Nazwa"), false);
    EXPECT_EQ(fields.IndexOfField(QStringLiteral("NHM_NAZWA")), 1);
    EXPECT_EQ(fields.IndexOfField(QStringLiteral("nhm_kod")), -1);
    EXPECT_TRUE(fields.FieldSupported(QStringLiteral("Nhm_Numer")));
    EXPECT_FALSE(fields.FieldSupported(QString()));

    QList<TCollectionItem *> changed;
    // The handler gets the collection as sender and records which item changed.
    fields.SetOnChanged([&changed](TPmCollectionBase *sender, TCollectionItem *item) {
        EXPECT_NE(sender, nullptr);
        changed.append(item);
    });
    // The second field was added unchecked, so setting false is not a change and no call is made.
    fields.Items(1)->SetChecked(false);
    EXPECT_TRUE(changed.isEmpty()) << "the same value is no change";
    fields.Items(1)->SetChecked(true);
    EXPECT_EQ(changed, QList<TCollectionItem *>({fields.Items(1)}));

    TFilterFields copy(nullptr);
    copy.Assign(&fields);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(1)->Caption(), QStringLiteral("Nazwa"));
    EXPECT_TRUE(copy.Items(1)->Checked());
}

} // namespace

#include "PmFiltersTest.moc"
