/*
 * Tests a data-aware number edit bound to a MemTable field through a DataSource, driving it with
 * real focus changes and key clicks in an active window. The fixture posts one record, binds the
 * edit to Amount and leaves the focus on a second line edit, so every test starts with the edit
 * unfocused and showing its display text. Focus goes in and out only through FocusEdit and
 * LeaveEdit, which process events so the edit's focus handling has run before the next check.
 * Expected texts use a comma as the decimal separator and U+00A0 between thousands.
 */
#include "Db/DbTexts.h"
#include "Db/MemTable.h"
#include "DbWidgets/DbNumberEdit.h"
#include "DbWidgets/DbWidgetsTexts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown, active window with the number edit on a one-record table
// (Amount currency "#,##0.00", Count integer) and a second edit to move
// the focus to.
class DbNumberEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.GetFieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
        table.GetFieldDefs().Add(QStringLiteral("Count"), ftInteger);
        table.CreateDataSet();
        table.Append();
        table.FieldByName(QStringLiteral("Amount"))->SetAsCurrency(Currency::FromDouble(1234.5));
        table.FieldByName(QStringLiteral("Count"))->SetAsInteger(7);
        // Posting returns the table to browse state, which the tests check is kept when the edit
        // is only focused and left.
        table.Post();
        table.FieldByName(QStringLiteral("Amount"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
        source.SetDataSet(&table);

        auto *layout = new QVBoxLayout(&window);
        edit = new DbNumberEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetDataSource(&source);
        edit->SetFieldName(QStringLiteral("Amount"));
        window.show();
        // Activation is awaited so that setFocus calls produce real focus events; the ASSERT stops
        // the test if the window never becomes active.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Starting on the other edit means the first FocusEdit is a real focus change for the
        // number edit.
        other->setFocus();
    }

    // processEvents delivers the focus events before the caller reads the edit's text or the
    // table.
    void FocusEdit()
    {
        edit->setFocus();
        QApplication::processEvents();
    }

    void LeaveEdit()
    {
        other->setFocus();
        QApplication::processEvents();
    }

    // Reads the stored field, not the edit, so tests can tell text still pending in the edit from
    // what was written.
    Currency Amount() const { return table.FieldByName(QStringLiteral("Amount"))->AsCurrency(); }

    // Members are destroyed in reverse order, so the window and its child edits go before the
    // source and the table they point at.
    MemTable table;
    DataSource source;
    QWidget window;
    // Both edits are owned by the window as their Qt parent.
    DbNumberEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(DbNumberEditTest, ShowsTheDisplayTextOutsideTheFocusAndTheEditTextInside)
{
    EXPECT_EQ(edit->text(), QStringLiteral("1\u00A0234,50"));
    FocusEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("1234,5"));
    // The whole text is selected on entry, so the keys typed by later tests replace it.
    EXPECT_EQ(edit->selectedText(), edit->text());
    LeaveEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("1\u00A0234,50"));
    // Entering and leaving without typing must not put the table into edit state.
    EXPECT_EQ(table.State(), dsBrowse);
}

// The edit's own format takes the place of the field's, outside the focus
// only; an empty value stays empty.
TEST_F(DbNumberEditTest, ItsOwnDisplayFormatShowsTheNumberOutsideTheFocus)
{
    // Count has no display format, so the integer shows as plain "12345".
    edit->SetFieldName(QStringLiteral("Count"));
    table.Edit();
    table.FieldByName(QStringLiteral("Count"))->SetAsInteger(12345);
    table.Post();
    EXPECT_EQ(edit->text(), QStringLiteral("12345"));
    edit->SetDisplayFormat(QStringLiteral(",0"));
    EXPECT_EQ(edit->text(), QStringLiteral("12\u00A0345"));
    FocusEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("12345"));
    LeaveEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("12\u00A0345"));
    table.Edit();
    table.FieldByName(QStringLiteral("Count"))->Clear();
    table.Post();
    // A cleared field shows an empty text, not a formatted zero.
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(DbNumberEditTest, TypingEditsTheDatasetAndLeavingWritesTheField)
{
    FocusEdit();
    QTest::keyClicks(edit, QStringLiteral("-12,75"));
    // The first key puts the dataset into edit state, yet the field keeps its value until the edit
    // is left.
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(edit->text(), QStringLiteral("-12,75"));
    EXPECT_EQ(Amount(), Currency::FromDouble(1234.5));
    LeaveEdit();
    EXPECT_EQ(Amount(), Currency::FromDouble(-12.75));
    EXPECT_EQ(edit->text(), QStringLiteral("-12,75"));
}

