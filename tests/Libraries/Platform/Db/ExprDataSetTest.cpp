/*
 * Checks the expression engine wired into datasets after InstallExpressionFilter has run. It
 * covers Filter with Filtered, filter options and FindFirst/FindNext, the separate ViewFilter,
 * named aggregates over the visible records, and record constraints checked on Post. Each test
 * builds its own four-row table with positions(), so edits never carry over between tests.
 * Failures are expected as the engine's syntax, prepare or evaluation exceptions, and messages are
 * expected to quote the offending text.
 */
#include "Db/DataSet.h"
#include "Db/ExprAggregates.h"
#include "Db/ExprConstraints.h"
#include "Db/ExprDataSet.h"
#include "Db/ExprErrors.h"
#include "Db/Field.h"
#include "Db/MemTable.h"

#include <gtest/gtest.h>

using namespace Expr;

namespace {

class ExpressionFilterEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InstallExpressionFilter(); }
};

// Registered during static initialisation, so the expression filter is installed before any test
// runs.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ExpressionFilterEnvironment);

// One row for positions(). Calopoc fills the PrzesylkaCalopocWagonami field, and a Null DataOd is
// stored as Null.
struct Position
{
    int Id;
    const char *Nazwa;
    int RodzajPrzewozu;
    double RazemMasa;
    int Calopoc;
    Variant DataOd;
};

// Positions of a calculation: kind of carriage, mass, whole-train flag.
std::unique_ptr<MemTable> positions()
{
    // Row 3 has a lowercase "ł" and a Null date, which the case and Null filter cases rely on. The
    // masses total 135.75. The kind-1 rows sum to 60.5 + 40 + 10 = 110.5, and the kind-1
    // whole-train rows (1 and 4) sum to 70.5.
    auto table = std::make_unique<MemTable>();
    FieldDefs &defs = table->GetFieldDefs();
    defs.Add(QStringLiteral("Id"), ftInteger);
    defs.Add(QStringLiteral("Nazwa"), ftString, 40);
    defs.Add(QStringLiteral("RodzajPrzewozu"), ftInteger);
    defs.Add(QStringLiteral("RazemMasa"), ftFloat);
    defs.Add(QStringLiteral("PrzesylkaCalopocWagonami"), ftInteger);
    defs.Add(QStringLiteral("DataOd"), ftDate);
    table->CreateDataSet();
    const Position rows[] = {
        {1, "Łódź Kaliska", 1, 60.5, 1, TDateTime::Encode(2024, 1, 1)},
        {2, "Gdańsk", 1, 40, 0, TDateTime::Encode(2024, 3, 1)},
        {3, "łowicz", 3, 25.25, 1, Variant::Null()},
        {4, "Poznań", 1, 10, 1, TDateTime::Encode(2023, 6, 1)},
    };
    for (const Position &row : rows) {
        table->Append();
        table->FieldByName(QStringLiteral("Id"))->SetValue(row.Id);
        table->FieldByName(QStringLiteral("Nazwa"))->SetValue(QString::fromUtf8(row.Nazwa));
        table->FieldByName(QStringLiteral("RodzajPrzewozu"))->SetValue(row.RodzajPrzewozu);
        table->FieldByName(QStringLiteral("RazemMasa"))->SetValue(row.RazemMasa);
        table->FieldByName(QStringLiteral("PrzesylkaCalopocWagonami"))->SetValue(row.Calopoc);
        table->FieldByName(QStringLiteral("DataOd"))->SetValue(row.DataOd);
        table->Post();
    }
    table->First();
    return table;
}

QList<int> visibleIds(DataSet &dataSet)
{
    // Walks every visible record from First, so the cursor is left at Eof.
    QList<int> ids;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids.append(dataSet.FieldByName(QStringLiteral("Id"))->Value().ToInt());
    return ids;
}

struct FilterCase
{
    const char *name;
    const char *filter;
    bool caseInsensitive;
    QList<int> ids;
};

