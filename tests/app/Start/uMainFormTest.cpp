/*
 * Tests the main window over a program folder laid out as the build installs it: navigation and
 * menus, opening windows by id, closing with the user or an automation client, status bar panels,
 * help, settings kept across restarts, and the window factory's container. The MainFormTest
 * fixture prepares the folder and the ComServer arguments, then makes TDMMain. The window is made
 * lazily by Okno(), so a test can change ComServer or open the databases first. BazyOtworz makes
 * the distance and contracts modules. ProgramPonownie stands for a restart on the same profile.
 * TearDown frees everything in the reverse order.
 */
#include "AppTestEnvironment.h"
#include "LimitedChild.h"
#include "OknaModalne.h"
#include "ProgramZBazami.h"
#include "RunAgain.h"

#include "ProgramSettings/uDMMain.h"
#include "Browse/uFrachtomatFabryka.h"
#include "Start/uMainForm.h"
#include "Start/ufPomoc.h"
#include "Start/uFrachtomatKontener.h"
#include "Goods/uDMTowaryNHM.h"
#include "Templates/uDaneSzablony.h"
#include "Templates/uFSzablonyPytania.h"
#include "Core/PmContainer.h"
#include "Automation/ComServer.h"
#include "Calculation/uDMWagonyDane.h"
#include "Calculation/uUmowyObliczeniaWybor.h"
#include "Calculation/ufUmowyObliczeniaWybor.h"
#include "Calculation/ufListaUwag.h"
#include "Calculation/ufObliczenia.h"
#include "Calculation/ufObliczeniaWyniki.h"
#include "Browse/uFrSzablonGrid.h"
#include "Ui/Lists/PmStringGrid.h"
#include "Contracts/uFTaryfaWybor.h"
#include "Contracts/udmUmowy.h"
#include "Goods/uFTowaryRID.h"
#include "Firebird/FbTexts.h"
#include "Core/PmObjectFactory.h"
#include "Rtl/Persistent.h"
#include "Stations/uDMWOT.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Application/PoolThreads.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Rtl/IniFile.h"
#include "Rtl/RtlTexts.h"
#include "Ui/Storage/PmAppStorage.h"
#include "Ui/Storage/PmDSAStorage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The automation client's close handler, answering with the given result.
class KlientZamknij : public TInterfacedObject, public IFrachtomatZamknijCallbackIntf
{
    Q_OBJECT
    Q_INTERFACES(IFrachtomatZamknijCallbackIntf)

public:
    explicit KlientZamknij(int AWynik) : m_wynik(AWynik) {}
    // Each call is recorded so a test can check which of the two the window used and in what
    // order; both return the same m_wynik.
    int ZamknijIZapisz() override
    {
        Wywolania << QStringLiteral("ZamknijIZapisz");
        return m_wynik;
    }
    int Zamknij() override
    {
        Wywolania << QStringLiteral("Zamknij");
        return m_wynik;
    }
    // Names of the calls in the order they came.
    QStringList Wywolania;

private:
    // Returned by both calls: the automation test uses 0 and -1 to see both outcomes.
    int m_wynik;
};

// Members are created on demand during a test and freed in TearDown in a fixed order, window
// first.
class MainFormTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The program's folder as the build installs it: the shipped
        // editions and the sample distance and goods databases.
        ProgramZBazamiPrzygotuj(ProgramFolder());
        // A start with no switch; tests that need an automation start call Initialize again before
        // the window is made.
        ComServer().Initialize({QStringLiteral("FrachtomatTT")});
        // Made after the folder is ready; BazyOtworz takes the server and the distances file name
        // from it.
        m_dmMain = std::make_unique<TDMMain>();
    }
    void TearDown() override
    {
        // The window goes before the modules it may use, and the main data module goes last.
        // ComServer is reset before the base teardown so the next test starts with no arguments.
        m_okno.reset();
        m_umowy.reset();
        m_wot.reset();
        m_dmMain.reset();
        ComServer().Initialize({});
        AppTest::TearDown();
    }
    TfMainForm &Okno()
    {
        // Made on first use, at a fixed size, so every test sees the same work area.
        if (!m_okno) {
            m_okno = std::make_unique<TfMainForm>();
            m_okno->resize(1000, 700);
        }
        return *m_okno;
    }
    // The program started again on the same profile: its main window and
    // data module made anew.
    void ProgramPonownie()
    {
        // The window goes first, then the data module, in the order a closing program lets them
        // go. The new TDMMain uses the same profile, so a test sees what the previous run saved.
        m_okno.reset();
        m_dmMain.reset();
        m_dmMain = std::make_unique<TDMMain>();
    }
    // The distance and contracts data modules, as the main block makes them.
    void BazyOtworz()
    {
        // The server and file name are set before PrepareDatabase is called; the contracts module
        // is made last.
        m_wot = std::make_unique<TDMWOT>();
        m_wot->SetDBSerwer(m_dmMain->DBSerwer());
        m_wot->SetDBNazwaPliku(m_dmMain->DBNazwaPlikuWot());
        m_wot->PrepareDatabase();
        m_umowy = std::make_unique<TdmUmowy>();
    }
    // Whether the window accepted closing.
    bool Zamknij()
    {
        // Sent straight to the window, the event runs its close handling, which may ask the user
        // or the automation client. A QEvent starts out accepted, so a handler that leaves it
        // alone counts as accepting.
        QCloseEvent zdarzenie;
        QApplication::sendEvent(&Okno(), &zdarzenie);
        return zdarzenie.isAccepted();
    }

    std::unique_ptr<TDMMain> m_dmMain;
    std::unique_ptr<TDMWOT> m_wot;
    std::unique_ptr<TdmUmowy> m_umowy;
    std::unique_ptr<TfMainForm> m_okno;
};

// Separators become "-" so a whole menu compares as one list, including where its separators
// stand. Hidden actions are listed too.
QStringList Teksty(const QList<QAction *> &akcje)
{
    QStringList teksty;
    for (const QAction *akcja : akcje)
        teksty << (akcja->isSeparator() ? QStringLiteral("-") : akcja->text());
    return teksty;
}

} // namespace

