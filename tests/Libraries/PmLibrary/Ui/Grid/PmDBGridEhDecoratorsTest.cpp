/*
 * Tests the grid cell decorators in four areas: conditions, decorators and groups, the grid hook
 * that applies them while cells are painted, and XML persistence. A decorator checks its condition
 * against the current record and its range against the column. When both hold, its view parameters
 * change a cell's font or background, and GetCellParams reports whether anything was applied.
 * Groups try their items in order, and case decorators pick the first item whose value matches an
 * evaluator. Errors from an expression are raised once and stay quiet until its text changes; the
 * grid reports them after painting.
 */
#include "Grid/PmGridTestSupport.h"

#include "Core/PmXMLSerializerOXml.h"
#include "Db/ExprErrors.h"
#include "Rtl/Exceptions.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"
#include "Ui/Grid/PmDBGridEhDecoratorsAD.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>

#include <functional>

namespace {

// These are the column indexes of Nr and Nazwa in the shown grid.
constexpr int NrColumn = 0;
constexpr int NazwaColumn = 1;

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
// Every TestCell starts white, so a background that is still white shows that nothing decorated
// it.
const QColor White(255, 255, 255);

// A dataset condition given as a function.
class FunctionCondition : public TInterfacedObject, public IPmDataSetCondition
{
    Q_OBJECT
    Q_INTERFACES(IPmDataSetCondition)

public:
    explicit FunctionCondition(std::function<bool(DataSet *)> check) : m_check(std::move(check)) {}
    bool Check(DataSet *dataSet) override { return m_check(dataSet); }

private:
    std::function<bool(DataSet *)> m_check;
};

// A cell as the decorators see it, white and in the grid's font.
struct TestCell
{
    QFont font;
    QColor fontColor;
    QColor background = White;

