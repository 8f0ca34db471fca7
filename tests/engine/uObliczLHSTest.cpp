#include "EdycjeProgramu.h"
#include "TestValues.h"
#include "FrqTestDoubles.h"
#include "KorektyTestowe.h"
#include "PozycjeWagonow.h"

#include "engine/EngineFolders.h"
#include "engine/KorektyBudowa.h"
#include "engine/uKorektyWykonawcy.h"
#include "engine/uManagerTaryf.h"
#include "engine/uObliczLHS202001.h"

#include "Core/PmContainer.h"
#include "Db/Field.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// ---------------------------------------------------------------------------
// The direction of a journey on the line

struct TRelacja
{
    const char *nazwa;
    const char *nadanie;
    const char *przeznaczenie;
    TLHSKierunek kierunek;
};

void PrintTo(const TRelacja &c, std::ostream *os)
{
    *os << c.nadanie << " -> " << c.przeznaczenie;
}

// The line's stations from the border inland: 066126 (first) ... 074286 (last).
const TRelacja Relacje[] = {
    {"InlandLeavesTheBorder", "66126", "64329", lkOdGranicy},
    {"BackTowardsTheBorder", "64329", "66126", lkDoGranicy},
    {"LastToSecond", "074286", "065953", lkDoGranicy},
    {"NeighboursInland", "065953", "065946", lkOdGranicy},
    {"SameStationCountsAsTowards", "064188", "64188", lkDoGranicy},
    {"DispatchOffTheLine", "012345", "064329", lkNieokreslony},
    {"DestinationOffTheLine", "066126", "99999", lkNieokreslony},
    {"EmptyNumber", "", "066126", lkNieokreslony},
    {"LongerNumberIsNotCut", "0066126", "064329", lkNieokreslony},
};

class LiniaLHS : public ::testing::TestWithParam<TRelacja>
{
};

TEST_P(LiniaLHS, TellsTheDirectionByTheStationsOrder)
{
    TLiniaLHS linia;
    EXPECT_EQ(linia.KierunekRelacji(QString::fromLatin1(GetParam().nadanie),
                                    QString::fromLatin1(GetParam().przeznaczenie)),
              GetParam().kierunek);
}

INSTANTIATE_TEST_SUITE_P(Relacje, LiniaLHS, ::testing::ValuesIn(Relacje),
                         [](const ::testing::TestParamInfo<TRelacja> &info) { return std::string(info.param.nazwa); });

// ---------------------------------------------------------------------------
// The editions over their shipped rate files, without settings files: only
// the editions' own corrections, so that each routine is seen as the code
// alone makes it (up to 2017 the tariff mass is given, not computed).

class EdycjeLHS : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        program = std::make_unique<QTemporaryDir>();
        PlikiStawekEdycjiKopiuj(QStringLiteral(ENGINE_SHIPPED_DATA), program->path(), rtLHS);
    }
    static void TearDownTestSuite() { program.reset(); }

    void SetUp() override { SetEngineProgramFolder(program->path()); }
    void TearDown() override { SetEngineProgramFolder(QString()); }

    TCalcul &Edycja(const QMetaObject *AKlasa)
    {
        taryfa = TCalcul::Create(AKlasa);
        taryfa->SetUwagi(uwagi);
        taryfa->SetDane(pozycje.get());
        return *taryfa;
    }
    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }
    // The calculation of the position as the program runs it, with the unit
    // code given as the 1-based place in a list of codes.
    void Oblicz(int AUTIKod = 0)
    {
        PozycjaDoTaryfy(*taryfa, pozycje.get());
        taryfa->SetUTIKod(AUTIKod);
        taryfa->ObliczeniaWykonaj(taryfa->TaryfaObowiazujeOd());
    }
    QStringList KodyUwag() const
    {
        QStringList kody;
        for (int i = 0; i < uwagi->Count(); ++i)
            kody.append(uwagi->GetItems(i)->Kod());
        return kody;
    }
    TUwaga *Uwaga(const char *kod) const { return uwagi->FindByCode(QLatin1String(kod)); }

    static std::unique_ptr<QTemporaryDir> program;
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
    std::unique_ptr<TCalcul> taryfa;
};

std::unique_ptr<QTemporaryDir> EdycjeLHS::program;

// ---------------------------------------------------------------------------
// Charges of each routine and its edge cases, worked out by hand from the
// shipped files at 230 km (the fifth band of 50 km: the first band's rate
// plus four steps; ratedata.md). Up to 2017 the carriage charge is rounded
// to 0.01, from 2018 on to 0.10.

struct OplataLHS
{
    const char *nazwa;
    const QMetaObject *klasa;
    int rodzaj;
    int km = 230;
    int osie = 4;
    int wagony = 1;
    int masaTaryfowa = 0;
    double razemMasa = 0;
    double dlugosc = 0;
    const char *wagonyRodzaj = "FRQ_WR_PRZEWOZNIKA";
    int utiKod = 0;
    double bruttoUTI = 0;
    int iloscUTI = 0;
    const char *nadanie = "066126";
    const char *przeznaczenie = "064329";
    bool calopoc = false;
    // Expected: the base charge, the coefficient, the tariff charge, the
    // carriage charge and a remark of the position.
    Currency podstawowa;
    Currency wspolczynnik;
    Currency taryfowa;
    Currency przewozne;
    const char *uwaga = "";
};

void PrintTo(const OplataLHS &c, std::ostream *os)
{
    *os << c.nazwa;
}