TEST_F(MainFormTest, NavigationAndMenusOfferTheWindows)
{
    const QStringList okna = {QStringLiteral("Obliczenia"),   QStringLiteral("Umowy"),
                              QStringLiteral("Przewoźnicy"),  QStringLiteral("Taryfy"),
                              QStringLiteral("Towary - NHM"), QStringLiteral("Towary - RID"),
                              QStringLiteral("Towary - TWR"), QStringLiteral("Szablony")};
    // The navigation pane is expected to have a single group, whose tool buttons name the windows
    // in the same order as the Akcje menu.
    auto *nawigacja = Okno().findChild<QToolBox *>(QStringLiteral("dxnbOpcje"));
    ASSERT_EQ(nawigacja->count(), 1);
    EXPECT_EQ(nawigacja->itemText(0), QStringLiteral("Okna"));
    QStringList przyciski;
    for (const QToolButton *przycisk : nawigacja->widget(0)->findChildren<QToolButton *>())
        przyciski << przycisk->text();
    EXPECT_EQ(przyciski, okna);

    QMenuBar *menu = Okno().menuBar();
    EXPECT_EQ(Teksty(menu->actions()),
              (QStringList{QStringLiteral("&Akcje"), QStringLiteral("&Pomoc"), QStringLiteral("Zamknij i &zapisz")}));
    // The close-and-save item is present in the bar but hidden on a start without automation.
    EXPECT_FALSE(menu->actions().last()->isVisible());
    EXPECT_EQ(Teksty(menu->actions()[0]->menu()->actions()),
              (okna + QStringList{QStringLiteral("-"), QStringLiteral("Ustawienia..."), QStringLiteral("-"),
                                  QStringLiteral("Zamknij i zapisz"), QStringLiteral("Zamknij")}));
    EXPECT_EQ(Teksty(menu->actions()[1]->menu()->actions()),
              (QStringList{QStringLiteral("&Spis treści"), QStringLiteral("Skróty klawiszowe"), QStringLiteral("-"),
                           QStringLiteral("O programie...")}));
    // Alt+F4 closes through the AZamknij action.
    EXPECT_EQ(Okno().Akcja(QStringLiteral("AZamknij"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    EXPECT_EQ(Okno().Akcja(QStringLiteral("aOknoTaryfy"))->Hint(), QStringLiteral("Lista obsługiwanych taryf"));
    EXPECT_TRUE(qobject_cast<TPmPermissionAction *>(Okno().Akcja(QStringLiteral("aOknoTowaryRID"))));
}

// What a window shows: the rows of its grids and lists.
int Wiersze(QWidget &AOkno)
{
    // Counts only views visible within the window, so views on hidden pages add no rows. A view
    // with no model is skipped.
    int wiersze = 0;
    for (const QAbstractItemView *widok : AOkno.findChildren<QAbstractItemView *>())
        if (widok->model() && widok->isVisibleTo(&AOkno))
            wiersze += widok->model()->rowCount();
    return wiersze;
}

// Holds id by reference, so each entry must name a QString that outlives the array.
struct OknoPrzypadek
{
    const QString &id;
    const char *tytul;
    // What shows data in the window.
    std::function<bool(QWidget &AOkno)> daneWidoczne;
};

bool MaWiersze(QWidget &AOkno)
{
    return Wiersze(AOkno) > 0;
}

// Every window id opens its window through the main window, over the
// program's databases and shipped editions: its title, its data, and it
// closes. The template chooser and the remarks list, which the positions
// grid and the results pane fill, open empty.
TEST_F(MainFormTest, EveryWindowIdOpensItsWindowWithItsData)
{
    // The data modules exist before the window is shown, so the windows opened below find their
    // data.
    BazyOtworz();
    const OknoPrzypadek okna[] = {
        {OknaId::Obliczenia, "Obliczenia",
         [](QWidget &AOkno) {
             auto &obliczenia = static_cast<TfObliczenia &>(AOkno);
             // Filled when CBRodzajPrzewozu has items, DMWagony's DaneIlosc() is 1 and some
             // visible view has rows.
             return obliczenia.CBRodzajPrzewozu()->count() > 0 && obliczenia.DMWagony()->DaneIlosc() == 1
                    && MaWiersze(AOkno);
         }},
        {OknaId::Umowy, "Umowy", MaWiersze},
        {OknaId::Przewoznicy, "Przewoźnicy", MaWiersze},
        {OknaId::Taryfy, "Taryfy", MaWiersze},
        {OknaId::TowaryNHM, "Towary - dane NHM", MaWiersze},
        {OknaId::TowaryRID, "Towary - dane RID", MaWiersze},
        {OknaId::TowaryTWR, "Towary - dane TWR", MaWiersze},
        {OknaId::Szablony, "Szablony", MaWiersze},
        {OknaId::SzablonyWybor, "Szablony", [](QWidget &AOkno) { return Wiersze(AOkno) == 0; }},
        {OknaId::ObliczeniaListaUwag, "Lista uwag dotyczących danych i obliczeń",
         [](QWidget &AOkno) {
             // Empty: the heading reads "Uwagi:" and no view shows rows.
             return static_cast<TfListaUwag &>(AOkno).ghUwagi()->text() == u"Uwagi:" && Wiersze(AOkno) == 0;
         }},
    };
    // The shipped editions end before today: the calculation window says so.
    OknaModalne komunikaty;
    Okno().show();
    // The calculation window opens with the main window.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Okno().Okno(OknaId::Obliczenia) != nullptr; }));
    // Each case opens, checks and closes its window in turn, so by the end no id stays open.
    for (const OknoPrzypadek &p : okna) {
        SCOPED_TRACE(p.tytul);
        Okno().OknoOtworz(p.id);
        QWidget *okno = Okno().Okno(p.id);
        ASSERT_NE(okno, nullptr);
        EXPECT_EQ(QString::fromLatin1(okno->metaObject()->className()), OknoKlasa(p.id));
        EXPECT_EQ(okno->windowTitle(), QString::fromUtf8(p.tytul));
        EXPECT_TRUE(okno->isVisible());
        // Data may arrive after the window shows, so the check is polled for up to 5 s. On failure
        // the row count is printed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.daneWidoczne(*okno); }, 5000)) << Wiersze(*okno);
        // The opened window's frame, its QMdiSubWindow parent, must be the work area's active
        // subwindow.
        EXPECT_EQ(Okno().ObszarOkien()->activeSubWindow(), okno->parentWidget());
        okno->parentWidget()->close();
        // Closing queues the frame's deletion; sending deferred deletes runs it now, so the id is
        // gone before Okno is asked again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Okno().Okno(p.id), nullptr);
    }
    EXPECT_TRUE(Okno().OknaId().isEmpty());
    // None of the opens left a message in the status bar.
    EXPECT_TRUE(Okno().SBMain()->currentMessage().isEmpty());
}

// An id of no window opens nothing and says nothing; the detail windows.
TEST_F(MainFormTest, AnIdOfNoWindowOpensNothing)
{
    // Neither id opens a window, so the list of open ids stays empty.
    for (const QString &id : {QStringLiteral("nieznane"), QStringLiteral("frq_taryfy")}) {
        Okno().OknoOtworz(id);
        EXPECT_TRUE(Okno().OknaId().isEmpty()) << qPrintable(id);
    }
    EXPECT_TRUE(Okno().SBMain()->currentMessage().isEmpty());
    // DetaleUtworz makes a detail widget by name, and the unique_ptr takes it and frees it.
    std::unique_ptr<QWidget> memo(DetaleUtworz(QStringLiteral("memo"), nullptr));
    EXPECT_EQ(QString::fromLatin1(memo->metaObject()->className()), QStringLiteral("TfrDaneDetaleMemo"));
    EXPECT_EQ(DetaleUtworz(QStringLiteral("inne"), nullptr), nullptr);
    // An id with no window has no class name: an empty string.
    EXPECT_EQ(OknoKlasa(QStringLiteral("frq_taryfy")), QString());
    EXPECT_EQ(OknoKlasa(OknaId::ObliczeniaListaUwag), QStringLiteral("TfListaUwag"));
}

TEST_F(MainFormTest, AWindowOpensOnceAndAfreshAfterItWasClosed)
{
    BazyOtworz();
    Okno().OknoOtworz(OknaId::Taryfy);
    QWidget *pierwsze = Okno().Okno(OknaId::Taryfy);
    ASSERT_NE(pierwsze, nullptr);
    // A newly opened window fills the work area maximized.
    EXPECT_TRUE(pierwsze->parentWidget()->isMaximized());

    // A second open of the same id reuses it: one id, one subwindow, the same widget.
    Okno().OknoOtworz(OknaId::Taryfy);
    EXPECT_EQ(Okno().OknaId(), QStringList{OknaId::Taryfy});
    EXPECT_EQ(Okno().ObszarOkien()->subWindowList().size(), 1);
    EXPECT_EQ(Okno().Okno(OknaId::Taryfy), pierwsze);

    Okno().ObszarOkien()->subWindowList().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Okno().OknaId().isEmpty());
    // After the close the id opens a new window that reads its data again.
    Okno().OknoOtworz(OknaId::Taryfy);
    EXPECT_EQ(Okno().OknaId(), QStringList{OknaId::Taryfy});
    EXPECT_TRUE(MaWiersze(*Okno().Okno(OknaId::Taryfy)));
}

// A window whose data cannot be read goes with its document frame: nothing
// empty stays over the work area, and the id opens afresh later.
TEST_F(MainFormTest, AWindowThatFailsToOpenLeavesNoFrameBehind)
{
    // 4096 bytes of 'x' make Towary.dat unreadable as a database, so opening the NHM goods window
    // throws.
    QFile towary(ProgramFolder() + QStringLiteral("/Dane/Towary.dat"));
    ASSERT_TRUE(towary.open(QIODevice::WriteOnly | QIODevice::Truncate));
    towary.write(QByteArray(4096, 'x'));
    towary.close();
    BazyOtworz();
    Okno().show();
    Okno().OknoOtworz(OknaId::Taryfy);
    EXPECT_ANY_THROW(Okno().OknoOtworz(OknaId::TowaryNHM));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The failed window's frame is gone after the deferred deletes; only Taryfy is open, in the
    // one subwindow.
    EXPECT_EQ(Okno().OknaId(), QStringList{OknaId::Taryfy});
    ASSERT_EQ(Okno().ObszarOkien()->subWindowList().size(), 1);
    EXPECT_EQ(Okno().ObszarOkien()->subWindowList().first()->widget(), Okno().Okno(OknaId::Taryfy));
}

// A goods database the user may not read is said in the plain message that
// names the file, as for the distances database, and the window the user
// worked in stays as it was. Root may read any file, so a test run by root
// runs again as another user.
TEST_F(MainFormTest, AGoodsDatabaseTheUserMayNotReadIsSaidPlainlyAndTheWindowsStayAsTheyWere)
{
    if (RunAgainAsAnotherUser())
        return;
    const QString towary = ProgramFolder() + QStringLiteral("/Dane/Towary.dat");
    // Empty permissions: the file cannot be opened for reading by this user.
    ASSERT_TRUE(QFile::setPermissions(towary, {}));
    BazyOtworz();
    OknaModalne komunikaty;
    Okno().show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Okno().Okno(OknaId::Obliczenia) != nullptr; }));
    QWidget *obliczenia = Okno().Okno(OknaId::Obliczenia)->parentWidget();
    // The failure is expected to reach the user as a message box, which OknaModalne records;
    // nothing may land in Raporty.
    RunGuarded(&Okno(), [this] { Okno().Akcja(QStringLiteral("aOknoTowaryNHM"))->Execute(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(komunikaty.Teksty().isEmpty());
    // The last message is FbTexts::SNoAccessToFile with the file's path filled in.
    EXPECT_EQ(komunikaty.Teksty().last(), FbTexts::SNoAccessToFile.arg(towary));
    EXPECT_TRUE(komunikaty.Raporty().isEmpty()) << komunikaty.Raporty().join(u'\n').toStdString();
    // The failed open changed nothing: the calculation window is still the only one, active and
    // maximized.
    EXPECT_EQ(Okno().OknaId(), QStringList{OknaId::Obliczenia});
    EXPECT_EQ(Okno().ObszarOkien()->activeSubWindow(), obliczenia);
    EXPECT_TRUE(obliczenia->isMaximized());
}

// The active window's own menu stands in the menu bar while it is active.
TEST_F(MainFormTest, TheCalculationWindowOpensWithTheMainWindowAndBringsItsMenu)
{
    // With -Embedding passed, the window is made after this call, so it starts as an automation
    // start.
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("-Embedding")});
    BazyOtworz();
    Okno().show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Okno().Okno(OknaId::Obliczenia) != nullptr; }));
    // The active calculation window's &Operacje menu sits before the last item, which stays last.
    const QStringList zObliczeniami = {QStringLiteral("&Akcje"), QStringLiteral("&Pomoc"), QStringLiteral("&Operacje"),
                                       QStringLiteral("Zamknij i &zapisz")};
    EXPECT_EQ(Teksty(Okno().menuBar()->actions()), zObliczeniami);
    Okno().OknoOtworz(OknaId::Taryfy);
    EXPECT_EQ(Teksty(Okno().menuBar()->actions()),
              (QStringList{QStringLiteral("&Akcje"), QStringLiteral("&Pomoc"), QStringLiteral("Zamknij i &zapisz")}));
    // Opening an id that is already open activates it, so its menu comes back.
    Okno().OknoOtworz(OknaId::Obliczenia);
    EXPECT_EQ(Teksty(Okno().menuBar()->actions()), zObliczeniami);
}