    // Tests read background after the call to see what the decorator applied. The default state is
    // the one a cell has when nothing is current or selected.
    bool Decorate(TPmCustomDBGridEhDecorator &decorator, TColumnEh &column, TGridDrawState state = {})
    {
        TPmDecoratedCell cell{font, fontColor, background, state};
        return decorator.GetCellParams(column, cell);
    }
};

// Colours the background in every cell state.
void SetBackground(TPmCustomDbGridEhCellViewParams *params, const QColor &colour)
{
    // The cast assumes the standard cell view parameters. Colouring all four states makes the
    // colour show whatever state the cell is drawn in.
    auto *standard = static_cast<TPmDbGridEhCellViewParams *>(params);
    for (const TPmCellState state : {cstNormal, cstSelected, cstCurrent, cstHighlight})
        standard->GetParams(state)->SetColor(colour);
}

TPmDBGridEhDecorator *ColouringDecorator(const QColor &colour, TPmCustomDBGridEhDecoratorCondition *condition)
{
    // Returns a new decorator that takes condition. The caller owns the result and hands it to a
    // group, a grid or a unique_ptr.
    auto *decorator = new TPmDBGridEhDecorator;
    decorator->SetConditionRef(condition);
    SetBackground(decorator->ViewParams(), colour);
    return decorator;
}

TColumnEh &ColumnOf(ShownPmGrid &shown, int index)
{
    return *shown.grid.Columns()->Items(index);
}

// ------------------------------------------------------------------ conditions

struct ConditionCase
{
    const char *name;
    // make builds a fresh condition for each run, and recNo is the record made current before the
    // check.
    std::function<TPmCustomDBGridEhDecoratorCondition *()> make;
    int recNo;
    bool valid;
};

TPmCustomDBGridEhDecoratorCondition *ExpressionCondition(const QString &text)
{
    auto *condition = new TPmDBGridEhDecoratorExpressionDataSet;
    condition->SetExpression(text);
    return condition;
}

TPmCustomDBGridEhDecoratorCondition *AdapterOver(std::function<bool(DataSet *)> check)
{
    return new TPmDbGridEhDataSetConditionAdapter(IntfPtr<IPmDataSetCondition>(new FunctionCondition(check)));
}

bool RecordTwo(DataSet *dataSet)
{
    return dataSet->FieldByName(QStringLiteral("Nr"))->AsInteger() == 2;
}

class PmDBGridEhDecoratorCondition : public ::testing::TestWithParam<ConditionCase>
{
};

TEST_P(PmDBGridEhDecoratorCondition, HoldsOnTheRecordOfTheCell)
{
    const ConditionCase &c = GetParam();
    ShownPmGrid shown(4);
    std::unique_ptr<TPmCustomDBGridEhDecoratorCondition> condition(c.make());
    // Conditions read the dataset's current record, not the column's value. That is why the record
    // is moved before the check.
    shown.table->SetRecNo(c.recNo);
    EXPECT_EQ(condition->ValidCondition(ColumnOf(shown, NazwaColumn), {}), c.valid);
}

// Nr equals the record number here. So record 1 satisfies the "above zero" check and fails its
// negation, and "Nr > 2" holds only from record 3. A null expression counts as false.
INSTANTIATE_TEST_SUITE_P(
    Cases, PmDBGridEhDecoratorCondition,
    ::testing::Values(
        ConditionCase{"AlwaysTrue", [] { return new TPmDBGridEhDecoratorConditionAlwaysTrue; }, 1, true},
        ConditionCase{"IntegerFieldAboveZero",
                      [] { return new TPmDbGridEhBoolIntFieldCondition(QStringLiteral("Nr"), false); }, 1, true},
        ConditionCase{"IntegerFieldNegated",
                      [] { return new TPmDbGridEhBoolIntFieldCondition(QStringLiteral("Nr"), true); }, 1, false},
        ConditionCase{"ExpressionTrue", [] { return ExpressionCondition(QStringLiteral("Nr > 2")); }, 3, true},
        ConditionCase{"ExpressionFalse", [] { return ExpressionCondition(QStringLiteral("Nr > 2")); }, 2, false},
        ConditionCase{"ExpressionNullIsFalse", [] { return ExpressionCondition(QStringLiteral("null")); }, 2, false},
        ConditionCase{"DataSetConditionTrue", [] { return AdapterOver(RecordTwo); }, 2, true},
        ConditionCase{"DataSetConditionFalse", [] { return AdapterOver(RecordTwo); }, 3, false}),
    [](const ::testing::TestParamInfo<ConditionCase> &info) { return std::string(info.param.name); });

TEST(PmDBGridEhDecoratorCondition, MissingIntegerFieldRaisesTheDataSetError)
{
    ShownPmGrid shown(2);
    TPmDbGridEhBoolIntFieldCondition condition(QStringLiteral("Brak"), false);
    // Unlike expression errors, a missing field raises on every attempt.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(condition.ValidCondition(ColumnOf(shown, NrColumn), {}), Exception);
}

// A syntax error is raised once; the cells stay plain until the text changes.
TEST(PmDBGridEhDecoratorCondition, BadExpressionRaisesOnceUntilItsTextChanges)
{
    ShownPmGrid shown(3);
    TPmDBGridEhDecoratorExpressionDataSet condition;
    condition.SetExpression(QStringLiteral("Nr >"));
    TColumnEh &column = ColumnOf(shown, NrColumn);

    // The first evaluation raises. After that the bad expression quietly yields false until
    // SetExpression gives a new text, and a new bad text raises again.
    EXPECT_THROW(condition.ValidCondition(column, {}), Expr::EExprError);
    EXPECT_FALSE(condition.ValidCondition(column, {}));
    EXPECT_FALSE(condition.ValidCondition(column, {}));

    condition.SetExpression(QStringLiteral("Nr > 0"));
    EXPECT_TRUE(condition.ValidCondition(column, {}));
    condition.SetExpression(QStringLiteral("Brak = 1"));
    EXPECT_THROW(condition.ValidCondition(column, {}), Expr::EExprError);
}

// ------------------------------------------------------------------- decorator

TEST(PmDBGridEhDecorator, AppliesOnlyWithAConditionAndInItsRange)
{
    ShownPmGrid shown(2);
    TPmDBGridEhDecorator decorator;
    SetBackground(decorator.ViewParams(), Red);
    TestCell cell;
    // Without a condition the decorator never applies, so the cell stays white.
    EXPECT_FALSE(cell.Decorate(decorator, ColumnOf(shown, NazwaColumn)));
    EXPECT_EQ(cell.background, White);

    decorator.SetConditionClassName(QStringLiteral("TPmDBGridEhDecoratorConditionAlwaysTrue"));
    decorator.Range()->SetKind(gdrkColumn);
    // The stored names keep the case they were given. The lower-case "nazwa" still matches the
    // column Nazwa, and Nr is not in the range.
    decorator.Range()->SetFieldNames({QStringLiteral("Kwota"), QStringLiteral("nazwa")});
    EXPECT_EQ(decorator.Range()->FieldNames(), QStringList({QStringLiteral("Kwota"), QStringLiteral("nazwa")}));
    EXPECT_FALSE(cell.Decorate(decorator, ColumnOf(shown, NrColumn)));
    EXPECT_TRUE(cell.Decorate(decorator, ColumnOf(shown, NazwaColumn)));
    EXPECT_EQ(cell.background, Red);
}

TEST(PmDBGridEhDecorator, UnknownPartClassRaises)
{
    TPmDBGridEhDecorator decorator;
    EXPECT_THROW(decorator.SetConditionClassName(QStringLiteral("TNieMaTakiejKlasy")), Exception);
    // Setting a null dataset condition raises as well.
    EXPECT_THROW(decorator.SetDataSetCondition(nullptr), Exception);
}

// ------------------------------------------------------------------ cell states

struct CellStateCase
{
    const char *name;
    int drawnRecNo;   // record 2 is current, in the column Nazwa
    int column;
    // drawState is passed as drawn, and showRowSelection sets the grid's row highlighting.
    // multiSelectDrawn selects the drawn record before record 2 becomes current.
    TGridDrawState drawState;
    bool showRowSelection;
    bool multiSelectDrawn;
    TPmCellState expected;
};

class PmDBGridEhCellState : public ::testing::TestWithParam<CellStateCase>
{
};

TEST_P(PmDBGridEhCellState, FollowsTheGridsCurrentAndSelectedRecords)
{
    const CellStateCase &c = GetParam();
    ShownPmGrid shown(4);
    TPmDBGridEh &grid = shown.grid;
    grid.SetOptions(grid.Options() | dgMultiSelect);
    grid.SetShowRowSelection(c.showRowSelection);
    if (c.multiSelectDrawn) {
        // The row is selected while its record is current; then the cursor moves on to record 2.
        shown.table->SetRecNo(c.drawnRecNo);
        grid.SelectedRows().SetCurrentRowSelected(true);
    }
    shown.table->SetRecNo(2);
    grid.SetSelectedIndex(NazwaColumn);

    // CellStateOf takes a zero-based row, hence drawnRecNo - 1.
    EXPECT_EQ(CellStateOf(ColumnOf(shown, c.column), c.drawState, c.drawnRecNo - 1), c.expected);
}

// The current column counts as current on any record. The current row counts as current in other
// columns only while row selection is shown, and a multi-selected record is selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, PmDBGridEhCellState,
    ::testing::Values(CellStateCase{"CurrentCellOfAnUnfocusedGrid", 2, NazwaColumn, gdCurrent, true, false, cstCurrent},
                      CellStateCase{"OtherRecordOtherColumn", 3, NrColumn, {}, true, false, cstNormal},
                      CellStateCase{"MultiSelectedRecord", 3, NrColumn, {}, true, true, cstSelected},
                      CellStateCase{"CurrentColumnOfAnotherRecord", 3, NazwaColumn, {}, true, false, cstCurrent},
                      CellStateCase{"CurrentRowWithRowSelection", 2, NrColumn, {}, true, false, cstCurrent},
                      CellStateCase{"CurrentRowWithoutRowSelection", 2, NrColumn, {}, false, false, cstNormal}),
    [](const ::testing::TestParamInfo<CellStateCase> &info) { return std::string(info.param.name); });

