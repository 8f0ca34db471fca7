/*
 * Covers the grid's search and filter helpers. STFilterCondition turns text typed in a filter row
 * into a filter expression or an error message. TDBGridEh searches with FindText, FindNext and
 * FindPrior and through its find dialog, and Ctrl+Delete is checked under the confirm and editing
 * options; DbLookupComboBox's drop-down width is checked last. A global environment installs the
 * expression filter before the tests so SetFilter can apply the expressions made. Grid tests read
 * where a search landed through FoundPlace, and a MessageBoxAnswers made before the call that
 * raises a modal box answers that box.
 */
#include "GridTestTable.h"

#include "Db/ExprDataSet.h"
#include "DbWidgets/DBGridEh.h"
#include "DbWidgets/DBGridEhFilter.h"
#include "DbWidgets/DBGridEhFindDialog.h"
#include "DbWidgets/DbLookupComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class FilterEngineEnvironment : public ::testing::Environment
{
public:
    // Runs once before every test in the program, so the filter-row cases can use the expressions
    // they build.
    void SetUp() override { Expr::InstallExpressionFilter(); }
};

// Registered at namespace scope, so the environment is in place before the tests run; gtest then
// owns the object.
const auto *const FilterEngine = ::testing::AddGlobalTestEnvironment(new FilterEngineEnvironment);

// ---------------------------------------------------------------- filter row conditions

// Id, Nazwa, Kwota, Data, Chwila (date and time), Aktywny; the fourth
// record holds nothing but its Id.
std::unique_ptr<MemTable> FilterTable()
{
    auto table = std::make_unique<MemTable>();
    FieldDefs &defs = table->GetFieldDefs();
    defs.Add(QStringLiteral("Id"), ftInteger);
    defs.Add(QStringLiteral("Nazwa"), ftString, 40);
    defs.Add(QStringLiteral("Kwota"), ftCurrency);
    defs.Add(QStringLiteral("Data"), ftDate);
    defs.Add(QStringLiteral("Chwila"), ftDateTime);
    defs.Add(QStringLiteral("Aktywny"), ftBoolean);
    table->CreateDataSet();
    struct Row
    {
        const char *nazwa;
        double kwota;
        TDateTime data;
        TDateTime chwila;
        bool aktywny;
    };
    // Rows 1 and 3 share the accented text in different case, and row 3 adds an apostrophe and a
    // percent sign. Row 2's time falls at midnight, and row 3's date lies a month before row 1's
    // while its time falls on the evening before row 1's date.
    const Row rows[] = {
        {"Łódź Kaliska", 10.25, TDateTime::Encode(2020, 1, 31), TDateTime::Encode(2020, 1, 31, 10, 30), true},
        {"O'Brien i syn", 100, TDateTime::Encode(2020, 2, 1), TDateTime::Encode(2020, 2, 1), false},
        {"ŁÓDŹ'S 100%", 5.5, TDateTime::Encode(2019, 12, 31), TDateTime::Encode(2020, 1, 30, 23, 59), true},
    };
    int id = 0;
    for (const Row &row : rows) {
        table->Append();
        table->FieldByName(QStringLiteral("Id"))->SetValue(++id);
        table->FieldByName(QStringLiteral("Nazwa"))->SetValue(QString::fromUtf8(row.nazwa));
        table->FieldByName(QStringLiteral("Kwota"))->SetValue(Currency::FromDouble(row.kwota));
        table->FieldByName(QStringLiteral("Data"))->SetValue(row.data);
        table->FieldByName(QStringLiteral("Chwila"))->SetValue(row.chwila);
        table->FieldByName(QStringLiteral("Aktywny"))->SetValue(row.aktywny);
        table->Post();
    }
    // The fourth record sets only its Id, leaving every other field null.
    table->Append();
    table->FieldByName(QStringLiteral("Id"))->SetValue(++id);
    table->Post();
    return table;
}

struct ConditionCase
{
    const char *name;
    const char *field;
    const char *text;
    QList<int> ids;
    // Null when the text must filter; otherwise the exact message expected, and ids is not
    // checked.
    const char *error;
};

class STFilterConditionCases : public ::testing::TestWithParam<ConditionCase>
{
};