// The calendar of the date names the months and days in Polish, as the
// program's own texts do, whatever the system's language.
TEST_F(MainFormTest, TheCalendarNamesMonthsAndDaysInPolish)
{
    BazyOtworz();
    OknaModalne komunikaty;
    Okno().show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Okno().Okno(OknaId::Obliczenia) != nullptr; }));
    auto *data = Okno().Okno(OknaId::Obliczenia)->findChild<QDateEdit *>(QStringLiteral("DEData"));
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->calendarPopup());
    QCalendarWidget *kalendarz = data->calendarWidget();
    // A fixed page, so the month button shows a known month whatever today is.
    kalendarz->setCurrentPage(2005, 12);
    EXPECT_EQ(kalendarz->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))->text(), QString::fromUtf8("grudzień"));
    // The object names are Qt's own for the calendar's parts; row 0 of the view's model holds the
    // day headers.
    const QAbstractItemModel *dni = kalendarz->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"))->model();
    QStringList naglowki;
    for (int kolumna = 0; kolumna < dni->columnCount(); ++kolumna) {
        // A column of week numbers has no title.
        if (const QString naglowek = dni->index(0, kolumna).data().toString(); !naglowek.isEmpty())
            naglowki << naglowek;
    }
    // Seven short day names, Monday first.
    EXPECT_EQ(naglowki, QString::fromUtf8("pon. wt. śr. czw. pt. sob. niedz.").split(u' '));
}

