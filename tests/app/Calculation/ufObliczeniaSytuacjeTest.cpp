// What a clerk meets in the calculation window: every edition with the
// sample network, dates the network does not cover, calculations that fail,
// charges of nothing and the remarks that say why.

#include "OknaModalne.h"
#include "OknoObliczenTest.h"
#include "StationsTestSupport.h"
#include "TestScreenShots.h"

#include "Calculation/uFrWagonyGrid.h"
#include "Calculation/ufListaUwag.h"
#include "Calculation/ufObliczeniaWyniki.h"
#include "Contracts/uDMTaryfaWybor.h"
#include "Contracts/uFTaryfaWybor.h"
#include "Ui/Lists/PmStringGrid.h"
#include "engine/uManagerTaryf.h"
#include "engine/uOblicz.h"
#include "Firebird/Connection.h"
#include "Firebird/Statement.h"
#include "Rtl/SysUtils.h"
#include "Start/ufPomoc.h"
#include "Stations/uFStacjeWybor.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>

namespace {

const char *const Katowice = "Katowice Towarowa";
const char *const Gdynia = "Gdynia Port";

// The window over a network of the test's own: the suite's module on the
// sample is not made.
class OknoNaWlasnejSieci : public OknoObliczenTest
{
protected:
    static void SetUpTestSuite() {}
};

void DataWpisz(QDateEdit &AData, const QDate &ADzien)
{
    AData.setFocus();
    AData.setDate(ADzien);
    Q_EMIT AData.editingFinished();
    QApplication::processEvents();
}

} // namespace

// Each edition, Cargo and LHS, from its first day, the position given the
// edition's first kind: the stations of the sample network are found, the
// route measured and the position charged, with no message box.
TEST_F(OknoObliczenTest, EveryEditionCalculatesWithStationsFromItsFirstDay)
{
    OknaModalne okna;
    TfObliczenia &okno = Okno();
    for (const TEdycjaTaryfy &edycja : TabelaTaryf()) {
        if (!edycja.Klasa)
            continue;
        const bool lhs = edycja.Rodzaj == rtLHS;
        const TDate od = TCalcul::TaryfaObowiazujeOd(edycja.Klasa);
        const QString nazwa = QLatin1String(edycja.Klasa->className()) + QLatin1Char(' ') + DateToStr(TDateTime(od));
        okno.DataZmien(Dzien(2020, 6, 1));
        okno.Akcja(lhs ? QStringLiteral("ATaryfaLHS") : QStringLiteral("ATaryfaCargo"))->Execute();
        okno.DataZmien(od);
        ASSERT_EQ(okno.ManagerTaryf()->Taryfa()->metaObject(), edycja.Klasa) << nazwa.toStdString();
        Ustaw({{"RodzajPrzewozu", okno.ManagerTaryf()->Taryfa()->RodzajPrzewozuDomyslny()}});
        Wpisz("eStacja1Numer", StacjaNumer(lhs ? "Hrubieszów Towarowy LHS" : "Pyskowice"));
        Wpisz("eStacja2Numer", StacjaNumer(lhs ? "Sławków Południowy LHS" : "Kraków Główny Towarowy"));
        Wpisz("NEMasa", QStringLiteral("40"));
        // Katowice-Kraków was shortened in 2018.
        const int km = lhs ? 395 : (od < Dzien(2018, 1, 1) ? 119 : 115);
        EXPECT_EQ(Pole("DrogaKm")->AsInteger(), km) << nazwa.toStdString();
        EXPECT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency()) << nazwa.toStdString() << Uwagi().join('|').toStdString();
        EXPECT_EQ(Stan(), QStringLiteral("Aktualne")) << nazwa.toStdString();
    }
    EXPECT_TRUE(okna.Teksty().isEmpty()) << okna.Teksty().join('|').toStdString();
}

