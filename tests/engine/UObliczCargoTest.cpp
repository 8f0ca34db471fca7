#include "FolderEdycji.h"
#include "TestValues.h"
#include "FrqTestDoubles.h"
#include "PozycjeWagonow.h"

#include "engine/EngineFolders.h"
#include "engine/KorektyBudowa.h"
#include "engine/UObliczCargo.h"

#include "Db/Field.h"
#include "Rtl/Exceptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The first Cargo edition over its shipped rate files, without a settings
// file: only the edition's own corrections, so that each routine is seen as
// the tariff's code alone makes it (the tariff mass is given, not computed).
class CargoEdition : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        program = std::make_unique<QTemporaryDir>();
        PlikiStawekKopiuj(QStringLiteral(ENGINE_SHIPPED_DATA), program->path(), QStringLiteral("CGO_2006_01"));
    }
    static void TearDownTestSuite() { program.reset(); }

    void SetUp() override
    {
        SetEngineProgramFolder(program->path());
        taryfa = TCalcul::Create(&TCalculCargo::staticMetaObject);
        cargo = static_cast<TCalculCargo *>(taryfa.get());
        taryfa->SetUwagi(uwagi);
        taryfa->SetDane(pozycje.get());
        taryfa->SetDataBiezaca(TDate(TDateTime::Encode(2005, 10, 3)));
    }
    void TearDown() override { SetEngineProgramFolder(QString()); }

    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }
    // The tariff step of the position as the calculation runs it: from
    // cleared results, with the position's inputs handed over.
    void TaryfaOblicz()
    {
        PozycjaDoTaryfy(*taryfa, pozycje.get());
        taryfa->WynikiWyczysc();
        taryfa->ObliczeniaTaryfowe();
    }

    static std::unique_ptr<QTemporaryDir> program;
    std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    std::unique_ptr<TCalcul> taryfa;
    TCalculCargo *cargo = nullptr;
};

std::unique_ptr<QTemporaryDir> CargoEdition::program;

TEST_F(CargoEdition, IdentityFolderAndDocument)
{
    EXPECT_EQ(taryfa->TaryfaSymbol(), QStringLiteral("CGO_2006_01"));
    EXPECT_EQ(taryfa->TaryfaNazwa(), QStringLiteral("TT PKP CARGO"));
    EXPECT_EQ(taryfa->TaryfaObowiazujeOd(), TDate(TDateTime::Encode(2005, 7, 1)));
    EXPECT_EQ(taryfa->TaryfaObowiazujeDo(), TDate(TDateTime::Encode(2006, 1, 31)));
    EXPECT_EQ(taryfa->TaryfaUstawieniaPlik(), program->filePath(QStringLiteral("Dane/CGO_2006_01/tt_cargo.xml")));
    EXPECT_EQ(taryfa->DokumentNazwaPliku(), program->filePath(QStringLiteral("Dane/CGO_2006_01/TT_PKP.pdf")));
    EXPECT_FALSE(taryfa->DokumentNazwaPlikuStored());
    taryfa->SetDokumentNazwaPliku(taryfa->DokumentNazwaPliku().toUpper());
    EXPECT_FALSE(taryfa->DokumentNazwaPlikuStored()) << "compared without case";
    taryfa->SetDokumentNazwaPliku(QStringLiteral("/inny/TT_PKP.pdf"));
    EXPECT_TRUE(taryfa->DokumentNazwaPlikuStored());
    EXPECT_NE(qobject_cast<TStawkiCargo *>(taryfa->Stawki()), nullptr);
}

// The kinds of carriage and what the edition offers for each: symbol,
// currency, categories and id by index, then the kind's answers.
struct RodzajCargo
{
    int indeks;
    const char *symbol;
    const char *opis;
    TWaluta waluta;
    bool tabele;
    bool tranzyt;
    int id;
};