const OplataLHS Oplaty[] = {
    // TARLHS1A: 540.00; TARLHS1B 80 t: 1.360; 540.00 * 1.360 = 734.40; count 1: 734.40
    {.nazwa = "Loaded80t", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 100, .masaTaryfowa = 80, .podstawowa = C(540), .wspolczynnik = C(1.36), .taryfowa = C(734.4), .przewozne = C(734.4)},
    // TARLHS1A: 540.00; TARLHS1B 90 t: 0.017, per tonne above 80 t: 90 * 0.017 = 1.5300; 540.00 * 1.5300 = 826.20; count 1: 826.20
    {.nazwa = "Loaded90t", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 100, .masaTaryfowa = 90, .podstawowa = C(540), .wspolczynnik = C(1.53), .taryfowa = C(826.2), .przewozne = C(826.2)},
    // whole train of 20 wagons, 1200 t: 1200 * 0.015 = 18.0000; 540.00 * 18.0000 = 9720.00; count 1: 9720.00
    {.nazwa = "WholeTrainCountsOnce", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 100, .wagony = 20, .masaTaryfowa = 1200, .calopoc = true, .podstawowa = C(540), .wspolczynnik = C(18), .taryfowa = C(9720), .przewozne = C(9720)},
    // TARLHS2A: 450.00; 4 axles, 23.4 m: SAM row 0 value 1: 1.50; 675.00; count 1: 675.00
    {.nazwa = "CarsUpTo23_4m", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 101, .osie = 4, .dlugosc = 23.4, .podstawowa = C(450), .wspolczynnik = C(1.5), .taryfowa = C(675), .przewozne = C(675)},
    // TARLHS2A: 450.00; 4 axles, 27 m: SAM row 2 value 1: 2.00; 900.00; count 1: 900.00
    {.nazwa = "CarsOf27m", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 101, .osie = 4, .dlugosc = 27, .podstawowa = C(450), .wspolczynnik = C(2), .taryfowa = C(900), .przewozne = C(900)},
    // TARLHS2A: 450.00; 6 axles, 20 m: SAM row 4 value 1: 2.40; 1080.00; count 1: 1080.00
    {.nazwa = "CarsOnSixAxles", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 101, .osie = 6, .dlugosc = 20, .podstawowa = C(450), .wspolczynnik = C(2.4), .taryfowa = C(1080), .przewozne = C(1080)},
    // TARLHS2A: 450.00; 12 axles, 20 m: SAM row 5 value 1: 3.00; 1350.00; count 1: 1350.00
    {.nazwa = "CarsOnTwelveAxles", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 101, .osie = 12, .dlugosc = 20, .podstawowa = C(450), .wspolczynnik = C(3), .taryfowa = C(1350), .przewozne = C(1350)},
    // TARLHS2A: 450.00; 4 axles, 25 m: SAM row 1 value 2: 0.90; 405.00; count 1: 405.00
    {.nazwa = "EmptyAfterCars25m", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 102, .osie = 4, .dlugosc = 25, .podstawowa = C(450), .wspolczynnik = C(0.9), .taryfowa = C(405), .przewozne = C(405)},
    // TARLHS3A: 360.00; code 1, one unit: class 2, laden 1.00; 360.00; count 1: 360.00
    {.nazwa = "OneUnitOfCode1", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 103, .razemMasa = 20, .utiKod = 1, .bruttoUTI = 24, .iloscUTI = 1, .podstawowa = C(360), .wspolczynnik = C(1), .taryfowa = C(360), .przewozne = C(360), .uwaga = "{15F82D78-339E-4E80-AC80-E8F6C4681F3B}"},
    // code 3: class 2, empty 0.50; 360.00 * 0.50 = 180.00; count 2: 360.00
    {.nazwa = "EmptyUnits", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 103, .utiKod = 3, .iloscUTI = 2, .podstawowa = C(360), .wspolczynnik = C(0.5), .taryfowa = C(180), .przewozne = C(360), .uwaga = "FRQ_PODPOWIEDZ"},
    // code 6: class 3, laden 1.20; 360.00 * 1.20 = 432.00; count 1: 432.00
    {.nazwa = "UnitOfCode6", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 103, .razemMasa = 20, .utiKod = 6, .bruttoUTI = 24, .iloscUTI = 1, .podstawowa = C(360), .wspolczynnik = C(1.2), .taryfowa = C(432), .przewozne = C(432)},
    // TARLHS4 col 1: 180.00; count 2: 360.00
    {.nazwa = "Empty4Axles", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 104, .osie = 4, .wagony = 2, .podstawowa = C(180), .wspolczynnik = C(0), .taryfowa = C(180), .przewozne = C(360)},
    // TARLHS4 col 2: 270.00; count 2: 540.00
    {.nazwa = "Empty6Axles", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 104, .osie = 6, .wagony = 2, .podstawowa = C(270), .wspolczynnik = C(0), .taryfowa = C(270), .przewozne = C(540)},
    // fewer than 4 axles: no rate; count 1: 0.00
    {.nazwa = "EmptyOnThreeAxles", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 104, .osie = 3, .podstawowa = C(0), .wspolczynnik = C(0), .taryfowa = C(0), .przewozne = C(0)},
    // no distance: no base charge; TARLHS1B 40 t: 0.880; count 1: 0.00
    {.nazwa = "LoadedWithoutDistance", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 100, .km = 0, .masaTaryfowa = 40, .podstawowa = C(0), .wspolczynnik = C(0.88), .taryfowa = C(0), .przewozne = C(0)},
    // Sprzegowy 2.00 per km; 230 km * 2 wagons; count 460: 920.00
    {.nazwa = "CouplingWagons", .klasa = &TCalculLHS::staticMetaObject, .rodzaj = 109, .wagony = 2, .podstawowa = C(2), .wspolczynnik = C(0), .taryfowa = C(2), .przewozne = C(920)},
    // no whole trains: TARLHS1A 550.80; 60 t: 1.120; 616.90 per wagon; count 20: 12338.00
    {.nazwa = "WholeTrainCountsItsWagons", .klasa = &TCalLHS200602::staticMetaObject, .rodzaj = 100, .wagony = 20, .masaTaryfowa = 60, .calopoc = true, .podstawowa = C(550.8), .wspolczynnik = C(1.12), .taryfowa = C(616.9), .przewozne = C(12338)},
    // TARLHS3A: 388.80; code 2, one unit: class 2, laden 1.00; 388.80; count 1: 388.80
    {.nazwa = "OneUnitOfCode2", .klasa = &TCalLHS200902::staticMetaObject, .rodzaj = 103, .razemMasa = 20, .utiKod = 2, .bruttoUTI = 24, .iloscUTI = 1, .podstawowa = C(388.8), .wspolczynnik = C(1), .taryfowa = C(388.8), .przewozne = C(388.8), .uwaga = "{15F82D78-339E-4E80-AC80-E8F6C4681F3B}"},
    // code 6: class 2, laden 1.00; 388.80; count 2: 777.60
    {.nazwa = "UnitsOfCode6", .klasa = &TCalLHS200902::staticMetaObject, .rodzaj = 103, .razemMasa = 20, .utiKod = 6, .bruttoUTI = 24, .iloscUTI = 2, .podstawowa = C(388.8), .wspolczynnik = C(1), .taryfowa = C(388.8), .przewozne = C(777.6)},
    // code 7: class 3, laden 1.20; 388.80 * 1.20 = 466.56; count 1: 466.56
    {.nazwa = "UnitOfCode7", .klasa = &TCalLHS200902::staticMetaObject, .rodzaj = 103, .razemMasa = 20, .utiKod = 7, .bruttoUTI = 24, .iloscUTI = 1, .podstawowa = C(388.8), .wspolczynnik = C(1.2), .taryfowa = C(466.56), .przewozne = C(466.56)},
    // 81.1 t of 2 wagons: 81 t; TARLHS1A col 1: 17.72 per t; 81 * 17.72 = 1435.32 for the position (TARLHS1B 0.017 shown only); count 1: 1435.3
    {.nazwa = "LoadedWagonsChargedOnce", .klasa = &TCalcLHS201801::staticMetaObject, .rodzaj = 100, .wagony = 2, .masaTaryfowa = 81, .razemMasa = 81.1, .podstawowa = C(17.72), .wspolczynnik = C(0.017), .taryfowa = C(1435.32), .przewozne = C(1435.3)},
    // code 2: TARLHS3A.VAL col 1: 516.60; count 2: 1033.2
    {.nazwa = "LadenUnitsOfCode2", .klasa = &TCalcLHS201801::staticMetaObject, .rodzaj = 101, .utiKod = 2, .iloscUTI = 2, .podstawowa = C(516.6), .wspolczynnik = C(1), .taryfowa = C(516.6), .przewozne = C(1033.2)},
    // code 3: TarLHS3b.val col 2: 387.47; count 1: 387.5
    {.nazwa = "EmptyUnitOfCode3", .klasa = &TCalcLHS201801::staticMetaObject, .rodzaj = 102, .utiKod = 3, .iloscUTI = 1, .podstawowa = C(387.47), .wspolczynnik = C(1), .taryfowa = C(387.47), .przewozne = C(387.5)},
    // TARLHS4 col 2: 332.10; count 1: 332.1
    {.nazwa = "EmptySixAxles", .klasa = &TCalcLHS201801::staticMetaObject, .rodzaj = 104, .osie = 6, .podstawowa = C(332.1), .wspolczynnik = C(0), .taryfowa = C(332.1), .przewozne = C(332.1)},
    // 103 is not a kind of 2018: nothing charged; count 1: 0.0
    {.nazwa = "KindWithoutRoutine", .klasa = &TCalcLHS201801::staticMetaObject, .rodzaj = 103, .podstawowa = C(0), .wspolczynnik = C(0), .taryfowa = C(0), .przewozne = C(0), .uwaga = "FRQ_RODZAJ_PRZEWOZU_NIEZNANY"},
    // code 3, 2 unit(s) on 1 wagon: TARLHS3A col 2: 793.80; count 2: 1587.6
    {.nazwa = "UnitsOfCode3", .klasa = &TCalcLHS201901::staticMetaObject, .rodzaj = 101, .utiKod = 3, .iloscUTI = 2, .podstawowa = C(793.8), .wspolczynnik = C(1), .taryfowa = C(793.8), .przewozne = C(1587.6)},
    // code 5, 2 unit(s) on 1 wagon: TARLHS3A col 3: 1058.40; count 2: 2116.8
    {.nazwa = "UnitsOfCode5", .klasa = &TCalcLHS201901::staticMetaObject, .rodzaj = 101, .utiKod = 5, .iloscUTI = 2, .podstawowa = C(1058.4), .wspolczynnik = C(1), .taryfowa = C(1058.4), .przewozne = C(2116.8)},
    // code 1, 1 unit(s) on 1 wagon: TARLHS3A col 3: 1058.40; count 1: 1058.4
    {.nazwa = "UnitOfCode1PerWagon", .klasa = &TCalcLHS201901::staticMetaObject, .rodzaj = 101, .utiKod = 1, .iloscUTI = 1, .podstawowa = C(1058.4), .wspolczynnik = C(1), .taryfowa = C(1058.4), .przewozne = C(1058.4)},
    // private: TARLHS1A col 2: 16.31; 40 * 16.31 = 652.40; count 1: 652.4
    {.nazwa = "LoadedPrivateWagon", .klasa = &TCalcLHS201901::staticMetaObject, .rodzaj = 100, .masaTaryfowa = 40, .razemMasa = 40, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .podstawowa = C(16.31), .wspolczynnik = C(0.88), .taryfowa = C(652.4), .przewozne = C(652.4)},
    // 064329 -> 066126: TARLHS4 col 1: 226.80; count 1: 226.8
    {.nazwa = "EmptyCarriersWagon", .klasa = &TCalcLHS201901::staticMetaObject, .rodzaj = 104, .wagonyRodzaj = "FRQ_WR_PRZEWOZNIKA", .nadanie = "064329", .przeznaczenie = "066126", .podstawowa = C(226.8), .wspolczynnik = C(0), .taryfowa = C(226.8), .przewozne = C(226.8)},
    // 064329 -> 066126: TARLHS4 col 2: 340.20; count 1: 340.2
    {.nazwa = "EmptyPrivateWagonToTheBorder", .klasa = &TCalcLHS201901::staticMetaObject, .rodzaj = 104, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .nadanie = "064329", .przeznaczenie = "066126", .podstawowa = C(340.2), .wspolczynnik = C(0), .taryfowa = C(340.2), .przewozne = C(340.2)},
    // 66126 -> 64329: TARLHS4 col 3: 294.84; count 1: 294.8
    {.nazwa = "EmptyPrivateWagonFromTheBorder", .klasa = &TCalcLHS201901::staticMetaObject, .rodzaj = 104, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .nadanie = "66126", .przeznaczenie = "64329", .podstawowa = C(294.84), .wspolczynnik = C(0), .taryfowa = C(294.84), .przewozne = C(294.8)},
    // 012345 is not on the line: no direction, no charge, a critical remark; count 1: 0.0
    {.nazwa = "EmptyPrivateWagonOffTheLine", .klasa = &TCalcLHS201901::staticMetaObject, .rodzaj = 104, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .nadanie = "012345", .przeznaczenie = "064329", .podstawowa = C(0), .wspolczynnik = C(0), .taryfowa = C(0), .przewozne = C(0), .uwaga = "FRQ_LHS_KIERUNEK_NIEOKRESLONY"},
    // TarLHS1a col 4: 15.77; 6 axles: TarLHS1b 1.40; 50 * 15.77 * 1.40 = 1103.90; count 1: 1103.9
    {.nazwa = "LoadedTankWagon", .klasa = &TCalcLHS202001::staticMetaObject, .rodzaj = 100, .osie = 6, .masaTaryfowa = 50, .razemMasa = 50, .wagonyRodzaj = "FRQ_WR_CYSTERNY_PW", .podstawowa = C(15.77), .wspolczynnik = C(1.4), .taryfowa = C(1103.9), .przewozne = C(1103.9)},
    // TARLHS4 col 3: 348.30; 6 axles: 1.40; 487.62; count 1: 487.6
    {.nazwa = "EmptyPrivateWagonToTheBorder", .klasa = &TCalcLHS202001::staticMetaObject, .rodzaj = 104, .osie = 6, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .nadanie = "064329", .przeznaczenie = "066126", .podstawowa = C(348.3), .wspolczynnik = C(1.4), .taryfowa = C(487.62), .przewozne = C(487.6)},
    // 066126 -> 064329: TARLHS4 col 4: 301.86; 6 axles: 1.40; 422.60; count 1: 422.6
    {.nazwa = "EmptyPrivateWagonFromTheBorder", .klasa = &TCalcLHS202001::staticMetaObject, .rodzaj = 104, .osie = 6, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .podstawowa = C(301.86), .wspolczynnik = C(1.4), .taryfowa = C(422.6), .przewozne = C(422.6)},
    // 999999 is not on the line: no charge, a critical remark; count 1: 0.0
    {.nazwa = "EmptyPrivateWagonOffTheLine", .klasa = &TCalcLHS202001::staticMetaObject, .rodzaj = 104, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .nadanie = "066126", .przeznaczenie = "999999", .podstawowa = C(0), .wspolczynnik = C(1), .taryfowa = C(0), .przewozne = C(0), .uwaga = "FRQ_LHS_KIERUNEK_NIEOKRESLONY"},
    // TARLHS4 col 2: 139.32; 4 axles: 1.00; 139.32; count 2: 278.6
    {.nazwa = "WagonAidCarriersWagon", .klasa = &TCalcLHS202001::staticMetaObject, .rodzaj = 103, .wagony = 2, .podstawowa = C(139.32), .wspolczynnik = C(1), .taryfowa = C(139.32), .przewozne = C(278.6)},
    // another wagon: no base charge; count 1: 0.0
    {.nazwa = "WagonAidPrivateWagon", .klasa = &TCalcLHS202001::staticMetaObject, .rodzaj = 103, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .podstawowa = C(0), .wspolczynnik = C(1), .taryfowa = C(0), .przewozne = C(0)},
};