// --------------------------------------------------------------------- groups

TEST(PmDBGridEhDecoratorGroup, TriesItsItemsInTurnUntilOneBreaks)
{
    ShownPmGrid shown(2);
    TPmDBGridEhDecoratorGroup group;
    TPmDBGridEhDecoratorsColl &items = *group.Collection();
    items.Add(ColouringDecorator(Red, new TPmDBGridEhDecoratorConditionAlwaysTrue), QStringLiteral("czerwony"), true);
    items.Add(ColouringDecorator(Blue, new TPmDBGridEhDecoratorConditionAlwaysTrue), QStringLiteral("niebieski"), true);
    TColumnEh &column = ColumnOf(shown, NrColumn);

    TestCell later;
    // Both items apply in turn, so the later blue overwrites the red.
    EXPECT_TRUE(later.Decorate(group, column));
    EXPECT_EQ(later.background, Blue);

    // With BreakIfHandled set, the first item stops the walk once it applies.
    items.Items(0)->SetBreakIfHandled(true);
    TestCell first;
    EXPECT_TRUE(first.Decorate(group, column));
    EXPECT_EQ(first.background, Red);

    items.Items(0)->SetActive(false);
    items.Items(1)->SetActive(false);
    TestCell none;
    // With no active item, nothing applies and the group returns false.
    EXPECT_FALSE(none.Decorate(group, column));
    EXPECT_EQ(items.Items(0)->DisplayName(), QStringLiteral("czerwony"));
}