TEST_P(STFilterConditionCases, FiltersAsTypedOrSaysWhyNot)
{
    const ConditionCase &c = GetParam();
    auto table = FilterTable();
    const TSTFilterCondition condition =
        STFilterCondition(*table->FieldByName(QString::fromLatin1(c.field)), QString::fromUtf8(c.text));
    // An erroneous text yields an empty expression, so nothing is filtered.
    if (c.error) {
        EXPECT_EQ(condition.Expression, QString());
        EXPECT_EQ(condition.Error, QString::fromUtf8(c.error));
        return;
    }
    EXPECT_EQ(condition.Error, QString());
    table->SetFilter(condition.Expression);
    table->SetFiltered(true);
    QList<int> ids;
    // Collects the Ids that pass in table order, so each expected list is in ascending Id.
    for (table->First(); !table->Eof(); table->Next())
        ids.append(table->FieldByName(QStringLiteral("Id"))->AsInteger());
    // The expression is printed on failure to show what the text became.
    EXPECT_EQ(ids, c.ids) << qPrintable(condition.Expression);
}

// Each case gives a field, the text typed into its filter row, and either the Ids left or the
// error; the case name becomes the test name. Text matches as a part and without regard to case
// unless = or <> compares the whole. %, _ and quotes stay plain characters. Numbers take a comma
// or a point, and a date alone on a date-time field covers the whole day. Logical fields accept
// Tak or nie with = or <> only. Record 4's null fields match no condition, so only the blank text
// keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, STFilterConditionCases,
    ::testing::Values(
        ConditionCase{"TextHeldIgnoringCase", "Nazwa", "ódź", {1, 3}, nullptr},
        ConditionCase{"TextWithApostropheAndDiacritics", "Nazwa", "ódŹ's", {3}, nullptr},
        ConditionCase{"ApostropheAlone", "Nazwa", "'", {2, 3}, nullptr},
        ConditionCase{"PercentIsPlainText", "Nazwa", "100%", {3}, nullptr},
        ConditionCase{"UnderscoreIsPlainText", "Nazwa", "_", {}, nullptr},
        ConditionCase{"AttemptToBreakOutStaysAText", "Nazwa", "') > 0 or (1 = 1", {}, nullptr},
        ConditionCase{"WholeTextCompared", "Nazwa", "= łódź KALISKA", {1}, nullptr},
        ConditionCase{"TextDifferent", "Nazwa", "<>łódź kaliska", {2, 3}, nullptr},
        ConditionCase{"BlankTextFiltersNothing", "Nazwa", "   ", {1, 2, 3, 4}, nullptr},
        ConditionCase{"OperatorWithoutValue", "Nazwa", ">", {}, "Brak wartości po operatorze: >"},
        ConditionCase{"NumberWithComma", "Kwota", "10,25", {1}, nullptr},
        ConditionCase{"NumberWithPoint", "Kwota", "10.25", {1}, nullptr},
        ConditionCase{"NumberAtLeast", "Kwota", ">= 10", {1, 2}, nullptr},
        ConditionCase{"NumberBelow", "Kwota", "<6", {3}, nullptr},
        ConditionCase{"NotANumber", "Kwota", "dziesięć", {},
                      "'dziesięć' nie jest prawidłową wartością typu rzeczywistego"},
        ConditionCase{"DateAsWritten", "Data", "2020-01-31", {1}, nullptr},
        ConditionCase{"DateDayFirst", "Data", "31.01.2020", {1}, nullptr},
        ConditionCase{"DateAfter", "Data", ">2020-01-31", {2}, nullptr},
        ConditionCase{"DateUpToTheDay", "Data", "<=2020-01-31", {1, 3}, nullptr},
        ConditionCase{"DateOtherThan", "Data", "<>2020-01-31", {2, 3}, nullptr},
        ConditionCase{"NoSuchDate", "Data", "2020-02-30", {}, "'2020-02-30' nie jest prawidłową wartością daty"},
        ConditionCase{"DayOfATime", "Chwila", "2020-01-31", {1}, nullptr},
        ConditionCase{"FromTheDayOn", "Chwila", ">=2020-01-31", {1, 2}, nullptr},
        ConditionCase{"BeforeTheDay", "Chwila", "<2020-01-31", {3}, nullptr},
        ConditionCase{"ExactTime", "Chwila", "2020-01-31 10:30", {1}, nullptr},
        ConditionCase{"LogicalYes", "Aktywny", "Tak", {1, 3}, nullptr},
        ConditionCase{"LogicalNo", "Aktywny", "nie", {2}, nullptr},
        ConditionCase{"LogicalNotYes", "Aktywny", "<>tak", {2}, nullptr},
        ConditionCase{"LogicalHasNoOrder", "Aktywny", ">tak", {}, "'>tak' nie jest prawidłową wartością logiczną"}),
    [](const ::testing::TestParamInfo<ConditionCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the grid

// Answers the message boxes that come up with one button, and keeps their
// texts.
class MessageBoxAnswers : public QObject
{
public:
    explicit MessageBoxAnswers(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        // Every 10 ms the timer looks at the active modal widget. When it is a QMessageBox, the
        // timer keeps its text and clicks the chosen button. Because the timer runs in the event
        // loop, it also answers a box that a blocking call has raised.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            Texts.append(box->text());
            box->button(m_answer)->click();
        });
        m_timer.start(10);
    }

    // Texts of the boxes answered so far, in order; its size is the number of questions asked.
    QStringList Texts;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