// A network that begins in 2010: a date before it is a situation of the
// user's data. The window says so once, when the date is chosen; the
// positions say why they are charged nothing; recalculating shows no box.
TEST_F(OknoNaWlasnejSieci, ADateTheNetworkDoesNotCoverIsToldOnceAndByThePositions)
{
    const auto wot = StationsTest::ModulNaBazie(StationsTest::SiecOd2010());
    s_wot.reset();
    TfObliczenia &okno = OknoNaDzien(Dzien(2012, 3, 1));
    Wpisz("eStacja1Numer", QString::number(wot->Stations().FindByName(QLatin1String(Katowice))->Numer()));
    Wpisz("eStacja2Numer", QString::number(wot->Stations().FindByName(QLatin1String(Gdynia))->Numer()));
    Wpisz("NEMasa", QStringLiteral("55"));
    ASSERT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency());

    OknaModalne okna;
    DataWpisz(*okno.DEData(), QDate(2006, 3, 1));
    ASSERT_EQ(okno.ManagerTaryf()->DataBiezaca(), Dzien(2006, 3, 1));
    // No running copy is the cause: the box names none.
    EXPECT_EQ(okna.Teksty(), QStringList{QStringLiteral("Wystąpił błąd podczas odczytu listy stacji:\n"
                                                        "Baza odległości taryfowych nie zawiera stacji na dzień "
                                                        "2006-03-01.\n\nLista stacji WOT nie będzie dostępna.")});
    EXPECT_TRUE(Pole("PrzewozneTaryfowe")->AsCurrency().IsZero());
    EXPECT_TRUE(Pole("DrogaKm")->IsNull());
    EXPECT_EQ(Uwagi(), QStringList{QStringLiteral("Baza odległości taryfowych nie zawiera stacji na dzień 2006-03-01.")});
    EXPECT_TRUE(okno.Wyniki()->findChild<TfListaUwag *>()->isVisible());
    TestScreenShot(okno, "data-poza-siecia.png");

    // Another kind of tariff, a new position, another mass: no more boxes.
    okno.Akcja(QStringLiteral("ATaryfaLHS"))->Execute();
    okno.Akcja(QStringLiteral("ATaryfaCargo"))->Execute();
    okno.DMWagony()->DaneDodaj(1);
    Wpisz("NEMasa", QStringLiteral("60"));
    EXPECT_EQ(okna.Teksty().size(), 1) << okna.Teksty().join('|').toStdString();
    EXPECT_EQ(Uwagi(), QStringList{QStringLiteral("Baza odległości taryfowych nie zawiera stacji na dzień 2006-03-01.")});

    // A route fixed with the carrier needs no network.
    okno.SetDrogaUstalona(true);
    okno.SetDrogaKm(250);
    EXPECT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency());
    EXPECT_TRUE(Uwagi().isEmpty()) << Uwagi().join('|').toStdString();
    EXPECT_EQ(okna.Teksty().size(), 1) << okna.Teksty().join('|').toStdString();

    // Back in the network's years the stations are found again.
    okno.SetDrogaUstalona(false);
    DataWpisz(*okno.DEData(), QDate(2012, 3, 1));
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), 597);
    EXPECT_TRUE(Uwagi().isEmpty()) << Uwagi().join('|').toStdString();
    EXPECT_EQ(okna.Teksty().size(), 1) << okna.Teksty().join('|').toStdString();
}

// A position the calculation fails on (here a contract whose unit is none
// the program knows) is marked not calculated: no results, "Nieaktualne", a
// remark with the reason, the user's inputs kept; the failure is reported
// once, and the window goes on working.
TEST_F(OknoObliczenTest, AFailedCalculationMarksThePositionNotCalculated)
{
    UmowyOtworz([](Fb::Connection &ABaza) {
        Fb::Statement(ABaza, QStringLiteral("update T_UMOWY_POZYCJE set UP_STAWKA_JDN_SYMBOL = 'beczka' where UP_ID = 1"))
            .Execute();
    });
    TfObliczenia &okno = OknoNaDzien(Dzien(2019, 6, 1));
    Wpisz("eStacja1Numer", StacjaNumer(Katowice));
    Wpisz("eStacja2Numer", StacjaNumer(Gdynia));
    Ustaw({{"PrzewoznikId", 1}, {"TowarNr", QStringLiteral("27011100")}});
    Wpisz("NEMasa", QStringLiteral("55"));
    ASSERT_EQ(Stan(), QStringLiteral("Aktualne"));
    ASSERT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency());

    const QString przyczyna = QStringLiteral("Nie można rozpoznać jednostki stawki dla wartości: beczka");
    OknaModalne okna;
    Wpisz("NEMasa", QStringLiteral("1100"));
    // The contract's data are at fault: the program's error report tells it,
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !okna.Teksty().isEmpty(); }));
    EXPECT_EQ(okna.Teksty(), QStringList{QStringLiteral("Obsługa błędów")});
    EXPECT_EQ(Stan(), QStringLiteral("Nieaktualne"));
    TestScreenShot(okno, "pozycja-nieobliczona.png");
    EXPECT_TRUE(Pole("PrzewozneTaryfowe")->IsNull());
    EXPECT_TRUE(Pole("OplataRodzaj")->IsNull());
    EXPECT_EQ(Pole("Masa")->AsFloat(), 1100.0);
    EXPECT_EQ(Uwagi(), QStringList{QStringLiteral("Pozycja nie została obliczona: ") + przyczyna});
    EXPECT_EQ(okno.DMWagony()->admDaneEdycja()->State(), dsBrowse);
    EXPECT_EQ(okno.DMWagony()->admDaneEdycja()->FieldByName(QStringLiteral("Masa"))->AsFloat(), 1100.0);
    EXPECT_EQ(okno.DMWagony()->mtWagony()->State(), dsBrowse);

    // A date without an edition: its message, no internal one, the date kept.
    DataWpisz(*okno.DEData(), QDate(1999, 1, 1));
    EXPECT_EQ(okna.Teksty(),
              (QStringList{QStringLiteral("Obsługa błędów"), QStringLiteral("Program nie obsługuje taryf dla podanej daty.")}));
    EXPECT_EQ(okno.DEData()->date(), QDate(2019, 6, 1));

    // A mass the contract does not take: calculated by the tariff again.
    Wpisz("NEMasa", QStringLiteral("500"));
    EXPECT_EQ(Stan(), QStringLiteral("Aktualne"));
    EXPECT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency());
    EXPECT_TRUE(Uwagi().isEmpty()) << Uwagi().join('|').toStdString();
    EXPECT_EQ(okna.Teksty().size(), 2) << okna.Teksty().join('|').toStdString();
}