// Each text is typed over the selected field text; what the filter lets
// through stays.
struct TypingCase
{
    const char *name;
    const char *field;
    // Zero in every case but MaxLength, where 3 cuts "12345" to "123".
    int maxLength;
    const char *typed;
    const char *shown;
};

class DbNumberEditTypingTest : public DbNumberEditTest, public ::testing::WithParamInterface<TypingCase>
{
};

TEST_P(DbNumberEditTypingTest, KeepsOnlyWhatANumberOfTheFieldMayHold)
{
    const TypingCase &c = GetParam();
    edit->SetFieldName(QString::fromLatin1(c.field));
    edit->SetMaxLength(c.maxLength);
    FocusEdit();
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
}

// For example "1,2,3" keeps its first comma and drops the second, giving "1,23"; a point typed
// into Amount is shown as a comma.
const TypingCase TypingCases[] = {
    {"LettersAndSpaces", "Amount", 0, "1a b2", "12"},
    {"OneSeparator", "Amount", 0, "1,2,3", "1,23"},
    {"NoSeparatorInAnInteger", "Count", 0, "1,2", "12"},
    {"APointIsTheSeparator", "Amount", 0, "12.75", "12,75"},
    {"NoPointInAnInteger", "Count", 0, "1.2", "12"},
    {"MinusOnlyInFront", "Amount", 0, "-1-2", "-12"},
    {"MaxLength", "Count", 3, "12345", "123"},
};

// The lambda names each instance after its name field, so the names must be unique, valid test
// names.
INSTANTIATE_TEST_SUITE_P(Cases, DbNumberEditTypingTest, ::testing::ValuesIn(TypingCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The keypad's decimal key types a point or a comma, as the keyboard's
// layout has it: both are the separator. A key refused is told at the
// edit, with what the field takes.
TEST_F(DbNumberEditTest, TheKeypadsDecimalKeyIsTheSeparatorAndARefusedKeySaysWhy)
{
    // Fills the refusal text's placeholders with the field name and then the key, as the edit's
    // tooltip is expected to.
    const auto refusal = [](const char *field, const QString &texts, const char *key) {
        return texts.arg(QLatin1String(field), QLatin1String(key));
    };
    // Both keys, with the keypad modifier, must add the comma separator; each pass re-binds and
    // refocuses the edit so the passes are independent.
    for (const Qt::Key decimalKey : {Qt::Key_Period, Qt::Key_Comma}) {
        edit->SetFieldName(QStringLiteral("Amount"));
        FocusEdit();
        QTest::keyClicks(edit, QStringLiteral("25"));
        QTest::keyClick(edit, decimalKey, Qt::KeypadModifier);
        QTest::keyClick(edit, Qt::Key_5);
        EXPECT_EQ(edit->text(), QStringLiteral("25,5"));
        // A second separator is refused: the text stays "25,5" and a tooltip names the field and
        // the key.
        QTest::keyClick(edit, decimalKey, Qt::KeypadModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("25,5"));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), refusal("Amount", DbWidgetsTexts::SEditNumber, ","));
        // Hiding the tooltip keeps the next isVisible check about its own refusal.
        QToolTip::hideText();
        LeaveEdit();
        EXPECT_EQ(Amount(), Currency::FromDouble(25.5));
    }
    // An integer field refuses even its first comma, with the whole-number text.
    edit->SetFieldName(QStringLiteral("Count"));
    FocusEdit();
    QTest::keyClicks(edit, QStringLiteral("2,"));
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), refusal("Count", DbWidgetsTexts::SEditWholeNumber, ","));
    QToolTip::hideText();
}

