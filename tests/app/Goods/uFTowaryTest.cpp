/*
 * Tests the goods windows and the choosers built on them by driving them as a user would, then
 * checking what they show and what they write back. A chooser run starts from a TestHost holding a
 * working date and the position's current goods. A client such as TKlientWyboruNHM gets that host,
 * and its Wykonaj opens a modal window. The lambda given to GdyOknoModalne beforehand acts inside
 * that window, and the test then reads the chosen values from the host through Pole. Windows
 * tested on their own are filled with DaneOdczytaj, laid out with PrzygotujWidok and shown, in
 * that order.
 */
#include "DateTypings.h"
#include "GoodsTestSupport.h"

#include "Browse/uFrFiltrDanych.h"
#include "Browse/uFrFiltrDaty.h"
#include "Core/PmContainer.h"
#include "Db/Field.h"
#include "Goods/uFTowaryNHM.h"
#include "Goods/uFTowaryRID.h"
#include "Goods/uFTowaryTWR.h"
#include "Goods/uWyborTowarow.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace GoodsTest;

namespace {

// Gives the line edit inside a text filter's control, so a test can type into it with QTest and
// the filter reacts as it does to a user's keys.
QLineEdit *EditFiltru(TFiltrDanych &filtr)
{
    return qobject_cast<TfrFiltrDanych *>(filtr.Kontrolka())->beFiltr();
}

// How the grid draws the cell of the record (by its row in the dataset) and field.
TColCellParamsEh Komorka(TPmDBGridEh &grid, ::DataSet &dane, const QString &pole, const Variant &wartosc,
                         const QString &kolumna)
{
    EXPECT_TRUE(dane.Locate(pole, wartosc));
    TColCellParamsEh parametry;
    // RecNo counts from 1 and model rows from 0, so record 3 is model row 2. The column index
    // comes from the grid column found by name.
    grid.DataCellParams(grid.model()->index(dane.RecNo() - 1, grid.Columns()->FindColumn(kolumna)->Index()), parametry);
    return parametry;
}

class OknaTowarow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.resize(1000, 700);
        mainWindow.show();
    }

    QMainWindow mainWindow;
};