class OplatyLHS : public EdycjeLHS, public ::testing::WithParamInterface<OplataLHS>
{
};

TEST_P(OplatyLHS, ChargedByTheRoutineOfTheKind)
{
    const OplataLHS &p = GetParam();
    TCalcul &edycja = Edycja(p.klasa);
    Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
    Pole("DrogaKm")->SetAsInteger(p.km);
    Pole("Osie")->SetAsInteger(p.osie);
    Pole("Ilosc")->SetAsInteger(p.wagony);
    Pole("MasaTaryfowa")->SetAsInteger(p.masaTaryfowa);
    Pole("RazemMasa")->SetAsFloat(p.razemMasa);
    Pole("Dlugosc")->SetAsFloat(p.dlugosc);
    Pole("Wagony")->SetAsString(QLatin1String(p.wagonyRodzaj));
    Pole("BruttoUTI")->SetAsFloat(p.bruttoUTI);
    Pole("IloscUTI")->SetAsInteger(p.iloscUTI);
    Pole("StacjaNadaniaId")->SetAsInteger(1);
    Pole("StacjaPrzeznaczId")->SetAsInteger(2);
    Pole("StacjaNadaniaNr")->SetAsString(QLatin1String(p.nadanie));
    Pole("StacjaPrzeznaczNr")->SetAsString(QLatin1String(p.przeznaczenie));
    Pole("PrzesylkaCalopoc")->SetAsInteger(p.calopoc ? 1 : 0);
    Oblicz(p.utiKod);

    EXPECT_EQ(edycja.OplataPodstawowa(), p.podstawowa);
    EXPECT_EQ(edycja.WspKorygujacy(), p.wspolczynnik);
    EXPECT_EQ(Pole("OplataTaryfowa")->AsCurrency(), p.taryfowa);
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), p.przewozne);
    if (p.rodzaj == 100) {
        EXPECT_EQ(Pole("MasaTaryfowa")->AsInteger(), p.masaTaryfowa);
    }
    const QStringList kody = KodyUwag();
    EXPECT_EQ(kody, *p.uwaga ? QStringList{QLatin1String(p.uwaga)} : QStringList()) << kody.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Edycje, OplatyLHS, ::testing::ValuesIn(Oplaty),
                         [](const ::testing::TestParamInfo<OplataLHS> &info) {
                             return TCalcul::TaryfaSymbol(info.param.klasa).toStdString() + "_" + info.param.nazwa;
                         });