const RodzajCargo RodzajeCargo[] = {
    {0, "A-1", "wagon z ładunkiem", wlPLN, true, false, 0},
    {1, "A-2", "wagon z ładunkiem", wlEUR, true, true, 1},
    {2, "B", "wagon z samochodami", wlEUR, true, false, 2},
    {3, "Bpr", "wagon próżny po samochodach", wlEUR, true, false, 3},
    {4, "C", "wagon z ładunkiem do YSTAD", wlEUR, true, false, 4},
    {5, "D-1", "UTI", wlPLN, true, false, 5},
    {6, "D-2", "UTI", wlEUR, true, true, 6},
    {7, "E-1A", "wagon próżny", wlPLN, true, false, 7},
    {8, "E-1B", "wagon próżny", wlEUR, true, true, 8},
    {9, "E-2A", "wagon próżny", wlPLN, true, false, 9},
    {10, "E-2B", "wagon próżny", wlEUR, true, true, 10},
    {11, "§12", "Lokomotywy i wagony motorowe", wlPLN, false, false, 11},
    {12, "§12", "Lokomotywy i wagony motorowe", wlEUR, false, true, 12},
    {13, "§12", "Tabor toczący się na własnych kołach", wlPLN, false, false, 13},
    {14, "§12", "Tabor toczący się na własnych kołach", wlEUR, false, true, 14},
    {15, "§23", "Wagon z agregatem chłodniczym.", wlPLN, false, false, 19},
    {16, "§23", "Wagon z agregatem chłodniczym.", wlEUR, false, true, 20},
    {17, "§24", "Wagon budowlano-montażowy, mieszkalny", wlPLN, false, false, 15},
    {18, "§24", "Wagon budowlano-montażowy, mieszkalny", wlEUR, false, true, 16},
    {19, "§26", "Wagon sprzęgowy", wlPLN, false, false, 17},
    {20, "§26", "Wagon sprzęgowy.", wlEUR, false, true, 18},
};

TEST_F(CargoEdition, KindsOfCarriageByIndex)
{
    EXPECT_EQ(taryfa->RodzajPrzewozuPierwszy(), 0);
    EXPECT_EQ(taryfa->RodzajPrzewozuOstatni(), 20);
    TRodzajePrzewozuDane dane;
    for (const RodzajCargo &r : RodzajeCargo) {
        taryfa->RodzajPrzewozuDane(r.indeks, dane);
        EXPECT_EQ(dane.Nazwa, QString::fromUtf8(r.symbol)) << r.indeks;
        EXPECT_EQ(dane.Opis, QString::fromUtf8(r.opis)) << r.indeks;
        EXPECT_EQ(dane.Waluta, r.waluta) << r.indeks;
        EXPECT_EQ(dane.Wartosc, r.id) << r.indeks;
        const TRodzajePrzewozuSet kategorie =
            (r.tabele ? TRodzajePrzewozuSet(rpTabeleOplat) : TRodzajePrzewozuSet(rpStawkiZaKm))
            | (r.tranzyt ? TRodzajePrzewozuSet(rpTranzyt) : TRodzajePrzewozuSet(rpKraj) | rpEksportImport);
        EXPECT_EQ(dane.Rodzaj, kategorie) << r.indeks;
        EXPECT_EQ(taryfa->RodzajPrzewozuIndeks(r.id), r.indeks);
    }
    EXPECT_THROW(taryfa->RodzajPrzewozuDane(21, dane), EListError);

    TStringList lista;
    taryfa->ListaRodzajowObliczen(&lista);
    EXPECT_EQ(lista.ToStringList(),
              (QStringList{QStringLiteral("Wszystkie"), QStringLiteral("Tabele opłat podstawowych"),
                           QStringLiteral("Stawki za kilometry"), QStringLiteral("Kraj"),
                           QStringLiteral("Eksport/Import"), QStringLiteral("Tranzyt")}));
}

