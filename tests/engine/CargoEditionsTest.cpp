#include "EdycjeProgramu.h"
#include "TestValues.h"
#include "FrqTestDoubles.h"
#include "PozycjeWagonow.h"

#include "engine/EngineFolders.h"
#include "engine/uOblCargo201901.h"

#include "Db/Field.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TCalculClass KlasaCargo(const char *ASymbol)
{
    return KlasaEdycji(rtCargo, QLatin1String(ASymbol));
}

// The Cargo editions over their shipped rate files, without settings files:
// what each edition's own code does.
class CargoEditions : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        program = std::make_unique<QTemporaryDir>();
        PlikiStawekEdycjiKopiuj(QStringLiteral(ENGINE_SHIPPED_DATA), program->path(), rtCargo);
    }
    static void TearDownTestSuite() { program.reset(); }

    void SetUp() override { SetEngineProgramFolder(program->path()); }
    void TearDown() override { SetEngineProgramFolder(QString()); }

    TCalcul &Edycja(const char *ASymbol)
    {
        const TCalculClass klasa = KlasaCargo(ASymbol);
        EXPECT_NE(klasa, nullptr) << ASymbol;
        taryfa = TCalcul::Create(klasa);
        taryfa->SetUwagi(uwagi);
        taryfa->SetDane(pozycje.get());
        taryfa->SetDataBiezaca(TCalcul::TaryfaObowiazujeOd(klasa));
        return *taryfa;
    }
    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }

    static std::unique_ptr<QTemporaryDir> program;
    std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    std::unique_ptr<TCalcul> taryfa;
};

std::unique_ptr<QTemporaryDir> CargoEditions::program;

// ------------------------------------------------------------------------
// What changes from edition to edition.

// The edition's own corrections of whole trains.
enum KorektyCalopoc { kc2005, kc2007, kc200809, kc2009 };
// Whole trains available: for kinds 0, 1 and 4 (by wagons never, or
// exactly when a whole train is), or never.
enum Calopoc { cpBezWagonow, cpZWagonami, cpBrak };
// The private-wagon discount: for kinds 0 to 10 and above 20 on private
// wagons, the same on private and special private ones, or for loaded
// wagons (0, 1) on both.
enum ZnizkaWagonu { zwPrywatne, zwPrywatneISpecjalne, zwLadowne };

struct EdycjaCargo
{
    const char *symbol;
    const QMetaObject *klasa;
    const QMetaObject *rodzic;
    const QMetaObject *stawki;
    KorektyCalopoc korekty;
    // The automatic discount fields, joined by commas.
    const char *oplatyDane;
    Calopoc calopoc;
    // The kinds of carriage by index: "symbol id", joined by commas.
    const char *rodzaje;
    const char *interfrigo;
    ZnizkaWagonu znizka;
    // Kinds 7, 8, 15, 16 withdrawn for 9, 10, 13, 14; the mass hint.
    bool wycofane;
};

const char Rodzaje2005[] = "A-1 0, A-2 1, B 2, Bpr 3, C 4, D-1 5, D-2 6, E-1A 7, E-1B 8, E-2A 9, E-2B 10, §12 11, "
                           "§12 12, §12 13, §12 14, §23 19, §23 20, §24 15, §24 16, §26 17, §26 18";
const char Rodzaje2008[] = "A-1 0, A-2 1, B 2, Bpr 3, C 4, D-1 5, D-2 6, E-1A 7, E-1B 8, E-2A 9, E-2B 10, §12 11, "
                           "§12 12, §12 13, §12 14, §24 19, §24 20, §25 15, §25 16, §27 17, §27 18";
const char Rodzaje2010[] = "A-1 0, A-2 1, B 2, Bpr 3, C 4, D-1 5, D-2 6, E-1 9, E-2 10, §12 11, §12 12, §12 13, "
                           "§12 14, §21 19, §21 20, §24 17, §24 18";
const char Rodzaje2017[] = "A-1 0, A-2 1, B 2, Bpr 3, C 4, D-1 5, D-2 6, E-1 9, E-2 10, §12 11, §12 12, §12 13, "
                           "§12 14, §18 19, §18 20, §20 17, §20 18";
const char Rodzaje2019[] = "A-1 0, A-2 1, B 2, Bpr 3, D-1 5, D-2 6, E-1 9, E-2 10, §12 11, §12 12, §12 13, "
                           "§12 14, §18 19, §18 20, §20 17, §20 18";