// ---------------------------------------------------------------------------
// What each edition is: its rate set, kinds of carriage (index 100 on, "id:symbol"),
// wagon kinds, automatic discount fields, own corrections and offers.

struct StrukturaLHS
{
    const QMetaObject *klasa;
    const char *stawki;
    const char *rodzaje;
    // The names of the carrier's and of the special wagons; "-" when none.
    const char *wagonPrzewoznika;
    const char *wagonSpecjalny;
    const char *oplatyDane;
    // Titles of the calculation corrections, then of the edit-time ones.
    const char *korektyObliczen;
    const char *korektyEdycji;
    bool calopoc;
    const char *rodzajeUTI;
};

void PrintTo(const StrukturaLHS &c, std::ostream *os)
{
    *os << c.klasa->className();
}

const char *const RodzajeLHS2005 = "100:I-a 101:II-a 102:II-a 103:III-a 104:IV 105:§14 106:§14 107:§14 110:§23 108:§24 109:§26";
const char *const Rodzaje2006 = "100:I-a 101:II-a 102:II-a 103:III-a 104:IV 105:§13 106:§13 107:§13 110:§22 108:§23 109:§25";
const char *const RodzajeLHS2017 = "100:I-a 101:II-a 102:II-a 103:III-a 104:IV 105:§11 106:§11 107:§11 110:§17 108:§18 109:§20";
const char *const RodzajeA = "100:I 101:II Ł 102:II Pr 104:III 105:§11 106:§11 107:§11 110:§16 108:§17";
const char *const RodzajeB = "100:I 101:II Ł 102:II Pr 104:III 103:IIIpw 106:§11 107:§11 108:§11 110:§13";
const char *const Masa = "Ustalenie masy taryfowej";
const char *const Korekty2020 = "Ustalenie masy taryfowej|Ustawienie opłaty za pozyskanie wagonu handlowego na stacji "
                                "wyładunku|Ostrzeżenie o braku stacji dla przewozu wagonów próżnych, handlowych|Informacja o "
                                "konieczności podania ilości UTI";