TEST_F(MainFormTest, TheUserIsAskedBeforeTheProgramEnds)
{
    BazyOtworz();
    Okno().OknoOtworz(OknaId::Taryfy);
    {
        // Answering No refuses the close; the window opened before stays, and the question is the
        // only message.
        OknaModalne okna(QMessageBox::No);
        EXPECT_FALSE(Zamknij());
        EXPECT_EQ(okna.Teksty(), QStringList{QStringLiteral("Zakończyć pracę z programem?")});
    }
    EXPECT_EQ(Okno().OknaId().size(), 1);
    // With Yes the close is accepted, and once deferred deletes run, every child window is gone.
    OknaModalne okna(QMessageBox::Yes);
    EXPECT_TRUE(Zamknij());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Okno().OknaId().isEmpty());
}

// Started by automation the client decides: without its handler the window
// hides and the program goes on; a failing handler leaves it to the user.
TEST_F(MainFormTest, AutomationStartLeavesClosingToTheClient)
{
    // An automation start with no close handler: the close is refused, and the window only hides
    // without asking anyone.
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("/Automation")});
    OknaModalne okna(QMessageBox::Yes);
    Okno().show();
    EXPECT_TRUE(Okno().Akcja(QStringLiteral("AZamknijIZapisz"))->isVisible());
    EXPECT_FALSE(Zamknij());
    EXPECT_FALSE(Okno().isVisible());
    EXPECT_TRUE(okna.Teksty().isEmpty());

    // A handler that returns 0: the close is still refused and calls Zamknij, the close-and-save
    // action calls ZamknijIZapisz, and the program stays interactive.
    IntfPtr<KlientZamknij> klient(new KlientZamknij(0));
    Okno().SetCloseCallBackIntf(klient.get());
    EXPECT_FALSE(Zamknij());
    Okno().Akcja(QStringLiteral("AZamknijIZapisz"))->Execute();
    EXPECT_EQ(klient->Wywolania, (QStringList{QStringLiteral("Zamknij"), QStringLiteral("ZamknijIZapisz")}));
    EXPECT_TRUE(ComServer().UIInteractive());

    // A handler that returns -1: the window asks the user as on a plain start, the close is
    // accepted after Yes, and UIInteractive turns false.
    IntfPtr<KlientZamknij> blednyKlient(new KlientZamknij(-1));
    Okno().SetCloseCallBackIntf(blednyKlient.get());
    EXPECT_TRUE(Zamknij());
    EXPECT_FALSE(ComServer().UIInteractive());
    EXPECT_EQ(okna.Teksty(), QStringList{QStringLiteral("Zakończyć pracę z programem?")});
}

TEST_F(MainFormTest, CloseAndSaveWithoutTheClientsHandlerIsRefused)
{
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("-Embedding")});
    // The action must throw Exception with this message when no handler is set; FAIL marks the
    // test as failed if the action returns.
    try {
        Okno().Akcja(QStringLiteral("AZamknijIZapisz"))->Execute();
        FAIL() << "closing with saving went on without the client's handler";
    } catch (const Exception &blad) {
        EXPECT_EQ(blad.Message(), QStringLiteral("Interfejs wywołań dla funkcji zwrotnych nie został przypisany."));
    }
}

