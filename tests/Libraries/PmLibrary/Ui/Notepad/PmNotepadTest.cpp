#include "FakeLockServer.h"
#include "GridTestTable.h"

#include "Core/PmExcept.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"
#include "DbWidgets/DBGridEhFindDialog.h"
#include "Ui/Notepad/PmNotepad.h"
#include "Ui/PmUiTexts.h"

#include "TestScreenShots.h"
#include "UiTestSupport.h"

#include "Data/PmComponents.h"
#include "Db/ExprConstraints.h"
#include "Ui/Storage/PmFormStore.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Notepad/PmNotepadEdit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QApplication>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A notepad over three goods (Nr is the key) that locks through a manager
// of the fake lock server.
struct NotepadFixture
{
    // Members are built in declaration order: server, manager, table (from the initialiser list),
    // then notepad. The manager can therefore read the server's port, and the notepad is destroyed
    // before the table and manager it points to. The columns, Modyfikacja and title are set while
    // the component is in csLoading, then the state is cleared. Only after that are the data
    // options given the table and lock settings.
    NotepadFixture() : table(MakeGridTable(3))
    {
        // The manager is pointed at the fake server's port and given its user and timeout before
        // SetActive turns it on, so it starts with all of its settings in place.
        manager.SetHostName(QStringLiteral("127.0.0.1"));
        manager.SetPortNumber(server.Port());
        manager.SetUser({QStringLiteral("anna"), QStringLiteral("PC1"), QString(), QString()});
        manager.SetServerTimeout(5000);
        manager.SetActive(true);
        // Set up as a form's definition sets it: while loading.
        notepad.SetComponentState(TComponent::csLoading);
        notepad.setObjectName(QStringLiteral("NotatnikTowarow"));
        // Nr is the only fkFieldID column, so it is the key the locks and key reads use.
        // RefusesWhatItCannotDo shows that a notepad with no such column refuses Modyfikacja and
        // key reads.
        notepad.Columns()->Add(QStringLiteral("Nr"), QStringLiteral("Numer"), PmNotepadEnums::fkFieldID, 60);
        notepad.Columns()->Add(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), PmNotepadEnums::fkData, 150);
        notepad.SetModyfikacja(true);
        notepad.SetWindowTitle(QStringLiteral("Towary"));
        notepad.SetComponentState({});
        // The data options are the external-dataset kind by default here; Options() dereferences
        // the cast result without a check, so the fixture relies on that.
        Options()->SetDataSet(table.get());
        // The lock properties name the manager, the locked table and the key field;
        // WithoutALockManagerNothingCanBeChanged removes the manager again to show adding is then
        // disabled.
        Options()->LockProperties()->SetManager(&manager);
        Options()->LockProperties()->SetTableName(QStringLiteral("TOWARY"));
        Options()->LockProperties()->SetFieldIdName(QStringLiteral("Nr"));
        // A memory table keeps its records only while open.
        Options()->SetCacheData(true);
    }

    // Gives the notepad's current data options as the external-dataset class so tests can reach
    // SetDataSet, SetCacheData and LockProperties.
    TPmNotepadDataOptionsExternalDataSet *Options()
    {
        return notepad.DataOptionsAs<TPmNotepadDataOptionsExternalDataSet>();
    }

    // Opens the non-modal window and returns it. After FormRelease, Form() gives null, so the
    // reference must not be used past that point; tests that reopen call Opened again.
    TFNotatnik &Opened()
    {
        notepad.Execute();
        return *notepad.Form();
    }

    // The server is declared first so it exists before the manager connects, and it is destroyed
    // last, after everything that talks to it.
    FakeLockServer server;
    TDBLockManager manager;
    std::unique_ptr<MemTable> table;
    TPmNotepad notepad;
};

// UpdateActions runs first, so the result reflects the current rights, state and record at once
// instead of waiting for an idle update. This is what lets a test change rights and check again
// without reopening.
bool Enabled(TFNotatnik &form, const char *name)
{
    form.UpdateActions();
    return form.ActionByName(QString::fromLatin1(name))->isEnabled();
}

// Reads shortcuts as they stand, with no action update, so it shows what the window assigned for
// its current button page.
QList<QKeySequence> ShortcutsOf(TFNotatnik &form, const char *name)
{
    return form.ActionByName(QString::fromLatin1(name))->shortcuts();
}

} // namespace

// The title gets the prefix "Notatnik: " before the notepad's own title, the window starts in
// browse state on the page named Browse, and the grid carries the library's decorator with the two
// defined columns.
TEST(PmNotepad, OpensBrowsingWithAddEditAndDeleteAllowed)
{
    NotepadFixture f;
    TFNotatnik &form = f.Opened();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Notatnik: Towary"));
    EXPECT_EQ(form.State(), sBrowse);
    EXPECT_EQ(form.ButtonPages()->currentWidget()->objectName(), QStringLiteral("Browse"));
    EXPECT_NE(qobject_cast<TPmDBGridEhDecorator *>(form.DBG()->Decorator()), nullptr) << "the library's decorator";
    EXPECT_EQ(form.DBG()->Columns()->Count(), 2);
    EXPECT_EQ(form.DBG()->Columns()->Items(0)->Title().Caption(), QStringLiteral("Numer"));
    // The rights start with everything allowed, so the buttons work.
    EXPECT_TRUE(Enabled(form, "aDataAdd"));
    EXPECT_TRUE(Enabled(form, "aDataEdit"));
    EXPECT_TRUE(Enabled(form, "aDataDelete"));
    // aWybierz is only for choosing, so a plain Execute leaves it disabled.
    EXPECT_FALSE(Enabled(form, "aWybierz"));
    // Narrowing the rights to nrEdit alone disables adding and deleting while editing stays
    // enabled, and this shows without reopening the window.
    f.notepad.SetRights(PmNotepadEnums::nrEdit);
    EXPECT_FALSE(Enabled(form, "aDataAdd"));
    EXPECT_TRUE(Enabled(form, "aDataEdit"));
    EXPECT_FALSE(Enabled(form, "aDataDelete"));
}

// With no lock manager nothing can be locked, so adding is disabled even though the rights allow
// everything.
TEST(PmNotepad, WithoutALockManagerNothingCanBeChanged)
{
    NotepadFixture f;
    f.Options()->LockProperties()->SetManager(nullptr);
    TFNotatnik &form = f.Opened();
    EXPECT_FALSE(Enabled(form, "aDataAdd"));
}