// The kinds of 2010 to 2016 are their settings files' (none without one).
const StrukturaLHS Struktury[] = {
    {&TCalculLHS::staticMetaObject, "TStawkiLHS", RodzajeLHS2005, "przewoźnika", "interfrigo", "WagonyRodzajeZnizka", "", "", true, "103"},
    {&TCalLHS200602::staticMetaObject, "TStawkiLHS200602", Rodzaje2006, "przewoźnika", "interfrigo", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalLHS200702::staticMetaObject, "TStawkiLHS200702", Rodzaje2006, "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalLHS200802::staticMetaObject, "TStawkiLHS200802", Rodzaje2006, "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalLHS200902::staticMetaObject, "TStawkiLHS_2009_02", Rodzaje2006, "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalLHS201001::staticMetaObject, "TStawkiLHS_2009_02", "", "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalLHS201101::staticMetaObject, "TStawkiLHS_2009_02", "", "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalLHS201201::staticMetaObject, "TStawkiLHS_2009_02", "", "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalLHS201301::staticMetaObject, "TStawkiLHS_2009_02", "", "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalcLHS201401::staticMetaObject, "TStawkiLHS_2009_02", "", "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalcLHS201501::staticMetaObject, "TStawkiLHS_2009_02", "", "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalcLHS201601::staticMetaObject, "TStawkiLHS_2009_02", "", "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalcLHS201701::staticMetaObject, "TStawkiLHS_2009_02", RodzajeLHS2017, "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", "", "", false, "103"},
    {&TCalcLHS201801::staticMetaObject, "TStawkiLHS_2018_01", RodzajeA, "przewoźnika", "specjalne prywatne", "WagonyRodzajeZnizka", Masa, "", false, "101 102"},
    {&TCalcLHS201901::staticMetaObject, "TStawkiLHS_2018_01", RodzajeA, "przewoźnika", "specjalne prywatne", "ZnizkaCalopoc WagonyRodzajeZnizka", Masa, "", false, "101 102"},
    {&TCalcLHS202001::staticMetaObject, "TStawkiLHS_2020_01", RodzajeB, "przewoźnika (handlowe)", "-", "ZnizkaCalopoc OplataWagonStacjaWylad", Korekty2020,
     "Włączenie/wyłączenie dostępności przesyłki UTI", false, "101 102"},
};

class StrukturyLHS : public EdycjeLHS, public ::testing::WithParamInterface<StrukturaLHS>
{
};

QString Tytuly(const TCustomKorektyCollection *AKorekty)
{
    QStringList tytuly;
    for (int i = 0; i < AKorekty->Count(); ++i)
        tytuly.append(AKorekty->Korekta(i)->Element()->Opis());
    return tytuly.join(QLatin1Char('|'));
}

