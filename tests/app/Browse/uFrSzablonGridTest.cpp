/*
 * Tests the browse grid frame and its editing variant. They check which actions are enabled and
 * visible for each dataset and selection-client state, and how add, change and delete pass through
 * an editing handler and a confirmation callback. They also cover the pop-up menu, header sorting,
 * the memo detail panel, shortcut suspension on deactivation, and how the grid's filter row
 * combines with a window filter. RecordingClient and RecordingEditing record the calls they
 * receive, and each test compares those call lists or the dataset's rows afterwards.
 */
#include "BrowseTestSupport.h"

#include "Browse/PmFlowPanel.h"
#include "Browse/uFrDaneDetaleMemo.h"
#include "Browse/uFiltry.h"
#include "Browse/uFrFiltrDanych.h"
#include "Browse/uFrSzablonGridEdycja.h"
#include "Browse/uWybor.h"
#include "Core/PmExcept.h"
#include "Data/PmDaneKryteriow.h"
#include "DbWidgets/DbMemo.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Records what a selection client is asked.
class RecordingClient : public TKlientWyboru
{
public:
    // The client is built with an empty id; only its two answers are recorded.
    RecordingClient() : TKlientWyboru(QUuid()) {}
    void Wybrany() override { calls.append(QStringLiteral("Wybrany")); }
    void Anuluj() override { calls.append(QStringLiteral("Anuluj")); }
    QStringList calls;
};

enum class DataState { None, Closed, Empty, Rows };

struct ActionCase
{
    const char *name;
    DataState data;
    bool client;
    // Enabled and visible of aOdswiez, aWybierz, aAnuluj, then enabled of
    // aDodaj, aZmien, aUsun ("-" where no dataset keeps the state).
    const char *expected;
};

// Read "RowsWithClient" as: refresh on; select enabled and visible; cancel enabled and visible;
// add, change and delete on. With an empty dataset, select stays visible for a client but is
// disabled, and only adding stays on.
const ActionCase ActionCases[] = {
    {"NoDatasetNoClient", DataState::None, false, "0 0/0 0/0 ---"},
    {"NoDatasetWithClient", DataState::None, true, "0 0/1 1/1 ---"},
    {"ClosedWithClient", DataState::Closed, true, "0 0/1 1/1 000"},
    {"EmptyNoClient", DataState::Empty, false, "1 0/0 0/0 100"},
    {"EmptyWithClient", DataState::Empty, true, "1 0/1 1/1 100"},
    {"RowsNoClient", DataState::Rows, false, "1 0/0 0/0 111"},
    {"RowsWithClient", DataState::Rows, true, "1 1/1 1/1 111"},
};

// Builds the same layout as the expected strings. Without a dataset the editing flags are replaced
// by "---", because the frame leaves their state alone.
QString Flags(const TfrSzablonGridEdycja &frame, bool withEditing)
{
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    QString text = flag(frame.aOdswiez()->Enabled()) + QLatin1Char(' ') + flag(frame.aWybierz()->Enabled())
        + QLatin1Char('/') + flag(frame.aWybierz()->Visible()) + QLatin1Char(' ') + flag(frame.aAnuluj()->Enabled())
        + QLatin1Char('/') + flag(frame.aAnuluj()->Visible()) + QLatin1Char(' ');
    if (!withEditing)
        return text + QStringLiteral("---");
    return text + flag(frame.aDodaj()->Enabled()) + flag(frame.aZmien()->Enabled()) + flag(frame.aUsun()->Enabled());
}

class ActionEnablingTest : public ::testing::TestWithParam<ActionCase>
{
};