// A charge of nothing says why.
TEST_F(OknoObliczenTest, AChargeOfNothingSaysWhy)
{
    struct Przypadek
    {
        const char *nazwa;
        const char *nadania;
        const char *przeznaczenia;
        bool drogaUstalona;
        const char *uwaga;
    };
    const Przypadek przypadki[] = {
        {"NoStations", "", "", false,
         "Nie podano stacji nadania i przeznaczenia - nie można ustalić odległości taryfowej."},
        {"OneStation", "065904", "", false,
         "Nie podano stacji nadania i przeznaczenia - nie można ustalić odległości taryfowej."},
        {"UnknownNumber", "065904", "999999", false, "Nie znaleziono stacji o numerze 999999 na dzień 2019-06-01."},
        {"FixedRouteWithoutKilometres", "065904", "051307", true,
         "Podaj odległość przewozu ustaloną z przewoźnikiem (Odleg. [km])."},
    };
    for (const Przypadek &p : przypadki) {
        TfObliczenia &okno = OknoNaDzien(Dzien(2019, 6, 1));
        Wpisz("NEMasa", QStringLiteral("55"));
        if (p.drogaUstalona) {
            okno.SetDrogaUstalona(true);
            okno.SetDrogaKm(0);
        }
        Wpisz("eStacja1Numer", QString::fromUtf8(p.nadania));
        Wpisz("eStacja2Numer", QString::fromUtf8(p.przeznaczenia));
        EXPECT_TRUE(Pole("PrzewozneTaryfowe")->AsCurrency().IsZero()) << p.nazwa;
        EXPECT_EQ(Uwagi(), QStringList{QString::fromUtf8(p.uwaga)}) << p.nazwa;
        TestScreenShot(okno, QByteArray("bez-oplaty-").append(p.nazwa).append(".png").constData());
        m_okno.reset();
    }
}

// The LHS tariff serves the LHS line: a relation of standard-gauge stations
// of an LHS kind gets no contract under it, whichever carrier, and says why
// it is charged nothing; back under the Cargo tariff with a Cargo kind the
// contract applies again, its remark naming the contract and its position.
TEST_F(OknoObliczenTest, AContractOfAnotherTariffDoesNotApply)
{
    UmowyOtworz();
    TfObliczenia &okno = OknoNaDzien(Dzien(2019, 6, 1));
    Wpisz("eStacja1Numer", StacjaNumer(Katowice));
    Wpisz("eStacja2Numer", StacjaNumer(Gdynia));
    Ustaw({{"PrzewoznikId", 1}, {"TowarNr", QStringLiteral("27011100")}});
    Wpisz("NEMasa", QStringLiteral("1100"));
    ASSERT_EQ(Pole("OplataRodzaj")->AsString(), QStringLiteral("U"));
    EXPECT_EQ(Uwagi(), QStringList{QStringLiteral(
                           "Na podstawie umowy: C/2019/001 pozycja: Węgiel do portów obowiązującej od: 2019-01-01")});

    const QString pozaLHS =
        QStringLiteral("Taryfa LHS obejmuje przewozy linią LHS, a żadna ze stacji relacji nie jest stacją tej linii.");
    okno.Akcja(QStringLiteral("ATaryfaLHS"))->Execute();
    Ustaw({{"RodzajPrzewozu", 100}});
    EXPECT_EQ(Pole("OplataRodzaj")->AsString(), QStringLiteral("T"));
    // The edit record shows the new results: the base of the formula preview too.
    EXPECT_EQ(okno.DMWagony()->admDaneEdycja()->FieldByName(QStringLiteral("OplataPodstawowa"))->AsCurrency(),
              Pole("OplataPodstawowa")->AsCurrency());
    EXPECT_TRUE(Pole("UmowaId")->IsNull());
    EXPECT_TRUE(Pole("PrzewozneTaryfowe")->AsCurrency().IsZero());
    EXPECT_EQ(Uwagi(), QStringList{pozaLHS});
    TestScreenShot(okno, "lhs-bez-umowy.png");
    Ustaw({{"PrzewoznikId", 2}});
    EXPECT_TRUE(Pole("PrzewozneTaryfowe")->AsCurrency().IsZero());
    EXPECT_EQ(Uwagi(), QStringList{pozaLHS});

    okno.Akcja(QStringLiteral("ATaryfaCargo"))->Execute();
    Ustaw({{"RodzajPrzewozu", 0}, {"PrzewoznikId", 1}});
    EXPECT_EQ(Pole("OplataRodzaj")->AsString(), QStringLiteral("U"));
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency::FromDouble(48.5 * 1100));
}