TEST_P(StrukturyLHS, AreTheEditionOfTheirYear)
{
    const StrukturaLHS &p = GetParam();
    TCalcul &edycja = Edycja(p.klasa);
    EXPECT_STREQ(edycja.Stawki()->metaObject()->className(), p.stawki);

    QStringList rodzaje;
    TRodzajePrzewozuDane dane;
    for (int i = edycja.RodzajPrzewozuPierwszy(); i <= edycja.RodzajPrzewozuOstatni(); ++i) {
        edycja.RodzajPrzewozuDane(i, dane);
        EXPECT_EQ(dane.Waluta, wlPLN);
        EXPECT_EQ(dane.Rodzaj, TRodzajePrzewozuSet(dane.Nazwa.startsWith(QStringLiteral("§")) ? rpStawkiZaKm : rpTabeleOplat));
        rodzaje.append(QStringLiteral("%1:%2").arg(dane.Wartosc).arg(dane.Nazwa));
    }
    EXPECT_EQ(rodzaje.join(QLatin1Char(' ')), QString::fromUtf8(p.rodzaje));

    IWagonyRodzajeOpisy *wagony = edycja.WagonyRodzajeOpisy();
    EXPECT_EQ(wagony->NameOfDef(QStringLiteral("FRQ_WR_PRZEWOZNIKA"), QStringLiteral("-")), QString::fromUtf8(p.wagonPrzewoznika));
    EXPECT_EQ(wagony->NameOfDef(QStringLiteral("FRQ_WR_INTERFRIGO"), QStringLiteral("-")), QString::fromUtf8(p.wagonSpecjalny));

    QStringList oplaty;
    for (int i = 0; i < edycja.OplatyDane()->Count(); ++i)
        oplaty.append(edycja.OplatyDane()->Items(i)->Pole());
    EXPECT_EQ(oplaty.join(QLatin1Char(' ')), QLatin1String(p.oplatyDane));
    EXPECT_EQ(Tytuly(edycja.KorektyObliczen()), QString::fromUtf8(p.korektyObliczen));
    EXPECT_EQ(Tytuly(edycja.KorektyEdycji()), QString::fromUtf8(p.korektyEdycji));

    EXPECT_EQ(edycja.PrzesylkaCalopocDostepna(100), p.calopoc);
    EXPECT_FALSE(edycja.PrzesylkaCalopocDostepnaWagonami(100));
    QStringList uti;
    for (int rodzaj = 100; rodzaj <= 110; ++rodzaj) {
        EXPECT_EQ(edycja.PrzesylkaUTIDostepna(rodzaj), edycja.PrzesylkaUTIKodWymagany(rodzaj)) << rodzaj;
        if (edycja.PrzesylkaUTIDostepna(rodzaj))
            uti.append(QString::number(rodzaj));
    }
    EXPECT_EQ(uti.join(QLatin1Char(' ')), QLatin1String(p.rodzajeUTI));

    EXPECT_EQ(edycja.TaryfaNazwa(), QStringLiteral("TT PKP LHS"));
    EXPECT_EQ(edycja.TaryfaUstawieniaPlik(), EngineEditionFile(edycja.TaryfaSymbol(), QStringLiteral("tt_lhs.xml")));
    EXPECT_EQ(edycja.DokumentNazwaPliku(), EngineEditionFile(edycja.TaryfaSymbol(), QStringLiteral("TT_LHS.pdf")));
    EXPECT_FALSE(edycja.DokumentNazwaPlikuStored());
    edycja.SetDokumentNazwaPliku(edycja.DokumentNazwaPliku().toUpper());
    EXPECT_FALSE(edycja.DokumentNazwaPlikuStored()) << "compared without case";
    edycja.SetDokumentNazwaPliku(QStringLiteral("/inny/TT_LHS.pdf"));
    EXPECT_TRUE(edycja.DokumentNazwaPlikuStored());
}

INSTANTIATE_TEST_SUITE_P(Edycje, StrukturyLHS, ::testing::ValuesIn(Struktury),
                         [](const ::testing::TestParamInfo<StrukturaLHS> &info) {
                             return TCalcul::TaryfaSymbol(info.param.klasa).toStdString();
                         });

// The private-wagon discount of the code: kinds 102 and 105 to 110 have none.
TEST_F(EdycjeLHS, PrivateWagonDiscountOfTheCode)
{
    TCalcul &edycja = Edycja(&TCalculLHS::staticMetaObject);
    const struct
    {
        int rodzaj;
        TWagonyRodzaje wagon;
        const char *znizka;
    } przypadki[] = {{100, wrPrywatne, "-15%"}, {100, wrInterfrigo, "-15%"}, {100, wrPrzewoznika, ""},
                     {101, wrPrywatne, "-15%"}, {102, wrPrywatne, ""},       {103, wrInterfrigo, "-15%"},
                     {104, wrPrywatne, "-15%"}, {105, wrPrywatne, ""},       {110, wrInterfrigo, ""}};
    for (const auto &p : przypadki)
        EXPECT_EQ(edycja.WagonyRodzajeZnizka(p.rodzaj, p.wagon), QLatin1String(p.znizka)) << p.rodzaj << " " << int(p.wagon);
}

// A position without a tariff mass after one with it: no coefficient and no
// charge, not those of the position before.
TEST_F(EdycjeLHS, NoTariffMassLeavesNoCoefficientOfThePositionBefore)
{
    TCalcul &edycja = Edycja(&TCalcLHS201701::staticMetaObject);
    Pole("RodzajPrzewozu")->SetAsInteger(100);
    Pole("DrogaKm")->SetAsInteger(230);
    Pole("MasaTaryfowa")->SetAsInteger(40);
    Oblicz();
    // TARLHS1A 2017 at 230 km: 648.00; TARLHS1B 40 t: 0.880; 570.24.
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), C(570.24));
    EXPECT_EQ(edycja.WspKorygujacy(), C(0.88));
    // The tariff step alone, as the calculation runs it again for the same
    // position: what the step before left stays in the results.
    Pole("MasaTaryfowa")->SetAsInteger(0);
    edycja.ObliczeniaTaryfowe();
    EXPECT_EQ(edycja.WspKorygujacy(), Currency());
    EXPECT_EQ(Pole("OplataTaryfowa")->AsCurrency(), Currency());
}