// Worked cases: "RodzajPrzewozu = 1" keeps rows 1, 2 and 4. like 'Ł%' matches only Łódź Kaliska
// until case is ignored, and then łowicz joins. DataOd < '2024-02-01' keeps rows 1 and 4 and drops
// row 3's Null date. '2024-03-15' falls only inside row 2's span, 1 to 31 March. Upper-cased
// '%AŃ%' matches Gdańsk and Poznań. In the "'%ŁÓ%'or" text there is no blank before "or".
const FilterCase FilterCases[] = {
    {"Equality", "RodzajPrzewozu = 1", false, {1, 2, 4}},
    {"WholeTrainOfOneKind", "PrzesylkaCalopocWagonami > 0 and RodzajPrzewozu = 1", false, {1, 4}},
    {"InList", "RodzajPrzewozu in (3,5,8)", false, {3}},
    {"LikeIsCaseSensitive", "Nazwa like 'Ł%'", false, {1}},
    {"LikeIgnoringCase", "Nazwa like 'Ł%'", true, {1, 3}},
    {"UpperCaseTextFilter", "( UPPER(Nazwa) like '%ŁÓ%'or UPPER(Nazwa) like '%AŃ%')", false, {1, 2, 4}},
    {"NullDateFailsComparison", "DataOd < '2024-02-01'", false, {1, 4}},
    {"NullDateSelected", "DataOd is null", false, {3}},
    {"DateBetweenText", "'2024-03-15' between DataOd and DataOd + 30", false, {2}},
    {"NothingPasses", "RazemMasa > 1000", false, {}},
    {"LocateOfUpperTextIgnoresCase", "locate(upper('Ł'), upper(Nazwa)) > 0", false, {1, 3}},
};

class DataSetFilter : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(DataSetFilter, ShowsTheRecordsThatPass)
{
    // The options are set before Filtered is switched on. RecordCount must equal the number of
    // visible ids, so the filter narrows the count as well as navigation.
    auto table = positions();
    table->SetFilter(QString::fromUtf8(GetParam().filter));
    table->SetFilterOptions(GetParam().caseInsensitive ? TFilterOptions(foCaseInsensitive) : TFilterOptions());
    table->SetFiltered(true);
    EXPECT_EQ(visibleIds(*table), GetParam().ids);
    EXPECT_EQ(table->RecordCount(), GetParam().ids.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, DataSetFilter, ::testing::ValuesIn(FilterCases),
                         [](const auto &info) { return std::string(info.param.name); });

void filterBy(const QString &text)
{
    // Runs both steps so that an error from either reaches EXPECT_THROW. An unknown field and an
    // aggregate inside a filter both fail as prepare errors.
    auto table = positions();
    table->SetFilter(text);
    table->SetFiltered(true);
}

TEST(DataSetFilterErrors, BadTextsAreRefused)
{
    EXPECT_THROW(filterBy(QStringLiteral("RodzajPrzewozu = ")), EExprSyntaxError);
    EXPECT_THROW(filterBy(QStringLiteral("Brak = 1")), EExprPrepareError);
    EXPECT_THROW(filterBy(QStringLiteral("RazemMasa > avg(RazemMasa)")), EExprPrepareError);
}

TEST(DataSetFilterErrors, AWrongTypeIsAnErrorNotAnEmptyView)
{
    // SetFilter is outside the try, so storing the text must not throw. The type clash shows only
    // when SetFiltered evaluates it, and it fails the whole call instead of hiding every record.
    // The message quotes the filter text in double quotes.
    auto table = positions();
    table->SetFilter(QStringLiteral("Nazwa > 5"));
    try {
        table->SetFiltered(true);
        FAIL() << "filtered";
    } catch (const EExprEvalError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("\"Nazwa > 5\""))) << qPrintable(error.Message());
    }
}

TEST(DataSetFilter, FilterNavigationUsesTheTextWhileFilteringIsOff)
{
    // With Filtered off, FindFirst and FindNext still apply the filter text. Only row 3 has kind
    // 3, so FindNext finds nothing, and RecordCount stays 4 because nothing is hidden.
    auto table = positions();
    table->SetFilter(QStringLiteral("RodzajPrzewozu = 3"));
    ASSERT_TRUE(table->FindFirst());
    EXPECT_EQ(table->FieldByName(QStringLiteral("Id"))->Value().ToInt(), 3);
    EXPECT_FALSE(table->FindNext());
    EXPECT_EQ(table->RecordCount(), 4);
}