// What the edition answers for each id: zero mass allowed, intermodal units,
// unit code required, private wagons, whole train, axle rate, private-wagon
// discount.
TEST_F(CargoEdition, AnswersByKind)
{
    const auto w = [](std::initializer_list<int> ids) { return QList<int>(ids); };
    const QList<int> zerowa = w({3, 7, 8, 9, 10, 11, 12, 13, 14});
    const QList<int> uti = w({4, 5, 6});
    const QList<int> kod = w({5, 6});
    const QList<int> prywatne = w({2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20});
    const QList<int> calopoc = w({0, 1, 4});
    const std::pair<int, const char *> osiowe[] = {{13, "1.50"}, {14, "0.40"}, {15, "1.40"},
                                                   {16, "0.35"}, {19, "1.60"}, {20, "0.40"}};
    for (int id = 0; id <= 22; ++id) {
        Pole("RodzajPrzewozu")->SetAsInteger(id);
        EXPECT_EQ(taryfa->MasaZerowa(id), zerowa.contains(id)) << id;
        EXPECT_EQ(taryfa->PrzesylkaUTIDostepna(id), uti.contains(id)) << id;
        EXPECT_EQ(taryfa->PrzesylkaUTIDostepna(-1), uti.contains(id)) << id;
        EXPECT_EQ(taryfa->PrzesylkaUTIKodWymagany(id), kod.contains(id)) << id;
        EXPECT_EQ(taryfa->WynikiPokazIloscUTI(), kod.contains(id)) << id;
        EXPECT_EQ(taryfa->WagonyPrywatneUstaw(id), prywatne.contains(id)) << id;
        EXPECT_EQ(taryfa->PrzesylkaCalopocDostepna(id), calopoc.contains(id)) << id;
        EXPECT_FALSE(taryfa->PrzesylkaCalopocDostepnaWagonami(id)) << id;
        Currency osiowa;
        for (const auto &[osiowyRodzaj, stawka] : osiowe) {
            if (osiowyRodzaj == id)
                osiowa = StrToCurr(QLatin1String(stawka));
        }
        PozycjaDoTaryfy(*taryfa, pozycje.get());
        EXPECT_EQ(cargo->StawkaOsiowa(), osiowa) << id;
        // WagonPryw 1 - 0.85 from DANE.VAL entry 4.
        const bool znizka = id <= 10 || id > 20;
        EXPECT_EQ(taryfa->WagonyRodzajeZnizka(id, wrPrywatne), znizka ? QStringLiteral("-15%") : QString()) << id;
        EXPECT_EQ(taryfa->WagonyRodzajeZnizka(id, wrPrzewoznika), QString()) << id;
        EXPECT_EQ(taryfa->WagonyRodzajeZnizka(id, wrInterfrigo), QString()) << id;
    }
}

// One position through the tariff step, with the amounts worked out from
// the shipped files of CGO_2006_01 (bands of 50 km: km 101-150 is the third
// band, index 2; no base formula, so the due charge equals the tariff charge).
struct Pozycja
{
    const char *nazwa;
    int rodzaj;
    int km;
    int osie;
    int wagony;
    int masaTaryfowa;
    bool calopoc;
    double dlugosc;
    const char *kodUTI;
    double bruttoUTI;
    int iloscUTI;
    Currency podstawowa;
    Currency wspolczynnik;
    Currency taryfowa;
    Currency przewozne;
};