// The tariff step run again on the results of a charged calculation (as a
// calculation runs it a second time after the contract step) for inputs
// whose base charge cannot be looked up: no distance, too few axles for the
// empty-wagon table. No base charge and no charge, not those of the run
// before.
struct PozycjaBezStawki
{
    const char *nazwa;
    const QMetaObject *klasa;
    int rodzaj;
    const char *wagonyRodzaj;
    int masaTaryfowa;
    int utiKod;
    // The distance and the axles of the charged run, then of the next one.
    int kmPrzed;
    int osiePrzed;
    int km;
    int osie;
};

void PrintTo(const PozycjaBezStawki &c, std::ostream *os)
{
    *os << c.nazwa;
}

const PozycjaBezStawki PozycjeBezStawki[] = {
    {"LoadedWithoutDistance", &TCalcLHS201701::staticMetaObject, 100, "FRQ_WR_PRZEWOZNIKA", 40, 0, 230, 4, 0, 4},
    {"EmptyOnThreeAxles", &TCalculLHS::staticMetaObject, 104, "FRQ_WR_PRZEWOZNIKA", 0, 0, 230, 4, 230, 3},
    {"EmptyAfterSixAxlesOnThree", &TCalcLHS201701::staticMetaObject, 104, "FRQ_WR_PRZEWOZNIKA", 0, 0, 230, 6, 230, 3},
    {"UnitsWithoutDistance", &TCalcLHS201801::staticMetaObject, 101, "FRQ_WR_PRZEWOZNIKA", 0, 2, 230, 4, 0, 4},
    {"EmptyPrivateWithoutDistance", &TCalcLHS201901::staticMetaObject, 104, "FRQ_WR_PRYWATNE", 0, 0, 230, 4, 0, 4},
    {"EmptyPrivateWithoutDistance", &TCalcLHS202001::staticMetaObject, 104, "FRQ_WR_PRYWATNE", 0, 0, 230, 4, 0, 4},
};

class PozycjeBezStawkiLHS : public EdycjeLHS, public ::testing::WithParamInterface<PozycjaBezStawki>
{
};

TEST_P(PozycjeBezStawkiLHS, KeepNothingOfTheRunBefore)
{
    const PozycjaBezStawki &p = GetParam();
    TCalcul &edycja = Edycja(p.klasa);
    Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
    Pole("Wagony")->SetAsString(QLatin1String(p.wagonyRodzaj));
    Pole("MasaTaryfowa")->SetAsInteger(p.masaTaryfowa);
    Pole("IloscUTI")->SetAsInteger(1);
    Pole("StacjaNadaniaNr")->SetAsString(QStringLiteral("066126"));
    Pole("StacjaPrzeznaczNr")->SetAsString(QStringLiteral("064329"));
    Pole("DrogaKm")->SetAsInteger(p.kmPrzed);
    Pole("Osie")->SetAsInteger(p.osiePrzed);
    Oblicz(p.utiKod);
    ASSERT_GT(edycja.OplataPodstawowa(), Currency());
    ASSERT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency());

    Pole("DrogaKmTaryfowa")->SetAsInteger(p.km);
    edycja.SetIloscOsi(p.osie);
    edycja.ObliczeniaTaryfowe();
    EXPECT_EQ(edycja.OplataPodstawowa(), Currency());
    EXPECT_EQ(Pole("OplataTaryfowa")->AsCurrency(), Currency());
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency());
}

INSTANTIATE_TEST_SUITE_P(Edycje, PozycjeBezStawkiLHS, ::testing::ValuesIn(PozycjeBezStawki),
                         [](const ::testing::TestParamInfo<PozycjaBezStawki> &info) {
                             return TCalcul::TaryfaSymbol(info.param.klasa).toStdString() + "_" + info.param.nazwa;
                         });

// The carriage charge from 2018 on goes to 0.01 and then to 0.10; up to 2017
// to 0.01 only.
TEST_F(EdycjeLHS, CarriageChargeRoundedToTenGroszFrom2018)
{
    const struct
    {
        const QMetaObject *klasa;
        double przed;
        double po;
    } przypadki[] = {
        {&TCalcLHS201701::staticMetaObject, 1234.56, 1234.56},  {&TCalcLHS201801::staticMetaObject, 1234.56, 1234.60},
        {&TCalcLHS201901::staticMetaObject, 1234.5449, 1234.50}, {&TCalcLHS202001::staticMetaObject, 1234.549, 1234.60},
        {&TCalcLHS201701::staticMetaObject, 1234.549, 1234.55},  {&TCalcLHS201801::staticMetaObject, 1234.64, 1234.60},
        {&TCalcLHS201801::staticMetaObject, 1234.65, 1234.70},
    };
    for (const auto &p : przypadki) {
        TCalcul &edycja = Edycja(p.klasa);
        Pole("PrzewozneTaryfowe")->SetAsCurrency(C(p.przed));
        edycja.Zaokraglij();
        EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), C(p.po)) << p.klasa->className() << " " << p.przed;
    }
}

// A correction of the settings after the tariff step runs before the LHS
// charge and after it up to 2017, and not at all from 2018 on.
TEST_F(EdycjeLHS, CorrectionsAfterTheTariffStepRunTwiceUpTo2017AndNeverFrom2018)
{
    for (const auto &[klasa, razy] : {std::pair{&TCalcLHS201701::staticMetaObject, 2}, {&TCalcLHS201801::staticMetaObject, 0}}) {
        TCalcul &edycja = Edycja(klasa);
        TKorektaObliczenItem *korekta = KorektaObliczenDodaj(edycja.KorektyObliczen(), QStringLiteral("po taryfie"),
                                                             TKorektyObliczenZdarzeniaSet(kozPoOblTaryfowych));
        DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("LHS"), mwkBrak);
        Pole("RodzajPrzewozu")->SetAsInteger(100);
        TWykonawcaTestowy::Slad().clear();
        edycja.ObliczeniaTaryfowe();
        EXPECT_EQ(TWykonawcaTestowy::Slad().size(), razy) << klasa->className();
    }
}