// Only the actions of the visible button page own Esc: AClose in browse, aEditCancel in edit.
// Return serves aDataEdit in browse, and the choosing action has none outside choosing.
TEST(PmNotepad, EscAndEnterServeOnlyTheActionsOfTheShownButtons)
{
    NotepadFixture f;
    TFNotatnik &form = f.Opened();
    // The window is shown and made active so key presses sent to the grid reach the window's
    // shortcuts.
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(ShortcutsOf(form, "AClose"), QList<QKeySequence>{QKeySequence(Qt::Key_Escape)});
    EXPECT_TRUE(ShortcutsOf(form, "aEditCancel").isEmpty());
    EXPECT_TRUE(ShortcutsOf(form, "aWybierz").isEmpty());
    EXPECT_TRUE(ShortcutsOf(form, "aDataEdit").contains(QKeySequence(Qt::Key_Return)));

    // Moving to record 2 first shows that editing locks whichever record is current, not just the
    // first.
    f.table->SetRecNo(2);
    form.ActionByName(QStringLiteral("aDataEdit"))->trigger();
    EXPECT_EQ(form.State(), sEdit);
    EXPECT_EQ(f.table->State(), dsEdit);
    // Page 2 holds the editing buttons; the choosing test finds page 1 while choosing.
    EXPECT_EQ(form.ButtonPages()->currentIndex(), 2);
    EXPECT_TRUE(ShortcutsOf(form, "AClose").isEmpty());
    EXPECT_EQ(ShortcutsOf(form, "aEditCancel"), QList<QKeySequence>{QKeySequence(Qt::Key_Escape)});
    // Editing opens a lock transaction in the manager, which lasts until the edit ends.
    EXPECT_TRUE(f.manager.ActiveTransaction()) << "the record is locked while edited";

    // Esc pressed in the grid goes to aEditCancel, because in edit state AClose has no shortcut.
    // The edit is cancelled, the window stays and the lock transaction ends.
    QTest::keyClick(form.DBG(), Qt::Key_Escape);
    EXPECT_EQ(form.State(), sBrowse) << "Esc cancels the edit";
    EXPECT_TRUE(form.isVisible()) << "and does not close the window";
    EXPECT_FALSE(f.manager.ActiveTransaction());
}

// Each trigger of aDataDelete runs the question's own modal loop, so a zero-delay timer is posted
// before each trigger and fires inside that loop. The first pass answers No and must leave three
// rows; the second answers Yes and deletes one, leaving two.
TEST(PmNotepad, DeletingAsksFirst)
{
    NotepadFixture f;
    TFNotatnik &form = f.Opened();
    QString asked;
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QTimer::singleShot(0, [&asked, answer] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // Keeps the question's text; both passes show the same text, so the value checked
                // afterwards is the same either way.
                asked = box->text();
                box->button(answer)->click();
            }
        });
        form.ActionByName(QStringLiteral("aDataDelete"))->trigger();
    }
    EXPECT_EQ(asked, QStringLiteral("Potwierdzasz usunięcie wybranej pozycji?"));
    EXPECT_EQ(f.table->RecordCount(), 2);
    // After the deletion the notepad is in no edit mode, reBrak.
    EXPECT_EQ(form.TrybEdycji(), reBrak);
}

// ExecuteModal blocks, so the checks on the open window run from a zero-delay timer inside its
// modal loop. The window is choosing on button page 1, positioned on the record whose Nr is 3, and
// aWybierz closes it with ModalOk.
TEST(PmNotepad, ChoosingInTheModalPickerGivesTheRecordsValues)
{
    NotepadFixture f;
    QTimer::singleShot(0, [&f] {
        TFNotatnik *form = f.notepad.Form();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->State(), sSelect);
        EXPECT_EQ(form->ButtonPages()->currentIndex(), 1);
        EXPECT_EQ(f.table->RecNo(), 3) << "positioned on the key";
        EXPECT_TRUE(Enabled(*form, "aWybierz"));
        form->ActionByName(QStringLiteral("aWybierz"))->trigger();
    });
    // Besides the key value 3 and the key field Nr, the call names Nazwa, whose chosen value
    // Pobierz then reads as "Pozycja 3".
    EXPECT_EQ(f.notepad.ExecuteModal(3, QStringLiteral("Nazwa"), true, QStringLiteral("Nr")), TPmNotepad::ModalOk);
    EXPECT_EQ(f.notepad.Pobierz(QStringLiteral("Nazwa")).ToString(), QStringLiteral("Pozycja 3"));
    // The data set stays on the chosen record after the modal call returns, so the caller can read
    // more fields until the window is released.
    EXPECT_EQ(f.notepad.GetDataSet()->RecNo(), 3) << "the caller reads the chosen record until the window goes";
    // FormRelease drops the window, so Form() is null. The table stays open because the fixture's
    // options cache the data.
    f.notepad.FormRelease();
    EXPECT_EQ(f.notepad.Form(), nullptr);
    EXPECT_TRUE(f.table->Active()) << "the options keep the data";
}

// SetDefaultData is turned off before the kinds are swapped, making Nazwa the key column. Record
// 2's Nazwa is then rewritten to hold both quote kinds and an equals sign, and the cursor is moved
// back to the first record.
TEST(PmNotepad, ReadsARecordByAKeyThatHoldsQuotes)
{
    NotepadFixture f;
    f.notepad.SetDefaultData(false);
    f.notepad.Columns()->Items(0)->SetFieldKind(PmNotepadEnums::fkData);
    f.notepad.Columns()->Items(1)->SetFieldKind(PmNotepadEnums::fkFieldID);
    f.table->SetRecNo(2);
    f.table->Edit();
    f.table->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("O'Brien\" = x"));
    f.table->Post();
    f.table->First();
    // The key text is matched as a whole value, quotes included: record 2 is found, its Nr is
    // read, and the data set's cursor is left on record 1.
    EXPECT_TRUE(f.notepad.FieldValuesRead(QStringLiteral("O'Brien\" = x")));
    EXPECT_EQ(f.notepad.Pobierz(QStringLiteral("Nr")).ToInt(), 2);
    EXPECT_EQ(f.table->RecNo(), 1) << "the cursor stays";
    // Text shaped like an extra condition matches no Nazwa value, so the read fails and Pobierz
    // gives an empty or null value instead of stale data.
    EXPECT_FALSE(f.notepad.FieldValuesRead(QStringLiteral("Pozycja 1' or '1'='1")));
    EXPECT_TRUE(f.notepad.Pobierz(QStringLiteral("Nr")).IsEmptyOrNull());
}

// A bare notepad has no columns, no ColumnsDef and no key. Each call that needs one of these
// throws a PmException with its own message; the key message names the notepad by its object name.
// SetModyfikacja(true) is silently ignored.
TEST(PmNotepad, RefusesWhatItCannotDo)
{
    TPmNotepad notepad;
    notepad.setObjectName(QStringLiteral("N1"));
    EXPECT_EQ(ThrownMessage<PmException>([&] { notepad.ColumnsDefine(PmNotepadEnums::cdkRecreate); }),
              QStringLiteral("Nie przypisano wartości dla własności ColumnsDef."));
    EXPECT_EQ(ThrownMessage<PmException>([&] { notepad.FieldValuesRead(1); }),
              QStringLiteral("Nie znaleziono pola z kluczem w notatniku: N1"));
    notepad.SetModyfikacja(true);
    EXPECT_FALSE(notepad.Modyfikacja()) << "no key column";
    EXPECT_EQ(ThrownMessage<PmException>([&] { notepad.ColumnValue(QStringLiteral("Brak")); }),
              QStringLiteral("Nie znaleziono kolumny dla pola: Brak"));
}