// A value out of its field's range is refused with a message naming the
// field and its range; the position keeps its value and the sums stay.
TEST_F(OknoObliczenTest, ValuesOutOfRangeAreRefusedWithTheRange)
{
    struct Przypadek
    {
        const char *kontrolka;
        const char *pole;
        const char *tekst;
        const char *komunikat;
    };
    const Przypadek przypadki[] = {
        {"neIlosc", "Ilosc", "-3", "Ilość wagonów musi mieścić się w zakresie od 0 do 999."},
        {"NEOsie", "Osie", "-4", "Liczba osi musi mieścić się w zakresie od 0 do 999."},
        {"NEStawkaVAT", "StawkaVAT", "999", "Stawka VAT musi mieścić się w zakresie od 0 do 100."},
        {"NEMasa", "Masa", "-5", "Masa nie może być ujemna."},
        {"NEDrogaKm", "DrogaKm", "-7", "Odległość musi mieścić się w zakresie od 0 do 9 999."},
        {"eStawkaPrzew", "StawkaNaTonePrzewUzyt", "-2", "Przewoźne - stawka/t musi mieścić się w zakresie od 0 do 999 999,99."},
    };
    TfObliczenia &okno = OknoNaDzien(Dzien(2019, 6, 1));
    Wpisz("NEMasa", QStringLiteral("20"));
    okno.SetDrogaUstalona(true);
    okno.SetDrogaKm(120);
    for (const Przypadek &p : przypadki) {
        const Variant przed = Pole(p.pole)->Value();
        OknaModalne okna;
        Wpisz(p.kontrolka, QString::fromUtf8(p.tekst));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !okna.Teksty().isEmpty(); })) << p.kontrolka;
        EXPECT_EQ(QString(okna.Teksty().value(0)).replace(QChar(0xA0), u' '), QString::fromUtf8(p.komunikat))
            << p.kontrolka;
        EXPECT_EQ(Pole(p.pole)->Value(), przed) << p.kontrolka;
        // The typed text stays for the user to correct, or to undo with Esc.
        auto *edycja = Kontrolka<QLineEdit>(p.kontrolka);
        EXPECT_EQ(edycja->text(), QString::fromUtf8(p.tekst)) << p.kontrolka;
        TestScreenShot(okno, QByteArray("poza-zakresem-").append(p.kontrolka).append(".png").constData());
        QTest::keyClick(edycja, Qt::Key_Escape);
        EXPECT_NE(edycja->text(), QString::fromUtf8(p.tekst)) << p.kontrolka;
        // Undone, the input is the position's again: its results are current,
        // until the user types again.
        EXPECT_EQ(Stan(), QStringLiteral("Aktualne")) << p.kontrolka;
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        edycja->setFocus();
        QTest::keyClicks(edycja, QStringLiteral("1"));
        EXPECT_EQ(Stan(), QStringLiteral("Nieaktualne")) << p.kontrolka;
        QTest::keyClick(edycja, Qt::Key_Escape);
        EXPECT_EQ(Stan(), QStringLiteral("Aktualne")) << p.kontrolka;
        EXPECT_EQ(Pole(p.pole)->Value(), przed) << p.kontrolka;
    }
    EXPECT_EQ(Pole("SumaOsi")->AsInteger(), 4);

    // The euro rate's edit takes no sign and three digits before the comma;
    // a rate given otherwise (by a client) is refused and the edit shows the
    // rate in force.
    okno.SetKursEuro(Currency::FromDouble(4.25));
    Wpisz("NEKursWaluty", QStringLiteral("-1000"));
    EXPECT_EQ(okno.DMWagony()->WalutaKursEuro(), Currency::FromDouble(100));
    EXPECT_EQ(Komunikat([&] { okno.SetKursEuro(Currency::FromDouble(-4.5)); }),
              QStringLiteral("Kurs euro musi mieścić się w zakresie od 0,0000 do 999,9999."));
    EXPECT_EQ(okno.DMWagony()->WalutaKursEuro(), Currency::FromDouble(100));
    EXPECT_EQ(okno.KursEuro(), Currency::FromDouble(100));
}

// Enter in the station choice chooses the station of the current row: the
// calculation window's Enter (to the next control) does not answer there,
// also while the window is a document of the main window, as in the program.
TEST_F(OknoObliczenTest, EnterChoosesTheStationInTheChoice)
{
    QMdiArea glowne;
    glowne.resize(1200, 850);
    glowne.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&glowne));
    m_okno = std::make_unique<TfObliczenia>();
    QMdiSubWindow *ramka = glowne.addSubWindow(m_okno.get(), Qt::SubWindow | Qt::FramelessWindowHint);
    ramka->showMaximized();
    glowne.setActiveSubWindow(ramka);
    m_okno->DataZmien(Dzien(2019, 6, 1));
    Kontrolka("eStacja1Numer")->setFocus();
    const int gdynia = s_wot->Stations().FindByName(QLatin1String(Gdynia))->Id();
    GdyModalne([&](QWidget &AOkno) {
        auto &wybor = static_cast<TFStacjaWybor &>(AOkno);
        // A tool window: the offscreen platform does not activate it itself.
        wybor.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &wybor; }));
        wybor.FrStacjeGrid()->SG()->setFocus();
        wybor.SetSelectedId(gdynia);
        QTest::keyClick(wybor.FrStacjeGrid()->SG(), Qt::Key_Return);
        // A window Enter did not close answers Escape instead.
        QTimer::singleShot(0, &wybor, &QDialog::reject);
    });
    m_okno->Akcja(QStringLiteral("AStacjaWybierz"))->Execute();
    EXPECT_EQ(Pole("StacjaNadaniaId")->AsInteger(), gdynia);
    EXPECT_EQ(Pole("StacjaNadaniaNazwa")->AsString(), QLatin1String(Gdynia));
    m_okno.reset();
}

// A number shared by a broad-gauge station and its border-crossing variants
// names the station itself.
TEST_F(OknoObliczenTest, ANumberOfSeveralStationsNamesTheOneWithoutACrossing)
{
    OknoNaDzien(Dzien(2019, 6, 1));
    Wpisz("eStacja1Numer", QStringLiteral("087106"));
    EXPECT_EQ(Pole("StacjaNadaniaNazwa")->AsString(), QStringLiteral("Hrubieszów Towarowy LHS"));
    Wpisz("eStacja2Numer", QStringLiteral("65912"));
    EXPECT_EQ(Pole("StacjaPrzeznaczNazwa")->AsString(), QStringLiteral("Sławków Południowy LHS"));
}