// The own corrections of 2020 on an empty carrier's wagon: the disposition
// fee offered (and, once put in, announced as charged), a missing station
// refused; on intermodal units the unit fields and the number of units.
TEST_F(EdycjeLHS, OwnCorrectionsOf2020)
{
    TCalcul &edycja = Edycja(&TCalcLHS202001::staticMetaObject);
    Pole("RodzajPrzewozu")->SetAsInteger(104);
    Pole("DrogaKm")->SetAsInteger(230);
    Pole("Ilosc")->SetAsInteger(2);
    Pole("StacjaNadaniaId")->SetAsInteger(1);
    Pole("StacjaPrzeznaczId")->SetAsInteger(2);
    Oblicz();
    const TUwaga *wlacz = Uwaga("FRQ_UWAGA_WLACZ");
    ASSERT_NE(wlacz, nullptr) << KodyUwag().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(wlacz->Typ(), utOstrzezenie);
    EXPECT_FALSE(wlacz->Wyrozniona());
    EXPECT_EQ(wlacz->Tresc(), QStringLiteral("Opłata za uzgodnienie i zadysponowanie pod załadunek wagonu na stacji wyładunku."));
    // The remark's action puts 10 PLN per wagon into the additional charges
    // of the position being edited.
    ASSERT_TRUE(wlacz->Obsluga());
    const IntfPtr<IFRQ_DaneObliczeniaEdycja> rekord = GlobalContainer().Resolve<IFRQ_DaneObliczeniaEdycja>();
    rekord->SetDataSet(pozycje.get());
    wlacz->Obsluga()->Wykonaj();
    rekord->SetDataSet(nullptr);
    pozycje->Edit();
    EXPECT_EQ(Pole("OplatyDodatkowe")->AsString(), QStringLiteral("+(2*10)"));
    EXPECT_EQ(Pole("OplataWagonStacjaWylad")->AsString(), QStringLiteral("+(2*10)"));
    Oblicz();
    EXPECT_EQ(Uwaga("FRQ_UWAGA_WLACZ"), nullptr);
    ASSERT_NE(Uwaga("FRQ_UWAGA_WYLACZ"), nullptr);
    EXPECT_TRUE(Uwaga("FRQ_UWAGA_WYLACZ")->Wyrozniona());
    EXPECT_EQ(Uwaga("FRQ_LHS_HANDLOWE_PROZNE_BRAK_STACJI"), nullptr);

    Pole("OplatyDodatkowe")->SetAsString(QString());
    Pole("OplataWagonStacjaWylad")->SetAsString(QString());
    Pole("StacjaPrzeznaczId")->Clear();
    Oblicz();
    const TUwaga *brak = Uwaga("FRQ_LHS_HANDLOWE_PROZNE_BRAK_STACJI");
    ASSERT_NE(brak, nullptr);
    EXPECT_EQ(brak->Typ(), utBladKrytyczny);

    Pole("RodzajPrzewozu")->SetAsInteger(101);
    Pole("IloscUTI")->SetAsInteger(1);
    QStringList zmienione{QStringLiteral("RodzajPrzewozu")};
    edycja.KorektyEdycjiWykonaj(pozycje.get(), edycja.TaryfaObowiazujeOd(), zmienione, false);
    EXPECT_EQ(Pole("UTIDostepna")->AsInteger(), 1);
    Oblicz(1);
    QStringList tresci;
    for (int i = 0; i < uwagi->Count(); ++i)
        tresci.append(uwagi->GetItems(i)->Tresc());
    EXPECT_TRUE(tresci.contains(QStringLiteral("Podaj ilość jednostek UTI w przesyłce"))) << tresci.join(QLatin1Char('|')).toStdString();

    Pole("RodzajPrzewozu")->SetAsInteger(100);
    edycja.KorektyEdycjiWykonaj(pozycje.get(), edycja.TaryfaObowiazujeOd(), zmienione, false);
    EXPECT_EQ(Pole("UTIDostepna")->AsInteger(), 0);
}

// The edition's own corrections stand before those of its settings file, and
// writing the settings back writes the file's corrections only.
TEST_F(EdycjeLHS, SettingsWrittenBackWithoutTheEditionsOwnCorrections)
{
    const QString plik = EngineEditionFile(QStringLiteral("LHS_2018_01"), QStringLiteral("tt_lhs.xml"));
    {
        TCalcul &edycja = Edycja(&TCalcLHS201801::staticMetaObject);
        KorektaObliczenDodaj(edycja.KorektyObliczen(), QStringLiteral("Z pliku"), TKorektyObliczenZdarzeniaSet(kozPoObliczeniach));
        edycja.UstawieniaZapisz();
    }
    QFile zapisany(plik);
    ASSERT_TRUE(zapisany.open(QIODevice::ReadOnly));
    const QByteArray pierwszy = zapisany.readAll();
    zapisany.close();

    TCalcul &edycja = Edycja(&TCalcLHS201801::staticMetaObject);
    EXPECT_EQ(Tytuly(edycja.KorektyObliczen()), QStringLiteral("Ustalenie masy taryfowej|Z pliku"));
    edycja.UstawieniaZapisz();
    ASSERT_TRUE(zapisany.open(QIODevice::ReadOnly));
    EXPECT_EQ(zapisany.readAll(), pierwszy);
    zapisany.close();
    QFile::remove(plik);
}

} // namespace