#define KLASA(K) &K::staticMetaObject
const EdycjaCargo EdycjeCargo[] = {
    {"CGO_2006_02", KLASA(TCalCargo200602), KLASA(TCalculCargo), KLASA(TStawkiCargo200602), kc2005, "ZnizkaCalopoc",
     cpBezWagonow, Rodzaje2005, "interfrigo", zwPrywatne, false},
    {"CGO_2007_01", KLASA(TCalCargo200701), KLASA(TCalCargo200602), KLASA(TStawkiCargo200701), kc2007, "ZnizkaCalopoc",
     cpZWagonami, Rodzaje2005, "specjalne prywatne", zwPrywatneISpecjalne, false},
    {"CGO_2007_07", KLASA(TCalCargo200707), KLASA(TCalCargo200701), KLASA(TStawkiCargo200701), kc2007, "ZnizkaCalopoc",
     cpZWagonami, Rodzaje2005, "specjalne prywatne", zwPrywatneISpecjalne, false},
    {"CGO_2008_01", KLASA(TCalCargo200801), KLASA(TCalCargo200707), KLASA(TStawkiCargo200801), kc2007, "ZnizkaCalopoc",
     cpZWagonami, Rodzaje2008, "specjalne prywatne", zwPrywatneISpecjalne, false},
    {"CGO_2008_09", KLASA(TCalCargo200809), KLASA(TCalCargo200801), KLASA(TStawkiCargo200801), kc200809, "ZnizkaCalopoc",
     cpZWagonami, Rodzaje2008, "specjalne prywatne", zwPrywatneISpecjalne, false},
    {"CGO_2009_01", KLASA(TCalCargo200901), KLASA(TCalCargo200809), KLASA(TStawkiCargo200901), kc2009, "", cpBrak,
     Rodzaje2008, "specjalne prywatne", zwPrywatneISpecjalne, false},
    {"CGO_2010_01", KLASA(TCalCargo201001), KLASA(TCalCargo200901), KLASA(TStawkiCargo201001), kc2009, "", cpBrak,
     Rodzaje2010, "specjalne prywatne", zwLadowne, true},
    {"CGO_2011_01", KLASA(TCalCargo201101), KLASA(TCalCargo201001), KLASA(TStawkiCargo201101), kc2009, "", cpBrak,
     Rodzaje2010, "specjalne prywatne", zwLadowne, true},
    {"CGO_2012_01", KLASA(TCalCargo201201), KLASA(TCalCargo201101), KLASA(TStawkiCargo201201), kc2009, "", cpBrak,
     Rodzaje2010, "specjalne prywatne", zwLadowne, true},
    {"CGO_2013_01", KLASA(TCalCargo201301), KLASA(TCalCargo201201), KLASA(TStawkiCargo201301), kc2009, "", cpBrak,
     Rodzaje2010, "specjalne prywatne", zwLadowne, true},
    {"CGO_2015_01", KLASA(TCalCargo201501), KLASA(TCalCargo201301), KLASA(TStawkiCargo201301), kc2009, "", cpBrak,
     Rodzaje2010, "specjalne prywatne", zwLadowne, true},
    {"CGO_2016_01", KLASA(TCalCargo201601), KLASA(TCalCargo201501), KLASA(TStawkiCargo201601), kc2009, "", cpBrak,
     Rodzaje2010, "specjalne prywatne", zwLadowne, true},
    {"CGO_2017_01", KLASA(TCalCargo201701), KLASA(TCalCargo201601), KLASA(TStawkiCargo201701), kc2009, "", cpBrak,
     Rodzaje2017, "specjalne prywatne", zwLadowne, true},
    {"CGO_2018_01", KLASA(TCalCargo201801), KLASA(TCalCargo201701), KLASA(TStawkiCargo201801), kc2009, "", cpBrak,
     Rodzaje2017, "specjalne prywatne", zwLadowne, true},
    {"CGO_2019_01", KLASA(TCalCargo201901), KLASA(TCalCargo201801), KLASA(TStawkiCargo201901), kc2009,
     "UTIPodwyzka, WagonyRodzajeZnizka", cpBrak, Rodzaje2019, "specjalne prywatne", zwLadowne, true},
    {"CGO_2020_01", KLASA(TCalCargo202001), KLASA(TCalCargo201901), KLASA(TStawkiCargo201901), kc2009,
     "UTIPodwyzka, WagonyRodzajeZnizka", cpBrak, Rodzaje2019, "specjalne prywatne", zwLadowne, true},
};
#undef KLASA