TEST_F(DbNumberEditTest, EscapeBringsTheFieldValueBack)
{
    FocusEdit();
    QTest::keyClicks(edit, QStringLiteral("99"));
    QTest::keyClick(edit, Qt::Key_Escape);
    // Escape puts back the field's edit text, and leaving then writes nothing new.
    EXPECT_EQ(edit->text(), QStringLiteral("1234,5"));
    LeaveEdit();
    EXPECT_EQ(Amount(), Currency::FromDouble(1234.5));
}

TEST_F(DbNumberEditTest, PostingTakesThePendingTextOfTheFocusedEdit)
{
    FocusEdit();
    QTest::keyClicks(edit, QStringLiteral("8"));
    // Post takes the focused edit's pending "8" into the field before posting.
    table.Post();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(Amount(), Currency(8));
}

TEST_F(DbNumberEditTest, PostingRefusesATextTheFieldCannotTakeAndKeepsTheEdit)
{
    FocusEdit();
    QTest::keyClicks(edit, QStringLiteral("-"));
    // A lone "-" is no number, so Post throws and the table stays in edit state with the text and
    // the field untouched.
    EXPECT_THROW(table.Post(), DatabaseError);
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(edit->text(), QStringLiteral("-"));
    EXPECT_EQ(Amount(), Currency::FromDouble(1234.5));
}

TEST_F(DbNumberEditTest, LeavingWithATextTheFieldRefusesTellsWhyAndKeepsTheFocus)
{
    FocusEdit();
    QTest::keyClicks(edit, QStringLiteral("-"));
    QString shown;
    // Leaving opens a modal message box whose own event loop would block LeaveEdit; the timer,
    // polling every 10 ms, reads and closes it from inside that loop.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(10);
    LeaveEdit();
    answer.stop();
    EXPECT_EQ(shown, DbTexts::SInvalidFloatValue.arg(QStringLiteral("-"), QStringLiteral("Amount")));
    // The refused text keeps the focus on the edit.
    EXPECT_EQ(window.focusWidget(), edit);
    EXPECT_EQ(edit->text(), QStringLiteral("-"));
    EXPECT_EQ(Amount(), Currency::FromDouble(1234.5));
}

TEST_F(DbNumberEditTest, ReadOnlyFieldsAndClosedDatasetsTakeNoTyping)
{
    table.FieldByName(QStringLiteral("Amount"))->SetReadOnly(true);
    // The read-only flag is set before the field is bound again, and the edit then reports itself
    // read-only.
    edit->SetFieldName(QStringLiteral("Amount"));
    EXPECT_TRUE(edit->isReadOnly());
    FocusEdit();
    QTest::keyClicks(edit, QStringLiteral("5"));
    EXPECT_EQ(table.State(), dsBrowse);

    table.FieldByName(QStringLiteral("Amount"))->SetReadOnly(false);
    // Closing the dataset makes the edit read-only, empty and without a field.
    table.Close();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(edit->GetField(), nullptr);
}

TEST_F(DbNumberEditTest, ChangesMadeElsewhereAreShown)
{
    table.Edit();
    // Unposted changes in edit state already show, formatted, in the unfocused edit; Cancel brings
    // the posted value back.
    table.FieldByName(QStringLiteral("Amount"))->SetAsCurrency(Currency(3));
    EXPECT_EQ(edit->text(), QStringLiteral("3,00"));
    table.Cancel();
    EXPECT_EQ(edit->text(), QStringLiteral("1\u00A0234,50"));
}

} // namespace