TEST_F(MainFormTest, TheStatusBarShowsTheTariffAndToday)
{
    Okno().show();
    IFRQ_GlobalStatus *status = Okno().GlobalStatus();
    // A long name, so that its panel has to grow past its starting width.
    status->SetTaryfaInfo(QStringLiteral("Taryfa towarowa CARGO wydanie z bardzo długą nazwą"));
    status->SetTaryfaObowiazujeOd(TDateTime::FromDate(QDate(2024, 3, 1)));
    const TSBMain::Napis taryfa = Okno().SBMain()->PanelNapis(1);
    // The label is the tariff name followed by " od: ", and the value is the date as yyyy-MM-dd.
    EXPECT_EQ(taryfa.Etykieta, QStringLiteral("Taryfa towarowa CARGO wydanie z bardzo długą nazwą od: "));
    EXPECT_EQ(taryfa.Wartosc, QStringLiteral("2024-03-01"));
    // Today's date as the clock gives it before and after the reading: the
    // panel shows one of them, should midnight pass in between.
    const QString przed = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString data = Okno().SBMain()->PanelNapis(3).Etykieta;
    const QString po = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(data == QStringLiteral("Data: ") + przed || data == QStringLiteral("Data: ") + po) << qPrintable(data);
    // The widths below are read only after grab() has painted the bar.
    Okno().SBMain()->grab();
    const int szeroki = Okno().SBMain()->Panele().Szerokosc(1);
    EXPECT_GT(szeroki, 250);
    // The four panels together fill the bar's width exactly; panel 0 takes what the others leave.
    EXPECT_EQ(Okno().SBMain()->Panele().Szerokosc(0) + szeroki + Okno().SBMain()->Panele().Szerokosc(2)
                  + Okno().SBMain()->Panele().Szerokosc(3),
              Okno().SBMain()->width());

    // A short name and an empty date: the value is empty, and the panel keeps the width it grew
    // to.
    status->SetTaryfaInfo(QStringLiteral("LHS"));
    status->SetTaryfaObowiazujeOd(TDateTime());
    EXPECT_EQ(Okno().SBMain()->PanelNapis(1).Wartosc, QString());
    Okno().SBMain()->grab();
    EXPECT_EQ(Okno().SBMain()->Panele().Szerokosc(1), szeroki);

    // The distance network's period shows once the program holds its module;
    // nothing is read yet, so no date.
    EXPECT_EQ(Okno().SBMain()->PanelNapis(2).Etykieta, QString());
    TDMWOT dmWot;
    EXPECT_EQ(Okno().SBMain()->PanelNapis(2).Etykieta, QStringLiteral("WOT PKP od: "));
    EXPECT_EQ(Okno().SBMain()->PanelNapis(2).Wartosc, QString());
}

TEST(TSBMainPanele, OwnerDrawnPanelsOnlyGrowAndTheLastKeepsRoomForTheGrip)
{
    TSBMainPanele panele;
    // 30 + 20 does not exceed panel 1's starting width, so nothing changes and false is returned.
    EXPECT_FALSE(panele.Dopasuj(1, 30, 20));
    EXPECT_TRUE(panele.Dopasuj(1, 100, 20));
    // 100 + 20 = 120.
    EXPECT_EQ(panele.Szerokosc(1), 120);
    // A smaller need never shrinks a panel: 40 + 20 is less than 120.
    EXPECT_FALSE(panele.Dopasuj(1, 40, 20));
    EXPECT_TRUE(panele.Dopasuj(3, 100, 20));
    // The last panel gets 100 + 20 plus 20 more, 140, keeping room for the size grip.
    EXPECT_EQ(panele.Szerokosc(3), 140);
    panele.Rozloz(800);
    // Panel 0 gets what remains of 800 after 120, 50 and 140, the 50 being panel 2's width.
    EXPECT_EQ(panele.Szerokosc(0), 800 - 120 - 50 - 140);
}

TEST_F(MainFormTest, TheDontShowAgainDialogIsRegistered)
{
    // Making the window is all it takes to register the dialog.
    Okno();
    TPmDSAStorage &magazyn = TPmDSAStorage::Instance();
    EXPECT_EQ(magazyn.Key(), QStringLiteral("Software\\Pelmor\\FrachtomatTT\\DSA"));
    const TPmDSAStorage::Dialog *dialog = magazyn.FindDialog(QStringLiteral("TaryfaNiezgodneStacje"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Id, 1);
    EXPECT_EQ(dialog->Description, QStringLiteral("Rodzaj stacji niezgodny z taryfą"));
    // The id 1 is already taken, so registering another dialog under it throws.
    EXPECT_THROW(magazyn.RegisterDialog({1, QStringLiteral("Inne"), QString(), 0}), Exception);
    // The flag starts false and reads back true once it is set.
    EXPECT_FALSE(magazyn.DontShow(QStringLiteral("TaryfaNiezgodneStacje")));
    magazyn.SetDontShow(QStringLiteral("TaryfaNiezgodneStacje"), true);
    EXPECT_TRUE(magazyn.DontShow(QStringLiteral("TaryfaNiezgodneStacje")));
}

// The main window keeps its place and size across a restart.
TEST_F(MainFormTest, ThePlacementOfTheWindowIsKeptAcrossARestart)
{
    Okno().setGeometry(120, 90, 830, 610);
    Okno().show();
    const QRect miejsce = Okno().geometry();
    {
        OknaModalne okna(QMessageBox::Yes);
        // Accepted with Yes, as when a user ends the program.
        ASSERT_TRUE(Zamknij());
    }
    ProgramPonownie();
    // Made directly rather than through Okno(), which would resize it to 1000x700 and hide whether
    // the saved size came back.
    auto *okno = new TfMainForm;
    m_okno.reset(okno);
    okno->show();
    EXPECT_EQ(okno->geometry().size(), miejsce.size());
    EXPECT_EQ(okno->geometry().topLeft(), miejsce.topLeft());
}

// The calculation window saved maximized behind another window comes back
// maximized over the whole work area of the main window, which the user
// made larger than it starts.
TEST_F(MainFormTest, TheCalculationWindowSavedMaximizedComesBackMaximized)
{
    // The calculation window tells that the date moved to the last edition.
    OknaModalne okna(QMessageBox::Yes);
    BazyOtworz();
    // Shows the window, waits for the calculation window to open with it and returns its frame, or
    // nullptr if it never opened.
    const auto obliczenia = [this] {
        Okno().show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return Okno().Okno(OknaId::Obliczenia) != nullptr; }));
        QWidget *okno = Okno().Okno(OknaId::Obliczenia);
        return okno ? qobject_cast<QMdiSubWindow *>(okno->parentWidget()) : nullptr;
    };
    ASSERT_NE(obliczenia(), nullptr);
    // Enlarged after the calculation window is up, so the restored frame must fill the larger area
    // rather than any saved size.
    Okno().setGeometry(40, 30, 1400, 1000);
    Okno().OknoOtworz(OknaId::Umowy);
    // Behind the active window it shows in its normal size, which is kept.
    ASSERT_LT(obliczenia()->width(), Okno().ObszarOkien()->viewport()->width());
    ASSERT_TRUE(Zamknij());
    ProgramPonownie();
    QMdiSubWindow *ramka = obliczenia();
    ASSERT_NE(ramka, nullptr);
    EXPECT_TRUE(ramka->isMaximized());
    const QWidget *obszar = Okno().ObszarOkien()->viewport();
    // Maximized over the whole viewport: at its origin, with the viewport's width and height.
    EXPECT_EQ(ramka->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(ramka->width(), obszar->width());
    EXPECT_EQ(ramka->height(), obszar->height());
}