class CargoEditionAnswers : public CargoEditions, public ::testing::WithParamInterface<EdycjaCargo>
{
};

TEST_P(CargoEditionAnswers, IdentityRateSetAndFolder)
{
    const EdycjaCargo &e = GetParam();
    EXPECT_EQ(KlasaCargo(e.symbol), e.klasa) << "the manager's class for the symbol";
    EXPECT_EQ(e.klasa->superClass(), e.rodzic);
    TCalcul &taryfa = Edycja(e.symbol);
    EXPECT_EQ(taryfa.TaryfaNazwa(), QStringLiteral("TT PKP CARGO"));
    EXPECT_EQ(taryfa.Stawki()->metaObject(), e.stawki);
    const QString folder = program->filePath(QStringLiteral("Dane/") + QLatin1String(e.symbol));
    EXPECT_EQ(taryfa.TaryfaUstawieniaPlik(), folder + QStringLiteral("/tt_cargo.xml"));
    EXPECT_EQ(taryfa.DokumentNazwaPliku(), folder + QStringLiteral("/TT_PKP.pdf"));
}

// The edition's corrections in order, the automatic fields, and what the
// corrections make of a whole train entered as such and of one by wagons.
TEST_P(CargoEditionAnswers, WholeTrainCorrections)
{
    const EdycjaCargo &e = GetParam();
    const QString dostepnosc = QStringLiteral("Włączenie/wyłączenie dostępności przesyłek całopociągowych");
    const QString wylaczenie = QStringLiteral("Wyłączenie przesyłek całopociągowych");
    const QString gdyWlaczona = QStringLiteral("Wyłączenie przesyłek całopociągowych gdy włączona całopociągowa");
    const QString znizki = QStringLiteral("Ustawienie zniżek za przesyłkę całopociągową");
    const struct
    {
        QStringList opisy;
        int dostepna, wagonamiDostepna;
        // (whole train, by wagons) after the corrections, entered as (1, 0) and as (0, 1).
        std::pair<int, int> pociag, wagonami;
    } oczekiwane[] = {
        {{dostepnosc, wylaczenie, znizki}, 1, 0, {1, 0}, {0, 0}},
        {{dostepnosc, gdyWlaczona, znizki}, 0, 1, {0, 0}, {1, 1}},
        {{dostepnosc, wylaczenie, gdyWlaczona, znizki}, 0, 1, {0, 0}, {1, 1}},
        {{dostepnosc, wylaczenie}, 0, 0, {0, 0}, {0, 0}},
    };
    const auto &o = oczekiwane[e.korekty];
    TCalcul &taryfa = Edycja(e.symbol);
    QStringList opisy;
    for (int i = 0; i < taryfa.KorektyObliczen()->Count(); ++i)
        opisy.append(taryfa.KorektyObliczen()->Items(i)->Element()->Opis());
    EXPECT_EQ(opisy, o.opisy);
    QStringList pola;
    for (int i = 0; i < taryfa.OplatyDane()->Count(); ++i)
        pola.append(taryfa.OplatyDane()->Items(i)->Pole());
    EXPECT_EQ(pola.join(QStringLiteral(", ")), QLatin1String(e.oplatyDane));

    for (const auto &[wejscie, wynik] : {std::pair{std::pair{1, 0}, o.pociag}, std::pair{std::pair{0, 1}, o.wagonami}}) {
        Pole("PrzesylkaCalopoc")->SetAsInteger(wejscie.first);
        Pole("PrzesylkaCalopocWagonami")->SetAsInteger(wejscie.second);
        PozycjaDoTaryfy(taryfa, pozycje.get());
        taryfa.ObliczeniaPrzygotuj();
        EXPECT_EQ(Pole("PrzesylkaCalopocDostepna")->AsInteger(), o.dostepna);
        EXPECT_EQ(Pole("PrzesylkaCalopocWagonamiDostepna")->AsInteger(), o.wagonamiDostepna);
        EXPECT_EQ(Pole("PrzesylkaCalopoc")->AsInteger(), wynik.first) << wejscie.first << wejscie.second;
        EXPECT_EQ(Pole("PrzesylkaCalopocWagonami")->AsInteger(), wynik.second) << wejscie.first << wejscie.second;
    }
}