TEST_P(ActionEnablingTest, ActionsFollowTheDatasetAndTheClient)
{
    const ActionCase &c = GetParam();
    // Only the Rows state gets a row; Closed starts from an empty table and closes it.
    auto towary = MakeTowary(c.data == DataState::Rows ? QStringList{QStringLiteral("100|Węgiel||2020-01-01|")}
                                                       : QStringList{});
    if (c.data == DataState::Closed)
        towary->Close();
    TfrSzablonGridEdycja frame;
    // In the None state the frame never gets a dataset.
    if (c.data != DataState::None)
        frame.SetDane(towary.get());
    if (c.client)
        frame.SetKlientWyboru(IntfPtr<IFRQ_KlientWyboru>(new RecordingClient()));
    // Recomputes the action states before Flags reads them.
    frame.AkcjeUaktualnij();
    EXPECT_EQ(Flags(frame, c.data != DataState::None), QString::fromLatin1(c.expected));
}

// Names each instance after its case, so a failure shows which state broke.
INSTANTIATE_TEST_SUITE_P(States, ActionEnablingTest, ::testing::ValuesIn(ActionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// With no dataset, aDodaj keeps the state set by hand. A subclass whose EdycjaDozwolona returns
// false has adding disabled even over an empty dataset, where EmptyNoClient had it enabled.
TEST(TfrSzablonGridEdycja, WithoutADatasetTheEditingActionsKeepTheirStateAndAFrameMayRefuseAdding)
{
    TfrSzablonGridEdycja frame;
    frame.aDodaj()->SetEnabled(true);
    frame.AkcjeUaktualnij();
    EXPECT_TRUE(frame.aDodaj()->Enabled());

    class NoAdding : public TfrSzablonGridEdycja
    {
    public:
        bool EdycjaDozwolona() const override { return false; }
    } detail;
    auto towary = MakeTowary({});
    detail.SetDane(towary.get());
    detail.AkcjeUaktualnij();
    EXPECT_FALSE(detail.aDodaj()->Enabled());
}

// Records the editing transactions a frame runs.
class RecordingEditing : public TEdycjaDanychObsluga
{
public:
    // Records the edit window's class name and the insert flag, which QString::arg prints as 0 or
    // 1.
    void EdycjaDodaj(DataSet &, const QMetaObject *klasa, bool wstaw) override
    {
        calls.append(QStringLiteral("Dodaj %1 %2").arg(QString::fromLatin1(klasa->className())).arg(wstaw));
    }
    void EdycjaZmien(DataSet &dane, const QMetaObject *) override
    {
        // The recorded nhm_numer shows which record was current when the change started.
        calls.append(QStringLiteral("Zmien ") + dane.FieldByName(QStringLiteral("nhm_numer"))->AsString());
    }
    void EdycjaUsun(DataSet &dane) override
    {
        calls.append(QStringLiteral("Usun"));
        // Really deletes, so the tests can check RecordCount afterwards.
        dane.Delete();
    }
    QStringList calls;
};

class EditingFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        towary = MakeTowary({QStringLiteral("100|Węgiel||2020-01-01|"), QStringLiteral("200|Koks||2020-01-01|")});
        frame.SetDane(towary.get());
        frame.SetEdycja(&editing);
        frame.SetOknoEdycjiKlasa(&TfrSzablonGridEdycja::staticMetaObject);
        frame.SetDaneUsunKomunikat(QStringLiteral("Usunąć wybrany towar?"));
        // Replaces the confirmation dialog: the question is recorded and the fixture's answer
        // returned, false unless a test sets it.
        frame.Potwierdz = [this](QWidget *, const QString &pytanie) {
            questions.append(pytanie);
            return answer;
        };
        // A sized, shown frame gives the grid cells visual rectangles for the mouse clicks.
        frame.resize(500, 300);
        frame.show();
        frame.AkcjeUaktualnij();
    }

    std::unique_ptr<MemTable> towary;
    RecordingEditing editing;
    TfrSzablonGridEdycja frame;
    QStringList questions;
    bool answer = false;
};