TEST_F(OknaTowarow, TheNHMChooserFillsThePositionWithTheGoodsValidOnTheWorkingDate)
{
    // Working date 2017-06-01, current goods 270112; biezacy shows that the chooser opens on that
    // number before anything is typed.
    IntfPtr<TestHost> host(new TestHost(Dzien(2017, 6, 1), QStringLiteral("270112")));
    IntfPtr<TKlientWyboruNHM> klient(new TKlientWyboruNHM());
    klient->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
    QString biezacy;
    QStringList oferowane;
    QStringList poFiltrze;
    QSize rozmiar;
    GdyOknoModalne([&](QWidget &okno) {
        auto &nhm = dynamic_cast<TfTowaryNHM &>(okno);
        rozmiar = nhm.size();
        biezacy = nhm.FDaneNHM()->FieldByName(QStringLiteral("nhm_numer"))->AsString();
        // 440110 is offered, but 440111 and the four-digit heading 2701 are not: the list holds
        // goods valid on the working date and no headings.
        oferowane = Kolumna(*nhm.FDaneNHM(), QStringLiteral("nhm_numer"));
        // Typing "pszen" narrows the list to 100199 alone, and Wybierz on it writes its number and
        // name into the host.
        QTest::keyClicks(EditFiltru(*nhm.FiltrTekstu()), QStringLiteral("pszen"));
        poFiltrze = Kolumna(*nhm.FDaneNHM(), QStringLiteral("nhm_numer"));
        nhm.frGrid()->aWybierz()->Execute();
    });
    EXPECT_TRUE(klient->Wykonaj());
    EXPECT_EQ(rozmiar, QSize(800, 560));
    EXPECT_EQ(biezacy, QStringLiteral("270112"));
    EXPECT_TRUE(oferowane.contains(QStringLiteral("440110")));
    EXPECT_FALSE(oferowane.contains(QStringLiteral("440111")));
    EXPECT_FALSE(oferowane.contains(QStringLiteral("2701")));
    EXPECT_EQ(poFiltrze, QStringList{QStringLiteral("100199")});
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("100199"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNazwa")), QStringLiteral("Pszenica pozostała i meslin"));
}

TEST_F(OknaTowarow, ACancelledRIDChoiceKeepsTheNHMChooserOpen)
{
    IntfPtr<TestHost> host(new TestHost(Dzien(2020, 6, 1)));
    IntfPtr<TKlientWyboruNHM> klient(new TKlientWyboruNHM());
    klient->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
    bool otwarteDalej = false;
    GdyOknoModalne([&](QWidget &okno) {
        auto &nhm = dynamic_cast<TfTowaryNHM &>(okno);
        // 281410 has several RID entries (the executor tests offer 1005 and 2672 for it), so
        // choosing it asks for the entry in a second modal window.
        nhm.FDaneNHM()->Locate(QStringLiteral("nhm_numer"), QStringLiteral("281410"));
        // Registered before Wybierz runs, because Wybierz opens the RID window this handler acts
        // in. Cancelling there returns to the NHM chooser, still visible.
        GdyOknoModalne([](QWidget &rid) { dynamic_cast<TfTowaryRIDAlfabetyczne &>(rid).frGora()->aAnuluj()->Execute(); });
        nhm.frGrid()->aWybierz()->Execute();
        otwarteDalej = nhm.isVisible();
        // Only this cancel closes the chooser: Wykonaj returns false, and the host, which had no
        // goods number, still has none.
        nhm.frGrid()->aAnuluj()->Execute();
    });
    EXPECT_FALSE(klient->Wykonaj());
    EXPECT_TRUE(otwarteDalej);
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QString());
}

TEST_F(OknaTowarow, TheRIDChooserFillsThePositionWithTheNameAndItsNHMGoods)
{
    // No goods number, the name CHLOR and 1017; the RID chooser opens on CHLOR.
    IntfPtr<TestHost> host(new TestHost(Dzien(2020, 6, 1), QString(), QStringLiteral("CHLOR"), QStringLiteral("1017")));
    IntfPtr<TKlientWyboruRIDAlfa> klient(new TKlientWyboruRIDAlfa());
    klient->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
    QString biezacy;
    QStringList szczegoly;
    GdyOknoModalne([&](QWidget &okno) {
        auto &rid = dynamic_cast<TfTowaryRIDAlfabetyczne &>(okno);
        biezacy = rid.FDaneAlfa()->FieldByName(QStringLiteral("rsa_nazwa"))->AsString();
        rid.FDaneAlfa()->Locate(QStringLiteral("rsa_nazwa"), QStringLiteral("OLEJ NAPĘDOWY"));
        szczegoly = Kolumna(*rid.FDaneNum(), QStringLiteral("rsn_id"));
        // Choosing OLEJ NAPĘDOWY writes goods 271019, marking R, UN number 1202 and packing group
        // III into the host.
        rid.frGora()->aWybierz()->Execute();
    });
    EXPECT_TRUE(klient->Wykonaj());
    EXPECT_EQ(biezacy, QStringLiteral("CHLOR"));
    // The numerical entries of the UN number valid today.
    EXPECT_EQ(szczegoly, QStringList{QStringLiteral("6")});
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("271019"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarOznaczenia")), QStringLiteral("R"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarRIDNumerUN")), QStringLiteral("1202"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarRIDGrupaPakowania")), QStringLiteral("III"));
}