TEST_P(CargoEditionAnswers, WholeTrainAvailabilityByKind)
{
    const EdycjaCargo &e = GetParam();
    TCalcul &taryfa = Edycja(e.symbol);
    for (int id = 0; id <= 22; ++id) {
        const bool rodzajCalopoc = e.calopoc != cpBrak && (id == 0 || id == 1 || id == 4);
        EXPECT_EQ(taryfa.PrzesylkaCalopocDostepna(id), rodzajCalopoc) << id;
        EXPECT_EQ(taryfa.PrzesylkaCalopocDostepnaWagonami(id), rodzajCalopoc && e.calopoc == cpZWagonami) << id;
    }
}

// Symbols and ids by index; the description, currency and categories of an
// id stay those of the first edition (but for id 17 in 2019).
TEST_P(CargoEditionAnswers, KindsOfCarriage)
{
    const EdycjaCargo &e = GetParam();
    TCalcul &taryfa = Edycja(e.symbol);
    const QStringList oczekiwane = QString::fromUtf8(e.rodzaje).split(QStringLiteral(", "));
    EXPECT_EQ(taryfa.RodzajPrzewozuPierwszy(), 0);
    ASSERT_EQ(taryfa.RodzajPrzewozuOstatni(), oczekiwane.size() - 1);
    const std::unique_ptr<TCalcul> pierwsza = TCalcul::Create(&TCalculCargo::staticMetaObject);
    const bool opis2019 = e.rodzaje == Rodzaje2019;
    TRodzajePrzewozuDane dane;
    TRodzajePrzewozuDane pierwszej;
    for (int i = 0; i < oczekiwane.size(); ++i) {
        taryfa.RodzajPrzewozuDane(i, dane);
        EXPECT_EQ(dane.Nazwa + QLatin1Char(' ') + QString::number(dane.Wartosc), oczekiwane[i]) << i;
        pierwsza->RodzajPrzewozuDane(pierwsza->RodzajPrzewozuIndeks(dane.Wartosc), pierwszej);
        const QString opis = opis2019 && dane.Wartosc == 17 ? QStringLiteral("Wagon sprzęgowy.") : pierwszej.Opis;
        EXPECT_EQ(dane.Opis, opis) << i;
        EXPECT_EQ(dane.Waluta, pierwszej.Waluta) << i;
        EXPECT_EQ(dane.Rodzaj, pierwszej.Rodzaj) << i;
    }
    TStringList lista;
    taryfa.ListaRodzajowPrzewozu(&lista, rpAll);
    EXPECT_EQ(lista.IndexOf(QStringLiteral("C;EUR;wagon z ładunkiem do YSTAD")) >= 0, !opis2019);
}

// The third wagon kind's name, the private-wagon discount by kind and wagon
// kind (WagonPryw 1 - 0.85), the mass hint and the kinds that stand for
// withdrawn ones.
TEST_P(CargoEditionAnswers, WagonKindsDiscountsAndWithdrawnKinds)
{
    const EdycjaCargo &e = GetParam();
    TCalcul &taryfa = Edycja(e.symbol);
    EXPECT_EQ(taryfa.WagonyRodzajeOpisy()->NameOf(QStringLiteral("FRQ_WR_PRZEWOZNIKA")), QStringLiteral("przewoźnika"));
    EXPECT_EQ(taryfa.WagonyRodzajeOpisy()->NameOf(QStringLiteral("FRQ_WR_PRYWATNE")),
              QStringLiteral("prywatne (dostarczone przez klienta)"));
    EXPECT_EQ(taryfa.WagonyRodzajeOpisy()->NameOf(QStringLiteral("FRQ_WR_INTERFRIGO")), QString::fromUtf8(e.interfrigo));
    for (int id = 0; id <= 22; ++id) {
        const bool rodzaj = e.znizka == zwLadowne ? id <= 1 : (id <= 10 || id > 20);
        EXPECT_EQ(taryfa.WagonyRodzajeZnizka(id, wrPrywatne), rodzaj ? QStringLiteral("-15%") : QString()) << id;
        EXPECT_EQ(taryfa.WagonyRodzajeZnizka(id, wrInterfrigo),
                  rodzaj && e.znizka != zwPrywatne ? QStringLiteral("-15%") : QString())
            << id;
        EXPECT_EQ(taryfa.WagonyRodzajeZnizka(id, wrPrzewoznika), QString()) << id;
    }
    EXPECT_EQ(taryfa.MasaPodpowiedz(), e.wycofane);
    const std::pair<int, int> poprawne[] = {{7, 9}, {8, 10}, {15, 13}, {16, 14}};
    for (const auto &[id, zastepczy] : poprawne)
        EXPECT_EQ(taryfa.RodzajPrzewozuPoprawny(id), e.wycofane ? zastepczy : id) << id;
    // Any other id as for every edition: inside the range unchanged, outside the first kind.
    EXPECT_EQ(taryfa.RodzajPrzewozuPoprawny(4), 4);
    EXPECT_EQ(taryfa.RodzajPrzewozuPoprawny(21), 0);
    EXPECT_EQ(taryfa.RodzajPrzewozuPoprawny(-1), 0);
}