// The warning about crossing variants comes once when the user chooses such
// a station, after the choice is done (so that it takes no click of the
// user's); adding a position that copies the relation does not repeat it.
TEST_F(OknoObliczenTest, TheLHSWarningComesOnceAfterTheStationIsChosen)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2019, 6, 1));
    okno.Akcja(QStringLiteral("ATaryfaLHS"))->Execute();
    Wpisz("eStacja1Numer", StacjaNumer("Sławków Południowy LHS"));
    OknaModalne okna;
    Kontrolka("eStacja2Numer")->setFocus();
    const int izow = s_wot->Stations().FindByName(QStringLiteral("Hrubieszów Towarowy LHS/Izow"))->Id();
    GdyModalne([&](QWidget &AOkno) {
        static_cast<TFStacjaWybor &>(AOkno).SetSelectedId(izow);
        static_cast<QDialog &>(AOkno).accept();
    });
    okno.Akcja(QStringLiteral("AStacjaWybierz"))->Execute();
    ASSERT_EQ(Pole("StacjaPrzeznaczId")->AsInteger(), izow);
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), 395);
    EXPECT_TRUE(okna.Teksty().isEmpty());
    const QStringList ostrzezenie = {
        QStringLiteral("Odległości między stacjami linii LHS oblicza się z pominięciem stacji przejścia.")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return !okna.Teksty().isEmpty(); }));
    EXPECT_EQ(okna.Teksty(), ostrzezenie);
    okno.Wagony()->ADataAdd()->trigger();
    ASSERT_EQ(okno.DMWagony()->DaneIlosc(), 2);
    QTest::qWait(100);
    EXPECT_EQ(okna.Teksty(), ostrzezenie);
}

// Amounts in the results pane are shown whole, in the position's list and
// in the sums, also with wrapped texts (an amount is never wrapped).
TEST_F(OknoObliczenTest, AmountsInTheResultsAreShownWhole)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2019, 6, 1));
    Wpisz("eStacja1Numer", StacjaNumer(Katowice));
    Wpisz("eStacja2Numer", StacjaNumer(Gdynia));
    Wpisz("neIlosc", QStringLiteral("20"));
    Wpisz("NEMasa", QStringLiteral("1500"));
    okno.Wyniki()->FrWynikiPozycji()->SetZawijajTeksty(true);
    okno.Wyniki()->FrWynikiSuma()->SetZawijajTeksty(true);
    okno.Wyniki()->WynikiOdswiez();
    ASSERT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency::FromDouble(1000000));
    for (TFrWynikiSzablon *lista : {static_cast<TFrWynikiSzablon *>(okno.Wyniki()->FrWynikiPozycji()),
                                    static_cast<TFrWynikiSzablon *>(okno.Wyniki()->FrWynikiSuma())}) {
        TPmStringGrid *sg = lista->SG();
        QFont pogrubiona = sg->font();
        pogrubiona.setBold(true);
        const QFontMetrics miara(pogrubiona);
        int kwoty = 0;
        for (int wiersz = 0; wiersz < sg->RowCount(); ++wiersz) {
            const QString kwota = sg->Cells(1, wiersz);
            if (!kwota.endsWith(QStringLiteral(",00")) && !kwota.contains(QLatin1Char(',')))
                continue;
            ++kwoty;
            EXPECT_LE(miara.horizontalAdvance(kwota) + 4, sg->ColWidths(1)) << kwota.toStdString();
            // Wrapped in its cell, the amount keeps to one line.
            const QRect obszar(0, 0, sg->ColWidths(1) - 4, 1000);
            EXPECT_EQ(miara.boundingRect(obszar, Qt::TextWordWrap, kwota).height(), miara.height())
                << kwota.toStdString();
        }
        EXPECT_GT(kwoty, 3);
    }
}

// The printout names the edition with its first day, lists the discounts a
// position was calculated with, and gives an empty position no distance.
TEST_F(OknoObliczenTest, ThePrintoutShowsTheEditionTheDiscountsAndNoDistanceOfAnEmptyPosition)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2019, 6, 1));
    okno.Wagony()->ADataAdd()->trigger();
    ASSERT_EQ(okno.DMWagony()->DanePozycjaAktywna(), 2);
    Wpisz("eStacja1Numer", StacjaNumer(Katowice));
    Wpisz("eStacja2Numer", StacjaNumer(Gdynia));
    Wpisz("NEMasa", QStringLiteral("55"));
    Wpisz("eZnizkaPodstawowa", QStringLiteral("-10%"));
    const QString tekst = WydrukTekst().simplified();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Wydanie taryfy: TT PKP CARGO od: 2019-01-01"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("opł. podst. -10%"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("597 km"))) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral(" 0 km"))) << tekst.toStdString();
}