const Pozycja Pozycje[] = {
    // TARA123 col 1 at 120 km: 300 + 2*60 = 420; TARA4 code 40 col 2 = 0.300 + 40*0.028 = 1.42;
    // 420 * 1.42 = 596.40; two wagons.
    {"LoadedWagon", 0, 120, 4, 2, 40, false, 0, "", 0, 0, C(420), C(1.42), C(596.40), C(1192.80)},
    // Two axles: col 1 = 0.400 + 40*0.024 = 1.36; 420 * 1.36 = 571.20.
    {"LoadedTwoAxleWagon", 0, 120, 2, 1, 40, false, 0, "", 0, 0, C(420), C(1.36), C(571.20), C(571.20)},
    // 65 t is still a whole-wagon coefficient: 0.300 + 65*0.028 = 2.12; 420 * 2.12 = 890.40.
    {"LoadedWagon65t", 0, 120, 4, 1, 65, false, 0, "", 0, 0, C(420), C(2.12), C(890.40), C(890.40)},
    // Above 65 t per tonne: code 70 col 2 = 0.032; 70 * 0.032 = 2.24; 420 * 2.24 = 940.80.
    {"LoadedWagon70t", 0, 120, 4, 1, 70, false, 0, "", 0, 0, C(420), C(2.24), C(940.80), C(940.80)},
    // A-2 in EUR, col 2 at 120 km: 75 + 2*15 = 105; code 25 = 1.00; three wagons.
    {"LoadedWagonInTransit", 1, 120, 4, 3, 25, false, 0, "", 0, 0, C(105), C(1), C(105), C(315)},
    // Whole train of 1200 t: code beyond the table takes its last row, col 2 = 0.029;
    // 1200 * 0.029 = 34.80; 420 * 34.80 = 14616.00, counted once for the 30 wagons.
    {"WholeTrain", 0, 120, 4, 30, 1200, true, 0, "", 0, 0, C(420), C(34.80), C(14616), C(14616)},
    // No tariff mass: no coefficient, no charge.
    {"LoadedWagonWithoutMass", 0, 120, 4, 1, 0, false, 0, "", 0, 0, C(420), C(0), C(0), C(0)},
    // TARB1 col 2 at 120 km: 90 + 2*18 = 126; 4 axles, 25 m: SAM row 2, value 1 = 1.80; 126 * 1.80 = 226.80.
    {"CarWagon25m", 2, 120, 4, 2, 0, false, 25, "", 0, 0, C(126), C(1.80), C(226.80), C(453.60)},
    // The same wagon empty after cars takes value 2 = 0.90: 113.40.
    {"EmptyCarWagon25m", 3, 120, 4, 2, 0, false, 25, "", 0, 0, C(126), C(0.90), C(113.40), C(226.80)},
    {"CarWagonTwoAxles", 2, 120, 2, 1, 0, false, 14, "", 0, 0, C(126), C(1), C(126), C(126)},
    {"CarWagon23_4m", 2, 120, 3, 1, 0, false, 23.4, "", 0, 0, C(126), C(1.50), C(189), C(189)},
    {"CarWagon27m", 2, 120, 4, 1, 0, false, 27, "", 0, 0, C(126), C(2), C(252), C(252)},
    {"CarWagonSixAxles", 2, 120, 6, 1, 0, false, 30, "", 0, 0, C(126), C(2.40), C(302.40), C(302.40)},
    {"CarWagonTwelveAxles", 2, 120, 12, 1, 0, false, 30, "", 0, 0, C(126), C(3), C(378), C(378)},
    // TARC col 2 at 120 km: 80 + 2*16 = 112; YSTAD entry 8 = 0.60 for two axles, entry 9 = 1.00 else.
    {"YstadTwoAxles", 4, 120, 2, 1, 0, false, 0, "", 0, 0, C(112), C(0.60), C(67.20), C(67.20)},
    {"YstadFourAxles", 4, 120, 4, 2, 0, false, 0, "", 0, 0, C(112), C(1), C(112), C(224)},
    // TARD1 col 1 at 120 km: 200 + 2*40 = 280; code "50 40ft" is the 4th: KONT row 4.
    // 22 t laden: 0.90 -> 252.00; 22.5 t: 1.10 -> 308.00; empty: 0.45 -> 126.00; two units.
    {"UnitLaden22t", 5, 120, 4, 1, 0, false, 0, "50 40ft", 22, 2, C(280), C(0.90), C(252), C(504)},
    {"UnitLadenAbove22t", 5, 120, 4, 1, 0, false, 0, "50 40ft", 22.5, 2, C(280), C(1.10), C(308), C(616)},
    {"UnitEmpty", 5, 120, 4, 1, 0, false, 0, "50 40ft", 0, 2, C(280), C(0.45), C(126), C(252)},
    // D-2: TARD1 col 2 = 50 + 2*10 = 70; "10 20ft" is KONT row 1: 0.60 -> 42.00.
    {"UnitInTransit", 6, 120, 4, 1, 0, false, 0, "10 20ft", 10, 1, C(70), C(0.60), C(42), C(42)},
    // TARE1A at 120 km by axles: 60 + 24 = 84, 100 + 40 = 140, 150 + 60 = 210; TARE1B col 2: 25 + 10 = 35.
    {"EmptyE1TwoAxles", 7, 120, 2, 3, 0, false, 0, "", 0, 0, C(84), C(0), C(84), C(252)},
    {"EmptyE1FourAxles", 7, 120, 4, 1, 0, false, 0, "", 0, 0, C(140), C(0), C(140), C(140)},
    {"EmptyE1SixAxles", 7, 120, 6, 1, 0, false, 0, "", 0, 0, C(210), C(0), C(210), C(210)},
    {"EmptyE1InTransit", 8, 120, 4, 1, 0, false, 0, "", 0, 0, C(35), C(0), C(35), C(35)},
    // TARE2A: 50 + 20 = 70 for two axles, 80 + 32 = 112 for more; TARE2B col 2: 20 + 8 = 28.
    {"EmptyE2TwoAxles", 9, 120, 2, 1, 0, false, 0, "", 0, 0, C(70), C(0), C(70), C(70)},
    {"EmptyE2FourAxles", 9, 120, 4, 2, 0, false, 0, "", 0, 0, C(112), C(0), C(112), C(224)},
    {"EmptyE2InTransit", 10, 120, 4, 1, 0, false, 0, "", 0, 0, C(28), C(0), C(28), C(28)},
    // Per km: locomotive 12.00 PLN (3.00 EUR) * 120 km * wagons.
    {"Locomotive", 11, 120, 4, 2, 0, false, 0, "", 0, 0, C(12), C(0), C(12), C(2880)},
    {"LocomotiveInTransit", 12, 120, 4, 1, 0, false, 0, "", 0, 0, C(3), C(0), C(3), C(360)},
    // Per axle-km: own wheels 1.50 * 4 axles = 6.00; * 120 km * 2 wagons = 1440.00.
    {"OwnWheels", 13, 120, 4, 2, 0, false, 0, "", 0, 0, C(1.50), C(0), C(6), C(1440)},
    {"OwnWheelsInTransit", 14, 120, 4, 1, 0, false, 0, "", 0, 0, C(0.40), C(0), C(1.60), C(192)},
    {"ConstructionWagon", 15, 120, 4, 1, 0, false, 0, "", 0, 0, C(1.40), C(0), C(5.60), C(672)},
    {"RefrigeratedWagon", 19, 120, 3, 1, 0, false, 0, "", 0, 0, C(1.60), C(0), C(4.80), C(576)},
    // Coupling wagon 2.50 PLN (0.60 EUR) per km.
    {"CouplingWagon", 17, 120, 4, 1, 0, false, 0, "", 0, 0, C(2.50), C(0), C(2.50), C(300)},
    {"CouplingWagonInTransit", 18, 120, 4, 1, 0, false, 0, "", 0, 0, C(0.60), C(0), C(0.60), C(72)},
    // No distance: no band is looked up.
    {"LoadedWagonWithoutDistance", 0, 0, 4, 1, 40, false, 0, "", 0, 0, C(0), C(1.42), C(0), C(0)},
    // An id the Cargo tariff has not: nothing is computed.
    {"UnknownKind", 21, 120, 4, 1, 40, false, 0, "", 0, 0, C(0), C(0), C(0), C(0)},
};

