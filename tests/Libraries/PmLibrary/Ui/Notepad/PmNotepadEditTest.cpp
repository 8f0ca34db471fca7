/*
 * Tests database-bound notepad edits, which show a record field, keep an id and pick values from a
 * notepad list through select and delete buttons. Two fixtures build a visible window over an
 * in-memory record. The first holds a goods-number edit whose mappings fill or clear other fields,
 * and a class edit that ignores typed characters. The second links a number edit to a notepad over
 * a goods table, plus a name edit that depends on it. Modal notepad forms are answered by queued
 * callbacks, so each choice completes inside the key click or call that opened it. Standalone
 * tests cover published properties, field mappings and section layout.
 */
#include "Db/MemTable.h"
#include "Rtl/Exceptions.h"
#include "Ui/Notepad/PmNotepad.h"
#include "Ui/Notepad/PmNotepadEdit.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "UiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A record that may be changed, or not.
class EditRecord : public MemTable
{
public:
    // Reports the flag below instead of the table's own answer, so tests can make the bound edits
    // face a record that cannot be changed and check how editing and buttons react.
    bool CanModify() const override { return canModify; }

    // Starts true; tests flip it and then call SetReadOnly(false) before checking the edit's
    // state.
    bool canModify = true;
};

// The calculation window's goods edits over its edit record: the goods
// number with select and delete buttons and the mappings of the goods
// choice, and the RID class that takes no typed selection.
class NotepadEditTest : public ::testing::Test
{
protected:
    // Builds one posted record with five string fields, then two edits bound to it. The goods edit
    // can select and delete, keys and shows nhm_numer, sets and clears name and markings from the
    // chosen row, and only clears the two RID fields. The class edit can select but has type
    // selection turned off. Window activation is awaited because the key-click tests need a
    // focused widget in an active window.
    void SetUp() override
    {
        for (const char *name : {"TowarNr", "TowarNazwa", "TowarOznaczenia", "TowarRIDKlasa", "TowarRIDNumerUN"})
            record.GetFieldDefs().Add(QString::fromLatin1(name), ftString, 20);
        record.CreateDataSet();
        record.Append();
        for (const auto &[name, value] : {std::pair{"TowarNr", "251110"}, {"TowarNazwa", "Węgiel"},
                                          {"TowarOznaczenia", "W"}, {"TowarRIDKlasa", "3"},
                                          {"TowarRIDNumerUN", "1202"}})
            record.FieldByName(QString::fromLatin1(name))->SetAsString(QString::fromLatin1(value));
        // Posting leaves the record in browse state, which the typing test checks is still the
        // state afterwards.
        record.Post();
        source.SetDataSet(&record);

        auto *layout = new QVBoxLayout(&window);
        towar = new TPmDbNotepadEdit(&window);
        towar->setObjectName(QStringLiteral("edTowarNr"));
        towar->SetDataSource(&source);
        towar->SetFieldName(QStringLiteral("TowarNr"));
        towar->SetDataFieldId(QStringLiteral("TowarNr"));
        towar->SetNotepadCanSelect(true);
        towar->SetNotepadCanDelete(true);
        towar->SetNotepadFieldKey(QStringLiteral("nhm_numer"));
        towar->SetNotepadFieldValue(QStringLiteral("nhm_numer"));
        // The reference is to the edit's own mapping collection, so each Add below changes the
        // edit directly.
        TPmNotepadEditFieldsMappings &mappings = *towar->NotepadFieldValuesMapping();
        mappings.Add(QStringLiteral("TowarNazwa"), QStringLiteral("nhm_nazwa"), fmoSet | fmoClear, fmskUseText);
        mappings.Add(QStringLiteral("TowarOznaczenia"), QStringLiteral("nhm_oznaczenia"), fmoSet | fmoClear, fmskUseText);
        for (const char *name : {"TowarRIDKlasa", "TowarRIDNumerUN"})
            mappings.Add(QString::fromLatin1(name), QString(), fmoSet | fmoClear, fmskUseText)->SetAction(fmaClear);
        // Ignores the bool argument and only logs the typed search text, so tests see from the
        // list whether selection started and with which text.
        towar->OnSelectButton = [this](TPmCustomDbNotepadEdit &sender, bool &) {
            searches.append(sender.NotepadTypeSelectSearchText());
        };
        // Captures the name field at the moment the delete event fires; the appended bar keeps an
        // empty name distinguishable from the event never firing.
        towar->OnDeleteData = [this](TPmCustomDbNotepadEdit &) { deletedWith = record.FieldByName(QStringLiteral("TowarNazwa"))->AsString() + QLatin1Char('|'); };

        klasa = new TPmDbNotepadEdit(&window);
        klasa->SetDataSource(&source);
        klasa->SetFieldName(QStringLiteral("TowarRIDKlasa"));
        klasa->SetDataFieldId(QStringLiteral("TowarRIDKlasa"));
        klasa->SetNotepadCanSelect(true);
        // With type selection off, typed characters neither start a selection nor enter the text,
        // as the second test shows.
        klasa->SetNotepadTypeSelect(false);
        klasa->OnSelectButton = [this](TPmCustomDbNotepadEdit &, bool &) { searches.append(QStringLiteral("klasa")); };
        layout->addWidget(towar);
        layout->addWidget(klasa);
        window.show();
        QApplication::setActiveWindow(&window);
        // An assertion here ends SetUp, and with it the test, when the window never becomes
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Members are destroyed in reverse order, so the window and its edits go before the source and
    // the record they are bound to.
    EditRecord record;
    DataSource source;
    QWidget window;
    // Both edits are owned by the window through their parent; the fixture keeps only raw
    // pointers.
    TPmDbNotepadEdit *towar = nullptr;
    TPmDbNotepadEdit *klasa = nullptr;
    // Log of select-button calls: the typed search text for the goods edit, a fixed word for the
    // class edit.
    QStringList searches;
    QString deletedWith;
};

// Typing a letter starts selection with that letter as search text, while the shown number stays
// unchanged and the record never enters edit state.
TEST_F(NotepadEditTest, ALetterStartsTheSelectionWithItAsSearchTextAndStaysOutOfTheEdit)
{
    towar->setFocus();
    QTest::keyClick(towar, Qt::Key_K);
    EXPECT_EQ(searches, QStringList{QStringLiteral("k")});
    EXPECT_EQ(towar->text(), QStringLiteral("251110"));
    EXPECT_EQ(record.State(), dsBrowse);
}

// Typing a digit and a letter reaches neither the select handler nor the text, which keeps 3;
// triggering the select button still calls the handler.
TEST_F(NotepadEditTest, TheRidClassIgnoresTypedCharactersButItsButtonSelects)
{
    klasa->setFocus();
    QTest::keyClicks(klasa, QStringLiteral("2a"));
    EXPECT_TRUE(searches.isEmpty());
    EXPECT_EQ(klasa->text(), QStringLiteral("3"));
    klasa->FindButton(bkSelect)->Button()->trigger();
    EXPECT_EQ(searches, QStringList{QStringLiteral("klasa")});
}

TEST_F(NotepadEditTest, DeleteClearsTheNumberAndTheMappedFieldsThenTellsTheWindow)
{
    // The delete event sees an already empty name, hence a bare bar; the test then posts before
    // checking that all five fields and the edit's id are null.
    towar->FindButton(bkDelete)->Button()->trigger();
    EXPECT_EQ(deletedWith, QStringLiteral("|"));
    record.Post();
    for (const char *name : {"TowarNr", "TowarNazwa", "TowarOznaczenia", "TowarRIDKlasa", "TowarRIDNumerUN"})
        EXPECT_TRUE(record.FieldByName(QString::fromLatin1(name))->IsNull()) << name;
    EXPECT_TRUE(towar->NotepadIdValue().IsNull());
}

// Setting an empty text leaves a non-null display alone; Clear nulls the id and shows the empty
// text, and cancelling the record brings the stored number back.
TEST_F(NotepadEditTest, ANullIdShowsTheEmptyText)
{
    towar->SetNotepadEmptyText(QStringLiteral("<brak towaru>"));
    EXPECT_EQ(towar->text(), QStringLiteral("251110"));
    towar->Clear();
    EXPECT_EQ(towar->text(), QStringLiteral("<brak towaru>"));
    record.Cancel();
    EXPECT_EQ(towar->text(), QStringLiteral("251110"));
}

TEST_F(NotepadEditTest, ButtonsFollowTheirActionsTheirKindsAndTheEditsState)
{
    QAction choice;
    int chosen = 0;
    QObject::connect(&choice, &QAction::triggered, [&chosen] { ++chosen; });
    // With an action assigned, triggering the button runs the action instead of the select
    // handler, so the search log stays empty.
    towar->FindButton(bkSelect)->SetAction(&choice);
    towar->FindButton(bkSelect)->Button()->trigger();
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(searches.isEmpty());
    // Default shortcuts are Ctrl+Return for select and Ctrl+Delete for delete.
    EXPECT_EQ(towar->FindButton(bkSelect)->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    EXPECT_EQ(towar->FindButton(bkDelete)->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    try {
        // A second button of an existing kind is refused with an exception, and the button count
        // stays at two.
        towar->AddButton(bkDelete);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Przycisk o podanego typu (Integer(1)) istnieje w notatniku."));
    }
    EXPECT_EQ(towar->Buttons().size(), 2);

    EXPECT_TRUE(towar->FindButton(bkDelete)->Button()->isVisible());
    // A read-only edit hides its buttons even when they are not limited to edit mode.
    towar->SetReadOnly(true);
    towar->SetNotepadButtonsOnlyOnEdit(false);
    EXPECT_FALSE(towar->FindButton(bkDelete)->Button()->isVisible());
    towar->SetReadOnly(false);
    towar->SetNotepadButtonsOnlyOnEdit(true);
    // Browsing a record that may be changed counts as editing: the edit
    // writes through its link.
    EXPECT_TRUE(towar->NotepadInEdit());
    EXPECT_TRUE(towar->FindButton(bkDelete)->Button()->isVisible());
    // Once the record cannot be modified, browsing no longer counts as editing, and buttons shown
    // only in edit disappear.
    record.canModify = false;
    towar->SetReadOnly(false);
    EXPECT_FALSE(towar->NotepadInEdit());
    EXPECT_FALSE(towar->FindButton(bkDelete)->Button()->isVisible());
    record.canModify = true;
    // Putting a modifiable record into edit state shows the delete button again.
    record.Edit();
    EXPECT_TRUE(towar->FindButton(bkDelete)->Button()->isVisible());

    // Turning selection off also turns delete off.
    towar->SetNotepadCanSelect(false);
    EXPECT_FALSE(towar->NotepadCanDelete());
}

TEST_F(NotepadEditTest, TextReadOnlyAndTypeSelectAreCoupledExceptWhileLoading)
{
    // Outside loading the two flags are coupled: typed text turns type selection off, and type
    // selection makes the text read-only again.
    towar->SetNotepadTextReadOnly(false);
    EXPECT_FALSE(towar->NotepadTypeSelect());
    towar->SetNotepadTypeSelect(true);
    EXPECT_TRUE(towar->NotepadTextReadOnly());

    // Read as stored, in either order: each keeps the value it was given.
    const std::pair<const char *, bool> textTyped{"NotepadTextReadOnly", false};
    const std::pair<const char *, bool> typeSelects{"NotepadTypeSelect", true};
    // Between BeginLoading and Loaded the coupling is skipped, so typed text with type selection,
    // a pair the setters would never leave, survives in both write orders.
    for (const auto &order : {std::pair{textTyped, typeSelects}, std::pair{typeSelects, textTyped}}) {
        TPmDbNotepadEdit loaded;
        loaded.BeginLoading();
        for (const auto &[name, value] : {order.first, order.second})
            FindPublishedProperty(loaded.metaObject(), QString::fromLatin1(name))->Write(&loaded, value);
        loaded.Loaded();
        EXPECT_FALSE(loaded.NotepadTextReadOnly()) << order.first.first;
        EXPECT_TRUE(loaded.NotepadTypeSelect()) << order.first.first;
    }
}

TEST_F(NotepadEditTest, TheTextTakesNoPasteWhileReadOnlyAndTypingWhenItMayBeTyped)
{
    // The clipboard holds text so that paste would be enabled whenever the text accepts it.
    QApplication::clipboard()->setText(QStringLiteral("999"));
    // Finds the paste entry of the standard context menu by the tab and native paste shortcut at
    // the end of its text, then reports whether it is enabled.
    const auto pasteOffered = [this] {
        const std::unique_ptr<QMenu> menu(towar->createStandardContextMenu());
        const QString pasteKeys = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (const QAction *action : menu->actions())
            if (action->text().endsWith(pasteKeys))
                return action->isEnabled();
        // Read-only text has no editing entries at all.
        return false;
    };
    EXPECT_FALSE(pasteOffered()) << "the context menu pastes into read-only text";

    // With typing allowed, paste is offered; End then 9 appends to the stored number, giving
    // 2511109.
    towar->SetNotepadTextReadOnly(false);
    EXPECT_TRUE(pasteOffered());
    towar->setFocus();
    QTest::keyClick(towar, Qt::Key_End);
    QTest::keyClick(towar, Qt::Key_9);
    EXPECT_EQ(towar->text(), QStringLiteral("2511109"));
    // Cancel drops the typed digit; an unmodifiable record then takes the edit out of edit, and
    // paste is no longer offered.
    record.Cancel();
    record.canModify = false;
    towar->SetReadOnly(false);
    EXPECT_FALSE(pasteOffered()) << "not in edit";
}

// Every listed property is published, every property with a default starts at it, and the field
// key, value, mappings and sections view are stored only once given content.
TEST(TPmCustomDbNotepadEdit, PublishesItsPropertiesWithTheirDefaultsAndStoresOnlyWhatIsSet)
{
    TPmDbNotepadEdit edit;
    const QMetaObject *cls = edit.metaObject();
    for (const char *name :
         {"DataFieldId", "MarginLeft", "MarginRight", "Notepad", "NotepadBase", "NotepadActive", "NotepadCanSelect",
          "NotepadCanDelete", "NotepadButtonsOnDisabledParent", "NotepadButtonsOnlyOnEdit", "NotepadEmptyText",
          "NotepadShowEmptyText", "NotepadFieldKey", "NotepadFieldValue", "NotepadFieldValuesMapping", "NotepadHint",
          "NotepadSelectNext", "NotepadTextReadOnly", "NotepadTypeSelect", "NotepadSectionEdit",
          "NotepadSectionsView", "TagStr"})
        EXPECT_NE(FindPublishedProperty(cls, QString::fromLatin1(name)), nullptr) << name;
    for (const TPublishedProperty &property : PublishedProperties(cls)) {
        if (property.HasDefault()) {
            EXPECT_TRUE(property.IsDefault(&edit)) << qPrintable(property.Name());
        }
    }

    const auto stored = [&](const char *name) {
        return FindPublishedProperty(cls, QString::fromLatin1(name))->IsStored(&edit);
    };
    EXPECT_FALSE(stored("NotepadActive"));
    for (const char *name : {"NotepadFieldKey", "NotepadFieldValue", "NotepadFieldValuesMapping", "NotepadSectionsView"})
        EXPECT_FALSE(stored(name)) << name;
    edit.setProperty("NotepadFieldKey", QStringLiteral("nhm_numer"));
    edit.NotepadFieldValuesMapping()->Add(QStringLiteral("TowarNazwa"), QStringLiteral("nhm_nazwa"), fmoSet,
                                          fmskUseText);
    edit.NotepadSectionsView()->Add()->SetText(QStringLiteral("kg"));
    for (const char *name : {"NotepadFieldKey", "NotepadFieldValuesMapping", "NotepadSectionsView"})
        EXPECT_TRUE(stored(name)) << name;

    // Setting NotepadActive through the Qt property system turns on both select and delete.
    edit.setProperty("NotepadActive", true);
    EXPECT_TRUE(edit.NotepadCanSelect());
    EXPECT_TRUE(edit.NotepadCanDelete());

    // A button keeps a shortcut of its own, not its kind's or its action's.
    TPmNotepadEditButton *remove = edit.FindButton(bkDelete);
    // The delete button's Kind reads back as bkDelete; its ShortCut is stored only after being set
    // on the button, and assigning an action makes it unstored again.
    const TPublishedProperty *shortCut = FindPublishedProperty(remove->metaObject(), QStringLiteral("ShortCut"));
    ASSERT_NE(shortCut, nullptr);
    EXPECT_EQ(FindPublishedProperty(remove->metaObject(), QStringLiteral("Kind"))->Read(remove).toInt(), int(bkDelete));
    EXPECT_FALSE(shortCut->IsStored(remove));
    remove->SetShortCut(QKeySequence(Qt::ALT | Qt::Key_Delete));
    EXPECT_TRUE(shortCut->IsStored(remove));
    QAction action;
    remove->SetAction(&action);
    EXPECT_FALSE(shortCut->IsStored(remove));
}

// A mapping displays as source, arrow, destination. A lowercased destination name still finds its
// item, and a search limited to the set action skips a mapping that only clears. After
// ActivateByTag(1, false, true) the tagged item is inactive while the untagged one stays active.
// The inactive item is then not found: Find returns null, while Get throws EFieldMappingNotFound.
TEST(TPmNotepadEditFieldsMappings, SearchesByTheDataFieldAndTagsSwitchItems)
{
    TPmNotepadEditFieldsMappings mappings(nullptr);
    mappings.Add(QStringLiteral("TowarNazwa"), QStringLiteral("nhm_nazwa"), fmoSet | fmoClear, fmskUseText)->SetTag(1);
    mappings.Add(QStringLiteral("TowarRIDKlasa"), QString(), fmoClear, fmskUseValue)->SetAction(fmaClear);
    EXPECT_EQ(mappings.Items(0)->DisplayName(), QStringLiteral("nhm_nazwa -> TowarNazwa"));
    EXPECT_EQ(mappings.FindByDestFieldName(QStringLiteral("towarnazwa"), true), mappings.Items(0));
    EXPECT_EQ(mappings.FindByDestFieldName(QStringLiteral("TowarRIDKlasa"), true, {fmaSet}), nullptr);
    mappings.ActivateByTag(1, false, true);
    EXPECT_FALSE(mappings.Items(0)->Active());
    EXPECT_TRUE(mappings.Items(1)->Active());
    EXPECT_EQ(mappings.FindByDestFieldName(QStringLiteral("TowarNazwa"), true), nullptr);
    try {
        mappings.GetByDestFieldName(QStringLiteral("TowarNazwa"), true);
        ADD_FAILURE() << "no refusal";
    } catch (const EFieldMappingNotFound &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Nie znaleziono mapowania dla pola o nazwie: TowarNazwa i określonych warunkach."));
    }
}


// Goods chosen in a notepad: the edit of the number keeps the goods' id,
// shows the number and fills the name; the name's edit depends on it.
class NotepadLinkTest : public ::testing::Test
{
protected:
    // The record starts as one posted empty row. The goods table holds rows with ids 1 to 3, which
    // the notepad lists as id, number and name and caches. The number edit keeps TowarId as its
    // id, shows nhm_numer and maps nhm_nazwa into TowarNazwa. The name edit takes the number edit
    // as its base and shows nhm_nazwa.
    void SetUp() override
    {
        record.GetFieldDefs().Add(QStringLiteral("TowarId"), ftInteger);
        for (const char *name : {"TowarNr", "TowarNazwa"})
            record.GetFieldDefs().Add(QString::fromLatin1(name), ftString, 30);
        record.CreateDataSet();
        record.Append();
        record.Post();
        source.SetDataSet(&record);

        goods.GetFieldDefs().Add(QStringLiteral("nhm_id"), ftInteger);
        goods.GetFieldDefs().Add(QStringLiteral("nhm_numer"), ftString, 10);
        goods.GetFieldDefs().Add(QStringLiteral("nhm_nazwa"), ftString, 30);
        goods.CreateDataSet();
        for (const auto &[id, number, name] : {std::tuple{1, "251110", "Węgiel"}, std::tuple{2, "270900", "Ropa"},
                                              std::tuple{3, "271000", "Benzyna"}}) {
            goods.Append();
            goods.FieldByName(QStringLiteral("nhm_id"))->SetAsInteger(id);
            goods.FieldByName(QStringLiteral("nhm_numer"))->SetAsString(QString::fromLatin1(number));
            goods.FieldByName(QStringLiteral("nhm_nazwa"))->SetAsString(QString::fromUtf8(name));
            goods.Post();
        }
        goods.First();
        notepad.setObjectName(QStringLiteral("NotatnikNHM"));
        notepad.Columns()->Add(QStringLiteral("nhm_id"), QStringLiteral("Id"), PmNotepadEnums::fkFieldID, 40);
        notepad.Columns()->Add(QStringLiteral("nhm_numer"), QStringLiteral("Numer"), PmNotepadEnums::fkData, 80);
        notepad.Columns()->Add(QStringLiteral("nhm_nazwa"), QStringLiteral("Nazwa"), PmNotepadEnums::fkData, 150);
        notepad.DataOptionsAs<TPmNotepadDataOptionsExternalDataSet>()->SetDataSet(&goods);
        // A memory table keeps its records only while open.
        notepad.DataOptionsAs<TPmNotepadDataOptionsExternalDataSet>()->SetCacheData(true);

        auto *layout = new QVBoxLayout(&window);
        numer = Edit("edNumer", "TowarNr");
        numer->SetDataFieldId(QStringLiteral("TowarId"));
        numer->SetNotepad(&notepad);
        numer->SetNotepadCanSelect(true);
        numer->SetNotepadFieldKey(QStringLiteral("nhm_id"));
        numer->SetNotepadFieldValue(QStringLiteral("nhm_numer"));
        numer->NotepadFieldValuesMapping()->Add(QStringLiteral("TowarNazwa"), QStringLiteral("nhm_nazwa"),
                                                fmoSet | fmoClear, fmskUseText);
        nazwa = Edit("edNazwa", "TowarNazwa");
        nazwa->SetNotepadBase(numer);
        nazwa->SetNotepadFieldValue(QStringLiteral("nhm_nazwa"));
        layout->addWidget(numer);
        layout->addWidget(nazwa);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Creates an edit owned by the window and bound to one record field; it joins the layout only
    // when the caller adds it.
    TPmDbNotepadEdit *Edit(const char *name, const char *field)
    {
        auto *edit = new TPmDbNotepadEdit(&window);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetDataSource(&source);
        edit->SetFieldName(QString::fromLatin1(field));
        return edit;
    }
    // Reads a record field as text from the current record buffer.
    QString Value(const char *field) { return record.FieldByName(QString::fromLatin1(field))->AsString(); }

    // The window is declared last, so it and its edits are destroyed before the notepad, the goods
    // and the record.
    MemTable record;
    DataSource source;
    MemTable goods;
    TPmNotepad notepad;
    QWidget window;
    TPmDbNotepadEdit *numer = nullptr;
    TPmDbNotepadEdit *nazwa = nullptr;
};

// Both edits find the notepad, the name edit through its base, which lists it as its only
// dependant. Typing 2 opens the notepad form modally in select state, and the queued answer moves
// to row 3 and chooses. Afterwards the form is released, focus returns to the number edit, and id,
// text, dependant and mapped field all follow row 3.
TEST_F(NotepadLinkTest, ChoosingInTheNotepadTakesTheIdTheTextTheMappedFieldsAndTheDependants)
{
    EXPECT_EQ(numer->FindNotepad(), &notepad);
    EXPECT_EQ(nazwa->FindNotepad(), &notepad) << "through its base";
    EXPECT_EQ(numer->Dependants(), QList<TPmCustomDbNotepadEdit *>{nazwa});
    IntfPtr<IPmNotepadEditEditor> editor;
    ASSERT_TRUE(Supports(nazwa, editor));
    EXPECT_EQ(editor->FindNotepad(), &notepad);
    int ownParams = 0;
    int editsParams = 0;
    notepad.SetQueryParams = [&ownParams](QObject &, DataSet &) { ++ownParams; };
    numer->OnSetQueryParams = [&editsParams](QObject &, DataSet &) { ++editsParams; };
    // Each queued callback answers one modal window in turn; Remaining counts the callbacks not
    // yet used.
    ModalAnswers answers({[this](QWidget *modal) {
        auto *form = qobject_cast<TFNotatnik *>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->State(), sSelect);
        EXPECT_EQ(goods.RecNo(), 1) << "the typed character searches the shown column";
        EXPECT_EQ(form->DBG()->SelectedColumn()->FieldName(), QStringLiteral("nhm_numer"));
        // Called while the form is open, the notepad's parameter event runs its own handler and
        // then the edit's, so each counter reaches 1.
        notepad.SetQueryParams(notepad, goods);
        goods.SetRecNo(3);
        form->ActionByName(QStringLiteral("aWybierz"))->trigger();
    }});
    numer->setFocus();
    QTest::keyClick(numer, Qt::Key_2);
    EXPECT_EQ(answers.Remaining(), 0);
    EXPECT_EQ(numer->NotepadTypeSelectSearchText(), QStringLiteral("2"));
    EXPECT_EQ(ownParams, 1);
    EXPECT_EQ(editsParams, 1) << "the edit's query parameters after the notepad's own";
    // After the choice the same call reaches only the notepad's own handler, so the edit's counter
    // stays at 1.
    notepad.SetQueryParams(notepad, goods);
    EXPECT_EQ(editsParams, 1) << "given back after the choice";
    EXPECT_EQ(notepad.Form(), nullptr) << "released";
    EXPECT_EQ(window.focusWidget(), numer);
    EXPECT_EQ(numer->NotepadIdValue().ToInt(), 3);
    EXPECT_EQ(numer->text(), QStringLiteral("271000"));
    EXPECT_EQ(nazwa->text(), QStringLiteral("Benzyna"));
    EXPECT_EQ(Value("TowarNazwa"), QStringLiteral("Benzyna")) << "mapped at once";
    // Posting stores the id and the number written by the choice.
    record.Post();
    EXPECT_EQ(Value("TowarId"), QStringLiteral("3"));
    EXPECT_EQ(Value("TowarNr"), QStringLiteral("271000"));
}

// The id event receives the current id 1 and places the notepad on row 2 with the name column
// selected. Closing the form makes NotepadShow return false and leaves the record and the id
// unchanged.
TEST_F(NotepadLinkTest, ParameterEventsPlaceTheNotepadAndACancelledChoiceChangesNothing)
{
    record.Edit();
    record.FieldByName(QStringLiteral("TowarId"))->SetAsInteger(1);
    record.Post();
    EXPECT_EQ(numer->NotepadIdValue().ToInt(), 1);
    numer->OnSetNotepadParams = [](TPmCustomDbNotepadEdit &, TPmNotepad &, QString &columnField, int &id) {
        EXPECT_EQ(id, 1);
        columnField = QStringLiteral("nhm_nazwa");
        id = 2;
    };
    {
        ModalAnswers answers({[this](QWidget *modal) {
            auto *form = qobject_cast<TFNotatnik *>(modal);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(goods.RecNo(), 2);
            EXPECT_EQ(form->DBG()->SelectedColumn()->FieldName(), QStringLiteral("nhm_nazwa"));
            form->close();
        }});
        EXPECT_FALSE(numer->NotepadShow());
    }
    EXPECT_EQ(record.State(), dsBrowse);
    EXPECT_EQ(numer->NotepadIdValue().ToInt(), 1);

    // The id event stays attached, so this shows the values event deciding the row: number 271000
    // is row 3.
    numer->OnSetNotepadParamsValues = [](TPmCustomDbNotepadEdit &, TPmNotepad &, QString &, Variant &keyValues,
                                         QString &keyFields) {
        keyValues = QStringLiteral("271000");
        keyFields = QStringLiteral("nhm_numer");
    };
    ModalAnswers again({[this](QWidget *modal) {
        EXPECT_EQ(goods.RecNo(), 3) << "the values event wins over the id event";
        modal->close();
    }});
    numer->NotepadShow();
}

// Setting id 3 and reading fills the number, the dependant's name and the mapped field from the
// notepad. Id 9 has no row, so reading returns false and nulls the id. An edit without a value
// field returns false, and an edit without a notepad throws both on reading and on showing.
TEST_F(NotepadLinkTest, TheTextOfTheIdIsReadFromTheNotepad)
{
    record.Edit();
    record.FieldByName(QStringLiteral("TowarId"))->SetAsInteger(3);
    EXPECT_TRUE(numer->FieldValuesRead(true));
    EXPECT_EQ(numer->text(), QStringLiteral("271000"));
    EXPECT_EQ(nazwa->text(), QStringLiteral("Benzyna")) << "the dependant reads it too";
    EXPECT_EQ(Value("TowarNazwa"), QStringLiteral("Benzyna")) << "mapped from the record read";
    record.FieldByName(QStringLiteral("TowarId"))->SetAsInteger(9);
    EXPECT_FALSE(numer->FieldValuesRead(true));
    EXPECT_TRUE(numer->NotepadIdValue().IsNull()) << "an id without a record is cleared";
    numer->SetNotepadFieldValue(QString());
    EXPECT_FALSE(numer->FieldValuesRead(true));

    auto *alone = Edit("edSam", "TowarNr");
    EXPECT_EQ(ThrownMessage<Exception>([alone] { alone->FieldValuesRead(true); }),
              QStringLiteral("Nie przypisano notatnika do edytora: edSam"));
    EXPECT_EQ(ThrownMessage<Exception>([alone] { alone->NotepadShow(); }), QStringLiteral("W edytorze edSam brakuje notatnika."));
}

// The id getter and the clear process follow the edit: clearing nulls TowarId and makes the getter
// return 0, and a set id reaches the field at once. Once the edit is deleted the getter returns 0,
// executing the clear process does not throw, and the dependant's base is null.
TEST_F(NotepadLinkTest, TheIdGetterAndTheClearProcessFollowTheEdit)
{
    record.Edit();
    record.FieldByName(QStringLiteral("TowarId"))->SetAsInteger(2);
    IntfPtr<IPmIDGetter> id = numer->IDGetter();
    IntfPtr<IPmAsceticProcess> clear = numer->ClearProcess();
    EXPECT_EQ(id->GetId(), 2);
    clear->Execute();
    EXPECT_EQ(id->GetId(), 0);
    EXPECT_TRUE(record.FieldByName(QStringLiteral("TowarId"))->IsNull());
    numer->SetNotepadIdValue(3);
    EXPECT_EQ(record.FieldByName(QStringLiteral("TowarId"))->AsInteger(), 3) << "written at once";
    delete numer;
    EXPECT_EQ(id->GetId(), 0);
    clear->Execute();
    EXPECT_EQ(nazwa->NotepadBase(), nullptr) << "the base went";
}

// The number edit's link lists its text field, then its id field; the name edit's link lists only
// its own field. While data change reporting is disabled, three field writes report nothing, and
// re-enabling it reports one change.
TEST_F(NotepadLinkTest, TheLinkNamesItsFieldsAndReportsChangesOnceWhenResumed)
{
    EXPECT_EQ(numer->DataLink()->FieldNames(), QStringLiteral("TowarNr;TowarId"));
    EXPECT_EQ(nazwa->DataLink()->FieldNames(), QStringLiteral("TowarNazwa"));
    EXPECT_EQ(numer->DataLink()->IdField()->FieldName(), QStringLiteral("TowarId"));
    EXPECT_EQ(nazwa->DataLink()->IdField(), nullptr);
    TPmNotepadEditSectionView *section = nazwa->NotepadSectionsView()->Add();
    section->SetFieldName(QStringLiteral("TowarNr"));
    // A section's field is appended after a double separator, following the edit's own field.
    EXPECT_EQ(nazwa->DataLink()->FieldNames(), QStringLiteral("TowarNazwa;;TowarNr"));
    QSignalSpy changes(numer->DataLink(), &TPmNotepadEditDataLink::dataChanged);
    numer->DataLink()->DisableDataChange();
    record.Edit();
    record.FieldByName(QStringLiteral("TowarId"))->SetAsInteger(1);
    record.FieldByName(QStringLiteral("TowarNr"))->SetAsString(QStringLiteral("1"));
    record.FieldByName(QStringLiteral("TowarNazwa"))->SetAsString(QStringLiteral("x"));
    EXPECT_EQ(changes.count(), 0);
    numer->DataLink()->EnableDataChange();
    EXPECT_EQ(changes.count(), 1);
}

TEST(NotepadEditSections, TheTextAreaAndTheSectionsShareTheRoom)
{
    // Lays out the text and the sections within a room width. Each section starts where the
    // previous one ends: a fitted section takes its text width plus margins, and the limited one
    // is clamped between its bounds. A section is cut to the room that is left, and the sections
    // after it are dropped.
    TPmNotepadEditSectionWidth text;
    text.SetFitToText(true);
    TPmNotepadEditSectionWidth fitted;
    fitted.SetFitToText(true);
    TPmNotepadEditSectionWidth limited;
    limited.MaxWidth()->SetKind(swkPixel);
    limited.MaxWidth()->SetValue(20);
    limited.MinWidth()->SetValue(10);
    const QList<const TPmNotepadEditSectionWidth *> sections{&fitted, &limited, &fitted};
    struct Case
    {
        int room;
        QList<int> lefts;
        QList<int> widths;
    };
    // Text 50 + right margin 1; a fitted section 30 + margins 3 + separator
    // 1; the limited one at least 10 % of the room, at most 20 pixels.
    for (const Case &c : {Case{200, {51, 85, 105}, {34, 20, 34}}, Case{90, {51, 85}, {34, 5}},
                          Case{60, {51}, {9}}}) {
        const TPmSectionsLayout layout = SectionsLayout(text, 50, sections, {30, 0, 30}, {1, 0, 1}, c.room, c.room);
        EXPECT_EQ(layout.TextWidth, 50);
        QList<int> lefts;
        QList<int> widths;
        for (const TPmSectionPlace &place : layout.Sections) {
            lefts.append(place.Left);
            widths.append(place.Width);
        }
        EXPECT_EQ(lefts, c.lefts) << c.room;
        EXPECT_EQ(widths, c.widths) << c.room;
    }
    // With fitting off and a minimum of 25, a room of 200 gives 50, a quarter of 200, which here
    // equals the text width.
    text.SetFitToText(false);
    text.MinWidth()->SetValue(25);
    EXPECT_EQ(SectionsLayout(text, 50, {}, {}, {}, 200, 200).TextWidth, 50) << "a quarter of the room";
}

} // namespace