// F1 in the station choice shows its help in the program's help window,
// over the choice (which would block any other window).
TEST_F(OknoObliczenTest, F1InTheStationChoiceShowsItsHelp)
{
    SetApplicationHelpFile(QStringLiteral(PM_POMOC_DIR "/index.html"));
    OknoNaDzien(Dzien(2019, 6, 1));
    Kontrolka("eStacja1Numer")->setFocus();
    QString strona;
    GdyModalne([&](QWidget &AOkno) {
        auto &wybor = static_cast<TFStacjaWybor &>(AOkno);
        wybor.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &wybor; }));
        wybor.FrStacjeGrid()->SG()->setFocus();
        QTest::keyClick(wybor.FrStacjeGrid()->SG(), Qt::Key_F1);
        if (auto *pomoc = wybor.findChild<TfPomoc *>(); pomoc && pomoc->isVisible()) {
            strona = pomoc->Przegladarka()->source().fileName();
            TestScreenShot(*pomoc, "pomoc.png");
        }
        wybor.reject();
    });
    m_okno->Akcja(QStringLiteral("AStacjaWybierz"))->Execute();
    SetApplicationHelpFile(QString());
    EXPECT_EQ(strona, QStringLiteral("temat-105.html"));
}

// Three positions of different kinds over a fixed route of 100 km; rows 1 to
// 3 selected with Shift-click or Ctrl+A (the kind box goes blank) and a new
// date typed and taken with Return: every position has the kind, currency
// and amounts that the same date change gives with no row selected. The
// kinds are kept, or, across editions, the withdrawn E-1A becomes E-1.
TEST_F(OknoObliczenTest, ADateChangeOverSelectedRowsKeepsTheirKinds)
{
    struct ZmianaDaty
    {
        const char *nazwa;
        QDate dzien;
        QDate nowy;
        QList<int> rodzaje;
        std::array<int, 3> rodzajePo;
    };
    const ZmianaDaty zmiany[] = {
        {"inside an edition", QDate(2012, 6, 15), QDate(2012, 9, 1), {0, 9, 11}, {0, 9, 11}},
        {"across editions", QDate(2009, 6, 15), QDate(2020, 6, 15), {0, 7, 11}, {0, 9, 11}},
    };
    struct Zaznaczenie
    {
        const char *nazwa;
        std::function<void(TDBGridEh &)> zaznacz;
    };
    const auto kliknij = [](TDBGridEh &AGrid, int AWiersz, Qt::KeyboardModifiers AKlawisze) {
        QTest::mouseClick(AGrid.viewport(), Qt::LeftButton, AKlawisze,
                          AGrid.visualRect(AGrid.model()->index(AWiersz, 3)).center());
    };
    const Zaznaczenie zaznaczenia[] = {
        // Row 2 current, with no row selected.
        {"none", [&](TDBGridEh &AGrid) { kliknij(AGrid, 1, Qt::NoModifier); }},
        {"Shift-click",
         [&](TDBGridEh &AGrid) {
             kliknij(AGrid, 0, Qt::NoModifier);
             kliknij(AGrid, 2, Qt::ShiftModifier);
         }},
        {"Ctrl+A",
         [](TDBGridEh &AGrid) {
             AGrid.setFocus();
             QTest::keyClick(&AGrid, Qt::Key_A, Qt::ControlModifier);
         }},
    };
    TfObliczenia &okno = Okno();
    TDBGridEh &grid = *okno.Wagony()->DBG();
    auto *rodzajPrzewozu = Kontrolka<QComboBox>("CBRodzajPrzewozu");
    for (const ZmianaDaty &z : zmiany) {
        QStringList bezZaznaczenia;
        for (const Zaznaczenie &zaznaczenie : zaznaczenia) {
            SCOPED_TRACE(std::string(z.nazwa) + ", " + zaznaczenie.nazwa);
            PozycjeWpisz(TDate::FromDate(z.dzien), z.rodzaje, 100);
            zaznaczenie.zaznacz(grid);
            const int wybrane = grid.SelectedRows().Count();
            EXPECT_EQ(wybrane, zaznaczenie.nazwa == std::string("none") ? 0 : 3);
            EXPECT_EQ(rodzajPrzewozu->currentIndex() < 0, wybrane > 0);
            okno.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
            okno.DEData()->setFocus();
            okno.DEData()->setDate(z.nowy);
            QTest::keyClick(okno.DEData(), Qt::Key_Return);
            ASSERT_EQ(okno.ManagerTaryf()->DataBiezaca(), TDate::FromDate(z.nowy));
            EXPECT_EQ(grid.SelectedRows().Count(), wybrane);
            EXPECT_EQ(rodzajPrzewozu->currentIndex() < 0, wybrane > 0);
            const QStringList po = PozycjeWyniki();
            ASSERT_EQ(po.size(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(po[i].startsWith(QString::number(z.rodzajePo[i]) + u';')) << po[i].toStdString();
            if (bezZaznaczenia.isEmpty())
                bezZaznaczenia = po;
            EXPECT_EQ(po, bezZaznaczenia);
        }
    }
}

// Over a fixed route of 300 km, a position of 40 t of a kind the new edition
// neither has nor replaces (Cargo "C" from 2019, LHS 109 from 2018) and one
// of a kind it has; the one or the other current, a new date typed and taken
// with Return: either way the first keeps its kind, the kind box selects
// none for it, it is charged nothing and its remark names the kind and the
// edition, also once it is made current; the second is charged by the new
// edition. The grid, the kind box and the printout show the first kind by
// the symbol it was chosen with, as its remark names it.
TEST_F(OknoObliczenTest, APositionOfAKindTheNewEditionLacksKeepsItAndIsChargedNothing)
{
    struct Brak
    {
        const char *nazwa;
        const char *taryfa;
        QDate dzien;
        QDate nowy;
        QList<int> rodzaje;
        // The positions after the move.
        QStringList po;
        const char *symbol;
        const char *uwaga;
    };
    const Brak braki[] = {
        {"Cargo C", "ATaryfaCargo", QDate(2018, 6, 15), QDate(2019, 6, 15), {4, 9},
         {"4;0;0;0;0;0;0;0", "9;0;217,6;5,44;217,6;217,6;217,6;217,6"}, "C",
         "Edycja taryfy TT PKP CARGO od: 2019-01-01 nie zna rodzaju przewozu C - opłata nie została wyliczona, "
         "wybierz inny rodzaj przewozu."},
        {"LHS 109", "ATaryfaLHS", QDate(2017, 6, 15), QDate(2018, 6, 15), {109, 100},
         {"109;0;0;0;0;0;0;0", "100;0;19,69;19,69;787,6;787,6;787,6;787,6"}, "§20",
         "Edycja taryfy TT PKP LHS od: 2018-01-01 nie zna rodzaju przewozu §20 - opłata nie została wyliczona, "
         "wybierz inny rodzaj przewozu."},
    };
    TfObliczenia &okno = Okno();
    TDBGridEh &grid = *okno.Wagony()->DBG();
    auto *rodzajPrzewozu = Kontrolka<QComboBox>("CBRodzajPrzewozu");
    const auto kliknij = [&](int AWiersz) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid.visualRect(grid.model()->index(AWiersz, 3)).center());
        ASSERT_EQ(okno.DMWagony()->DanePozycjaAktywna(), AWiersz + 1);
    };
    for (const Brak &b : braki) {
        for (const int biezaca : {0, 1}) {
            SCOPED_TRACE(std::string(b.nazwa) + (biezaca == 0 ? ", current" : ", not current"));
            okno.Akcja(QLatin1String(b.taryfa))->Execute();
            PozycjeWpisz(TDate::FromDate(b.dzien), b.rodzaje, 300);
            kliknij(biezaca);
            ASSERT_NE(PozycjeWyniki()[0], b.po[0]);
            okno.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
            okno.DEData()->setFocus();
            okno.DEData()->setDate(b.nowy);
            QTest::keyClick(okno.DEData(), Qt::Key_Return);
            ASSERT_EQ(okno.ManagerTaryf()->DataBiezaca(), TDate::FromDate(b.nowy));
            EXPECT_EQ(rodzajPrzewozu->currentIndex() < 0, biezaca == 0);
            EXPECT_EQ(PozycjeWyniki(), b.po);
            kliknij(0);
            EXPECT_EQ(rodzajPrzewozu->currentIndex(), -1);
            EXPECT_EQ(PozycjeWyniki(), b.po);
            EXPECT_TRUE(Uwagi().contains(QString::fromUtf8(b.uwaga))) << Uwagi().join(u'|').toStdString();
            const QString symbol = QString::fromUtf8(b.symbol);
            EXPECT_EQ(grid.model()->index(0, 0).data().toString(), symbol);
            EXPECT_EQ(rodzajPrzewozu->placeholderText(), symbol);
            EXPECT_EQ(Pole("RodzajPrzewozuSymbol")->AsString(), symbol);
        }
        // The first position's line: its number, its masses, its kind.
        const QStringList wydruk = WydrukTekst().split(u'\n');
        EXPECT_TRUE(std::any_of(wydruk.begin(), wydruk.end(), [&](const QString &ALinia) {
            const QString linia = ALinia.simplified();
            return linia.startsWith(QStringLiteral("1. "))
                   && linia.contains(QStringLiteral(" 40,00 %1 ").arg(QString::fromUtf8(b.symbol)));
        })) << wydruk.join(u'\n').toStdString();
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    }
}