INSTANTIATE_TEST_SUITE_P(Cargo, CargoEditionAnswers, ::testing::ValuesIn(EdycjeCargo),
                         [](const auto &info) { return std::string(info.param.symbol); });

// ------------------------------------------------------------------------
// The charge routines that the editions change, through the tariff step
// alone: the tariff mass is given, not computed by a settings file. Amounts
// worked out from the shipped files (km 1-50 is the first band).

struct OplataCargo
{
    const char *nazwa;
    const char *symbol;
    int rodzaj;
    int km;
    int osie;
    int wagony;
    double masa;
    int masaTaryfowa;
    bool calopoc;
    bool liczWagon;
    const char *formula;
    Currency podstawowa;
    Currency wspolczynnik;
    Currency taryfowa;
    Currency nalezna;
    Currency przewozne;
};

const OplataCargo OplatyCargo[] = {
    // CGO_2006_01 has no minimum: 12.00 * 10 km = 120.00.
    {"FirstEditionLocomotiveWithoutMinimum", "CGO_2006_01", 11, 10, 4, 1, 0, 0, false, false, "", C(12), C(0), C(12),
     C(12), C(120)},
    // CGO_2006_02: Lokomotywy 12.24, OgLokomotywy 306.00 (DANE.VAL 52, DANE1.VAL 3).
    // 12.24 * 10 km = 122.40 per wagon, below 306.00: 306.00 for each of 2 wagons.
    {"LocomotiveBelowMinimum", "CGO_2006_02", 11, 10, 4, 2, 0, 0, false, false, "", C(12.24), C(0), C(12.24),
     C(12.24), C(612)},
    // 12.24 * 30 km = 367.20 per wagon: 734.40 for 2.
    {"LocomotiveAboveMinimum", "CGO_2006_02", 11, 30, 4, 2, 0, 0, false, false, "", C(12.24), C(0), C(12.24),
     C(12.24), C(734.40)},
    // The due rate counts: 12.24 - 50% = 6.12; 6.12 * 30 km = 183.60, below 306.00: 612.00 for 2.
    {"LocomotiveDueRateBelowMinimum", "CGO_2006_02", 11, 30, 4, 2, 0, 0, false, false, "-50%", C(12.24), C(0),
     C(12.24), C(6.12), C(612)},
    // EUR: 3.06 * 20 km = 61.20, below OgEuLokomotywy 76.50.
    {"LocomotiveInTransitBelowMinimum", "CGO_2006_02", 12, 20, 4, 1, 0, 0, false, false, "", C(3.06), C(0), C(3.06),
     C(3.06), C(76.50)},
    // Sprzegowy 2.55 * 50 km = 127.50, below OgSprzegowy 153.00.
    {"CouplingWagonBelowMinimum", "CGO_2006_02", 17, 50, 4, 1, 0, 0, false, false, "", C(2.55), C(0), C(2.55),
     C(2.55), C(153)},
    // EuSprzegowy 0.61 * 80 km = 48.80, above OgEuSprzegowy 40.80.
    {"CouplingWagonInTransitAboveMinimum", "CGO_2006_02", 18, 80, 4, 1, 0, 0, false, false, "", C(0.61), C(0),
     C(0.61), C(0.61), C(48.80)},
    // Tabor 1.53 * 4 axles = 6.12; * 30 km = 183.60, below OgTabor 204.00: 408.00 for 2.
    {"OwnWheelsBelowMinimum", "CGO_2006_02", 13, 30, 4, 2, 0, 0, false, false, "", C(1.53), C(0), C(6.12), C(6.12),
     C(408)},
    // 6.12 * 40 km = 244.80.
    {"OwnWheelsAboveMinimum", "CGO_2006_02", 13, 40, 4, 1, 0, 0, false, false, "", C(1.53), C(0), C(6.12), C(6.12),
     C(244.80)},
    // EuBudowlane 0.36 * 2 axles = 0.72; * 40 km = 28.80, below OgEuBudowlane 51.00.
    {"ConstructionWagonInTransitBelowMinimum", "CGO_2006_02", 16, 40, 2, 1, 0, 0, false, false, "", C(0.36), C(0),
     C(0.72), C(0.72), C(51)},
    // AgregatCh 1.63 * 4 axles = 6.52; * 20 km = 130.40, below OgAgregatCh 204.00.
    {"RefrigeratedWagonBelowMinimum", "CGO_2006_02", 19, 20, 4, 1, 0, 0, false, false, "", C(1.63), C(0), C(6.52),
     C(6.52), C(204)},
    // A loaded wagon has no minimum: TARA123 306.00 * TARA4 code 40 col 2 1.42 = 434.52.
    {"LoadedWagonWithoutMinimum", "CGO_2006_02", 0, 10, 4, 1, 40, 40, false, false, "", C(306), C(1.42), C(434.52),
     C(434.52), C(434.52)},
    // A whole train as in the first edition: code 90 col 2 0.030 * 90 = 2.70; 306.00 * 2.70 = 826.20 once.
    {"WholeTrainByItsTariffMass", "CGO_2006_02", 0, 10, 4, 20, 4.5, 90, true, false, "", C(306), C(2.70), C(826.20),
     C(826.20), C(826.20)},
    // TARE1A col 3 for more than 4 axles: 153.00, no factor.
    {"EmptyE1SixAxlesBefore2007", "CGO_2006_02", 7, 10, 6, 1, 0, 0, false, false, "", C(153), C(0), C(153), C(153),
     C(153)},

    // CGO_2007_01: TARA123 312.00 / 78.00; the coefficient of the tariff mass, per tonne by the net mass.
    // Code 70 col 2 0.032 * 70 t = 2.24; 312.00 * 2.24 = 698.88.
    {"LoadedWagonNetMass70t", "CGO_2007_01", 0, 10, 4, 1, 70, 70, false, false, "", C(312), C(2.24), C(698.88),
     C(698.88), C(698.88)},
    // 65 t: code 65 col 2 2.12, not per tonne; 312.00 * 2.12 = 661.44.
    {"LoadedWagonNetMass65t", "CGO_2007_01", 0, 10, 4, 1, 65, 65, false, false, "", C(312), C(2.12), C(661.44),
     C(661.44), C(661.44)},
    // Net 70.4 t at the tariff mass 70: 0.032 * 70.4 = 2.2528; 312.00 * 2.2528 = 702.8736 -> 702.87.
    {"LoadedWagonNetMassAboveTariffMass", "CGO_2007_01", 0, 10, 4, 1, 70.4, 70, false, false, "", C(312),
     C(2.2528), C(702.87), C(702.87), C(702.87)},
    // The tariff mass picks the row and whether it counts per tonne; the net mass is only the
    // multiplier of a row per tonne. Net 65.3 t at the tariff mass 65: code 65 2.12, not per tonne
    // (not 2.12 * 65.3); 312.00 * 2.12 = 661.44.
    {"LoadedWagonNetMassJustAbove65t", "CGO_2007_01", 0, 10, 4, 1, 65.3, 65, false, false, "", C(312), C(2.12),
     C(661.44), C(661.44), C(661.44)},
    // Net 65.6 t at the tariff mass 66: code 66 0.032 per tonne * 65.6 = 2.0992; 312.00 * 2.0992 = 654.9504.
    {"LoadedWagonNetMassBelowTariffMass66t", "CGO_2007_01", 0, 10, 4, 1, 65.6, 66, false, false, "", C(312),
     C(2.0992), C(654.95), C(654.95), C(654.95)},
    // No net mass: charged by its tariff mass (the minimum): code 40 col 2 1.42; 312.00 * 1.42 = 443.04.
    {"LoadedWagonWithoutNetMass", "CGO_2007_01", 0, 10, 4, 1, 0, 40, false, false, "", C(312), C(1.42), C(443.04),
     C(443.04), C(443.04)},
    // Two axles: code 40 col 1 1.36; 312.00 * 1.36 = 424.32.
    {"LoadedTwoAxleWagon2007", "CGO_2007_01", 0, 10, 2, 1, 40, 40, false, false, "", C(312), C(1.36), C(424.32),
     C(424.32), C(424.32)},
    // A whole train is charged wagon by wagon: code 60 col 2 0.300 + 60 * 0.028 = 1.98;
    // 312.00 * 1.98 = 617.76; 20 wagons: 12355.20.
    {"WholeTrainChargedByWagons", "CGO_2007_01", 0, 10, 4, 20, 60, 60, true, false, "", C(312), C(1.98), C(617.76),
     C(617.76), C(12355.20)},
    // Empty E-2A, TARE2A col 2 83.20 by the axle factor: 4 axles 1.0, 2 wagons: 166.40.
    {"EmptyWagonFourAxles", "CGO_2007_01", 9, 10, 4, 2, 0, 0, false, false, "", C(83.20), C(1), C(83.20), C(83.20),
     C(166.40)},
    // 5 and 12 axles 1.5: 124.80.
    {"EmptyWagonFiveAxles", "CGO_2007_01", 9, 10, 5, 1, 0, 0, false, false, "", C(83.20), C(1.5), C(124.80),
     C(124.80), C(124.80)},
    {"EmptyWagonTwelveAxles", "CGO_2007_01", 9, 10, 12, 1, 0, 0, false, false, "", C(83.20), C(1.5), C(124.80),
     C(124.80), C(124.80)},
    // 13 and 20 axles 4.0: 332.80.
    {"EmptyWagonThirteenAxles", "CGO_2007_01", 9, 10, 13, 1, 0, 0, false, false, "", C(83.20), C(4), C(332.80),
     C(332.80), C(332.80)},
    {"EmptyWagonTwentyAxles", "CGO_2007_01", 9, 10, 20, 1, 0, 0, false, false, "", C(83.20), C(4), C(332.80),
     C(332.80), C(332.80)},
    // 21 axles 6.0: 499.20.
    {"EmptyWagonTwentyOneAxles", "CGO_2007_01", 9, 10, 21, 1, 0, 0, false, false, "", C(83.20), C(6), C(499.20),
     C(499.20), C(499.20)},
    // Two axles: col 1 52.00.
    {"EmptyWagonTwoAxles", "CGO_2007_01", 9, 10, 2, 1, 0, 0, false, false, "", C(52), C(1), C(52), C(52), C(52)},
    // One axle: no column, no charge.
    {"EmptyWagonOneAxle", "CGO_2007_01", 9, 10, 1, 1, 0, 0, false, false, "", C(0), C(1), C(0), C(0), C(0)},
    // E-2B, TARE2B col 2 20.80 * 4.0 (16 axles) = 83.20.
    {"EmptyWagonInTransitSixteenAxles", "CGO_2007_01", 10, 10, 16, 1, 0, 0, false, false, "", C(20.80), C(4),
     C(83.20), C(83.20), C(83.20)},
    // E-1A takes col 2 for any wagon above two axles: 104.00 * 4.0 (13 axles) = 416.00.
    {"EmptyE1ThirteenAxles", "CGO_2007_01", 7, 10, 13, 1, 0, 0, false, false, "", C(104), C(4), C(416), C(416),
     C(416)},
    // E-1B, TARE1B col 2 26.00 * 1.0.
    {"EmptyE1InTransit", "CGO_2007_01", 8, 10, 4, 1, 0, 0, false, false, "", C(26), C(1), C(26), C(26), C(26)},

    // CGO_2008_01: TARA123 324.00 / 81.00. A whole train not counted by wagons takes the coefficient
    // of the minimum whole-train mass 1000 t (the last row of TARA4, col 2 0.029): 0.029 * 90 = 2.61;
    // 324.00 * 2.61 = 845.64, once (its own code 90 would give 0.030).
    {"WholeTrainAtMinimumMassCoefficient", "CGO_2008_01", 0, 10, 4, 20, 4.5, 90, true, false, "", C(324), C(2.61),
     C(845.64), C(845.64), C(845.64)},
    // Without a tariff mass: coefficient and charge 0.
    {"WholeTrainWithoutTariffMass", "CGO_2008_01", 0, 10, 4, 20, 0, 0, true, false, "", C(324), C(0), C(0), C(0),
     C(0)},
    // In transit: 0.029 * 1200 = 34.80; 81.00 * 34.80 = 2818.80, once.
    {"WholeTrainInTransit2008", "CGO_2008_01", 1, 10, 4, 30, 40, 1200, true, false, "", C(81), C(34.80), C(2818.80),
     C(2818.80), C(2818.80)},
    // Counted by wagons: wagon by wagon at its tariff mass: code 40 col 2 1.42; 324.00 * 1.42 = 460.08;
    // 20 wagons: 9201.60.
    {"WholeTrainCountedByWagons", "CGO_2008_01", 0, 10, 4, 20, 40, 40, true, true, "", C(324), C(1.42), C(460.08),
     C(460.08), C(9201.60)},
    // A two-axle wagon: code 40 col 1 1.36; 324.00 * 1.36 = 440.64.
    {"LoadedTwoAxleWagon2008", "CGO_2008_01", 0, 10, 2, 1, 40, 40, false, false, "", C(324), C(1.36), C(440.64),
     C(440.64), C(440.64)},
    // Above 65 t per tonne by the tariff mass: 0.032 * 70 = 2.24; 324.00 * 2.24 = 725.76.
    {"LoadedWagon70t2008", "CGO_2008_01", 0, 10, 4, 1, 69.6, 70, false, false, "", C(324), C(2.24), C(725.76),
     C(725.76), C(725.76)},

    // Kinds the edition has no more are not charged: C from 2019, E-1A from 2010 (without the
    // settings that replace it by E-1).
    {"KindCWithdrawn", "CGO_2019_01", 4, 10, 2, 1, 0, 0, false, false, "", C(0), C(0), C(0), C(0), C(0)},
    {"KindE1AWithdrawn", "CGO_2010_01", 7, 10, 4, 1, 0, 0, false, false, "", C(0), C(0), C(0), C(0), C(0)},
    // Kind C the year before: TARC col 2 106.40 * Ystad1 0.60 = 63.84.
    {"KindCBeforeItsWithdrawal", "CGO_2018_01", 4, 10, 2, 1, 0, 0, false, false, "", C(106.40), C(0.60), C(63.84),
     C(63.84), C(63.84)},
};

