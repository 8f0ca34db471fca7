/*
 * Tests data-aware controls bound through a DataSource to a MemTable: each control shows a field
 * of the current record, puts the table into edit when changed, and writes its value to the field.
 * The parameterised fixture builds a currency table and a two-record table, and puts the control
 * that a ControlCase makes into a shown window. The window also holds a line edit to take the
 * focus and a button that posts. The tests then move the cursor, type, leave and post, comparing
 * what is shown, what is stored and the texts of the message boxes, which MessageAnswers answers
 * and records. Separate fixtures cover the lookup combo box's null item and columns, typing into a
 * bound date edit, and how read-only controls look.
 */
#include "DateTypings.h"
#include "MessageAnswers.h"

#include "Db/MemTable.h"
#include "DbWidgets/DbCheckBox.h"
#include "DbWidgets/DbDateEdit.h"
#include "DbWidgets/DbEdit.h"
#include "DbWidgets/DbLookupComboBox.h"
#include "DbWidgets/DbMemo.h"
#include "DbWidgets/DbNumberEdit.h"
#include "Rtl/Exceptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

namespace {

// One data-aware control under test: how it is made, what it shows as
// text, how a user changes it, and the values around that change.
struct ControlCase
{
    // Becomes the suffix of each instantiated test's name through the generator passed to
    // INSTANTIATE_TEST_SUITE_P.
    const char *name;
    // Names the field that TheField reads and that the validation refusal's text quotes.
    const char *field;
    // Makes the control as a child of the window, bound to the table's source; only the lookup
    // combo box uses the second source, as its list of currencies.
    std::function<QWidget *(QWidget *parent, DataSource &source, DataSource &list)> create;
    // Reduces the control's display to a string so that one comparison serves every kind of
    // control.
    std::function<QString(QWidget *control)> shown;
    // Changes the value as a user would, once Enter has given the control the focus.
    std::function<void(QWidget *control)> enter;
    // Shown on the first record (Alfa), then on the second, whose Data and WalutaId are Null, so
    // the date edit and the combo box show an empty string there.
    QString firstShown;
    QString secondShown;
    QString enteredShown;
    // The field's AsString after posting, which can differ from what is shown: the check box
    // unchecked stores "0", and the combo box showing USD stores its Id, 3.
    QString enteredFieldText;
};

// Creates the control with a parent, so Qt's parent ownership deletes it with that widget, then
// binds it to the source and field.
template <class Control>
Control *Bound(QWidget *parent, DataSource &source, const char *field)
{
    auto *control = new Control(parent);
    control->SetDataSource(&source);
    control->SetFieldName(QString::fromLatin1(field));
    return control;
}

// Each row's strings follow from the records in SetUp. For LookupComboBox, setCurrentIndex(2)
// picks the third currency (PLN, EUR, USD in order), so USD is shown and its Id 3 is stored. For
// CheckBox, Space toggles the checked first record to unchecked.
const ControlCase Cases[] = {
    {"Edit", "Nazwa",
     [](QWidget *parent, DataSource &source, DataSource &) { return Bound<DbEdit>(parent, source, "Nazwa"); },
     [](QWidget *control) { return static_cast<DbEdit *>(control)->text(); },
     [](QWidget *control) {
         // Selecting everything first makes the typed keys replace "Alfa" instead of being added
         // to it.
         static_cast<DbEdit *>(control)->selectAll();
         QTest::keyClicks(control, QStringLiteral("O'Brien"));
     },
     "Alfa", "Beta", "O'Brien", "O'Brien"},
    {"NumberEdit", "Aktywny",
     [](QWidget *parent, DataSource &source, DataSource &) { return Bound<DbNumberEdit>(parent, source, "Aktywny"); },
     [](QWidget *control) { return static_cast<DbNumberEdit *>(control)->text(); },
     [](QWidget *control) {
         // Without selecting all, "-7" would be added to the "1" already shown.
         static_cast<DbNumberEdit *>(control)->selectAll();
         QTest::keyClicks(control, QStringLiteral("-7"));
     },
     "1", "0", "-7", "-7"},
    {"Memo", "Opis",
     [](QWidget *parent, DataSource &source, DataSource &) { return Bound<DbMemo>(parent, source, "Opis"); },
     [](QWidget *control) { return static_cast<DbMemo *>(control)->toPlainText(); },
     [](QWidget *control) {
         // Selects all so the typed text replaces the memo's text.
         static_cast<DbMemo *>(control)->selectAll();
         QTest::keyClicks(control, QStringLiteral("Nowy opis"));
     },
     "Opis pierwszy", "Opis drugi", "Nowy opis", "Nowy opis"},
    {"CheckBox", "Aktywny",
     [](QWidget *parent, DataSource &source, DataSource &) { return Bound<DbCheckBox>(parent, source, "Aktywny"); },
     [](QWidget *control) {
         // Any state other than checked or unchecked, i.e. partially checked, shows as "?".
         const Qt::CheckState state = static_cast<DbCheckBox *>(control)->checkState();
         return state == Qt::Checked ? QStringLiteral("tak") : state == Qt::Unchecked ? QStringLiteral("nie")
                                                                                     : QStringLiteral("?");
     },
     [](QWidget *control) { QTest::keyClick(control, Qt::Key_Space); },
     "tak", "nie", "nie", "0"},
    {"DateEdit", "Data",
     [](QWidget *parent, DataSource &source, DataSource &) { return Bound<DbDateEdit>(parent, source, "Data"); },
     [](QWidget *control) { return static_cast<DbDateEdit *>(control)->Value().toString(Qt::ISODate); },
     [](QWidget *control) { static_cast<DbDateEdit *>(control)->setDate(QDate(2026, 3, 1)); },
     "2026-01-31", "", "2026-03-01", "2026-03-01"},
    {"LookupComboBox", "WalutaId",
     [](QWidget *parent, DataSource &source, DataSource &list) {
         auto *combo = Bound<DbLookupComboBox>(parent, source, "WalutaId");
         combo->SetListSource(&list);
         combo->SetKeyField(QStringLiteral("Id"));
         combo->SetListField(QStringLiteral("Symbol"));
         return combo;
     },
     [](QWidget *control) { return static_cast<DbLookupComboBox *>(control)->currentText(); },
     [](QWidget *control) { static_cast<DbLookupComboBox *>(control)->setCurrentIndex(2); },
     "EUR", "", "USD", "3"},
};

// A shown, active window with one control over a two-record table, a line
// edit to move the focus to and a button that posts the table, telling what
// the post raises as a program's window would.
class DbControlsTest : public ::testing::TestWithParam<ControlCase>
{
protected:
    // Builds the currency list first, because the lookup combo box made below is bound to it.
    void SetUp() override
    {
        waluty.GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
        waluty.GetFieldDefs().Add(QStringLiteral("Symbol"), ftString, 3);
        waluty.CreateDataSet();
        // Ids 1 to 3 in row order, so a combo box row index is always one less than the Id it
        // stands for.
        for (const auto &[id, symbol] : {std::pair{1, "PLN"}, {2, "EUR"}, {3, "USD"}})
            AppendValues(waluty, {{"Id", id}, {"Symbol", QString::fromLatin1(symbol)}});
        list.SetDataSet(&waluty);

        table.GetFieldDefs().Add(QStringLiteral("Nazwa"), ftString, 10);
        table.GetFieldDefs().Add(QStringLiteral("Opis"), ftMemo);
        table.GetFieldDefs().Add(QStringLiteral("Aktywny"), ftInteger);
        table.GetFieldDefs().Add(QStringLiteral("Data"), ftDate);
        table.GetFieldDefs().Add(QStringLiteral("WalutaId"), ftInteger);
        table.CreateDataSet();
        AppendValues(table, {{"Nazwa", QStringLiteral("Alfa")},
                             {"Opis", QStringLiteral("Opis pierwszy")},
                             {"Aktywny", 1},
                             {"Data", TDateTime::FromDate(QDate(2026, 1, 31))},
                             {"WalutaId", 2}});
        // The second record leaves Data and WalutaId Null, which gives secondShown its empty
        // strings for the date edit and the combo box.
        AppendValues(table, {{"Nazwa", QStringLiteral("Beta")},
                             {"Opis", QStringLiteral("Opis drugi")},
                             {"Aktywny", 0},
                             {"Data", Variant::Null()},
                             {"WalutaId", Variant::Null()}});
        // Puts the cursor back on the first record after the appends, so the control starts on
        // Alfa, which firstShown is checked against.
        table.First();
        source.SetDataSet(&table);

        auto *layout = new QVBoxLayout(&window);
        control = GetParam().create(&window, source, list);
        other = new QLineEdit(&window);
        save = new QPushButton(QStringLiteral("OK"), &window);
        // Posts as a program's OK button would: an EAbort passes silently, and any other Exception
        // becomes a critical message box with its text, which ClickSave records.
        QObject::connect(save, &QPushButton::clicked, &window, [this] {
            try {
                table.Post();
            } catch (const EAbort &) {
            } catch (const Exception &error) {
                QMessageBox::critical(&window, QString(), error.Message());
            }
        });
        layout->addWidget(control);
        layout->addWidget(other);
        layout->addWidget(save);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The control starts without the focus, so Enter's setFocus brings about a real focus-in.
        other->setFocus();
    }