TEST(DataSetViewFilter, NarrowsTogetherWithTheFilterWhetherFilteredOrNot)
{
    // ViewFilter narrows on top of Filter. With both active, kind 1 and mass over 20 leave rows 1
    // and 2. With Filtered off only the mass condition applies, which adds row 3 (25.25) but not
    // row 4 (10). A new Filter keeps the view filter text, and clearing the view filter leaves
    // only Filter.
    auto table = positions();
    table->SetFilter(QStringLiteral("RodzajPrzewozu = 1"));
    table->SetFiltered(true);
    table->SetViewFilter(QStringLiteral("RazemMasa > 20"));
    EXPECT_EQ(visibleIds(*table), QList<int>({1, 2}));

    table->SetFiltered(false);
    EXPECT_EQ(visibleIds(*table), QList<int>({1, 2, 3}));
    table->SetFilter(QStringLiteral("RodzajPrzewozu = 3"));
    table->SetFiltered(true);
    EXPECT_EQ(visibleIds(*table), QList<int>({3}));
    EXPECT_EQ(table->ViewFilter(), QStringLiteral("RazemMasa > 20"));

    table->SetViewFilter(QString());
    EXPECT_EQ(visibleIds(*table), QList<int>({3}));
}

TEST(DataSetViewFilter, ATextThatFailsChangesNothing)
{
    // Neither a syntax error nor an evaluation error replaces the view filter. Its text and the
    // view stay as before, showing rows 1 to 3.
    auto table = positions();
    table->SetViewFilter(QStringLiteral("RazemMasa > 20"));
    EXPECT_THROW(table->SetViewFilter(QStringLiteral("RazemMasa >")), EExprSyntaxError);
    EXPECT_THROW(table->SetViewFilter(QStringLiteral("Nazwa > 5")), EExprEvalError);
    EXPECT_EQ(table->ViewFilter(), QStringLiteral("RazemMasa > 20"));
    EXPECT_EQ(visibleIds(*table), QList<int>({1, 2, 3}));
}

TEST(DataSetAggregates, SumOverTheCurrentViewWhileActive)
{
    auto table = positions();
    // Of gives back the same collection for the same dataset. A value stays Null until both the
    // aggregate and the collection are active, and names match regardless of case. The sum follows
    // the view: 110.5 over all kind-1 rows, 70.5 once the filter leaves rows 1, 3 and 4, and 110
    // after row 1's mass becomes 100. The cursor is still on record 1 afterwards.
    DataSetAggregates &aggregates = DataSetAggregates::Of(*table);
    EXPECT_EQ(&DataSetAggregates::Of(*table), &aggregates);
    DataSetAggregate &masses = aggregates.Add(QStringLiteral("Suma mas"), QStringLiteral("sum(iif(RodzajPrzewozu = 1, RazemMasa, 0))"));
    EXPECT_TRUE(aggregates.Value(QStringLiteral("Suma mas")).IsNull());
    masses.SetActive(true);
    EXPECT_TRUE(aggregates.Value(QStringLiteral("suma MAS")).IsNull());
    aggregates.SetAggregatesActive(true);
    EXPECT_DOUBLE_EQ(aggregates.Value(QStringLiteral("Suma mas")).ToDouble(), 110.5);

    table->SetFilter(QStringLiteral("PrzesylkaCalopocWagonami > 0"));
    table->SetFiltered(true);
    EXPECT_DOUBLE_EQ(aggregates.Value(QStringLiteral("Suma mas")).ToDouble(), 70.5);

    table->First();
    table->Edit();
    table->FieldByName(QStringLiteral("RazemMasa"))->SetValue(100.0);
    table->Post();
    EXPECT_DOUBLE_EQ(aggregates.Value(QStringLiteral("Suma mas")).ToDouble(), 110);
    EXPECT_EQ(table->RecNo(), 1);
}