TEST_F(OknaTowarow, TheAlphabeticalDateEditChangesBothLists)
{
    TfTowaryRIDAlfabetyczne okno;
    // Built on its own, the window is handed the RID data from the container before DaneOdczytaj.
    okno.SetDane(GlobalContainer().Resolve<IFRQ_DaneTowaryRID>());
    okno.DaneOdczytaj();
    okno.show();
    okno.FDaneAlfa()->Locate(QStringLiteral("rsa_numer_un"), QStringLiteral("1202"));
    EXPECT_EQ(Kolumna(*okno.FDaneNum(), QStringLiteral("rsn_id")), QStringList{QStringLiteral("6")});
    auto *data = qobject_cast<TfrFiltrDaty *>(okno.FiltrDaty()->Kontrolka());
    data->deData()->setDate(QDate(2012, 5, 1));
    // The date is confirmed with Return as a user would. On 2012-05-01 the numerical entry for
    // 1202 is 5 instead of 6, and on 2009-05-01 the alphabetical list is empty.
    QTest::keyClick(data->deData(), Qt::Key_Return);
    okno.FDaneAlfa()->Locate(QStringLiteral("rsa_numer_un"), QStringLiteral("1202"));
    EXPECT_EQ(Kolumna(*okno.FDaneNum(), QStringLiteral("rsn_id")), QStringList{QStringLiteral("5")});
    data->deData()->setDate(QDate(2009, 5, 1));
    QTest::keyClick(data->deData(), Qt::Key_Return);
    EXPECT_EQ(okno.FDaneAlfa()->RecordCount(), 0);
}

// Escape while a date is being typed into "Stan na dzień" gives the typing
// up and nothing else: the window stays open with its date and its list,
// on its own (a dialog, which Escape closes) as in the chooser (where Escape
// cancels the choice). The next Escape does what Escape does there.
TEST_F(OknaTowarow, EscapeWhileADateIsTypedGivesOnlyTheTypingUp)
{
    // Used by both halves: it starts the date filter at DateTypingFrom, rereads the list to match,
    // types a date part way and presses Escape twice.
    const auto wpiszIWycofaj = [](TfTowaryNHM &okno) {
        QApplication::setActiveWindow(&okno);
        // A failed ASSERT here ends only the lambda, not the test. Key clicks need the window
        // active, so nothing further runs without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        auto *ramka = okno.findChild<TfrFiltrDaty *>();
        ramka->SetWartosc(TDateTime::FromDate(DateTypingFrom));
        okno.DaneOdczytaj();
        QDateEdit *data = ramka->deData();
        data->setFocus();
        const QStringList lista = Kolumna(*okno.FDaneNHM(), QStringLiteral("nhm_numer"));
        ASSERT_FALSE(lista.isEmpty());
        const DateTypingStart rok = DateTypingStarts[1];
        DateTypingType(*data, {rok.name, rok, QStringLiteral("2009-05-01"), DateTypingFrom, {}});
        QTest::keyClick(data, Qt::Key_Escape);
        // Queued events are delivered first, so anything Escape posted has happened before the
        // window, focus, date and list are compared.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(okno.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), data);
        EXPECT_EQ(data->date(), DateTypingFrom);
        EXPECT_EQ(Kolumna(*okno.FDaneNHM(), QStringLiteral("nhm_numer")), lista);
        QTest::keyClick(data, Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    };
    {
        SCOPED_TRACE("the NHM window");
        TfTowaryNHM okno;
        okno.DaneOdczytaj();
        okno.PrzygotujWidok();
        okno.show();
        wpiszIWycofaj(okno);
    }
    SCOPED_TRACE("the NHM chooser");
    IntfPtr<TestHost> host(new TestHost(Dzien(2017, 6, 1), QStringLiteral("270112")));
    IntfPtr<TKlientWyboruNHM> klient(new TKlientWyboruNHM());
    klient->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
    GdyOknoModalne([&](QWidget &okno) { wpiszIWycofaj(dynamic_cast<TfTowaryNHM &>(okno)); });
    // In the chooser the second Escape cancels: Wykonaj returns false and the host keeps 270112.
    EXPECT_FALSE(klient->Wykonaj());
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("270112"));
}