    // Appends one record, sets each named field and posts it, leaving the cursor on that record.
    static void AppendValues(DataSet &dataSet, std::initializer_list<std::pair<const char *, Variant>> values)
    {
        dataSet.Append();
        for (const auto &[name, value] : values)
            dataSet.FieldByName(QString::fromLatin1(name))->SetValue(value);
        dataSet.Post();
    }

    QString Shown() const { return GetParam().shown(control); }
    ::Field &TheField() const { return *table.FieldByName(QString::fromLatin1(GetParam().field)); }

    // Processing events after setFocus lets the focus change be handled before the keys arrive.
    void Enter()
    {
        control->setFocus();
        QApplication::processEvents();
        GetParam().enter(control);
    }

    // Leaves the control, answering a refusal's message; the message shown.
    QString Leave()
    {
        // Made before the focus moves, so a message box that opens on leaving is answered and
        // recorded; value(0) gives an empty string when no message opened.
        MessageAnswers answers;
        other->setFocus();
        QApplication::processEvents();
        return answers.Texts().value(0);
    }

    // Clicks the button with the mouse, whose press takes the focus from
    // the control, and answers the messages; the messages shown.
    QStringList ClickSave()
    {
        // The window is active again once a message closes.
        window.activateWindow();
        // The button is clicked only once the window is active again.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Made before the click, so a message box opened by leaving the control or by the post is
        // recorded.
        MessageAnswers answers;
        QTest::mouseClick(save, Qt::LeftButton);
        QApplication::processEvents();
        return answers.Texts();
    }