// On 2019-06-15 over a fixed route of 300 km, positions and E-1 of
// 40 t; whichever row is current, the LHS tariff chosen (Operacje → Taryfa
// LHS, or its 2019 edition in Wybór taryfy) gives no position another kind:
// every one keeps its Cargo kind, shown by its symbol, and is charged
// nothing, the current one with the remark naming its kind. Back to the
// Cargo tariff, every kind and amount is as before.
TEST_F(OknoObliczenTest, ATariffSwitchedThereAndBackLeavesEveryPositionAsItWas)
{
    TfObliczenia &okno = Okno();
    TDBGridEh &grid = *okno.Wagony()->DBG();
    auto *rodzajPrzewozu = Kontrolka<QComboBox>("CBRodzajPrzewozu");
    struct Przelaczenie
    {
        const char *nazwa;
        std::function<void(TRodzajTaryfy)> przelacz;
    };
    const Przelaczenie przelaczenia[] = {
        {"Operacje",
         [&](TRodzajTaryfy ARodzaj) {
             ASSERT_TRUE(
                 okno.Akcja(ARodzaj == rtLHS ? QStringLiteral("ATaryfaLHS") : QStringLiteral("ATaryfaCargo"))->Execute());
         }},
        {"Wybór taryfy",
         [&](TRodzajTaryfy ARodzaj) {
             // The window's actions wait while another window is active.
             okno.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
             GdyModalne([ARodzaj](QWidget &AOkno) {
                 auto &wybor = static_cast<TfTaryfaWybor &>(AOkno);
                 wybor.lcbRodzaje()->setCurrentIndex(wybor.lcbRodzaje()->findData(int(rtWszystkie)));
                 MemTable *taryfy = wybor.dmTaryfaWybor()->mtTaryfy();
                 const QString symbol = ARodzaj == rtLHS ? QStringLiteral("LHS_2019_01") : QStringLiteral("CGO_2019_01");
                 for (taryfy->First(); !taryfy->Eof(); taryfy->Next()) {
                     if (taryfy->FieldByName(QStringLiteral("Symbol"))->AsString() == symbol) {
                         wybor.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
                         return;
                     }
                 }
                 wybor.reject();
             });
             ASSERT_TRUE(okno.Akcja(QStringLiteral("aTaryfaWybor"))->Execute());
         }},
    };
    const QList<int> rodzaje = {1, 0, 9};
    for (const Przelaczenie &przelaczenie : przelaczenia) {
        for (int biezaca = 0; biezaca < int(rodzaje.size()); ++biezaca) {
            SCOPED_TRACE(std::string(przelaczenie.nazwa) + ", row " + std::to_string(biezaca + 1) + " current");
            okno.Akcja(QStringLiteral("ATaryfaCargo"))->Execute();
            PozycjeWpisz(Dzien(2019, 6, 15), rodzaje, 300);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                              grid.visualRect(grid.model()->index(biezaca, 3)).center());
            ASSERT_EQ(okno.DMWagony()->DanePozycjaAktywna(), biezaca + 1);
            const QStringList przed = PozycjeWyniki();
            const QString symbol = rodzajPrzewozu->currentText().section(u';', 0, 0);
            const auto rodzajeWSiatce = [&] {
                QStringList teksty;
                for (int i = 0; i < grid.model()->rowCount(); ++i)
                    teksty << grid.model()->index(i, 0).data().toString();
                return teksty;
            };
            const QStringList symbole = rodzajeWSiatce();
            ASSERT_EQ(symbole, QStringList({QStringLiteral("A-2"), QStringLiteral("A-1"), QStringLiteral("E-1")}));

            przelaczenie.przelacz(rtLHS);
            ASSERT_EQ(okno.ManagerTaryf()->RodzajTaryfy(), rtLHS);
            const QStringList lhs = PozycjeWyniki();
            ASSERT_EQ(lhs.size(), rodzaje.size());
            for (int i = 0; i < int(rodzaje.size()); ++i)
                EXPECT_EQ(lhs[i], QString::number(rodzaje[i]) + QStringLiteral(";0;0;0;0;0;0;0")) << i + 1;
            EXPECT_EQ(rodzajPrzewozu->currentIndex(), -1);
            EXPECT_EQ(rodzajPrzewozu->placeholderText(), symbol);
            EXPECT_EQ(rodzajeWSiatce(), symbole);
            EXPECT_TRUE(
                Uwagi().contains(QStringLiteral("Edycja taryfy TT PKP LHS od: 2019-01-01 nie zna rodzaju przewozu %1 - "
                                                "opłata nie została wyliczona, wybierz inny rodzaj przewozu.")
                                     .arg(symbol)))
                << Uwagi().join(u'|').toStdString();

            przelaczenie.przelacz(rtCargo);
            ASSERT_EQ(okno.ManagerTaryf()->RodzajTaryfy(), rtCargo);
            EXPECT_EQ(PozycjeWyniki(), przed);
            EXPECT_EQ(okno.DMWagony()->DanePozycjaAktywna(), biezaca + 1);
            EXPECT_EQ(rodzajPrzewozu->currentText().section(u';', 0, 0), symbol);
        }
    }
}