class CargoCharges : public CargoEdition, public ::testing::WithParamInterface<Pozycja>
{
};

TEST_P(CargoCharges, OfThePosition)
{
    const Pozycja &p = GetParam();
    for (const char *kod : {"10 20ft", "20 25ft", "30 30ft", "50 40ft"})
        taryfa->KodyUTI()->Add(QLatin1String(kod));
    Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
    Pole("DrogaKmTaryfowa")->SetAsInteger(p.km);
    Pole("Osie")->SetAsInteger(p.osie);
    Pole("Ilosc")->SetAsInteger(p.wagony);
    Pole("MasaTaryfowa")->SetAsInteger(p.masaTaryfowa);
    Pole("PrzesylkaCalopoc")->SetAsInteger(p.calopoc ? 1 : 0);
    Pole("Dlugosc")->SetAsFloat(p.dlugosc);
    Pole("KodUTI")->SetAsString(QLatin1String(p.kodUTI));
    Pole("BruttoUTI")->SetAsFloat(p.bruttoUTI);
    Pole("IloscUTI")->SetAsInteger(p.iloscUTI);
    Pole("RazemMasa")->SetAsFloat(20);
    TaryfaOblicz();
    EXPECT_EQ(taryfa->OplataPodstawowa(), p.podstawowa);
    EXPECT_EQ(taryfa->WspKorygujacy(), p.wspolczynnik);
    EXPECT_EQ(taryfa->OplataTaryfowa(), p.taryfowa);
    EXPECT_EQ(taryfa->OplataNalezna(), p.taryfowa);
    EXPECT_EQ(taryfa->PrzewozneTaryfowe(), p.przewozne);
    // An empty unit has no gross mass: the hint about the masses.
    EXPECT_EQ(uwagi->FindByCode(QStringLiteral("FRQ_PODPOWIEDZ")) != nullptr,
              (p.rodzaj == 5 || p.rodzaj == 6) && p.bruttoUTI == 0);
}