    // Declared before window, so window and the control it owns are destroyed first, while the
    // sources and tables they refer to still exist.
    MemTable waluty;
    DataSource list;
    MemTable table;
    DataSource source;
    QWidget window;
    QWidget *control = nullptr;
    QLineEdit *other = nullptr;
    QPushButton *save = nullptr;
};

// Moving to the second record and back checks that the control follows the cursor both ways.
TEST_P(DbControlsTest, ShowsTheFieldOfTheCurrentRecordAndFollowsTheCursor)
{
    EXPECT_EQ(Shown(), GetParam().firstShown);
    table.Next();
    EXPECT_EQ(Shown(), GetParam().secondShown);
    table.First();
    EXPECT_EQ(Shown(), GetParam().firstShown);
}

// Next and First reload the record, so the final check reads the posted field, not only the
// control's own display.
TEST_P(DbControlsTest, EditingPutsTheTableIntoEditAndLeavingCommitsTheValue)
{
    Enter();
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(Leave(), QString());
    EXPECT_EQ(Shown(), GetParam().enteredShown);
    table.Post();
    EXPECT_EQ(TheField().AsString(), GetParam().enteredFieldText);
    table.Next();
    table.First();
    EXPECT_EQ(Shown(), GetParam().enteredShown);
}

// Posting while the control still has the focus must carry the value entered into the field first.
TEST_P(DbControlsTest, PostingWritesThePendingValueFirst)
{
    Enter();
    table.Post();
    EXPECT_EQ(TheField().AsString(), GetParam().enteredFieldText);
}

// A refused value is told once however the control is left: for another
// control, or for a button that posts, whose post is refused for the same
// value too.
TEST_P(DbControlsTest, AValueTheFieldRefusesIsReportedOnceAndKeptInTheFocusedControl)
{
    // Every value written to the field is refused, so any attempt by the control to commit throws.
    TheField().OnValidate = [](Field &field) {
        throw Exception(QStringLiteral("Pole %1 odrzuca tę wartość").arg(field.FieldName()));
    };
    // Built the same way as the thrown message, from the case's field name.
    const QString refusal = QStringLiteral("Pole %1 odrzuca tę wartość").arg(QString::fromLatin1(GetParam().field));
    // Kept to show that the refused value never reaches the field.
    const QString before = TheField().AsString();
    Enter();
    // Leaving shows the refusal once and keeps the focus on the control.
    EXPECT_EQ(Leave(), refusal);
    EXPECT_EQ(window.focusWidget(), control);
    // The button's press takes the focus from the control and the post is refused for the same
    // value, yet the list holds only one message.
    EXPECT_EQ(ClickSave(), QStringList{refusal});
    EXPECT_EQ(window.focusWidget(), control);
    // The record stays in edit with the entered value shown, while the field keeps its value from
    // before.
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(Shown(), GetParam().enteredShown);
    EXPECT_EQ(TheField().AsString(), before);
}

TEST_P(DbControlsTest, AReadOnlyFieldTakesNoChangeAndAClosedTableDisablesTheControl)
{
    // Marked read-only before the cursor moves away and back to the first record.
    TheField().SetReadOnly(true);
    table.Next();
    table.First();
    Enter();
    // The table stays in browse and leaving brings no message, so the control never tried to
    // write.
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(Leave(), QString());
    EXPECT_EQ(Shown(), GetParam().firstShown);
    EXPECT_TRUE(control->isEnabled());
    // Closing the table disables the control, which was enabled before.
    table.Close();
    EXPECT_FALSE(control->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Controls, DbControlsTest, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

// A record whose currency id is chosen by symbol from a list of currencies.
struct WalutaWyborem
{
    // Makes a one-record table whose WalutaId is set only when an id is given, and binds the combo
    // box to it, listing the symbols of AWaluty by Id.
    explicit WalutaWyborem(MemTable &AWaluty, std::optional<int> AWalutaId = std::nullopt)
    {
        list.SetDataSet(&AWaluty);
        table.GetFieldDefs().Add(QStringLiteral("WalutaId"), ftInteger);
        table.CreateDataSet();
        table.Append();
        if (AWalutaId)
            table.FieldByName(QStringLiteral("WalutaId"))->SetAsInteger(*AWalutaId);
        table.Post();
        source.SetDataSet(&table);
        combo.SetDataSource(&source);
        combo.SetFieldName(QStringLiteral("WalutaId"));
        combo.SetListSource(&list);
        combo.SetKeyField(QStringLiteral("Id"));
        combo.SetListField(QStringLiteral("Symbol"));
    }

    DataSource list;
    MemTable table;
    DataSource source;
    // Declared last, so the combo box is destroyed before the sources and tables it is bound to.
    DbLookupComboBox combo;
};

// Id 7 is not in the currency table, which is still empty, so no row is chosen.
TEST(DbLookupComboBoxTest, DeleteEmptiesTheChoiceAndTheListFollowsItsTable)
{
    MemTable waluty;
    waluty.GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
    waluty.GetFieldDefs().Add(QStringLiteral("Symbol"), ftString, 3);
    waluty.CreateDataSet();
    WalutaWyborem wybor(waluty, 7);
    MemTable &table = wybor.table;
    DbLookupComboBox &combo = wybor.combo;
    EXPECT_EQ(combo.currentIndex(), -1);

    // Adding the currency with Id 7 after binding makes the combo box show its symbol, so the list
    // follows its table.
    waluty.Append();
    waluty.FieldByName(QStringLiteral("Id"))->SetAsInteger(7);
    waluty.FieldByName(QStringLiteral("Symbol"))->SetAsString(QStringLiteral("CHF"));
    waluty.Post();
    EXPECT_EQ(combo.currentText(), QStringLiteral("CHF"));

    // Delete clears the choice, and posting stores Null.
    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_EQ(combo.currentIndex(), -1);
    table.Post();
    EXPECT_TRUE(table.FieldByName(QStringLiteral("WalutaId"))->IsNull());
}

// An item for no choice heads the list and stands for Null both ways; the
// drop-down shows the list's fields in titled columns.
TEST(DbLookupComboBoxTest, ANullItemAndColumnsInTheDropDown)
{
    MemTable waluty;
    waluty.GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
    waluty.GetFieldDefs().Add(QStringLiteral("Symbol"), ftString, 3);
    waluty.GetFieldDefs().Add(QStringLiteral("Opis"), ftString, 20);
    waluty.CreateDataSet();
    for (const auto &[id, symbol, opis] : {std::tuple{1, "PLN", "złoty"}, std::tuple{2, "EUR", "euro"}}) {
        waluty.Append();
        waluty.FieldByName(QStringLiteral("Id"))->SetAsInteger(id);
        waluty.FieldByName(QStringLiteral("Symbol"))->SetAsString(QString::fromUtf8(symbol));
        waluty.FieldByName(QStringLiteral("Opis"))->SetAsString(QString::fromUtf8(opis));
        waluty.Post();
    }
    WalutaWyborem wybor(waluty);
    MemTable &table = wybor.table;
    DbLookupComboBox &combo = wybor.combo;
    // The null item becomes row 0, so the two currencies move to rows 1 and 2.
    combo.SetNullItemText(QStringLiteral("< Brak >"));
    combo.SetDropDownColumns({{QStringLiteral("Symbol"), QStringLiteral("Symbol"), 70},
                              {QStringLiteral("Opis"), QStringLiteral("Opis"), 120}});

    // Three rows: the null item plus PLN and EUR; with WalutaId Null the null item is the one
    // shown.
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("< Brak >"));
    // Column 1 is the second column given, so its header and the EUR row's cell come from Opis.
    EXPECT_EQ(combo.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Opis"));
    EXPECT_EQ(combo.model()->index(2, 1).data().toString(), QStringLiteral("euro"));

    // Row 2 is EUR, whose Id is 2; choosing row 0 afterwards stores Null again.
    combo.setCurrentIndex(2);
    table.Post();
    EXPECT_EQ(table.FieldByName(QStringLiteral("WalutaId"))->AsInteger(), 2);
    combo.setCurrentIndex(0);
    table.Post();
    EXPECT_TRUE(table.FieldByName(QStringLiteral("WalutaId"))->IsNull());
}

// A date edit over a record of one date, in a shown window with a line edit
// to move the focus to.
class DbDateEditTest : public ::testing::Test
{
protected:
    // Adds the field definitions itself, so each test calls it only once.
    void Show(const Variant &value)
    {
        table.GetFieldDefs().Add(QStringLiteral("Data"), ftDate);
        table.CreateDataSet();
        table.Append();
        table.FieldByName(QStringLiteral("Data"))->SetValue(value);
        table.Post();
        source.SetDataSet(&table);
        auto *layout = new QVBoxLayout(&window);
        date = Bound<DbDateEdit>(&window, source, "Data");
        other = new QLineEdit(&window);
        layout->addWidget(date);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Reads the posted field as a date, for comparing in ISO form.
    QDate Stored() const { return table.FieldByName(QStringLiteral("Data"))->AsDateTime().ToDate(); }

    MemTable table;
    DataSource source;
    QWidget window;
    DbDateEdit *date = nullptr;
    QLineEdit *other = nullptr;
    QPushButton *save = nullptr;
};

// An empty date takes a date typed digit by digit, as a filled one does,
// with separators or without.
TEST_F(DbDateEditTest, AnEmptyDateTakesADateTyped)
{
    Show(Variant::Null());
    for (const char *keys : {"20180215", "2018-02-15", "2018-2-15"}) {
        SCOPED_TRACE(keys);
        // Each round empties the field and posts it, so the edit starts with no date, whatever the
        // previous round stored.
        table.Edit();
        table.FieldByName(QStringLiteral("Data"))->Clear();
        table.Post();
        ASSERT_TRUE(date->Value().isNull());
        date->setFocus();
        QTest::keyClicks(date, QLatin1String(keys));
        // Moving the focus away commits the typed date before the post.
        other->setFocus();
        table.Post();
        EXPECT_EQ(Stored().toString(Qt::ISODate), QStringLiteral("2018-02-15"));
    }
}

// A whole date typed is the date stored, with no message, however the
// typing starts; one refused leaves the field as it was.
TEST_F(DbDateEditTest, ADateTypedAsItIsShownIsStored)
{
    Show(TDateTime::FromDate(DateTypingFrom));
    MessageAnswers answers;
    for (const DateTyping &typing : DateTypings()) {
        SCOPED_TRACE(typing.name);
        // Clears the messages and resets the field to DateTypingFrom, so each typing starts from
        // the same date and is judged alone.
        answers.Texts().clear();
        table.Edit();
        table.FieldByName(QStringLiteral("Data"))->SetValue(TDateTime::FromDate(DateTypingFrom));
        table.Post();
        ASSERT_EQ(date->Value(), DateTypingFrom);
        date->setFocus();
        DateTypingType(*date, typing);
        // Return ends the typing; DateTypingSettle waits for any refusal to be shown, then the
        // focus moves away and the post stores the result.
        QTest::keyClick(date, Qt::Key_Return);
        DateTypingSettle(window);
        other->setFocus();
        table.Post();
        EXPECT_EQ(answers.Texts(), typing.messages);
        EXPECT_EQ(Stored().toString(Qt::ISODate), typing.result.toString(Qt::ISODate));
    }
}

// A date that does not exist is refused by the edit before it reaches the
// field, which keeps its date: at the key that makes it (a day February
// lacks), or when the edit is left (a year and month typed over a day their
// month lacks).
TEST_F(DbDateEditTest, ADateThatDoesNotExistLeavesTheFieldAsItWas)
{
    Show(TDateTime::FromDate(QDate(2026, 1, 31)));
    MessageAnswers answers;
    struct Case
    {
        QDateTimeEdit::Section section;
        const char *keys;
        const char *refused;
    };
    // The first case is refused at the day key (February 30); the second only on leaving, since
    // month 02 over the kept day 31 makes 2025-02-31.
    for (const Case &c : {Case{QDateTimeEdit::MonthSection, "0230", "2026-02-30"},
                          Case{QDateTimeEdit::YearSection, "202502", "2025-02-31"}}) {
        SCOPED_TRACE(c.keys);
        answers.Texts().clear();
        date->setFocus();
        date->setSelectedSection(c.section);
        QTest::keyClicks(date, QLatin1String(c.keys));
        other->setFocus();
        // Waits until a message has been recorded and no modal box is still open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.Texts().isEmpty() && !QApplication::activeModalWidget(); }));
        // The message box took the window's activation, so it is made active again before the
        // field is checked.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(answers.Texts(),
                  QStringList{QStringLiteral("'%1' nie jest prawidłową wartością daty").arg(QLatin1String(c.refused))});
        other->setFocus();
        table.Post();
        EXPECT_EQ(Stored().toString(Qt::ISODate), QStringLiteral("2026-01-31"));
    }
}

} // namespace

// A control that cannot be typed in looks so: an edit on the window's
// background (its own colour back when it can be typed in again), a box greyed.
TEST(DbControlReadOnly, LooksReadOnlyAndGetsItsColourBack)
{
    // The table needs no records: only the look of read-only controls is checked.
    MemTable tabela;
    tabela.GetFieldDefs().Add(QStringLiteral("Nazwa"), ftString, 10);
    tabela.GetFieldDefs().Add(QStringLiteral("Aktywny"), ftInteger);
    tabela.CreateDataSet();
    DataSource zrodlo;
    zrodlo.SetDataSet(&tabela);
    QWidget okno;
    DbEdit *edycja = Bound<DbEdit>(&okno, zrodlo, "Nazwa");
    DbCheckBox *pole = Bound<DbCheckBox>(&okno, zrodlo, "Aktywny");
    QPalette paleta = edycja->palette();
    // A yellow base makes visible whether the edit's own colour comes back once it can be typed in
    // again.
    paleta.setColor(QPalette::Base, Qt::yellow);
    edycja->setPalette(paleta);
    edycja->SetReadOnly(true);
    // Read-only, the edit's base takes the window's background colour.
    EXPECT_EQ(edycja->palette().color(QPalette::Active, QPalette::Base),
              edycja->palette().color(QPalette::Active, QPalette::Window));
    edycja->SetReadOnly(false);
    EXPECT_EQ(edycja->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::yellow));
    EXPECT_TRUE(pole->isEnabled());
    // The check box shows read-only by being disabled.
    pole->SetReadOnly(true);
    EXPECT_FALSE(pole->isEnabled());
}