// The record number and the current column.
QString FoundPlace(const ShownGrid &shown)
{
    // RecNo counts from 1 and SelectedIndex from 0, so "2/1" is record 2 in the second column.
    return QStringLiteral("%1/%2").arg(shown.table->RecNo()).arg(shown.grid.SelectedIndex());
}

TEST(DBGridEhFind, FindsTheNextAndThePreviousCellOfTheText)
{
    ShownGrid shown(30);
    TDBGridEh &grid = shown.grid;
    TDBGridEhFindParams params;
    params.Text = QStringLiteral("pozycja 2");

    // The text matches part of the cell without regard to case, so records 2, 20 and 21 are found
    // in turn, and FindPrior goes back from 21 to 20.
    ASSERT_TRUE(grid.FindText(params));
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("2/1"));
    ASSERT_TRUE(grid.FindNext());
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("20/1"));
    ASSERT_TRUE(grid.FindNext());
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("21/1"));
    ASSERT_TRUE(grid.FindPrior());
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("20/1"));

    // With WholeCell, no cell below record 20 equals the text, so the position stays; searching up
    // then finds record 2.
    params.WholeCell = true;
    EXPECT_FALSE(grid.FindText(params));
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("20/1"));
    params.Down = false;
    ASSERT_TRUE(grid.FindText(params));
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("2/1"));

    // A fresh TDBGridEhFindParams searches down again; FieldName, given here in lower case, limits
    // the search to Nr, where only record 3 holds exactly 3, so there is no next.
    params = TDBGridEhFindParams();
    params.Text = QStringLiteral("3");
    params.FieldName = QStringLiteral("nr");
    params.WholeCell = true;
    ASSERT_TRUE(grid.FindText(params));
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("3/0"));
    EXPECT_FALSE(grid.FindNext());
}

TEST(DBGridEhFind, TheDialogFindsFromTheGridsKeysAndSaysWhenNothingIsFound)
{
    ShownGrid shown(30);
    TDBGridEh &grid = shown.grid;
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F, Qt::ControlModifier);
    // Without dghDialogFind, Ctrl+F opens no dialog.
    EXPECT_EQ(grid.FindDialog(), nullptr);
    grid.SetOptionsEh(grid.OptionsEh() | dghDialogFind);

    QTest::keyClick(&grid, Qt::Key_F, Qt::ControlModifier);
    TDBGridEhFindDialog *dialog = grid.FindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The first entry searches every column, followed by one entry per column with its field name
    // as item data, which is how Kwota is picked below.
    EXPECT_EQ(dialog->ColumnBox()->itemText(0), QStringLiteral("Wszystkie kolumny"));
    EXPECT_EQ(dialog->ColumnBox()->count(), 4);
    // Find stays disabled until some text is typed.
    EXPECT_FALSE(dialog->FindButton()->isEnabled());
    QTest::keyClicks(dialog->TextEdit(), QStringLiteral("1,25"));
    dialog->ColumnBox()->setCurrentIndex(dialog->ColumnBox()->findData(QStringLiteral("Kwota")));
    dialog->FindButton()->click();
    // The search in Kwota lands on record 1, then on record 11; F3 and Shift+F3 repeat the last
    // search down and up.
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("1/2"));
    dialog->FindButton()->click();
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("11/2"));

    QTest::keyClick(&grid, Qt::Key_F3);
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("21/2"));
    QTest::keyClick(&grid, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("11/2"));

    // Made before FindNext, whose not-found box is modal and would otherwise wait for a user.
    MessageBoxAnswers answers(QMessageBox::Ok);
    dialog->TextEdit()->setText(QStringLiteral("nie ma"));
    // Searching up for text no cell holds returns false, reports it once and leaves the position
    // as it was.
    dialog->UpButton()->setChecked(true);
    EXPECT_FALSE(dialog->FindNext());
    EXPECT_EQ(answers.Texts, QStringList(QStringLiteral("Nie znaleziono tekstu: \"nie ma\".")));
    EXPECT_EQ(FoundPlace(shown), QStringLiteral("11/2"));
}