TEST_F(OknaTowarow, TheRIDWindowShowsTheNumericalListFirstAndTheAlphabeticalOnItsTab)
{
    TfTowaryRID okno;
    okno.DaneOdczytaj();
    okno.PrzygotujWidok();
    okno.show();
    // The caption strip of the goods windows on top.
    const QLabel *tytul = okno.findChild<QLabel *>(QStringLiteral("lblTytul"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tytul, nullptr);
    EXPECT_TRUE(tytul->isVisible());
    EXPECT_EQ(tytul->text(), QStringLiteral("Towary - dane RID"));
    EXPECT_TRUE(tytul->font().bold());
    EXPECT_LT(tytul->geometry().bottom(), okno.pcSpisy()->geometry().top());
    ASSERT_NE(okno.FRIDNumeryczny(), nullptr);
    // The alphabetical view is not created until its tab is selected; setCurrentIndex(1) brings
    // it, holding 10 entries.
    EXPECT_EQ(okno.FRIDAlfabetyczny(), nullptr);
    // Only entries with a name in the alphabetical list show under a UN number.
    okno.FRIDNumeryczny()->FDaneNum()->Locate(QStringLiteral("rsn_numer_un"), QStringLiteral("1202"));
    EXPECT_EQ(Kolumna(*okno.FRIDNumeryczny()->FDaneAlfa(), QStringLiteral("rsa_id")),
              (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
    okno.pcSpisy()->setCurrentIndex(1);
    ASSERT_NE(okno.FRIDAlfabetyczny(), nullptr);
    EXPECT_EQ(okno.FRIDAlfabetyczny()->FDaneAlfa()->RecordCount(), 10);
}

TEST_F(OknaTowarow, TheTWRWindowFiltersByDayAndTextAndHintsTheClassName)
{
    TfTowaryTWR okno;
    okno.DaneOdczytaj();
    okno.PrzygotujWidok();
    okno.show();
    const QStringList dzis = Kolumna(*okno.FDane(), QStringLiteral("wrp_id"));
    EXPECT_TRUE(dzis.contains(QStringLiteral("4")));
    // wrp_id 4 is listed and 3 is not, so the list follows the day.
    EXPECT_FALSE(dzis.contains(QStringLiteral("3")));
    QTest::keyClicks(EditFiltru(*okno.FiltrTekstu()), QStringLiteral("cyjano"));
    QStringList cyjanowodor = Kolumna(*okno.FDane(), QStringLiteral("wrp_id"));
    cyjanowodor.sort();
    EXPECT_EQ(cyjanowodor, (QStringList{QStringLiteral("8"), QStringLiteral("9")}));
    // Read again from the database, the list keeps its filters.
    okno.DaneOdczytaj();
    EXPECT_EQ(okno.FDane()->RecordCount(), 2);
    // The reread keeps the view on the same dataset object, and both filters still apply, leaving
    // 2 records.
    EXPECT_EQ(okno.FWidok()->Dane(), okno.FDane());
    ASSERT_TRUE(okno.FDane()->Locate(QStringLiteral("wrp_id"), 8));
    TColumnEh *klasa = okno.FWidok()->dbg()->Columns()->FindColumn(QStringLiteral("wrp_klasa"));
    ASSERT_NE(klasa, nullptr);
    ASSERT_TRUE(klasa->OnDataHintShow);
    TDBGridEhDataHintParams podpowiedz;
    bool obsluzona = false;
    // The hint handler is called directly, not by hovering. The expected text is that of record 8,
    // made current by Locate, while the row argument is 0.
    klasa->OnDataHintShow(*klasa, 0, podpowiedz, obsluzona);
    EXPECT_TRUE(obsluzona);
    EXPECT_EQ(podpowiedz.HintStr, QStringLiteral("Klasa 6.1 - materiały trujące grupy pakowania I"));
}

TEST_F(OknaTowarow, TheNHMWindowHintsTheMarkingsAndShowsTheFullName)
{
    TfTowaryNHM okno;
    okno.DaneOdczytaj();
    okno.PrzygotujWidok();
    okno.show();
    ASSERT_TRUE(okno.FDaneNHM()->Locate(QStringLiteral("nhm_numer"), QStringLiteral("271112")));
    TColumnEh *oznaczenia = okno.frGrid()->dbg()->Columns()->FindColumn(QStringLiteral("nhm_oznaczenia"));
    ASSERT_NE(oznaczenia, nullptr);
    TDBGridEhDataHintParams podpowiedz;
    bool obsluzona = false;
    oznaczenia->OnDataHintShow(*oznaczenia, 0, podpowiedz, obsluzona);
    // For 271112 the hint explains both of its markings, R and Z, separated by \r.
    EXPECT_EQ(podpowiedz.HintStr, QStringLiteral("R: Towar niebezpieczny - podlega przepisom RID\r"
                                                 "Z: Przewóz wymaga zezwolenia właściwego organu"));
    EXPECT_TRUE(okno.frGrid()->aDetaleNazwa()->isChecked());
    EXPECT_TRUE(okno.frGrid()->pDetale()->isVisible());
}

// A goods window keeps its grid's column widths and its name switch after
// it is closed and opened again.
template <typename Okno>
void UkladZachowany(const std::function<TfrGridTowary *(Okno &)> &ramka, const QString &kolumna)
{
    const auto otworz = [](Okno &okno) {
        okno.DaneOdczytaj();
        okno.PrzygotujWidok();
        okno.show();
    };
    {
        // The first window is destroyed when this block ends, before the second is built. Width
        // 137 and the cleared switch can reach the second window only through what the first left
        // behind.
        Okno okno;
        otworz(okno);
        ramka(okno)->dbg()->Columns()->FindColumn(kolumna)->SetWidth(137);
        ramka(okno)->aDetaleNazwa()->SetChecked(false);
    }
    Okno okno;
    otworz(okno);
    EXPECT_EQ(ramka(okno)->dbg()->Columns()->FindColumn(kolumna)->Width(), 137) << kolumna.toStdString();
    EXPECT_FALSE(ramka(okno)->aDetaleNazwa()->isChecked()) << kolumna.toStdString();
}

TEST_F(OknaTowarow, AGoodsWindowKeepsItsGridLayoutWhenClosedAndReopened)
{
    // Member function pointers convert to the std::function as lambdas do. The RID window's
    // numerical view has a top and a bottom grid, checked separately.
    UkladZachowany<TfTowaryNHM>(&TfTowaryNHM::frGrid, QStringLiteral("nhm_oznaczenia"));
    UkladZachowany<TfTowaryTWR>(&TfTowaryTWR::FWidok, QStringLiteral("wrp_klasa"));
    UkladZachowany<TfTowaryRID>([](TfTowaryRID &okno) { return okno.FRIDNumeryczny()->frGora(); },
                                QStringLiteral("rsn_klasa"));
    UkladZachowany<TfTowaryRID>([](TfTowaryRID &okno) { return okno.FRIDNumeryczny()->frDol(); },
                                QStringLiteral("rsa_numery_nhm"));
}

TEST_F(OknaTowarow, AGoodsNumberNotInTheListLeavesTheChooserOnItsFirstRow)
{
    // 99'9999 is not listed and holds a quote. The chooser still opens, on record 1, and
    // cancelling leaves the host's number as it was.
    IntfPtr<TestHost> host(new TestHost(Dzien(2020, 6, 1), QStringLiteral("99'9999")));
    IntfPtr<TKlientWyboruNHM> klient(new TKlientWyboruNHM());
    klient->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
    int biezacy = 0;
    GdyOknoModalne([&](QWidget &okno) {
        auto &nhm = dynamic_cast<TfTowaryNHM &>(okno);
        biezacy = nhm.FDaneNHM()->RecNo();
        nhm.frGrid()->aAnuluj()->Execute();
    });
    EXPECT_FALSE(klient->Wykonaj());
    EXPECT_EQ(biezacy, 1);
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("99'9999"));
}

TEST_F(OknaTowarow, AnEmptyGoodsDatabaseGivesEmptyWindowsAndAChooserWithoutChoice)
{
    BazaTowarowUstaw(BazaTowarow::Schemat);
    IntfPtr<TestHost> host(new TestHost(Dzien(2020, 6, 1), QStringLiteral("270112")));
    IntfPtr<TKlientWyboruNHM> klient(new TKlientWyboruNHM());
    klient->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
    // Start values the assertions reject, so the test fails if the handler never runs.
    int wiersze = -1;
    bool wyborMozliwy = true;
    GdyOknoModalne([&](QWidget &okno) {
        auto &nhm = dynamic_cast<TfTowaryNHM &>(okno);
        wiersze = nhm.FDaneNHM()->RecordCount();
        wyborMozliwy = nhm.frGrid()->aWybierz()->isEnabled();
        nhm.frGrid()->aAnuluj()->Execute();
    });
    EXPECT_FALSE(klient->Wykonaj());
    EXPECT_EQ(wiersze, 0);
    // With no rows Wybierz is disabled, so Anuluj ends the run and the host keeps 270112.
    EXPECT_FALSE(wyborMozliwy);
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("270112"));
}

} // namespace