TEST(PmDBGridEhDecoratorGroup, NewItemsTakeTheDefaultDecoratorClass)
{
    TPmDBGridEhDecoratorGroup group;
    group.SetDecoratorDefaultClassName(QStringLiteral("TPmDBGridEhDecorator"));
    // Add without a decorator creates one of the default class.
    EXPECT_TRUE(qobject_cast<TPmDBGridEhDecorator *>(group.Collection()->Add()->Decorator()));
}

// ----------------------------------------------------------------------- case

TPmCaseValueViewParamsItem *AddCaseItem(TPmDBGridEhCaseDecorator &decorator, const Variant &value,
                                        const QColor &colour)
{
    TPmCaseValueViewParamsItem *item = decorator.ViewParams()->Add();
    item->SetValue(value);
    // The class is set before the colouring, because SetBackground casts to this class.
    item->SetViewParamsClassName(QStringLiteral("TPmDbGridEhCellViewParams"));
    SetBackground(item->ViewParams(), colour);
    return item;
}

TEST(PmDBGridEhCaseDecorator, TheFirstMatchingItemGivesTheLook)
{
    ShownPmGrid shown(2);
    TPmDBGridEhCaseDecorator decorator;
    AddCaseItem(decorator, Variant(1), Red);
    AddCaseItem(decorator, Variant(QStringLiteral("1")), Blue);
    AddCaseItem(decorator, Variant(QStringLiteral("tekst")), White);
    TColumnEh &column = ColumnOf(shown, NrColumn);

    TestCell withoutEvaluator;
    // Without an evaluator there is no value to compare, so no item applies.
    EXPECT_FALSE(withoutEvaluator.Decorate(decorator, column));

    decorator.SetEvaluatorClassName(QStringLiteral("TPmDbGridEhCaseDecoratorEvaluatorProperty"));
    auto *evaluator = static_cast<TPmDbGridEhCaseDecoratorEvaluatorProperty *>(decorator.Evaluator());
    evaluator->SetValue(Variant(1));
    TestCell one;
    EXPECT_TRUE(one.Decorate(decorator, column));
    EXPECT_EQ(one.background, Red);

    // Once item 0 is off, the value 1 matches the string "1". The comparison therefore converts
    // between types.
    decorator.ViewParams()->Items(0)->SetActive(false);
    TestCell text;
    EXPECT_TRUE(text.Decorate(decorator, column));
    EXPECT_EQ(text.background, Blue);

    // No item holds 7, so the cell is left alone.
    evaluator->SetValue(Variant(7));
    TestCell unmatched;
    EXPECT_FALSE(unmatched.Decorate(decorator, column));
}

TEST(PmDBGridEhCaseDecorator, FieldValueOfTheRecordAndAMissingFieldReportedOnce)
{
    ShownPmGrid shown(3);
    TPmDBGridEhCaseDecorator decorator;
    AddCaseItem(decorator, Variant(2), Red);
    auto *evaluator = new TPmDbGridEhCaseDecoratorEvaluatorFieldValue;
    evaluator->SetFieldName(QStringLiteral("Nr"));
    decorator.SetEvaluatorRef(evaluator);
    TColumnEh &column = ColumnOf(shown, NazwaColumn);

    // Record 2 has Nr 2 and matches. Record 3 does not.
    shown.table->SetRecNo(2);
    TestCell second;
    EXPECT_TRUE(second.Decorate(decorator, column));
    shown.table->SetRecNo(3);
    TestCell third;
    EXPECT_FALSE(third.Decorate(decorator, column));

    evaluator->SetFieldName(QStringLiteral("Brak"));
    TestCell missing;
    // A missing field raises once. After that the decorator simply does not apply.
    EXPECT_THROW(missing.Decorate(decorator, column), Exception);
    EXPECT_FALSE(missing.Decorate(decorator, column));
}