// Three criteria are built, each titled with its field name in upper case. Kwota is the only one
// not marked for notepads. Nr already has a column of width 80, so SetColumnsDef keeps that width,
// appends only Nazwa with width 50 and the criterion's name as title, and skips Kwota, leaving two
// columns.
TEST(PmNotepad, ColumnsComeFromTheCriteriaMarkedForNotepads)
{
    TPmDaneKryteriow criteria;
    for (const char *field : {"Nr", "Nazwa", "Kwota"}) {
        TPmDaneKryterium *criterion = criteria.ListaKryteriow()->Add();
        criterion->SetNazwaPola(QString::fromLatin1(field));
        criterion->SetNazwaKryterium(QString::fromLatin1(field).toUpper());
        criterion->SetExistInNotepads(criterion->NazwaPola() != QStringLiteral("Kwota"));
    }
    TPmNotepad notepad;
    notepad.Columns()->Add(QStringLiteral("Nr"), QString(), PmNotepadEnums::fkFieldID, 80);
    notepad.SetColumnsDef(&criteria);
    // Renaming the key column does not hold: the field name returns to Nr from the criteria.
    notepad.Columns()->Items(0)->SetFieldName(QStringLiteral("Inne"));
    EXPECT_EQ(notepad.Columns()->Items(0)->FieldName(), QStringLiteral("Nr")) << "fixed by the default data";
    ASSERT_EQ(notepad.Columns()->Count(), 2);
    EXPECT_EQ(notepad.Columns()->Items(0)->Width(), 80);
    EXPECT_EQ(notepad.Columns()->Items(1)->FieldName(), QStringLiteral("Nazwa"));
    EXPECT_EQ(notepad.Columns()->Items(1)->Width(), 50);
    EXPECT_EQ(notepad.Columns()->Items(1)->Title(), QStringLiteral("NAZWA"));
    // Recreating from the criteria still yields Nr as the only id field name.
    notepad.ColumnsDefine(PmNotepadEnums::cdkRecreate);
    EXPECT_EQ(notepad.Columns()->GetIdFieldNames(), QStringLiteral("Nr"));
}


// Without OnPrint, APrint opens a modal print preview named PrintPreview, which the timer checks
// and closes. Once OnPrint is set, the handler runs once instead and no preview is shown, so no
// timer is needed for the second trigger.
TEST(PmNotepad, PrintsThroughItsHandlerOrShowsTheGridInThePreview)
{
    NotepadFixture f;
    TFNotatnik &form = f.Opened();
    bool previewed = false;
    QTimer::singleShot(0, [&previewed] {
        QWidget *preview = QApplication::activeModalWidget();
        previewed = preview && preview->objectName() == QStringLiteral("PrintPreview");
        if (preview)
            preview->close();
    });
    form.ActionByName(QStringLiteral("APrint"))->trigger();
    EXPECT_TRUE(previewed);
    int printed = 0;
    f.notepad.OnPrint = [&printed](TPmNotepad &) { ++printed; };
    form.ActionByName(QStringLiteral("APrint"))->trigger();
    EXPECT_EQ(printed, 1);
}

namespace {

// A filter control that keeps the data it filters.
class NotepadTestFilterControl : public QLineEdit, public TNoRefCountInterface, public INotatnikFiltr
{
    Q_OBJECT
    Q_INTERFACES(INotatnikFiltr)

public:
    // The object name lets the test find the control, and the parent given by the service's caller
    // places it in the window.
    explicit NotepadTestFilterControl(QWidget *parent) : QLineEdit(parent) { setObjectName(QStringLiteral("Filtr")); }

    // Keeps the notepad data the window hands over, so the test can compare it with form.Data().
    void SetNotepadData(const IntfPtr<IPmNotepadData> &data) override { Data = data; }

    IntfPtr<IPmNotepadData> Data;
};

class NotepadTestFilterService : public TNotepadFilterServiceBase
{
    Q_OBJECT

public:
    // Q_INVOKABLE lets the meta-object construct the service from its registered class name, which
    // is how SetFilterOptionsClassName picks it.
    Q_INVOKABLE explicit NotepadTestFilterService(QObject *owner = nullptr) : TNotepadFilterServiceBase(owner) {}

    // The control is created with the owner the window passes, which the filter test expects to be
    // the panel pFiltr.
    QWidget *CreateFilterControl(QWidget *owner) override { return new NotepadTestFilterControl(owner); }
};

class NotepadTestDetailsPresenter : public TPmNotepadDetailsPresenter
{
    Q_OBJECT

public:
    // Invokable for the same reason as the filter service: the notepad creates its presenter from
    // the class name in its Details settings.
    Q_INVOKABLE explicit NotepadTestDetailsPresenter(QObject *owner = nullptr) : TPmNotepadDetailsPresenter(owner) {}

    // The label's text is set only when a master source is passed, so the details test can see the
    // presenter was given the grid's source.
    QWidget *PrepareControl(QWidget *owner, DataSource *masterSource) override
    {
        auto *label = new QLabel(owner);
        label->setObjectName(QStringLiteral("Szczegoly"));
        label->setText(masterSource ? QStringLiteral("ze źródłem") : QString());
        return label;
    }
};

// Data options that build their query: a where clause and parameters,
// here applied to the table as a filter while it opens.
class NotepadTestSQLOptions : public TPmNotepadDataOptionsExternalDataSet, public IPmNotepadSQLDataOptions
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadSQLDataOptions)

public:
    // Inherits the external-dataset options, so the table, cache and lock settings still apply;
    // the SQL interface adds only the query parts below.
    Q_INVOKABLE explicit NotepadTestSQLOptions(QObject *owner = nullptr) : TPmNotepadDataOptionsExternalDataSet(owner) {}

    QString GetWhereClause() override { return Where; }
    // Every clause set is appended to Clauses as well as kept in Where. The query test reads the
    // temporary key clause and the clause put back afterwards in the order they arrived.
    void SetWhereClause(const QString &clause) override
    {
        Where = clause;
        Clauses.append(clause);
    }
    // Parameters are only kept here; the query test's filter reads NOTEPAD_ID from this map to
    // stand in for the query's key parameter.
    void SetParamValue(const QString &name, const Variant &value) override { Params[name] = value; }
    // The client is the notepad's side of the query; tests ask it for the id field, field list and
    // order built from the columns, and use it to fire the query events.
    void SetSQLSupportClient(const IntfPtr<IPmNotepadSQLSupportClient> &client) override { Client = client; }

    QString Where;
    QStringList Clauses;
    QMap<QString, Variant> Params;
    IntfPtr<IPmNotepadSQLSupportClient> Client;
};