class CargoEditionCharges : public CargoEditions, public ::testing::WithParamInterface<OplataCargo>
{
};

TEST_P(CargoEditionCharges, OfThePosition)
{
    const OplataCargo &p = GetParam();
    TCalcul &taryfa = Edycja(p.symbol);
    Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
    Pole("DrogaKmTaryfowa")->SetAsInteger(p.km);
    Pole("Osie")->SetAsInteger(p.osie);
    Pole("Ilosc")->SetAsInteger(p.wagony);
    Pole("Masa")->SetAsFloat(p.masa);
    Pole("MasaTaryfowa")->SetAsInteger(p.masaTaryfowa);
    Pole("PrzesylkaCalopoc")->SetAsInteger(p.calopoc ? 1 : 0);
    Pole("ZnizkaPodstawowa")->SetAsString(QLatin1String(p.formula));
    PozycjaDoTaryfy(taryfa, pozycje.get());
    taryfa.SetPrzesylkaCalopocLiczWagon(p.liczWagon);
    taryfa.WynikiWyczysc();
    taryfa.ObliczeniaTaryfowe();
    EXPECT_EQ(taryfa.OplataPodstawowa(), p.podstawowa);
    EXPECT_EQ(taryfa.WspKorygujacy(), p.wspolczynnik);
    EXPECT_EQ(taryfa.OplataTaryfowa(), p.taryfowa);
    EXPECT_EQ(taryfa.OplataNalezna(), p.nalezna);
    EXPECT_EQ(taryfa.PrzewozneTaryfowe(), p.przewozne);
}

INSTANTIATE_TEST_SUITE_P(Routines, CargoEditionCharges, ::testing::ValuesIn(OplatyCargo),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// A position of kind C in 2019 is calculated to nothing, and the edition
// says it does not know the kind.
TEST_F(CargoEditions, KindCIsRefusedFrom2019)
{
    TCalcul &taryfa = Edycja("CGO_2019_01");
    uwagi->SetCurrentId(QStringLiteral("1"));
    Pole("RodzajPrzewozu")->SetAsInteger(4);
    Pole("DrogaKm")->SetAsInteger(120);
    PozycjaDoTaryfy(taryfa, pozycje.get());
    taryfa.ObliczeniaWykonaj(taryfa.DataBiezaca());
    EXPECT_EQ(taryfa.PrzewozneTaryfowe(), C(0));
    EXPECT_EQ(taryfa.TaryfNaleznosc(), C(0));
    const TUwaga *uwaga = uwagi->FindByCode(QStringLiteral("FRQ_RODZAJ_PRZEWOZU_NIEZNANY"));
    ASSERT_NE(uwaga, nullptr);
    EXPECT_EQ(uwaga->Typ(), utBladKrytyczny);
}

} // namespace