TEST(PmDBGridEhCaseDecorator, ExpressionEvaluatorComputesOnTheRecord)
{
    ShownPmGrid shown(3);
    TPmDBGridEhCaseDecorator decorator;
    AddCaseItem(decorator, Variant(6), Red);
    decorator.SetEvaluatorClassName(QStringLiteral("TPmDBGridEhCaseDecoratorExpressionDataSetEvaluator"));
    static_cast<TPmDBGridEhCaseDecoratorExpressionDataSetEvaluator *>(decorator.Evaluator())
        ->SetExpression(QStringLiteral("Nr * 2"));
    TColumnEh &column = ColumnOf(shown, NazwaColumn);

    // On record 3 the expression gives 3 * 2 = 6, which matches. On record 1 it gives 2, which
    // does not.
    shown.table->SetRecNo(3);
    TestCell third;
    EXPECT_TRUE(third.Decorate(decorator, column));
    shown.table->SetRecNo(1);
    TestCell first;
    EXPECT_FALSE(first.Decorate(decorator, column));
}

// ----------------------------------------------------------------------- grid

TColCellParamsEh DataCell(TPmDBGridEh &grid, int row, int column)
{
    // Asks the grid for the paint parameters of one model cell without painting it, so the
    // decorator hook runs as it would when drawing.
    TColCellParamsEh params;
    grid.DataCellParams(grid.model()->index(row, column), params);
    return params;
}

// As the goods window does: the number column in bold in every state.
TEST(PmDBGridEhDecoratorHook, MakesOneColumnBoldInAllStates)
{
    ShownPmGrid shown(3);
    TPmDBGridEh &grid = shown.grid;
    grid.SetDecoratorClassName(QStringLiteral("TPmDBGridEhDecorator"));
    // Bold is added for the Nazwa column with no condition, so it applies on every row, the
    // current one included.
    static_cast<TPmDBGridEhDecorator *>(grid.Decorator())
        ->PrepareWithFontDecorator(TFont::TFontStyles(TFont::fsBold), 0, {QStringLiteral("Nazwa")}, {},
                                   IntfPtr<IPmDataSetCondition>());
    shown.table->SetRecNo(2);
    grid.SetSelectedIndex(NazwaColumn);

    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(DataCell(grid, row, NazwaColumn).Font.bold()) << row;
        EXPECT_FALSE(DataCell(grid, row, NrColumn).Font.bold()) << row;
    }
    // Switching the decorator off restores the plain font.
    grid.SetDecoratorActive(false);
    EXPECT_FALSE(DataCell(grid, 0, NazwaColumn).Font.bold());
}

TEST(PmDBGridEhDecoratorHook, ColumnColourWinsOverTheDecoratorUnlessSwitchedOff)
{
    ShownPmGrid shown(3);
    TPmDBGridEh &grid = shown.grid;
    grid.SetDecoratorRef(ColouringDecorator(Blue, new TPmDBGridEhDecoratorConditionAlwaysTrue));
    grid.Columns()->Items(NrColumn)->SetColor(Red);
    // The grid's own colour for the column is taken with the decorator off, as the baseline.
    grid.SetDecoratorActive(false);
    const QColor undecorated = DataCell(grid, 2, NrColumn).Background;
    ASSERT_NE(undecorated, Blue);
    grid.SetDecoratorActive(true);

    // With the default options the column's own colour wins over the decorator. Nazwa has no
    // colour of its own and turns blue.
    EXPECT_EQ(DataCell(grid, 2, NrColumn).Background, undecorated);
    EXPECT_EQ(DataCell(grid, 2, NazwaColumn).Background, Blue);
    // Clearing the options lets the decorator colour Nr too.
    grid.SetDecoratorOptions({});
    EXPECT_EQ(DataCell(grid, 2, NrColumn).Background, Blue);
}