namespace {

TEST_F(OknaTowarow, BannedEntriesShowRedAndFreeOnesGreenTheNumbersBold)
{
    TfTowaryRIDNumeryczne okno;
    okno.SetDane(GlobalContainer().Resolve<IFRQ_DaneTowaryRID>());
    okno.DaneOdczytaj();
    okno.resize(900, 600);
    okno.show();
    TPmDBGridEh &grid = *okno.frGora()->dbg();
    ::DataSet &num = *okno.FDaneNum();
    // Record 10, a banned entry, draws its name red and bold; record 9 draws its class dark green;
    // record 1's name is not bold.
    const TColCellParamsEh zakaz = Komorka(grid, num, QStringLiteral("rsn_id"), 10, QStringLiteral("rsn_nazwa"));
    EXPECT_EQ(zakaz.FontColor, QColor(Qt::red));
    EXPECT_TRUE(zakaz.Font.bold());
    EXPECT_EQ(Komorka(grid, num, QStringLiteral("rsn_id"), 9, QStringLiteral("rsn_klasa")).FontColor, QColor(Qt::darkGreen));
    EXPECT_FALSE(Komorka(grid, num, QStringLiteral("rsn_id"), 1, QStringLiteral("rsn_nazwa")).Font.bold());
    okno.FDaneAlfa()->First();
    // The lower alphabetical grid is read while the numerical list stands on record 10, and its
    // first row's name is red as well.
    num.Locate(QStringLiteral("rsn_id"), 10);
    TPmDBGridEh &alfa = *okno.frDol()->dbg();
    TColCellParamsEh zakazAlfa;
    alfa.DataCellParams(alfa.model()->index(0, alfa.Columns()->FindColumn(QStringLiteral("rsa_nazwa"))->Index()), zakazAlfa);
    EXPECT_EQ(zakazAlfa.FontColor, QColor(Qt::red));

    TfTowaryNHM nhm;
    nhm.DaneOdczytaj();
    nhm.PrzygotujWidok();
    nhm.show();
    TPmDBGridEh &towary = *nhm.frGrid()->dbg();
    // In the NHM grid, the number column of 270112 is bold and the name column is not.
    EXPECT_TRUE(Komorka(towary, *nhm.FDaneNHM(), QStringLiteral("nhm_numer"), QStringLiteral("270112"), QStringLiteral("nhm_numer"))
                    .Font.bold());
    EXPECT_FALSE(Komorka(towary, *nhm.FDaneNHM(), QStringLiteral("nhm_numer"), QStringLiteral("270112"), QStringLiteral("nhm_nazwa"))
                     .Font.bold());
}

} // namespace