INSTANTIATE_TEST_SUITE_P(CGO_2006_01, CargoCharges, ::testing::ValuesIn(Pozycje),
                         [](const auto &info) { return std::string(info.param.nazwa); });

TEST_F(CargoEdition, UnitHintNamesBothMasses)
{
    Pole("RodzajPrzewozu")->SetAsInteger(5);
    Pole("DrogaKmTaryfowa")->SetAsInteger(120);
    Pole("KodUTI")->SetAsString(QStringLiteral("10 20ft"));
    Pole("BruttoUTI")->SetAsFloat(20);
    taryfa->KodyUTI()->Add(QStringLiteral("10 20ft"));
    TaryfaOblicz();
    ASSERT_NE(uwagi->FindByCode(QStringLiteral("FRQ_PODPOWIEDZ")), nullptr) << "a laden unit without the net mass";
    const TUwaga *uwaga = uwagi->FindByCode(QStringLiteral("FRQ_PODPOWIEDZ"));
    EXPECT_EQ(uwaga->Typ(), utOstrzezenie);
    EXPECT_FALSE(uwaga->Wyrozniona());
    EXPECT_EQ(uwaga->Tresc(), QStringLiteral("Dla UTI ładownej podaje się masę \"Brutto UTI\" i \"Masę netto\".\r"
                                             "Dla UTI próżnej należy skasować masę \"Brutto UTI\""));

    // A code beyond the unit table is refused rather than read past it.
    taryfa->SetUTIKod(8);
    EXPECT_THROW(cargo->ObliczUTI(), EListError);
}

TEST_F(CargoEdition, CorrectionsAfterTheTariffRunForEveryKind)
{
    TKorektaObliczenItem *korekta =
        KorektaObliczenDodaj(taryfa->KorektyObliczen(), QStringLiteral("Po taryfie"),
                             TKorektyObliczenZdarzeniaSet(kozPoOblTaryfowych));
    DaneUstawDodaj(korekta->Modyfikacje(), QStringLiteral("Znacznik"), QStringLiteral("WagonyRodzajeZnizka"),
                   QStringLiteral("po taryfie"));
    for (const int rodzaj : {0, 21}) {
        Pole("WagonyRodzajeZnizka")->SetAsString(QString());
        Pole("RodzajPrzewozu")->SetAsInteger(rodzaj);
        TaryfaOblicz();
        EXPECT_EQ(Pole("WagonyRodzajeZnizka")->AsString(), QStringLiteral("po taryfie")) << rodzaj;
    }
}