TEST(PmDBGridEhDecoratorHook, DecoratorCopiedIntoTheGridAndGoneWithAnEmptyClassName)
{
    ShownPmGrid shown(2);
    TPmDBGridEh &grid = shown.grid;
    std::unique_ptr<TPmDBGridEhDecorator> model(
        ColouringDecorator(Blue, new TPmDBGridEhDecoratorConditionAlwaysTrue));
    // The grid keeps a copy of its own, so the caller's decorator stays with the caller, and the
    // class name follows the copy.
    grid.SetDecorator(model.get());
    ASSERT_NE(grid.Decorator(), model.get());
    EXPECT_EQ(grid.DecoratorClassName(), QStringLiteral("TPmDBGridEhDecorator"));
    EXPECT_EQ(DataCell(grid, 1, NazwaColumn).Background, Blue);

    EXPECT_THROW(grid.SetDecoratorClassName(QStringLiteral("TNieMaTakiejKlasy")), Exception);
    // An empty class name removes the decorator altogether.
    grid.SetDecoratorClassName(QString());
    EXPECT_EQ(grid.Decorator(), nullptr);
}

// An error met while painting goes to the application's handler once
// painting is over, and only once for the expression.
TEST(PmDBGridEhDecoratorHook, ReportsABadExpressionOnceAfterPainting)
{
    ShownPmGrid shown(3);
    TPmDBGridEh &grid = shown.grid;
    grid.SetDecoratorRef(ColouringDecorator(Blue, ExpressionCondition(QStringLiteral("Nr >"))));
    QStringList reported;
    // The handler is swapped only for this test and restored before the assertions, so a failure
    // does not leave it in place.
    const TApplicationExceptionHandler previous = ApplicationExceptionHandler();
    SetApplicationExceptionHandler(
        [&reported](QObject *, const std::exception &error) { reported.append(QString::fromUtf8(error.what())); });

    for (int row = 0; row < 3; ++row)
        EXPECT_NE(DataCell(grid, row, NrColumn).Background, Blue);
    // Nothing is reported during painting, and three rows with the same bad expression yield a
    // single report once events are processed.
    EXPECT_TRUE(reported.isEmpty());
    QApplication::processEvents();
    SetApplicationExceptionHandler(previous);

    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.first().contains(QStringLiteral("Nr >")));
}

// The condition prepared over one dataset is dropped when the grid's link
// changes, so it reads the new dataset.
TEST(PmDBGridEhDecoratorHook, FollowsTheGridToAnotherDataSet)
{
    ShownPmGrid shown(3);
    TPmDBGridEh &grid = shown.grid;
    grid.SetDecoratorRef(ColouringDecorator(Blue, ExpressionCondition(QStringLiteral("Nazwa = 'Inna'"))));
    EXPECT_NE(DataCell(grid, 0, NrColumn).Background, Blue);

    // The other table holds one row whose Nazwa matches the condition.
    std::unique_ptr<MemTable> other = MakeGridTable(0);
    AppendRow(*other, 1, QStringLiteral("Inna"));
    shown.source.SetDataSet(other.get());
    EXPECT_EQ(DataCell(grid, 0, NrColumn).Background, Blue);
    shown.source.SetDataSet(shown.table.get());
    // After switching back, the table is destroyed, and a repaint must still finish without
    // raising.
    shown.table.reset();
    EXPECT_NO_THROW(grid.viewport()->repaint());
}

// ---------------------------------------------------------------- persistence

QByteArray Serialized(const QObject &object)
{
    // soAllowCreate writes the classes of owned parts, so a reader can recreate the right
    // decorator, condition and view-parameter types.
    return TPmXMLSerializer::ObjectSerialize(&object, soAllowCreate)->data();
}