// The tariff and contract choices keep their place, size and grid columns
// across a restart of the program.
TEST_F(MainFormTest, TheChoiceDialogsKeepTheirPlacementAcrossARestart)
{
    // Held for the whole test, so the admWyniki data set given to both contracts dialogs stays
    // alive while they are in use.
    const IntfPtr<TUmowyObliczeniaWybor> wybor(new TUmowyObliczeniaWybor);
    struct Przypadek
    {
        const char *nazwa;
        std::function<QDialog *()> utworz;
        std::function<TPmDBGridEh *(QDialog &)> siatka;
    };
    const Przypadek przypadki[] = {
        {"taryfy", [] { return new TfTaryfaWybor; },
         [](QDialog &AOkno) { return static_cast<TfTaryfaWybor &>(AOkno).dbgTaryfy(); }},
        {"umowy",
         [&wybor] {
             auto *okno = new TfUmowyObliczeniaWybor;
             okno->SetDataSet(wybor->admWyniki());
             return okno;
         },
         [](QDialog &AOkno) { return static_cast<TfUmowyObliczeniaWybor &>(AOkno).dbgUmowy(); }},
    };
    const QRect miejsce(210, 160, 610, 370);
    Okno().show();
    for (const Przypadek &p : przypadki) {
        // Shown before setGeometry, so the placement that is set is the one in effect when
        // accept() ends the dialog. The unique_ptr frees it at the end of the pass.
        std::unique_ptr<QDialog> okno(p.utworz());
        okno->show();
        okno->setGeometry(miejsce);
        // Column 1 of each grid gets 77, which is looked for after the restart.
        p.siatka(*okno)->Columns()->Items(1)->SetWidth(77);
        okno->accept();
    }
    ProgramPonownie();
    Okno().show();
    for (const Przypadek &p : przypadki) {
        std::unique_ptr<QDialog> okno(p.utworz());
        okno->show();
        EXPECT_EQ(okno->geometry().size(), miejsce.size()) << p.nazwa;
        EXPECT_EQ(okno->geometry().topLeft(), miejsce.topLeft()) << p.nazwa;
        EXPECT_EQ(p.siatka(*okno)->Columns()->Items(1)->Width(), 77) << p.nazwa;
    }
}

// The results pane of the calculation window keeps its column widths and
// text wrapping across a restart of the program.
TEST_F(MainFormTest, TheResultsPaneKeepsItsLayoutAcrossARestart)
{
    // The calculation window tells that the date moved to the last edition.
    OknaModalne okna(QMessageBox::Yes);
    BazyOtworz();
    // Shows the window, waits for the calculation window, then reaches its results pane through
    // the static TfObliczenia::Okno(), or gives nullptr if there is none.
    const auto wyniki = [this] {
        Okno().show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return Okno().Okno(OknaId::Obliczenia) != nullptr; }));
        return TfObliczenia::Okno() ? TfObliczenia::Okno()->Wyniki() : nullptr;
    };
    TfObliczeniaWyniki *przed = wyniki();
    ASSERT_NE(przed, nullptr);
    // Column 1 goes to 101 and the wrapping flag is flipped from its starting value, so the saved
    // values differ from what a new window would have anyway.
    przed->FrWynikiPozycji()->SG()->SetColWidths(1, 101);
    const bool zawijaj = !przed->FrWynikiSuma()->ZawijajTeksty();
    przed->FrWynikiSuma()->SetZawijajTeksty(zawijaj);
    ASSERT_TRUE(Zamknij());
    ProgramPonownie();
    TfObliczeniaWyniki *po = wyniki();
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(po->FrWynikiPozycji()->SG()->ColWidths(1), 101);
    EXPECT_EQ(po->FrWynikiSuma()->ZawijajTeksty(), zawijaj);
}

// The window factory's unit registers the goods, template and calculation
// services: one object for the whole program, or a new one per request.
TEST(FabrykaOkien, TheContainerGivesEachServiceWithItsLifetime)
{
    struct Przypadek
    {
        const char *nazwa;
        std::function<IntfPtr<IInterface>()> rozwiaz;
        std::function<bool(IInterface *)> klasa;
        bool jeden;
    };
    const auto przypadek = []<class I, class T>(const char *ANazwa, bool AJeden) {
        return Przypadek{ANazwa, [] { return IntfPtr<IInterface>(GlobalContainer().Resolve<I>()); },
                         [](IInterface *AUsluga) { return dynamic_cast<T *>(AUsluga) != nullptr; }, AJeden};
    };
    const Przypadek przypadki[] = {
        przypadek.operator()<IFRQ_DaneTowaryNHM, TFRQ_DaneTowaryNHM>("DaneTowaryNHM", true),
        przypadek.operator()<IFRQ_TowaryNHMOznaczenia, TFRQ_TowaryNHMOznaczenia>("TowaryNHMOznaczenia", false),
        przypadek.operator()<IFRQ_DaneSzablonyZapis, TDaneSzablonyZapis>("DaneSzablonyZapis", false),
        przypadek.operator()<IFRQ_DaneSzablonyOdczyt, TDaneSzablonyOdczyt>("DaneSzablonyOdczyt", false),
        przypadek.operator()<IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja, TSzablonRodzajPrzewozuWylaczonyAkcja>(
            "SzablonRodzajPrzewozuWylaczony", false),
        przypadek.operator()<IFRQ_SzablonOdczytAkcja, TSzablonOdczytOperacja>("SzablonOdczytAkcja", false),
        przypadek.operator()<IFRQ_DaneObliczeniaEdycja, TObliczeniaDaneEdycja>("DaneObliczeniaEdycja", true),
    };
    for (const Przypadek &p : przypadki) {
        const IntfPtr<IInterface> pierwsza = p.rozwiaz();
        const IntfPtr<IInterface> druga = p.rozwiaz();
        ASSERT_TRUE(pierwsza) << p.nazwa;
        EXPECT_TRUE(p.klasa(pierwsza.get())) << p.nazwa;
        // jeden true means two resolves give the same object; false means each resolve gives a new
        // one.
        EXPECT_EQ(pierwsza.get() == druga.get(), p.jeden) << p.nazwa;
    }
    // At the end the goods module of the NHM service is let go; asked
    // again, the service makes a new one.
    const IntfPtr<IFRQ_DaneTowaryNHM> nhm = GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>();
    // QPointer becomes null when the QObject it watches is deleted, which is how the release is
    // seen.
    const QPointer<::DataSet> przed = nhm->TowaryNHM();
    KontenerZwolnij();
    EXPECT_TRUE(przed.isNull());
    EXPECT_NE(nhm->TowaryNHM(), nullptr);
}