// The edition's own corrections of whole trains, in order, and what they do
// before a calculation: available as a whole train (never by wagons), a
// whole train of a kind without one switched off, and the discount text of
// the train's band put into the base formula.
TEST_F(CargoEdition, WholeTrainCorrectionsOfTheEdition)
{
    QStringList opisy;
    for (int i = 0; i < taryfa->KorektyObliczen()->Count(); ++i)
        opisy.append(taryfa->KorektyObliczen()->Items(i)->Element()->Opis());
    EXPECT_EQ(opisy, (QStringList{QStringLiteral("Włączenie/wyłączenie dostępności przesyłek całopociągowych"),
                                  QStringLiteral("Wyłączenie przesyłek całopociągowych"),
                                  QStringLiteral("Ustawienie zniżek za przesyłkę całopociągową")}));
    ASSERT_EQ(taryfa->OplatyDane()->Count(), 1);
    EXPECT_EQ(taryfa->OplatyDane()->Items(0)->Pole(), QStringLiteral("ZnizkaCalopoc"));

    const struct
    {
        int rodzaj;
        double masa;
        int wagony;
        const char *formula;
        const char *znizka;
    } przypadki[] = {
        // 1700 t lies in the band from 1500 t (multiplier 0.90).
        {0, 1700, 30, "-10%", "-10%"},
        // 1000 t is the first band (0.95); the private-wagon discount stays before it.
        {1, 1000, 20, "-15%-5%", "-5%"},
        // Lighter than 1000 t with 30 four-axle wagons = 120 axles, above the threshold of 80.
        {0, 900, 30, "-5%", "-5%"},
        // 900 t on 20 wagons = 80 axles: no band.
        {0, 900, 20, "", ""},
    };
    for (const auto &p : przypadki) {
        Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
        Pole("PrzesylkaCalopoc")->SetAsInteger(1);
        Pole("RazemMasa")->SetAsFloat(p.masa);
        Pole("Ilosc")->SetAsInteger(p.wagony);
        Pole("ZnizkaPodstawowa")->SetAsString(p.rodzaj == 1 ? QStringLiteral("-15%") : QString());
        Pole("ZnizkaCalopoc")->SetAsString(QString());
        PozycjaDoTaryfy(*taryfa, pozycje.get());
        taryfa->ObliczeniaPrzygotuj();
        EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QLatin1String(p.formula)) << p.masa;
        EXPECT_EQ(Pole("ZnizkaCalopoc")->AsString(), QLatin1String(p.znizka)) << p.masa;
        EXPECT_EQ(Pole("PrzesylkaCalopoc")->AsInteger(), 1);
        EXPECT_EQ(Pole("PrzesylkaCalopocDostepna")->AsInteger(), 1);
        EXPECT_EQ(Pole("PrzesylkaCalopocWagonamiDostepna")->AsInteger(), 0);
    }

    // Counting by wagons is never available, so it is switched off.
    Pole("PrzesylkaCalopocWagonami")->SetAsInteger(1);
    taryfa->ObliczeniaPrzygotuj();
    EXPECT_EQ(Pole("PrzesylkaCalopocWagonami")->AsInteger(), 0);
}