TEST(PmDBGridEhDecoratorPersistence, DecoratorTreeReadsBackAsWritten)
{
    TPmDBGridEhDecoratorGroup group;
    auto *decorator = ColouringDecorator(Red, ExpressionCondition(QStringLiteral("Nr > 2")));
    decorator->Range()->SetKind(gdrkColumn);
    decorator->Range()->SetFieldNames({QStringLiteral("Nazwa")});
    group.Collection()->Add(decorator, QStringLiteral("duże numery"), true)->SetBreakIfHandled(true);
    const QByteArray written = Serialized(group);

    QBuffer stream;
    stream.setData(written);
    stream.open(QIODevice::ReadOnly);
    TPmCustomDBGridEhDecorator *read = nullptr;
    // ObjectDeserialize creates the root object. The unique_ptr then takes ownership of it.
    TPmXMLSerializer::ObjectDeserialize(read, stream);
    std::unique_ptr<TPmCustomDBGridEhDecorator> owned(read);

    ASSERT_TRUE(qobject_cast<TPmDBGridEhDecoratorGroup *>(read));
    // Writing the object read back gives the same bytes, so the whole tree survived the round
    // trip.
    EXPECT_EQ(Serialized(*read), written);
    const auto *item = static_cast<TPmDBGridEhDecoratorGroup *>(read)->Collection()->Items(0);
    EXPECT_TRUE(item->BreakIfHandled());
    const auto *readDecorator = qobject_cast<TPmDBGridEhDecorator *>(item->Decorator());
    ASSERT_TRUE(readDecorator);
    EXPECT_EQ(static_cast<TPmDBGridEhDecoratorExpressionDataSet *>(readDecorator->Condition())->Expression(),
              QStringLiteral("Nr > 2"));
}

TEST(PmDBGridEhDecoratorPersistence, GridStoresItsDecorator)
{
    TPmDBGridEh written;
    // The class is set first so the grid creates its decorator before it is prepared.
    written.SetDecoratorClass(&TPmDBGridEhDecorator::staticMetaObject);
    static_cast<TPmDBGridEhDecorator *>(written.Decorator())
        ->PrepareWithFontDecorator(TFont::TFontStyles(TFont::fsBold), 0, {QStringLiteral("Nazwa")}, {},
                                   ExpressionCondition(QStringLiteral("Nr > 2")));
    written.SetDecoratorActive(false);
    const std::unique_ptr<QBuffer> stream = TPmXMLSerializer::ObjectSerialize(&written, soAllowCreate);

    TPmDBGridEh read;
    TPmDBGridEh *target = &read;
    TPmXMLSerializer::ObjectDeserialize(target, *stream);

    EXPECT_FALSE(read.DecoratorActive());
    const auto *decorator = qobject_cast<TPmDBGridEhDecorator *>(read.Decorator());
    ASSERT_TRUE(decorator);
    EXPECT_EQ(static_cast<TPmDBGridEhDecoratorExpressionDataSet *>(decorator->Condition())->Expression(),
              QStringLiteral("Nr > 2"));
    EXPECT_EQ(decorator->Range()->Kind(), gdrkColumn);
    EXPECT_EQ(decorator->Range()->FieldNames(), QStringList({QStringLiteral("Nazwa")}));
    const auto *font = qobject_cast<TPmFontDecorator *>(
        static_cast<TPmDbGridEhCellViewParams *>(decorator->ViewParams())->Current()->Font());
    ASSERT_TRUE(font);
    // Bold is stored as an addition to the cell's font, not as a full font.
    EXPECT_EQ(font->StyleBold(), dvAdd);
}

TEST(PmDBGridEhDecoratorPersistence, ClassListsAreRegistered)
{
    // Entries are registered as "ClassName=label", which is why the lookup uses the whole line.
    const TStringList &decorators =
        SelectableClassRegistry().SelectedClass().GetClassList(PmDbGridEhDecoratorsClassListId)->SelectClassList();
    EXPECT_GE(decorators.IndexOf(QStringLiteral("TPmDBGridEhCaseDecorator=Dekorator komórki typu case")), 0);
    const TStringList &conditions = SelectableClassRegistry()
                                        .SelectedClass()
                                        .GetClassList(PmDbGridEhDecoratorConditionClassListId)
                                        ->SelectClassList();
    EXPECT_GE(conditions.IndexOf(QStringLiteral("TPmDBGridEhDecoratorExpressionDataSet=Uproszczony parser wyrażeń "
                                                "(DataSet)")),
              0);
}

} // namespace

#include "PmDBGridEhDecoratorsTest.moc"