// A "no" answer stops before the handler is called, so 2 records remain. A "yes" calls EdycjaUsun
// once and leaves 1.
TEST_F(EditingFrameTest, DeleteAnsweredNoLeavesTheRecordYesDeletesIt)
{
    EXPECT_EQ(frame.DaneUsunKomunikat(), QStringLiteral("Usunąć wybrany towar?"));
    frame.aUsun()->Execute();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Usunąć wybrany towar?")});
    EXPECT_EQ(towary->RecordCount(), 2);
    EXPECT_TRUE(editing.calls.isEmpty());
    answer = true;
    frame.aUsun()->Execute();
    EXPECT_EQ(editing.calls, QStringList{QStringLiteral("Usun")});
    EXPECT_EQ(towary->RecordCount(), 1);
}

TEST_F(EditingFrameTest, AddAppendsThroughTheEditWindowClassAndADoubleClickChanges)
{
    // Adding passes the class set in SetUp and appends (flag 0). A double-click on row 1, "200",
    // then starts a change rather than a selection.
    frame.aDodaj()->Execute();
    towary->Last();
    const QRect cell = frame.dbg()->visualRect(frame.dbg()->model()->index(1, 0));
    QTest::mouseDClick(frame.dbg()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(editing.calls,
              (QStringList{QStringLiteral("Dodaj TfrSzablonGridEdycja 0"), QStringLiteral("Zmien 200")}));
}

// Menu order is add, change, delete, a separator, then select. The size is asserted first so the
// indexed reads stay in range.
TEST_F(EditingFrameTest, TheButtonsAndTheMenuCarryTheActions)
{
    const QList<QAction *> menu = frame.pmGrid()->actions();
    ASSERT_GE(menu.size(), 8);
    EXPECT_EQ(menu.at(0)->text(), QStringLiteral("Dodaj"));
    EXPECT_EQ(menu.at(1)->text(), QStringLiteral("Zmień"));
    EXPECT_EQ(menu.at(2)->text(), QStringLiteral("Usuń"));
    EXPECT_TRUE(menu.at(3)->isSeparator());
    EXPECT_EQ(menu.at(4)->text(), QStringLiteral("Wybierz"));
    EXPECT_EQ(frame.pmGrid()->defaultAction(), frame.aWybierz());
    EXPECT_EQ(frame.aUsun()->Hint(), QStringLiteral("Usunięcie umowy z przewoźnikiem"));
    EXPECT_TRUE(frame.fpPrzyciski()->isVisible());
}

// Select and cancel are run directly, then a double-click on the plain frame's row calls Wybrany
// again, giving three recorded calls.
TEST(TfrSzablonGrid, SelectAndCancelGoToTheClientAlsoByDoubleClick)
{
    auto towary = MakeTowary({QStringLiteral("100|Węgiel||2020-01-01|")});
    TfrSzablonGrid frame;
    frame.SetDane(towary.get());
    auto *client = new RecordingClient();
    frame.SetKlientWyboru(IntfPtr<IFRQ_KlientWyboru>(client));
    frame.resize(400, 200);
    frame.show();
    frame.AkcjeUaktualnij();
    frame.aWybierz()->Execute();
    frame.aAnuluj()->Execute();
    const QRect cell = frame.dbg()->visualRect(frame.dbg()->model()->index(0, 0));
    QTest::mouseDClick(frame.dbg()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(client->calls, (QStringList{QStringLiteral("Wybrany"), QStringLiteral("Anuluj"), QStringLiteral("Wybrany")}));
    frame.SetKlientWyboru(nullptr);
}

// Clicking 5 px into the second header section sorts by its field nhm_nazwa, so "Koks" (200) comes
// before "Węgiel" (100).
TEST(TfrSzablonGrid, ATitleClickSortsTheFramesDataset)
{
    auto towary = MakeTowary({QStringLiteral("100|Węgiel||2020-01-01|"), QStringLiteral("200|Koks||2020-01-01|")});
    TfrSzablonGrid frame;
    for (const char *name : {"nhm_numer", "nhm_nazwa"})
        frame.dbg()->Columns()->Add()->SetFieldName(QString::fromLatin1(name));
    frame.SetDane(towary.get());
    frame.resize(400, 200);
    frame.show();
    const QHeaderView *header = frame.dbg()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(towary->IndexFieldNames(), QStringLiteral("nhm_nazwa"));
    EXPECT_EQ(DataSetColumn(*towary, QStringLiteral("nhm_numer")), (QStringList{QStringLiteral("200"), QStringLiteral("100")}));
}

// Emitting aboutToShow twice stands for opening the menu twice. The column dialog and export items
// must appear after the first three texts exactly once, not once per showing.
TEST(TfrSzablonGrid, ThePopUpMenuOffersTheColumnDialogAndTheExportOnce)
{
    auto towary = MakeTowary({QStringLiteral("100|Węgiel||2020-01-01|")});
    TfrSzablonGrid frame;
    TPmDaneKryteriow kryteria;
    frame.SetDaneInfo(&kryteria);
    frame.SetDane(towary.get());
    const auto texts = [&frame] {
        QStringList result;
        for (QAction *action : frame.pmGrid()->actions())
            if (!action->isSeparator())
                result.append(action->text());
        return result;
    };
    for (int shown = 0; shown < 2; ++shown)
        Q_EMIT frame.pmGrid()->aboutToShow();
    EXPECT_EQ(texts().mid(3), (QStringList{QStringLiteral("Kolumny..."), QStringLiteral("Eksportuj")}));
}

TEST(TSzablonGridDetaleMemoActionLink, TheCheckedActionShowsTheFieldUnderTheGridAndUncheckedClosesIt)
{
    auto towary = MakeTowary({QStringLiteral("100|Węgiel|Opis węgla|2020-01-01|"),
                              QStringLiteral("200|Koks|Opis koksu|2020-01-01|")});
    TfrSzablonGrid frame;
    frame.SetDane(towary.get());
    frame.resize(400, 300);
    frame.show();
    QAction akcja(QStringLiteral("Nazwa towaru"));
    akcja.setCheckable(true);
    akcja.setChecked(true);
    // Once the checked action is set, the link shows the detail panel under the grid at once, with
    // a read-only memo of nhm_opis that follows the current record.
    auto *link = new TSzablonGridDetaleMemoActionLink(&frame, QStringLiteral("nhm_opis"));
    link->SetAction(&akcja);
    EXPECT_TRUE(frame.pDetale()->isVisible());
    QPointer<TfrDaneDetaleMemo> memo = frame.pDetale()->findChild<TfrDaneDetaleMemo *>();
    ASSERT_FALSE(memo.isNull());
    EXPECT_EQ(frame.DetaleIntf().get(), static_cast<IFRQ_OknoDanychDetale *>(link->DetaleIntf().get()));
    EXPECT_EQ(memo->Memo()->toPlainText(), QStringLiteral("Opis węgla"));
    EXPECT_TRUE(memo->Memo()->isReadOnly());
    towary->Next();
    EXPECT_EQ(memo->Memo()->toPlainText(), QStringLiteral("Opis koksu"));

    // Unchecking hides the panel, destroys the memo (the QPointer goes null) and clears the
    // frame's detail interface.
    akcja.setChecked(false);
    EXPECT_FALSE(frame.pDetale()->isVisible());
    EXPECT_TRUE(memo.isNull());
    EXPECT_EQ(frame.DetaleIntf(), nullptr);
    akcja.setChecked(true);
    memo = frame.pDetale()->findChild<TfrDaneDetaleMemo *>();
    ASSERT_FALSE(memo.isNull());
    // Deleting the memo directly also clears the link's interface, so the link never points at a
    // destroyed memo.
    delete memo.data();
    EXPECT_EQ(link->DetaleIntf(), nullptr);
}

// Deactivating the parent window suspends the shortcuts of refresh and add but not those of select
// and cancel; activating lifts the suspension.
TEST(TfrSzablonGrid, AnInactiveWindowSuspendsTheShortcutsExceptSelectAndCancel)
{
    QWidget window;
    auto *frame = new TfrSzablonGridEdycja(&window);
    window.show();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&window, &deactivate);
    EXPECT_TRUE(frame->aOdswiez()->ShortcutSuspend());
    EXPECT_TRUE(frame->aDodaj()->ShortcutSuspend());
    EXPECT_FALSE(frame->aWybierz()->ShortcutSuspend());
    EXPECT_FALSE(frame->aAnuluj()->ShortcutSuspend());
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    EXPECT_FALSE(frame->aOdswiez()->ShortcutSuspend());
    EXPECT_FALSE(frame->aDodaj()->ShortcutSuspend());
}

// Window filter "węgiel" matches case-insensitively across "ę": 100 and 300. Grid filter "o'nEIL"
// then keeps 300, and switching the window filter to "koks" keeps 200. Clearing the window filter
// leaves the grid's O'Neil match, 200 and 300, and clearing the grid filter shows all four rows.
TEST(TfrSzablonGrid, TheGridsFilterRowAndTheWindowsFiltersNarrowTogether)
{
    auto towary = MakeTowary({QStringLiteral("100|Węgiel kamienny||2020-01-01|2030-12-31"),
                              QStringLiteral("200|Koks O'Neil||2020-01-01|2030-12-31"),
                              QStringLiteral("300|Węgiel brunatny O'Neil||2020-01-01|2030-12-31"),
                              QStringLiteral("400|Zboże||2020-01-01|2030-12-31")});
    TfrSzablonGrid frame;
    for (const char *pole : {"nhm_numer", "nhm_nazwa"})
        frame.dbg()->Columns()->Add()->SetFieldName(QString::fromLatin1(pole));
    frame.SetDane(towary.get());
    frame.dbg()->SetSTFilter({true, true});
    frame.show();
    TFiltrManager filtry;
    filtry.FiltrDanychDodaj({QStringLiteral("nhm_nazwa"), QStringLiteral("Nazwa")}, 0);
    filtry.SetDataSet(towary.get());
    QWidget panel;
    new QVBoxLayout(&panel);
    filtry.PrzygotujKontrolki(&panel);
    QLineEdit *filtrOkna = panel.findChild<TfrFiltrDanych *>()->beFiltr();
    // The filter row's edit for column 1, which is bound to nhm_nazwa.
    auto *filtrSiatki = frame.dbg()->findChild<QLineEdit *>(QStringLiteral("STFilter1"));
    ASSERT_NE(filtrSiatki, nullptr);
    const auto numery = [&towary] { return DataSetColumn(*towary, QStringLiteral("nhm_numer")).join(QLatin1Char(',')); };

    filtrOkna->setText(QStringLiteral("węgiel"));
    EXPECT_EQ(numery(), QStringLiteral("100,300"));
    QTest::keyClicks(filtrSiatki, QStringLiteral("o'nEIL"));
    EXPECT_EQ(numery(), QStringLiteral("300"));
    filtrOkna->setText(QStringLiteral("koks"));
    EXPECT_EQ(numery(), QStringLiteral("200"));
    filtrOkna->clear();
    EXPECT_EQ(numery(), QStringLiteral("200,300"));
    filtrSiatki->selectAll();
    QTest::keyClick(filtrSiatki, Qt::Key_Delete);
    EXPECT_EQ(numery(), QStringLiteral("100,200,300,400"));
}

// An object without the memo interface makes OknoDetaliMemo throw a PmException naming its class,
// and the object is deleted, which the QPointer shows afterwards.
TEST(TSzablonGridDetaleMemoActionLink, AWindowWithoutTheMemoInterfaceIsRefusedAndFreed)
{
    QPointer<QObject> okno = new QWidget();
    try {
        TSzablonGridDetaleMemoActionLink::OknoDetaliMemo(okno);
        ADD_FAILURE() << "no refusal";
    } catch (const PmException &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Klasa: QWidget nie obsługuje interfejsu: IFRQ_OknoDanychDetaleMemo."));
    }
    EXPECT_TRUE(okno.isNull());
}

} // namespace