// The minimum-charge handler of a remark: in its generator's correction the
// other remark generators go on and its own off, the other modifications
// follow UstawienieKorektorow, and every position is recalculated.
TEST_F(CargoEdition, MinimumChargeHandlerSwitchesTheModificationsOfItsCorrection)
{
    for (const bool ustawienie : {false, true}) {
        TKorektaObliczenItem *korekta =
            KorektaObliczenDodaj(taryfa->KorektyObliczen(), QStringLiteral("Opłata minimalna"),
                                 TKorektyObliczenZdarzeniaSet(kozPoOblTaryfowych));
        auto *wlasny = ModyfikacjaDodaj<TWykonawcaGeneratorUwag>(korekta->Modyfikacje(), QStringLiteral("Uwaga A"));
        wlasny->SetKod(QStringLiteral("FRQ_OPLATA_MIN"));
        auto *inny = ModyfikacjaDodaj<TWykonawcaGeneratorUwag>(korekta->Modyfikacje(), QStringLiteral("Uwaga B"));
        inny->SetKod(QStringLiteral("FRQ_OPLATA_MIN_WYL"));
        DaneUstawDodaj(korekta->Modyfikacje(), QStringLiteral("Dane"), QStringLiteral("Wagony"), QStringLiteral("X"));
        for (int i = 0; i < korekta->Modyfikacje()->Count(); ++i)
            korekta->Modyfikacje()->Items(i)->Element()->SetAktywny(i != 1);
        wlasny->SetObslugaClassName(QStringLiteral("TUwagaObslugaOplataMinZmien"));
        auto *obsluga = qobject_cast<TUwagaObslugaOplataMinZmien *>(wlasny->Obsluga());
        ASSERT_NE(obsluga, nullptr);
        obsluga->SetUstawienieKorektorow(ustawienie);
        const IntfPtr<TTaryfaObslugaTestowa> przeliczenia(new TTaryfaObslugaTestowa);
        taryfa->SetTaryfaObsluga(przeliczenia);

        obsluga->Wykonaj();
        const TModyfikacjaColl *modyfikacje = korekta->Modyfikacje();
        EXPECT_FALSE(modyfikacje->Items(0)->Element()->Aktywny()) << ustawienie;
        EXPECT_TRUE(modyfikacje->Items(1)->Element()->Aktywny()) << ustawienie;
        EXPECT_EQ(modyfikacje->Items(2)->Element()->Aktywny(), ustawienie);
        EXPECT_EQ(przeliczenia->Wywolania, (QList<QPair<bool, bool>>{{true, false}})) << ustawienie;
    }
    EXPECT_FALSE(TUwagaObslugaOplataMinZmien().UstawienieKorektorow());
}

// A later edition that builds the correction of whole trains counted by
// wagons: one so counted is a whole train, one not so counted is none.
class TCargoZWagonamiTestowa : public TCalculCargo
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCargoZWagonamiTestowa(QObject *owner = nullptr) : TCalculCargo(owner) {}

protected:
    void KorektyPredefiniowaneDodaj() override { KorektaCalopocWagonamiDodaj(); }
};

TEST_F(CargoEdition, WholeTrainByWagonsCorrection)
{
    taryfa = TCalcul::Create(&TCargoZWagonamiTestowa::staticMetaObject);
    taryfa->SetDane(pozycje.get());
    ASSERT_EQ(taryfa->KorektyObliczen()->Count(), 1);
    TKorektaObliczenItem *korekta = taryfa->KorektyObliczen()->Items(0);
    EXPECT_EQ(korekta->Element()->Opis(), QStringLiteral("Wyłączenie przesyłek całopociągowych gdy włączona całopociągowa"));
    EXPECT_EQ(korekta->Zdarzenia(), TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami));
    EXPECT_EQ(korekta->Warunki()->Count(), 0);
    for (const auto &[wagonami, calopoc] : {std::pair{1, 1}, std::pair{0, 0}}) {
        Pole("PrzesylkaCalopocWagonami")->SetAsInteger(wagonami);
        Pole("PrzesylkaCalopoc")->SetAsInteger(1 - calopoc);
        PozycjaDoTaryfy(*taryfa, pozycje.get());
        taryfa->ObliczeniaPrzygotuj();
        EXPECT_EQ(Pole("PrzesylkaCalopoc")->AsInteger(), calopoc) << wagonami;
    }
}

} // namespace

#include "UObliczCargoTest.moc"