// Positions A-1 (PLN) and A-2 (EUR) on 2019-06-15 with no euro rate: the
// sums ask for the rate, and the current position lists that once however
// often the results are shown again: after the positions are entered, a mass
// typed, a move to the other row and back, another kind of results.
TEST_F(OknoObliczenTest, AMissingEuroRateIsAskedForOnce)
{
    TfObliczenia &okno = Okno();
    TDBGridEh &grid = *okno.Wagony()->DBG();
    const auto kliknij = [&](int AWiersz) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid.visualRect(grid.model()->index(AWiersz, 3)).center());
    };
    struct Dzialanie
    {
        const char *nazwa;
        std::function<void()> wykonaj;
    };
    const Dzialanie dzialania[] = {
        {"positions entered", [&] { PozycjeWpisz(Dzien(2019, 6, 15), {0, 1}, 300); }},
        {"a mass typed", [&] { Wpisz("NEMasa", QStringLiteral("45")); }},
        {"the PLN row", [&] { kliknij(0); }},
        {"the EUR row", [&] { kliknij(1); }},
        {"another kind of results", [&] { okno.Wyniki()->FrWynikiPozycji()->ARodzajWynikowChange()->trigger(); }},
    };
    for (const Dzialanie &dzialanie : dzialania) {
        SCOPED_TRACE(dzialanie.nazwa);
        dzialanie.wykonaj();
        ASSERT_TRUE(okno.DMWagony()->WalutaKursEuro().IsZero());
        EXPECT_EQ(Uwagi().count(QStringLiteral("Podaj kurs Euro aby uzyskać sumę wyników.")), 1)
            << Uwagi().join(u'|').toStdString();
    }
}