// F1 on the highlighted "Ustawienia..." and "Zamknij" items shows their help.
TEST_F(MainFormTest, F1OnAMenuItemShowsItsHelp)
{
    QList<int> konteksty;
    // The guard puts the previous help viewer back even when an assertion returns early.
    const auto przywroc = qScopeGuard([poprzednia = HelpViewer()] { SetHelpViewer(poprzednia); });
    // Records each context number asked for, instead of showing help.
    SetHelpViewer([&](const QString &, int AKontekst) { konteksty << AKontekst; });
    SetApplicationHelpFile(ProgramFolder() + QStringLiteral("/Pomoc/index.html"));
    Okno().show();
    QMenu *akcje = Okno().menuBar()->actions()[0]->menu();
    for (const char *nazwa : {"AUstawienia", "AZamknij"}) {
        // The menu is opened again on each pass, since F1 is expected to close it.
        akcje->popup(Okno().mapToGlobal(QPoint(10, 10)));
        akcje->setActiveAction(Okno().Akcja(QLatin1String(nazwa)));
        QTest::keyClick(akcje, Qt::Key_F1);
        EXPECT_FALSE(akcje->isVisible()) << nazwa;
    }
    // Contexts in the order the loop pressed F1: 6 for AUstawienia, 60 for AZamknij.
    EXPECT_EQ(konteksty, (QList<int>{6, 60}));
}

// F1 in the contract window's positions and conditions grids shows each
// grid's own page in the program's help window.
TEST_F(MainFormTest, F1InTheContractsPositionsAndConditionsShowsTheirPages)
{
    BazyOtworz();
    OknaModalne komunikaty;
    Okno().show();
    // The help the build ships beside the program.
    SetApplicationHelpFile(QStringLiteral(PM_POMOC_DIR "/index.html"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Okno().Okno(OknaId::Obliczenia) != nullptr; }));
    Okno().OknoOtworz(OknaId::Umowy);
    for (const auto &[ramka, strona] : {std::pair{"frGridUmowyPozycje", "temat-11.html"},
                                        std::pair{"frGridUmowyWarunki", "temat-12.html"}}) {
        auto *siatka = Okno().Okno(OknaId::Umowy)->findChild<TfrSzablonGrid *>(QLatin1String(ramka))->dbg();
        // The main window is made active before each key press, so the F1 goes to a grid in an
        // active window.
        Okno().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Okno()));
        siatka->setFocus();
        QTest::keyClick(siatka, Qt::Key_F1);
        TfPomoc *pomoc = nullptr;
        // The help window is the visible TfPomoc among the top-level widgets; if there are
        // several, the last one found is kept.
        for (QWidget *okno : QApplication::topLevelWidgets())
            if (auto *widoczna = qobject_cast<TfPomoc *>(okno); widoczna && widoczna->isVisible())
                pomoc = widoczna;
        ASSERT_NE(pomoc, nullptr) << ramka;
        EXPECT_EQ(pomoc->Przegladarka()->source().fileName(), QLatin1String(strona));
        // Closed, so the next pass finds only the help window it opened itself.
        pomoc->close();
    }
}

// The goods windows keep their grids' layouts and the lower list's height
// across a restart of the program.
TEST_F(MainFormTest, GoodsWindowsKeepTheirLayoutsAcrossARestart)
{
    BazyOtworz();
    // The calculation window that opens with the main window tells of the date.
    OknaModalne komunikaty;
    struct Siatka
    {
        const char *ramka;
        int szerokosc;
    };
    struct Przypadek
    {
        // Held by reference, so each entry must name a QString that outlives the array.
        const QString &id;
        QList<Siatka> siatki;
    };
    const Przypadek przypadki[] = {
        {OknaId::TowaryNHM, {{"frGridTowaryNHM", 111}}},
        {OknaId::TowaryTWR, {{"FWidok", 122}}},
        {OknaId::TowaryRID, {{"FGridNum", 133}, {"FGridNumDetAlfa", 144}}},
    };
    // Finds the frame by its object name, then the grid named "dbg" inside it; gives nullptr if
    // the frame is missing.
    const auto siatka = [this](const QString &AId, const char *ARamka) {
        auto *ramka = Okno().Okno(AId)->findChild<QWidget *>(QLatin1String(ARamka));
        return ramka ? ramka->findChild<TPmDBGridEh *>(QStringLiteral("dbg")) : nullptr;
    };
    // The numerical RID list's lower list.
    const auto dolnaLista = [this] {
        return static_cast<TfTowaryRID *>(Okno().Okno(OknaId::TowaryRID))->FRIDNumeryczny()->frDol();
    };
    const auto zamknij = [this](const QString &AId) {
        Okno().Okno(AId)->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    Okno().show();
    for (const Przypadek &p : przypadki) {
        Okno().OknoOtworz(p.id);
        for (const Siatka &s : p.siatki) {
            TPmDBGridEh *dbg = siatka(p.id, s.ramka);
            ASSERT_NE(dbg, nullptr) << s.ramka;
            dbg->Columns()->Items(1)->SetWidth(s.szerokosc);
        }
        if (p.id == OknaId::TowaryRID) {
            // setProperty returns true only for a declared property. The height may apply only
            // after events, so it is polled for up to 2 s.
            ASSERT_TRUE(dolnaLista()->setProperty("Height", 91));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dolnaLista()->height() == 91; }, 2000)) << dolnaLista()->height();
        }
        // Closed and deleted in this pass, before the restart.
        zamknij(p.id);
    }
    ProgramPonownie();
    Okno().show();
    for (const Przypadek &p : przypadki) {
        Okno().OknoOtworz(p.id);
        for (const Siatka &s : p.siatki) {
            TPmDBGridEh *dbg = siatka(p.id, s.ramka);
            ASSERT_NE(dbg, nullptr) << s.ramka;
            EXPECT_EQ(dbg->Columns()->Items(1)->Width(), s.szerokosc) << s.ramka;
        }
        if (p.id == OknaId::TowaryRID) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return dolnaLista()->height() == 91; }, 2000)) << dolnaLista()->height();
        }
        zamknij(p.id);
    }
}