// ---------------------------------------------------------------- confirm delete

struct DeleteCase
{
    const char *name;
    TDBGridOptions options;
    QMessageBox::StandardButton answer;
    // How many confirm boxes the key should raise; recordsLeft counts what remains of the five
    // records.
    int questions;
    int recordsLeft;
};

class DBGridEhCtrlDelete : public ::testing::TestWithParam<DeleteCase>
{
};

TEST_P(DBGridEhCtrlDelete, DeletesTheCurrentRecordAsTheOptionsSay)
{
    const DeleteCase &c = GetParam();
    ShownGrid shown(5);
    shown.grid.SetOptions(shown.grid.Options() | c.options);
    shown.table->First();
    // MoveBy(2) from the first record makes record 3, whose Nr is 3, current, and the last check
    // looks for that Nr to tell whether this very record was deleted.
    shown.table->MoveBy(2);
    MessageBoxAnswers answers(c.answer);

    // The answers timer is already running, so any confirm box raised here gets the case's button.
    QTest::keyClick(&shown.grid, Qt::Key_Delete, Qt::ControlModifier);

    EXPECT_EQ(answers.Texts.size(), c.questions);
    if (c.questions > 0) {
        EXPECT_EQ(answers.Texts.first(), QStringLiteral("Usunąć rekord?"));
    }
    EXPECT_EQ(shown.table->RecordCount(), c.recordsLeft);
    const bool thirdLeft = DataSetColumn(*shown.table, QStringLiteral("Nr")).contains(QStringLiteral("3"));
    EXPECT_EQ(thirdLeft, c.recordsLeft == 5);
}

// dgConfirmDelete asks first and Cancel keeps the record. Without it the record goes at once, and
// without dgEditing the key deletes nothing and asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DBGridEhCtrlDelete,
    ::testing::Values(DeleteCase{"AskedAndRefusedKeepsTheRow", TDBGridOptions(dgEditing) | dgConfirmDelete,
                                 QMessageBox::Cancel, 1, 5},
                      DeleteCase{"AskedAndConfirmedDeletes", TDBGridOptions(dgEditing) | dgConfirmDelete,
                                 QMessageBox::Ok, 1, 4},
                      DeleteCase{"WithoutTheOptionDeletesAtOnce", TDBGridOptions(dgEditing), QMessageBox::Ok, 0, 4},
                      DeleteCase{"AGridThatDoesNotEditDeletesNothing", TDBGridOptions(dgConfirmDelete),
                                 QMessageBox::Ok, 0, 5}),
    [](const ::testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- lookup drop-down

TEST(DbLookupComboBox, TheDropDownBoxIsAsWideAsItsColumns)
{
    DbLookupComboBox box;
    box.SetDropDownColumns({{QStringLiteral("Symbol"), QStringLiteral("Symbol"), 70},
                            {QStringLiteral("Opis"), QStringLiteral("Opis"), 120}});
    // 70 and 120 add up to 190, and the box takes the columns' width when no width has been set.
    EXPECT_EQ(box.DropDownColumnsWidth(), 190);
    EXPECT_EQ(box.DropDownBoxWidth(), 190);
    // The view's minimum width is set above 190; setting the box width to 0 drops that minimum to
    // 0.
    EXPECT_GT(box.view()->minimumWidth(), 190);
    box.SetDropDownBoxWidth(0);
    EXPECT_EQ(box.view()->minimumWidth(), 0);
}

} // namespace