// Registered for the tests of this file and taken back after each.
struct NotepadTestClasses
{
    // Registration makes the three class names selectable by name for the notepad. Tests declare
    // this object before the fixture, so the fixture is destroyed first, and the classes are
    // unregistered afterwards.
    NotepadTestClasses()
    {
        RegisterSelectableClass<NotepadTestFilterService>(PmNotepadFilterOptionsClassListId);
        RegisterSelectableClass<NotepadTestDetailsPresenter>(PmNotepadPresenterDetailsClassListId);
        RegisterSelectableClass<NotepadTestSQLOptions>(PmNotepadDataOptionsClassListId);
    }
    ~NotepadTestClasses()
    {
        UnregisterSelectableClass(PmNotepadFilterOptionsClassListId, &NotepadTestFilterService::staticMetaObject);
        UnregisterSelectableClass(PmNotepadPresenterDetailsClassListId, &NotepadTestDetailsPresenter::staticMetaObject);
        UnregisterSelectableClass(PmNotepadDataOptionsClassListId, &NotepadTestSQLOptions::staticMetaObject);
    }
};

// The rectangle is in the grid viewport's coordinates, which is where the mouse helpers send their
// events.
QRect NotepadCellRect(TFNotatnik &form, int row, int column)
{
    return form.DBG()->visualRect(form.DBG()->model()->index(row, column));
}

// Asks the grid for the parameters it would paint the cell with, so colours and check states can
// be tested without painting.
TColCellParamsEh NotepadCellParams(TFNotatnik &form, int row, int column)
{
    TColCellParamsEh params;
    form.DBG()->DataCellParams(form.DBG()->model()->index(row, column), params);
    return params;
}