TEST(DataSetAggregates, TemporaryAggregateIsAddedAndRemoved)
{
    // Adding a name that differs only in case throws, and a failed SetExpression keeps the old
    // text. Once the aggregate is removed, Value throws for its name instead of giving Null.
    auto table = positions();
    DataSetAggregates &aggregates = DataSetAggregates::Of(*table);
    aggregates.SetAggregatesActive(true);
    aggregates.Add(QStringLiteral("Suma")).SetExpression(QStringLiteral("sum(RazemMasa)"));
    aggregates.Find(QStringLiteral("Suma"))->SetActive(true);
    EXPECT_DOUBLE_EQ(aggregates.Value(QStringLiteral("Suma")).ToDouble(), 135.75);
    EXPECT_THROW(aggregates.Add(QStringLiteral("SUMA")), EExprError);
    EXPECT_THROW(aggregates.Find(QStringLiteral("Suma"))->SetExpression(QStringLiteral("sum(")), EExprSyntaxError);
    EXPECT_EQ(aggregates.Find(QStringLiteral("Suma"))->ExpressionText(), QStringLiteral("sum(RazemMasa)"));
    aggregates.Remove(QStringLiteral("Suma"));
    EXPECT_EQ(aggregates.Count(), 0);
    EXPECT_THROW(aggregates.Value(QStringLiteral("Suma")), EExprError);
}

TEST(DataSetAggregates, EmptyViewGivesNull)
{
    // When no record passes, sum gives Null while count(*) gives 0.
    auto table = positions();
    DataSetAggregates &aggregates = DataSetAggregates::Of(*table);
    aggregates.SetAggregatesActive(true);
    aggregates.Add(QStringLiteral("Suma"), QStringLiteral("sum(RazemMasa)")).SetActive(true);
    aggregates.Add(QStringLiteral("Ile"), QStringLiteral("count(*)")).SetActive(true);
    table->SetFilter(QStringLiteral("RodzajPrzewozu = 99"));
    table->SetFiltered(true);
    EXPECT_TRUE(aggregates.Value(QStringLiteral("Suma")).IsNull());
    EXPECT_EQ(aggregates.Value(QStringLiteral("Ile")).ToInt(), 0);
}

TEST(RecordConstraints, RefuseThePostWithTheirMessageAndKeepTheEdit)
{
    // The first constraint fails on row 1 (kind 1, mass 0) and throws with its own message,
    // leaving the record in edit with the value kept. The second constraint has an empty message,
    // so its expression text appears in the error instead. CheckRecordConstraints runs once per
    // Post attempt, refused ones included, three times in all.
    auto table = positions();
    int earlierChecks = 0;
    table->CheckRecordConstraints = [&](DataSet &) { ++earlierChecks; };
    RecordConstraints &constraints = RecordConstraints::Of(*table);
    constraints.Add(QStringLiteral("RodzajPrzewozu <> 1 or RazemMasa > 0"), QStringLiteral("Podaj masę przesyłki."));
    constraints.Add(QStringLiteral("DataOd is null or DataOd >= {d '2000-01-01'}"), QString());

    table->Edit();
    table->FieldByName(QStringLiteral("RazemMasa"))->SetValue(0.0);
    try {
        table->Post();
        FAIL() << "posted";
    } catch (const ERecordConstraintError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Podaj masę przesyłki."));
    }
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(table->FieldByName(QStringLiteral("RazemMasa"))->Value().ToDouble(), 0.0);

    table->FieldByName(QStringLiteral("RodzajPrzewozu"))->SetValue(Variant::Null());
    table->FieldByName(QStringLiteral("RazemMasa"))->SetValue(Variant::Null());
    table->Post(); // Null conditions do not refuse
    EXPECT_EQ(table->State(), dsBrowse);

    table->Edit();
    table->FieldByName(QStringLiteral("DataOd"))->SetValue(TDateTime::Encode(1999, 12, 31));
    try {
        table->Post();
        FAIL() << "posted";
    } catch (const ERecordConstraintError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("DataOd >= {d '2000-01-01'}"))) << qPrintable(error.Message());
    }
    EXPECT_EQ(earlierChecks, 3);
}

} // namespace