// The goods grids' layouts are kept under the windows' names; a layout kept
// under the former names (the window's and the frame's) is taken over once.
TEST_F(MainFormTest, GoodsLayoutsKeptUnderTheFormerNamesAreTakenOverOnce)
{
    BazyOtworz();
    OknaModalne komunikaty;
    struct Siatka
    {
        const QString &id;
        const char *ramka;
        QString nazwa;
        QString dawna;
    };
    const QString rid = QStringLiteral("FRQ_TOWARY_RID_fTowaryRIDNumeryczne");
    const Siatka siatki[] = {
        {OknaId::TowaryNHM, "frGridTowaryNHM", QStringLiteral("FRQ_TOWARY_NHM_grid"),
         QStringLiteral("FRQ_TOWARY_NHM_frGridTowaryNHM")},
        {OknaId::TowaryTWR, "FWidok", QStringLiteral("FRQ_TOWARY_TWR_grid"), QStringLiteral("FRQ_TOWARY_TWR_FWidok")},
        {OknaId::TowaryRID, "FGridNum", rid + QStringLiteral("_GridRIDNum"),
         QStringLiteral("fTowaryRIDNumeryczne_FGridNum")},
        {OknaId::TowaryRID, "FGridNumDetAlfa", rid + QStringLiteral("_GridRIDAlfa"),
         QStringLiteral("fTowaryRIDNumeryczne_FGridNumDetAlfa")},
    };
    const auto siatka = [this](const Siatka &s) {
        auto *ramka = Okno().Okno(s.id)->findChild<QWidget *>(QLatin1String(s.ramka));
        return ramka ? ramka->findChild<TPmDBGridEh *>(QStringLiteral("dbg")) : nullptr;
    };
    // Closes every subwindow, the calculation one too, then runs deferred deletes so the windows
    // are gone before the settings are read.
    const auto zamknijWszystkie = [this] {
        for (QMdiSubWindow *okno : Okno().ObszarOkien()->subWindowList())
            okno->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto sekcje = [this] {
        // The sections of the ini file behind the program's storage, read afresh on each call.
        return IniFile(m_dmMain->AppIniFileStorage()->FileName()).ReadSections();
    };
    Okno().show();
    int szerokosc = 101;
    for (const Siatka &s : siatki) {
        Okno().OknoOtworz(s.id);
        ASSERT_NE(siatka(s), nullptr) << s.ramka;
        // Widths 101, 102, 103 and 104 in the order of siatki, so each grid's width tells which
        // entry it belongs to.
        siatka(s)->Columns()->Items(1)->SetWidth(szerokosc++);
    }
    zamknijWszystkie();
    // Moved back under the former names.
    for (const Siatka &s : siatki) {
        // Each grid's section is first found under its new name, and only then moved to the former
        // name.
        EXPECT_TRUE(sekcje().contains(s.nazwa + QStringLiteral("dbg"))) << s.ramka;
        // The empty suffix moves the window's own subtree; "dbg" moves the grid's subtree.
        for (const QString &czesc : {QString(), QStringLiteral("dbg")})
            m_dmMain->AppIniFileStorage()->MoveSubTree(s.nazwa + czesc, s.dawna + czesc);
    }
    ProgramPonownie();
    Okno().show();
    szerokosc = 101;
    for (const Siatka &s : siatki) {
        Okno().OknoOtworz(s.id);
        ASSERT_NE(siatka(s), nullptr) << s.ramka;
        // The widths come back from the former names, in the same 101 to 104 order.
        EXPECT_EQ(siatka(s)->Columns()->Items(1)->Width(), szerokosc++) << s.ramka;
    }
    zamknijWszystkie();
    // After the second run the layouts are under the new names and no former section remains, so
    // the takeover happens only once.
    for (const Siatka &s : siatki) {
        EXPECT_TRUE(sekcje().contains(s.nazwa + QStringLiteral("dbg"))) << s.ramka;
        EXPECT_FALSE(sekcje().contains(s.dawna + QStringLiteral("dbg"))) << s.ramka;
        EXPECT_FALSE(sekcje().contains(s.dawna)) << s.ramka;
    }
}

// With the address space nearly used up, the window opened over four others
// is shown and painted, and once there is room again every window works:
// none hangs half painted waiting for a pool thread that never started.
TEST_F(MainFormTest, WindowsGoOnWorkingWhenTheAddressSpaceRunsShort)
{
    // 6 * 1024 * 1024 bytes, 6 MiB, left to spare while Umowy opens.
    constexpr rlim_t Room = 6 * 1024 * 1024;
    LimitedChild::UseFreshProcesses();
    EXPECT_WITHIN_LIMITS_OF(60, [this] {
        KeepPoolThreads();
        BazyOtworz();
        OknaModalne okna;
        Okno().show();
        for (const QString &id : {OknaId::TowaryNHM, OknaId::TowaryRID, OknaId::TowaryTWR, OknaId::Szablony})
            Okno().OknoOtworz(id);
        Okno().repaint();
        LimitedChild::LeaveRoom(Room);
        // Opening Umowy under the limit may fail. RunGuarded catches the failure so the lambda
        // goes on, and the window must still paint.
        RunGuarded(&Okno(), [this] { Okno().OknoOtworz(OknaId::Umowy); });
        QCoreApplication::processEvents();
        Okno().repaint();

        // With the full limit back, Umowy is opened again, and each open window is activated and
        // repainted, where a window left half painted would show.
        LimitedChild::LeaveRoom(LimitedChild::MemoryLimit);
        Okno().OknoOtworz(OknaId::Umowy);
        for (const QString &id : Okno().OknaId()) {
            Okno().OknoOtworz(id);
            Okno().repaint();
        }
        const bool umowy = Okno().Okno(OknaId::Umowy) != nullptr;
        Okno().OknaPodrzedneZamknij();
        // Each recorded report must start with the out-of-memory text after its first "\n--\n";
        // with no reports, all_of is true.
        const bool saidInPolish = std::all_of(okna.Raporty().cbegin(), okna.Raporty().cend(), [](const QString &raport) {
            return raport.section(QStringLiteral("\n--\n"), 1).startsWith(RtlTexts::SOutOfMemoryStopped);
        });
        // Passes when Umowy opened once there was room, OknaPodrzedneZamknij left no window open,
        // and every report was the out-of-memory message.
        return umowy && Okno().OknaId().isEmpty() && saidInPolish;
    });
}

#include "uMainFormTest.moc"