// As a user double-clicks: a click, the second press, the release.
void NotepadDoubleClick(TFNotatnik &form, int row, int column)
{
    // The cell's centre keeps the click inside the cell; the Boolean-column test instead clicks
    // near a corner to miss the check box.
    const QPoint place = NotepadCellRect(form, row, column).center();
    QTest::mouseClick(form.DBG()->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(form.DBG()->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseRelease(form.DBG()->viewport(), Qt::LeftButton, {}, place);
}

// Waits until the window really is active, because focus, key clicks and shortcuts in the tests
// below depend on it.
void NotepadWindowActivate(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace

// The service named by class creates the filter control, which is placed in pFiltr and given the
// window's data. After release, OnFilterCreate supplies a plain QLabel, which the notepad uses
// although the service is still set. Because the label lacks INotatnikFiltr, Execute throws and
// leaves no window behind.
TEST(PmNotepad, TheFilterControlComesFromItsServiceOrItsEventAndMustFilter)
{
    NotepadTestClasses classes;
    NotepadFixture f;
    f.notepad.SetFilterOptionsClassName(QStringLiteral("NotepadTestFilterService"));
    TFNotatnik &form = f.Opened();
    auto *filter = qobject_cast<NotepadTestFilterControl *>(form.FilterControl());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->parentWidget()->objectName(), QStringLiteral("pFiltr"));
    EXPECT_EQ(filter->Data, form.Data());
    f.notepad.FormRelease();

    f.notepad.OnFilterCreate = [](TPmNotepad &, QWidget *&control) { control = new QLabel; };
    try {
        f.notepad.Execute();
        ADD_FAILURE() << "no refusal";
    } catch (const PmException &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Kontrolka filtru nie obsługuje interfejsu INotatnikFiltr."));
    }
    EXPECT_EQ(f.notepad.Form(), nullptr);
}

// With no presenter class the details action is disabled. Once a presenter is named and Details
// are visible, the action starts checked, the presenter's label sits in the window with a source,
// and triggering the action hides the details panel.
TEST(PmNotepad, DetailsAreOfferedOnlyWithAPresenterAndShowBelowTheGrid)
{
    NotepadTestClasses classes;
    NotepadFixture f;
    {
        TFNotatnik &form = f.Opened();
        EXPECT_FALSE(Enabled(form, "aDetails"));
        f.notepad.FormRelease();
    }
    f.notepad.Details()->SetDetailPresenterClassName(QStringLiteral("NotepadTestDetailsPresenter"));
    f.notepad.Details()->SetVisible(true);
    TFNotatnik &form = f.Opened();
    NotepadWindowActivate(form);
    EXPECT_TRUE(Enabled(form, "aDetails"));
    EXPECT_TRUE(form.ActionByName(QStringLiteral("aDetails"))->isChecked()) << "shown from the start";
    auto *details = form.findChild<QLabel *>(QStringLiteral("Szczegoly"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->text(), QStringLiteral("ze źródłem"));
    EXPECT_TRUE(form.Details()->isVisible());
    form.ActionByName(QStringLiteral("aDetails"))->trigger();
    EXPECT_FALSE(form.Details()->isVisible());
}

TEST(PmNotepad, TheGridSwallowsInsertAndCtrlDelete)
{
    NotepadFixture f;
    // Only editing is allowed, so the grid's own Insert and Ctrl+Delete keys are the only ways
    // left to add or delete, and they must do nothing.
    f.notepad.SetRights(PmNotepadEnums::nrEdit);
    TFNotatnik &form = f.Opened();
    NotepadWindowActivate(form);
    form.DBG()->setFocus();
    // The list is empty, so no modal answer is prepared for anything the keys might open.
    ModalAnswers none({});
    // IdleUpdate is the path idle processing takes, and it too must keep aDataAdd disabled under
    // the rights.
    form.ActionByName(QStringLiteral("aDataAdd"))->IdleUpdate();
    EXPECT_FALSE(form.ActionByName(QStringLiteral("aDataAdd"))->isEnabled()) << "the idle update keeps the rights";
    QTest::keyClick(form.DBG(), Qt::Key_Insert);
    QTest::keyClick(form.DBG(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.table->RecordCount(), 3);
    EXPECT_EQ(f.table->State(), dsBrowse);
    EXPECT_EQ(form.State(), sBrowse);
}

// Choosing, a double click on grid row 1 (record 2, rows count from 0) picks that record and
// closes with ModalOk. Browsing, a double click on row 2 starts editing record 3 instead.
TEST(PmNotepad, ADoubleClickChoosesWhenChoosingAndEditsWhenBrowsing)
{
    NotepadFixture f;
    QTimer::singleShot(0, [&f] {
        TFNotatnik *form = f.notepad.Form();
        ASSERT_NE(form, nullptr);
        NotepadDoubleClick(*form, 1, 1);
    });
    // A null key with no field names opens the picker without positioning on any record.
    EXPECT_EQ(f.notepad.ExecuteModal(Variant::Null(), QString(), true), TPmNotepad::ModalOk);
    EXPECT_EQ(f.notepad.Pobierz(QStringLiteral("Nazwa")).ToString(), QStringLiteral("Pozycja 2"));
    f.notepad.FormRelease();

    TFNotatnik &form = f.Opened();
    NotepadWindowActivate(form);
    NotepadDoubleClick(form, 2, 1);
    EXPECT_EQ(form.State(), sEdit);
    EXPECT_EQ(f.table->RecNo(), 3);
}

// The search text set before opening positions the window on record 2. The search button is found
// by its action's text. F12 pressed on it moves focus to the grid, where typing searches
// incrementally. The button then opens the grid's find dialog, which searches upwards. The form is
// closed even when a lookup fails, so ExecuteModal can return; it returns ModalCancel.
TEST(PmNotepad, F12AndTheSearchButtonPutTheGridToSearchingWhatIsTyped)
{
    NotepadFixture f;
    f.notepad.SetInplaceSearchText(QStringLiteral("Pozycja 2"));
    QTimer::singleShot(0, [&f] {
        TFNotatnik *form = f.notepad.Form();
        ASSERT_NE(form, nullptr);
        NotepadWindowActivate(*form);
        EXPECT_EQ(f.table->RecNo(), 2) << "the search text given before opening";
        QToolButton *search = nullptr;
        for (QToolButton *button : form->findChildren<QToolButton *>())
            if (button->defaultAction()->text() == QStringLiteral("&Szukanie"))
                search = button;
        if (!search) {
            form->close();
            FAIL() << "no search button";
        }
        EXPECT_EQ(search->toolTip(), QStringLiteral("Szukanie (F3)"));
        EXPECT_TRUE(search->isVisibleTo(form)) << "among the buttons of choosing";
        search->setFocus();
        QTest::keyClick(search, Qt::Key_F12);
        EXPECT_TRUE(form->DBG()->hasFocus());
        // Waiting longer than the keyboard input interval makes the typed text start a new search
        // instead of extending any earlier keystrokes.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(form->DBG(), QStringLiteral("Pozycja 3"));
        EXPECT_EQ(f.table->RecNo(), 3);
        search->click();
        TDBGridEhFindDialog *find = form->DBG()->FindDialog();
        if (!find) {
            form->close();
            FAIL() << "no find dialog";
        }
        EXPECT_TRUE(find->isVisible());
        find->TextEdit()->setText(QStringLiteral("Pozycja 1"));
        find->UpButton()->setChecked(true);
        find->FindButton()->click();
        EXPECT_EQ(f.table->RecNo(), 1) << "found upwards by the grid's find dialog";
        find->close();
        form->close();
    });
    EXPECT_EQ(f.notepad.ExecuteModal(Variant::Null(), QStringLiteral("Nazwa"), true), TPmNotepad::ModalCancel);
}

// With the default style off, the current cell gets ColorHighBack with white text, the rest of the
// current row the selected colours, and other rows alternate between the normal back colour and
// another. The title of the current column gets ColorSelFixedBack. While editing, neither row
// selection nor alternation applies.
TEST(PmNotepad, ItsOwnColoursPaintRowsTheCurrentCellAndTheCurrentTitle)
{
    NotepadFixture f;
    f.notepad.SetColorUseDefaultStyle(false);
    f.notepad.SetColorNormalBack(QColor(250, 250, 240));
    f.notepad.SetColorNormalFont(QColor(20, 20, 20));
    TFNotatnik &form = f.Opened();
    NotepadWindowActivate(form);
    form.DBG()->setFocus();
    const TColCellParamsEh current = NotepadCellParams(form, 0, 0);
    EXPECT_EQ(current.Background, f.notepad.ColorHighBack());
    EXPECT_EQ(current.FontColor, QColor(Qt::white));
    const TColCellParamsEh inRow = NotepadCellParams(form, 0, 1);
    EXPECT_EQ(inRow.Background, f.notepad.ColorSelectedBack());
    EXPECT_EQ(inRow.FontColor, f.notepad.ColorSelectedFont());
    // Row 2 is the third record and gets exactly the normal colours set above; row 1 is checked
    // only for differing from it.
    const TColCellParamsEh odd = NotepadCellParams(form, 2, 1);
    EXPECT_EQ(odd.Background, QColor(250, 250, 240));
    EXPECT_EQ(odd.FontColor, QColor(20, 20, 20));
    const TColCellParamsEh even = NotepadCellParams(form, 1, 1);
    EXPECT_NE(even.Background, odd.Background) << "rows alternate";
    TColCellParamsEh title;
    form.DBG()->TitleCellParams(0, title);
    EXPECT_EQ(title.Background, f.notepad.ColorSelFixedBack());

    form.ActionByName(QStringLiteral("aDataEdit"))->trigger();
    EXPECT_EQ(NotepadCellParams(form, 0, 1).Background, QColor(250, 250, 240)) << "no row selection while editing";
    EXPECT_EQ(NotepadCellParams(form, 1, 1).Background, QColor(250, 250, 240)) << "nor alternating rows";
    int asked = 0;
    // The event is attached after the window opened and still runs on the next query of cell
    // parameters, overriding the background the notepad chose.
    f.notepad.OnGetCellParams = [&asked](TPmNotepad &, TColumnEh &, TColCellParamsEh &params) {
        ++asked;
        params.Background = Qt::yellow;
    };
    EXPECT_EQ(NotepadCellParams(form, 1, 1).Background, QColor(Qt::yellow)) << "the notepad's event has the last say";
    EXPECT_GT(asked, 0);
}

// The program-wide defaults are changed for this test, and the scope guard clears their assigned
// values on every exit, failed assertions included. A notepad with nothing assigned reads all grid
// options from these defaults; once it assigns ShowRecNo and the title font, those two take
// precedence.
TEST(PmNotepad, GridOptionsFallBackOnTheProgramWideOnes)
{
    TPmNotepadGridOptions *defaults = PmNotepadDefaultDisplayOptions()->GetGridOptions();
    const auto restore = qScopeGuard([defaults] { defaults->SetAssignedValues({}); });
    defaults->SetShowRecNo(false);
    defaults->FontTable()->SetSize(14);
    NotepadFixture f;
    // The notepad's own options start with no assigned values, which is why DisplayOptions falls
    // back on the defaults.
    EXPECT_EQ(f.notepad.GridOptions()->AssignedValues(), PmNotepadEnums::TPmNotepadGridOptionsValues());
    EXPECT_FALSE(f.notepad.DisplayOptions().ShowRecNo());
    EXPECT_EQ(f.notepad.DisplayOptions().FontTable().Size(), 14);
    {
        TFNotatnik &form = f.Opened();
        EXPECT_FALSE(form.DBG()->OptionsEh().testFlag(dghShowRecNo));
        EXPECT_EQ(form.DBG()->font().pointSize(), 14);
        f.notepad.FormRelease();
    }
    f.notepad.GridOptions()->SetShowRecNo(true);
    f.notepad.GridOptions()->FontTitle()->SetSize(11);
    EXPECT_EQ(f.notepad.GridOptions()->AssignedValues(),
              PmNotepadEnums::TPmNotepadGridOptionsValues(PmNotepadEnums::ngvShowRecNo) | PmNotepadEnums::ngvFontTitle);
    TFNotatnik &form = f.Opened();
    EXPECT_TRUE(form.DBG()->OptionsEh().testFlag(dghShowRecNo));
    EXPECT_EQ(form.DBG()->horizontalHeader()->font().pointSize(), 11);
    // Assign copies only the values marked as assigned, so the copy carries the same assigned set.
    TPmNotepadGridOptions copy;
    copy.Assign(f.notepad.GridOptions());
    EXPECT_EQ(copy.AssignedValues(), f.notepad.GridOptions()->AssignedValues()) << "only the assigned values";
}

// With DesignPos and DesignSize off, the window opens at the notepad's own size. Closing it writes
// the window and grid sections into the store host; reopening reads them back, restoring the moved
// geometry and the widened second column.
TEST(PmNotepad, TheLayoutAndThePlacementComeBackWhenReopened)
{
    TPmCustomStoreHost host;
    NotepadFixture f;
    f.notepad.SetStoreHost(&host);
    f.notepad.SetDesignPos(false);
    f.notepad.SetDesignSize(false);
    f.notepad.SetShowLeft(40);
    f.notepad.SetShowTop(30);
    f.notepad.SetShowWidth(480);
    f.notepad.SetShowHeight(360);
    {
        TFNotatnik &form = f.Opened();
        EXPECT_EQ(form.size(), QSize(480, 360)) << "the notepad's own size instead of the designed one";
        NotepadWindowActivate(form);
        form.setGeometry(120, 90, 520, 410);
        form.DBG()->Columns()->Items(1)->SetWidth(222);
        form.close();
        // Runs pending deferred deletions before the sections are read, so whatever the window
        // does as it goes away has happened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(host.ReadSection(QStringLiteral("FNotatnik")).isEmpty());
    EXPECT_FALSE(host.ReadSection(QStringLiteral("FNotatnik_DBG")).isEmpty());
    TFNotatnik &form = f.Opened();
    NotepadWindowActivate(form);
    EXPECT_EQ(form.DBG()->Columns()->Items(1)->Width(), 222);
    EXPECT_EQ(form.geometry(), QRect(120, 90, 520, 410));
}

// The PAdds panel stays hidden until SetAddFilter is assigned. The event sets the box's caption
// and initial check state, and a click on the box reopens the data set exactly once, as the
// AfterOpen counter shows.
TEST(PmNotepad, TheAddFilterBoxShowsWithItsEventAndRefreshesTheData)
{
    NotepadFixture f;
    {
        TFNotatnik &form = f.Opened();
        EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("PAdds"))->isVisibleTo(&form));
        f.notepad.FormRelease();
    }
    f.notepad.SetAddFilter = [](TPmNotepad &, QString &caption, bool &state) {
        caption = QStringLiteral("Tylko bieżące");
        state = true;
    };
    TFNotatnik &form = f.Opened();
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("PAdds"))->isVisibleTo(&form));
    EXPECT_EQ(form.AddFilter()->text(), QStringLiteral("Tylko bieżące"));
    EXPECT_TRUE(form.AddFilter()->isChecked());
    int reopened = 0;
    f.table->AfterOpen = [&reopened](DataSet &) { ++reopened; };
    NotepadWindowActivate(form);
    form.AddFilter()->click();
    EXPECT_EQ(reopened, 1);
}

// Column settings are applied to the table's fields on opening: the display mask formats Kwota,
// the title becomes the field's label, and OnGetText replaces the key's text. Pobierz then returns
// that replaced text, not the raw number.
TEST(PmNotepad, ItsColumnsGiveTheFieldsFormatsCaptionsDefaultsAndConstraints)
{
    NotepadFixture f;
    TNotatnikColumns *columns = f.notepad.Columns();
    columns->Add(QStringLiteral("Kwota"), QStringLiteral("Kwota"), PmNotepadEnums::fkData, 80);
    columns->Items(2)->SetDisplayMask(QStringLiteral(",0.000"));
    columns->Items(2)->SetCustomConstraint(QStringLiteral("Kwota > 0"));
    columns->Items(2)->SetConstraintErrorMessage(QStringLiteral("Kwota musi być dodatnia."));
    columns->Items(1)->SetTitle(QStringLiteral("Nazwa towaru"));
    columns->Items(1)->SetDefaultValue(QStringLiteral("Nowa pozycja"));
    columns->Items(0)->OnGetText = [](Field &field, QString &text, bool) { text = QStringLiteral("nr %1").arg(field.AsInteger()); };
    TFNotatnik &form = f.Opened();
    EXPECT_EQ(f.table->FieldByName(QStringLiteral("Kwota"))->DisplayText(), QStringLiteral("1,250"));
    EXPECT_EQ(f.table->FieldByName(QStringLiteral("Nazwa"))->DisplayLabel(), QStringLiteral("Nazwa towaru"));
    EXPECT_EQ(f.table->FieldByName(QStringLiteral("Nr"))->DisplayText(), QStringLiteral("nr 1"));
    EXPECT_TRUE(f.table->FieldByName(QStringLiteral("Nazwa"))->Required());
    EXPECT_TRUE(f.notepad.FieldValuesRead(2));
    EXPECT_EQ(f.notepad.Pobierz(QStringLiteral("Nr")).ToString(), QStringLiteral("nr 2")) << "the column's text";

    NotepadWindowActivate(form);
    // Adding fills Nazwa with the column's default value. A Kwota of -1 fails the column's
    // constraint on EditSave with ERecordConstraintError; after it is set to 1, committing adds a
    // fourth record.
    form.ActionByName(QStringLiteral("aDataAdd"))->trigger();
    EXPECT_EQ(form.State(), sInsert);
    EXPECT_EQ(f.table->FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Nowa pozycja"));
    f.table->FieldByName(QStringLiteral("Nr"))->SetAsInteger(4);
    f.table->FieldByName(QStringLiteral("Kwota"))->SetAsInteger(-1);
    EXPECT_THROW(form.Data()->EditSave(), Expr::ERecordConstraintError);
    f.table->FieldByName(QStringLiteral("Kwota"))->SetAsInteger(1);
    form.ActionByName(QStringLiteral("aEditCommit"))->trigger();
    EXPECT_EQ(f.table->RecordCount(), 4);
}

// Switching to the SQL options class keeps the data set and lock settings. The client builds the
// field list by filling the %s pattern for each wanted kind and joining with the separator, and
// the ORDER BY text from the descending Nazwa column. The events fire in the order
// query-before-open, SetQueryParams, then the registered reference; registering an empty reference
// removes it.
TEST(PmNotepad, OptionsThatBuildTheirQueryReadARecordByAKeyParameterAndGetTheNotepadsHelp)
{
    NotepadTestClasses classes;
    NotepadFixture f;
    f.notepad.Columns()->Items(1)->SetSortOrder(PmNotepadEnums::nsoDescending);
    f.notepad.SetDataOptionsClassName(QStringLiteral("NotepadTestSQLOptions"));
    auto *options = f.notepad.DataOptionsAs<NotepadTestSQLOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetDataSet(), f.table.get()) << "the settings go over to the new class";
    EXPECT_EQ(options->LockProperties()->TableName(), QStringLiteral("TOWARY"));
    ASSERT_TRUE(options->Client);
    EXPECT_EQ(options->Client->GetIdFieldName(), QStringLiteral("Nr"));
    EXPECT_EQ(options->Client->GetFieldNames(QStringLiteral("t.%s"), QStringLiteral(", "),
                                             {PmNotepadEnums::fkFieldID, PmNotepadEnums::fkData}),
              QStringLiteral("t.Nr, t.Nazwa"));
    EXPECT_EQ(options->Client->GetOrderBy(), QStringLiteral("Nazwa desc"));
    QStringList events;
    f.notepad.OnQueryBeforeOpen = [&events](TPmNotepad &, DataSet &) { events.append(QStringLiteral("before open")); };
    f.notepad.SetQueryParams = [&events](QObject &, DataSet &) { events.append(QStringLiteral("params")); };
    f.notepad.RegisterQueryParamsRef([&events](DataSet &) { events.append(QStringLiteral("registered")); });
    options->Client->QueryBeforeOpen(*f.table);
    options->Client->ReadParams(*f.table);
    EXPECT_EQ(events, (QStringList{"before open", "params", "registered"}));
    f.notepad.RegisterQueryParamsRef({});
    events.clear();
    options->Client->ReadParams(*f.table);
    EXPECT_EQ(events, QStringList{"params"}) << "an empty reference takes the registered one away";

    // Without caching, reading by key must open the table itself. AfterOpen refills the rows as a
    // query would, and the filter keeps only rows whose Nr equals the NOTEPAD_ID parameter,
    // mimicking the clause the notepad adds.
    options->SetCacheData(false);
    options->Where = QStringLiteral("Kwota > 0");
    // As a query reads its rows when it opens.
    f.table->AfterOpen = [](DataSet &dataSet) {
        for (int nr = 1; nr <= 3; ++nr)
            AppendRow(dataSet, nr, QStringLiteral("Pozycja %1").arg(nr));
        dataSet.First();
    };
    f.table->OnFilterRecord = [options](DataSet &dataSet, bool &accept) {
        accept = dataSet.FieldByName(QStringLiteral("Nr"))->Value() == options->Params.value(QStringLiteral("NOTEPAD_ID"));
    };
    f.table->SetFiltered(true);
    // Closing drops the memory table's rows, so only the rows that AfterOpen adds on the next open
    // exist.
    f.table->Close();
    EXPECT_TRUE(f.notepad.FieldValuesRead(2));
    EXPECT_EQ(f.notepad.Pobierz(QStringLiteral("Nazwa")).ToString(), QStringLiteral("Pozycja 2"));
    // For the read, the base clause gets " and Nr = :NOTEPAD_ID" appended. Afterwards the base
    // clause is set back, and the table is closed again, as it was before the read.
    EXPECT_EQ(options->Clauses, (QStringList{"Kwota > 0 and Nr = :NOTEPAD_ID", "Kwota > 0"}));
    EXPECT_FALSE(f.table->Active()) << "closed again";
    // No row has Nr 7, so the filtered open finds nothing and the read fails.
    EXPECT_FALSE(f.notepad.FieldValuesRead(7));
}

// Legacy names map to their new places. FontTable.Name goes into the grid options' table font and
// marks it assigned. FilterControlClass becomes the filter options class name. WhereClause is
// accepted even though these options have nowhere to keep it. Unknown names give false. The store
// section and help context are then handed to the opened window and its form store.
TEST(PmNotepad, OldPropertyNamesReachTheirNewPlacesAndItsWindowTakesItsSectionAndHelp)
{
    NotepadTestClasses classes;
    NotepadFixture f;
    EXPECT_TRUE(f.notepad.ReadLegacyProperty(QStringLiteral("FontTable.Name"), QStringLiteral("DejaVu Serif")));
    EXPECT_EQ(f.notepad.GridOptions()->FontTable()->Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(f.notepad.GridOptions()->Assigned(PmNotepadEnums::ngvFontTable));
    EXPECT_TRUE(f.notepad.ReadLegacyProperty(QStringLiteral("FilterControlClass"),
                                             QStringLiteral("NotepadTestFilterService")));
    EXPECT_EQ(f.notepad.FilterOptionsClassName(), QStringLiteral("NotepadTestFilterService"));
    EXPECT_TRUE(f.notepad.ReadLegacyProperty(QStringLiteral("WhereClause"), QStringLiteral("Nr > 1")))
        << "taken, with no place for it in these options";
    EXPECT_FALSE(f.notepad.ReadLegacyProperty(QStringLiteral("Kolor"), 1));

    f.notepad.SetStoreSection(QStringLiteral("NotatnikTowarow"));
    f.notepad.SetHelpContext(17);
    TFNotatnik &form = f.Opened();
    EXPECT_EQ(form.FormStore()->Section(), QStringLiteral("NotatnikTowarow"));
    EXPECT_EQ(form.FormStore()->StoredProps()->Texts(), (QStringList{"aDetails.Checked", "pnlDetails.Height"}));
    EXPECT_EQ(ControlHelpContext(&form), 17);
}

// While the picker is shown, OnGetWhereClause extends the options' clause; once NotepadShow
// returns, the clause is back to its base. The edit's events arrive in the order before show,
// before data, after data. The chosen key is then kept by the edit itself, since it has no record
// behind it, and the text comes from Nazwa.
TEST(PmNotepad, AnEditRewritesTheWhereClauseForItsChoiceOnlyAndHearsOfEachStep)
{
    NotepadTestClasses classes;
    NotepadFixture f;
    f.notepad.SetDataOptionsClassName(QStringLiteral("NotepadTestSQLOptions"));
    auto *options = f.notepad.DataOptionsAs<NotepadTestSQLOptions>();
    options->Where = QStringLiteral("Kwota > 0");
    QWidget window;
    auto *edit = new TPmDbNotepadEdit(&window);
    edit->SetNotepad(&f.notepad);
    edit->SetNotepadFieldKey(QStringLiteral("Nr"));
    edit->SetNotepadFieldValue(QStringLiteral("Nazwa"));
    QStringList steps;
    edit->OnGetWhereClause = [](TPmNotepad &, QString &clause) { clause += QStringLiteral(" and Nr > 1"); };
    edit->OnNotepadBeforeShow = [&steps](TPmCustomDbNotepadEdit &) { steps.append(QStringLiteral("before show")); };
    edit->OnNotepadBeforeSetData = [&steps](TPmCustomDbNotepadEdit &, TPmNotepad &) {
        steps.append(QStringLiteral("before data"));
    };
    edit->OnNotepadAfterSetData = [&steps](TPmCustomDbNotepadEdit &, TPmNotepad &) {
        steps.append(QStringLiteral("after data"));
    };
    {
        ModalAnswers answers({[&](QWidget *modal) {
            EXPECT_EQ(options->Where, QStringLiteral("Kwota > 0 and Nr > 1"));
            f.table->SetRecNo(2);
            qobject_cast<TFNotatnik *>(modal)->ActionByName(QStringLiteral("aWybierz"))->trigger();
        }});
        EXPECT_TRUE(edit->NotepadShow());
    }
    EXPECT_EQ(options->Where, QStringLiteral("Kwota > 0"));
    EXPECT_EQ(steps, (QStringList{"before show", "before data", "after data"}));
    EXPECT_EQ(edit->NotepadIdValue().ToInt(), 2) << "kept by the edit without a record";
    EXPECT_EQ(edit->text(), QStringLiteral("Pozycja 2"));

    // With OnNotepadSelectData set, the edit calls it in place of taking the chosen data, so
    // neither data event fires.
    edit->OnNotepadSelectData = [&steps](TPmCustomDbNotepadEdit &, TPmNotepad &) { steps.append(QStringLiteral("own")); };
    ModalAnswers again({[](QWidget *modal) {
        qobject_cast<TFNotatnik *>(modal)->ActionByName(QStringLiteral("aWybierz"))->trigger();
    }});
    steps.clear();
    EXPECT_TRUE(edit->NotepadShow());
    EXPECT_EQ(steps, (QStringList{"before show", "own"})) << "its own handling instead of taking the data";
}

// A separate table holds Nr and an integer Aktywny with values 1, 0 and 5. The Nazwa column is
// replaced by a Boolean column over Aktywny, whose key list maps 1 and 0 to True and False with
// centred check boxes. A value outside the key list, 5, is shown as-is with a partial check.
TEST(PmNotepad, BooleanColumnsShowCheckBoxesThatADoubleClickStepsWhileEditing)
{
    NotepadFixture f;
    auto table = std::make_unique<MemTable>();
    for (const char *name : {"Nr", "Aktywny"})
        table->GetFieldDefs().Add(QString::fromLatin1(name), ftInteger);
    table->CreateDataSet();
    // The third holds a value that is no key.
    for (const auto &[nr, active] : {std::pair{1, 1}, {2, 0}, {3, 5}}) {
        table->Append();
        table->FieldByName(QStringLiteral("Nr"))->SetAsInteger(nr);
        table->FieldByName(QStringLiteral("Aktywny"))->SetAsInteger(active);
        table->Post();
    }
    table->First();
    f.Options()->SetDataSet(table.get());
    f.notepad.Columns()->Delete(1);
    f.notepad.Columns()->Add(QStringLiteral("Aktywny"), QStringLiteral("Aktywny"), PmNotepadEnums::fkData, 80)
        ->SetBoolValue(true);
    TFNotatnik &form = f.Opened();
    NotepadWindowActivate(form);
    const TColumnEh *shown = form.DBG()->Columns()->Items(1);
    EXPECT_EQ(shown->KeyList(), (QStringList{"1", "0"}));
    EXPECT_EQ(shown->PickList(), (QStringList{"True", "False"}));
    EXPECT_TRUE(shown->Checkboxes());
    EXPECT_EQ(shown->Alignment(), taCenter) << "a Boolean column of the default alignment is centred";
    EXPECT_TRUE(form.DBG()->Columns()->Items(0)->DblClickNextVal());
    EXPECT_FALSE(form.DBG()->Columns()->Items(0)->Checkboxes());
    EXPECT_EQ(ModelColumn(*form.DBG()->model(), 1), (QStringList{"True", "False", "5"}));
    EXPECT_EQ(NotepadCellParams(form, 0, 1).CheckboxState, Qt::Checked);
    EXPECT_EQ(NotepadCellParams(form, 1, 1).CheckboxState, Qt::Unchecked);
    EXPECT_EQ(NotepadCellParams(form, 2, 1).CheckboxState, Qt::PartiallyChecked);
    TestScreenShot(form, "notatnik-kolumna-logiczna.png");

    // Browsing, a double click edits the record; editing, it steps the value.
    const QPoint besideTheBox = NotepadCellRect(form, 0, 1).topLeft() + QPoint(4, 4);
    const auto doubleClick = [&form](const QPoint &place) {
        QTest::mouseClick(form.DBG()->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(form.DBG()->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseRelease(form.DBG()->viewport(), Qt::LeftButton, {}, place);
    };
    // Browsing, the first double click only starts editing and leaves the value at 1. Editing, the
    // second steps it to the next key, 0. A single click on the box centre then flips it back to
    // 1.
    doubleClick(besideTheBox);
    EXPECT_EQ(form.State(), sEdit);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Aktywny"))->AsString(), QStringLiteral("1"));
    doubleClick(besideTheBox);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Aktywny"))->AsString(), QStringLiteral("0"));
    QTest::mouseClick(form.DBG()->viewport(), Qt::LeftButton, {}, NotepadCellRect(form, 0, 1).center());
    EXPECT_EQ(table->FieldByName(QStringLiteral("Aktywny"))->AsString(), QStringLiteral("1")) << "a click on the box";
    form.ActionByName(QStringLiteral("aEditCancel"))->trigger();
    EXPECT_EQ(form.State(), sBrowse);
    f.notepad.FormRelease();
}

// The modal icon becomes the window's icon. The data options events run when a record is added,
// after the columns have done their part: the field already carries its column title as label, and
// the default value is already in place.
TEST(PmNotepad, ItsWindowTakesTheIconAndItsDataOptionsEventsFollowTheColumns)
{
    NotepadFixture f;
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    f.notepad.SetModalIcon(QIcon(picture));
    f.notepad.Columns()->Items(1)->SetDefaultValue(QStringLiteral("Nowa pozycja"));
    QStringList heard;
    TPmNotepadDataOptionsEvents events;
    events.OnSetFieldProperties = [&heard](TPmNotepad &, DataSet &dataSet) {
        heard.append(dataSet.FieldByName(QStringLiteral("Nazwa"))->DisplayLabel());
    };
    events.OnSetDefaultValues = [&heard](TPmNotepad &, DataSet &dataSet) {
        heard.append(dataSet.FieldByName(QStringLiteral("Nazwa"))->AsString());
    };
    f.notepad.SetDataOptionsEvents(&events);
    TFNotatnik &form = f.Opened();
    EXPECT_EQ(form.windowIcon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
    NotepadWindowActivate(form);
    form.ActionByName(QStringLiteral("aDataAdd"))->trigger();
    EXPECT_EQ(heard, (QStringList{"Nazwa", "Nowa pozycja"})) << "after the columns did their part";
    form.ActionByName(QStringLiteral("aEditCancel"))->trigger();
}

// Releasing the window in the middle of an edit cancels the edit and ends the lock transaction.
// Without a lock manager a newly opened window cannot lock at all.
TEST(PmNotepad, AWindowLetGoWhileEditingLetsTheRecordsLockGo)
{
    NotepadFixture f;
    TFNotatnik &form = f.Opened();
    EXPECT_TRUE(form.CanLock());
    NotepadWindowActivate(form);
    form.ActionByName(QStringLiteral("aDataEdit"))->trigger();
    ASSERT_EQ(form.State(), sEdit);
    EXPECT_TRUE(f.manager.ActiveTransaction()) << "the record is locked";
    f.notepad.FormRelease();
    EXPECT_FALSE(f.manager.ActiveTransaction());
    EXPECT_EQ(f.table->State(), dsBrowse) << "the edit was cancelled";

    f.Options()->LockProperties()->SetManager(nullptr);
    EXPECT_FALSE(f.Opened().CanLock());
}

#include "PmNotepadTest.moc"
