#include "FrqTestDoubles.h"
#include "TestValues.h"
#include "PozycjeWagonow.h"

#include "engine/EngineFolders.h"
#include "engine/uManagerTaryf.h"

#include "Db/Field.h"

#include <gtest/gtest.h>

namespace {

// A position of the first Cargo edition calculated as the program does it,
// over the shipped rate files and settings file of data/Dane/CGO_2006_01.
struct PozycjaCargo
{
    const char *nazwa;
    int rodzaj;
    int km;
    int osie;
    int wagony;
    double masa;
    double razemMasa;
    bool calopoc;
    const char *wagonyRodzaj;
    const char *kodUTI;
    double bruttoUTI;
    int iloscUTI;
    // Expected: the tariff mass the settings give, the tariff charge, the
    // carriage charge, the base formula, the currency.
    int masaTaryfowa;
    Currency taryfowa;
    Currency przewozne;
    const char *formula;
    TWaluta waluta;
};

constexpr const char *Przewoznika = "FRQ_WR_PRZEWOZNIKA";

// The rates below are those of the shipped sample files:
// TARA123 (A-1 PLN, A-2 EUR), TARD1 (D-1, D-2), TARE1A, TARE2A: bands of 50 km, so 230 km is the
// fifth band (index 4) and 480 km the tenth (index 9); TARA4: coefficient by tariff mass, column 1
// two axles = 0.400 + 0.024 * t, column 2 = 0.300 + 0.028 * t up to 65 t, then per tonne
// (71-80 t: 0.031; the last row, 100 t, serves heavier masses: 0.029); KONT: unit coefficients
// by code; DANE.VAL: 1.50 PLN per axle-km of own wheels, 0.40 EUR, 12.00 PLN per km of a
// locomotive, the private-wagon multiplier 0.85 and the whole-train bands 1000/1500/2000 t
// (0.95/0.90/0.85) with 80 axles.
// The settings file gives the tariff mass of a loaded wagon: its mass in whole tonnes
// (MasaRound), at least 15 t for two axles and 30 t for more; of a whole train the mass of the
// train, at least that minimum for every wagon.
const PozycjaCargo PozycjeCargo[] = {
    // 40.55 t -> 40 t; TARA123 col 1: 300 + 4 * 60 = 540; TARA4 40 col 2: 0.300 + 40 * 0.028 = 1.42;
    // 540 * 1.42 = 766.80 per wagon; 2 wagons: 1533.60.
    {"LoadedWagon", 0, 230, 4, 2, 40.55, 81.10, false, Przewoznika, "", 0, 0, 40, C(766.80), C(1533.60), "", wlPLN},
    // 9.6 t -> 10 t, below the 15 t of two axles: 15; col 1: 0.400 + 15 * 0.024 = 0.76; 540 * 0.76 = 410.40.
    {"LightTwoAxleWagon", 0, 230, 2, 1, 9.6, 9.6, false, Przewoznika, "", 0, 0, 15, C(410.40), C(410.40), "", wlPLN},
    // 72.66 t -> 73 t (first decimal 6); per tonne: 73 * 0.031 = 2.263; 540 * 2.263 = 1222.02.
    {"HeavyWagon", 0, 230, 4, 1, 72.66, 72.66, false, Przewoznika, "", 0, 0, 73, C(1222.02), C(1222.02), "", wlPLN},
    // A-2 col 2 at 480 km: 75 + 9 * 15 = 210 EUR; 25 t is below the 30 t of four axles: 30;
    // 0.300 + 30 * 0.028 = 1.14; 210 * 1.14 = 239.40; 3 wagons: 718.20.
    {"LoadedWagonInTransit", 1, 480, 4, 3, 25, 75, false, Przewoznika, "", 0, 0, 30, C(239.40), C(718.20), "", wlEUR},
    // Whole train of 20 wagons, 1200 t (above 20 * 30 t): 1200 * 0.029 = 34.80; 540 * 34.80 =
    // 18792.00 once for the train; 1200 t earns the band from 1000 t, -5%: 18792.00 * 0.95 = 17852.40.
    {"WholeTrain", 0, 230, 4, 20, 60, 1200, true, Przewoznika, "", 0, 0, 1200, C(18792), C(17852.40), "-5%", wlPLN},
    // 30 wagons of 20 t: 600 t, below 30 * 30 t = 900 t; 900 * 0.029 = 26.10; 540 * 26.10 = 14094.00;
    // 600 t is below the first band, but 30 * 4 = 120 axles are above 80: -5%: 13389.30.
    {"WholeTrainOfLightWagons", 0, 230, 4, 30, 20, 600, true, Przewoznika, "", 0, 0, 900, C(14094), C(13389.30), "-5%", wlPLN},
    // A private wagon: 766.80 with -15% (1 - 0.85): 651.78.
    {"PrivateWagon", 0, 230, 4, 1, 40, 40, false, "FRQ_WR_PRYWATNE", "", 0, 0, 40, C(766.80), C(651.78), "-15%", wlPLN},
    // Empty E-2A, four axles: TARE2A col 2: 80 + 4 * 16 = 144; 2 wagons: 288.00.
    {"EmptyWagon", 9, 230, 4, 2, 0, 0, false, Przewoznika, "", 0, 0, 0, C(144), C(288), "", wlPLN},
    // Empty E-1A, two axles: TARE1A col 1: 60 + 4 * 12 = 108.
    {"EmptyTwoAxleWagon", 7, 230, 2, 1, 0, 0, false, Przewoznika, "", 0, 0, 0, C(108), C(108), "", wlPLN},
    // D-1 col 1: 200 + 4 * 40 = 360; "60 >45ft" is the 5th code: KONT row 5, laden above 22 t: 1.20;
    // 360 * 1.20 = 432.00; 2 units: 864.00.
    {"LadenUnits", 5, 230, 4, 1, 40, 40, false, Przewoznika, "60 >45ft", 24, 2, 0, C(432), C(864), "", wlPLN},
    // No code: the settings give the first, "10 20ft" (KONT row 1); empty: 0.30; 360 * 0.30 = 108.00.
    {"EmptyUnitWithoutCode", 5, 230, 4, 1, 0, 0, false, Przewoznika, "", 0, 1, 0, C(108), C(108), "", wlPLN},
    // Own wheels, 6 axles: 1.50 * 6 = 9.00 per km; 230 * 9.00 = 2070.00.
    {"RollingStockOnOwnWheels", 13, 230, 6, 1, 0, 0, false, Przewoznika, "", 0, 0, 0, C(9), C(2070), "", wlPLN},
    // In transit: 0.40 * 4 = 1.60 EUR per km; 230 * 1.60 = 368.00.
    {"RollingStockInTransit", 14, 230, 4, 1, 0, 0, false, Przewoznika, "", 0, 0, 0, C(1.60), C(368), "", wlEUR},
    // Locomotives: 12.00 per km; 230 * 12.00 * 2 = 5520.00.
    {"Locomotives", 11, 230, 4, 2, 0, 0, false, Przewoznika, "", 0, 0, 0, C(12), C(5520), "", wlPLN},
};

class ShippedCargo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
        manager.SetTaryfaUwagi(uwagi);
        manager.SetDataBiezaca(Dzien, false);
        ASSERT_EQ(manager.Taryfa()->TaryfaSymbol(), QStringLiteral("CGO_2006_01"));
    }
    void TearDown() override { SetEngineProgramFolder(QString()); }

    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }

    // The program's round for a changed position: the corrections of the
    // edit, the inputs into the edition, the calculation.
    void Oblicz()
    {
        TCalcul &taryfa = *manager.Taryfa();
        QStringList zmienione;
        taryfa.KorektyEdycjiWykonaj(pozycje.get(), Dzien, zmienione, true);
        PozycjaDoTaryfy(taryfa, pozycje.get());
        manager.Obliczenia();
    }

    // The position on a row of its own, calculated twice, as the program
    // recalculates it: a discount that the corrections put into the formula
    // during a calculation counts from the next one.
    void PozycjaSprawdz(const PozycjaCargo &p);

    const TDate Dzien = TDate(TDateTime::Encode(2005, 10, 3));
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    TManagerTaryf manager;
    std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
};

class ShippedCargoPositions : public ShippedCargo, public ::testing::WithParamInterface<PozycjaCargo>
{
};

void ShippedCargo::PozycjaSprawdz(const PozycjaCargo &p)
{
    SCOPED_TRACE(p.nazwa);
    pozycje = PozycjeWagonow();
    Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
    Pole("DrogaKm")->SetAsInteger(p.km);
    Pole("Osie")->SetAsInteger(p.osie);
    Pole("Ilosc")->SetAsInteger(p.wagony);
    Pole("Masa")->SetAsFloat(p.masa);
    Pole("RazemMasa")->SetAsFloat(p.razemMasa);
    Pole("PrzesylkaCalopoc")->SetAsInteger(p.calopoc ? 1 : 0);
    Pole("Wagony")->SetAsString(QLatin1String(p.wagonyRodzaj));
    Pole("KodUTI")->SetAsString(QLatin1String(p.kodUTI));
    Pole("BruttoUTI")->SetAsFloat(p.bruttoUTI);
    Pole("IloscUTI")->SetAsInteger(p.iloscUTI);
    Oblicz();
    Oblicz();

    const TCalcul &taryfa = *manager.Taryfa();
    EXPECT_EQ(Pole("MasaTaryfowa")->AsInteger(), p.masaTaryfowa);
    EXPECT_EQ(Pole("OplataTaryfowa")->AsCurrency(), p.taryfowa);
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), p.przewozne);
    EXPECT_EQ(taryfa.TaryfNaleznosc(), p.przewozne);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QLatin1String(p.formula));
    EXPECT_EQ(taryfa.Waluta(), p.waluta);
    EXPECT_EQ(Pole("DrogaKmTaryfowa")->AsInteger(), p.km);
    EXPECT_EQ(Pole("RodzajPrzewozuSymbol")->AsString(), taryfa.NazwaRodzajuPrzewozu(p.rodzaj));
    EXPECT_EQ(Pole("UTIDostepna")->AsInteger(), p.rodzaj == 5 ? 1 : 0);
}

TEST_P(ShippedCargoPositions, ChargedByTheFilesOfTheEdition)
{
    PozycjaSprawdz(GetParam());
}

// The same positions through one manager, which keeps every edition it
// built, first in the table's order and then backwards, each after a
// position of the latest edition: the first edition, taken up again,
// charges each as a new one does.
TEST_F(ShippedCargo, KeptEditionChargesAsANewOneInEitherOrder)
{
    const auto sprawdz = [this](const PozycjaCargo &p) {
        manager.SetDataBiezaca(TDate(TDateTime::Encode(2020, 6, 1)), false);
        pozycje = PozycjeWagonow();
        Pole("Masa")->SetAsFloat(55);
        Pole("RazemMasa")->SetAsFloat(55);
        Pole("PrzesylkaCalopoc")->SetAsInteger(1);
        Oblicz();
        manager.SetDataBiezaca(Dzien, false);
        PozycjaSprawdz(p);
    };
    for (const PozycjaCargo &p : PozycjeCargo)
        sprawdz(p);
    for (auto p = std::rbegin(PozycjeCargo); p != std::rend(PozycjeCargo); ++p)
        sprawdz(*p);
}

INSTANTIATE_TEST_SUITE_P(CGO_2006_01, ShippedCargoPositions, ::testing::ValuesIn(PozycjeCargo),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// A contract's discount: the calculation applies it at once, in every
// calculation while the contract applies, and not in the first one after it
// stops applying; the position's base formula stays the user's.
TEST_F(ShippedCargo, ContractDiscountCountsOnceAndGoesWithTheContract)
{
    const IntfPtr<TUmowyObliczeniaTestowe> umowy(new TUmowyObliczeniaTestowe);
    QString znizka = QStringLiteral("-10%");
    umowy->Wynik = uowWgUmowyZnizka;
    umowy->Skutek = [&](TCalcul *ATaryfa, TDate) {
        ATaryfa->Dane()->FieldByName(QStringLiteral("UmowaZnizka"))->SetAsString(znizka);
    };
    manager.SetUmowy(umowy);
    Pole("Masa")->SetAsFloat(40);
    Pole("RazemMasa")->SetAsFloat(40);
    Pole("DrogaKm")->SetAsInteger(230);

    // 766.80 (see LoadedWagon) with -10%: 690.12, in the first calculation and the next.
    for (int i = 0; i < 2; ++i) {
        Oblicz();
        EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), C(690.12)) << i;
        EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QString()) << i;
    }

    umowy->Wynik = uowBrak;
    znizka.clear();
    Oblicz();
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), C(766.80));
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QString());
}

// A whole train of the position WholeTrain earns -5% by its corrector (from
// the calculation after the one that put it into the formula) and a
// contract gives -5% too: both count, 18792.00 × 0.95 × 0.95 = 16959.78;
// without the contract the whole-train discount alone, 17852.40.
TEST_F(ShippedCargo, ContractDiscountBesideAWholeTrainDiscountOfTheSameText)
{
    const IntfPtr<TUmowyObliczeniaTestowe> umowy(new TUmowyObliczeniaTestowe);
    umowy->Wynik = uowWgUmowyZnizka;
    umowy->Skutek = [&](TCalcul *ATaryfa, TDate) {
        ATaryfa->Dane()->FieldByName(QStringLiteral("UmowaZnizka"))
            ->SetAsString(umowy->Wynik == uowWgUmowyZnizka ? QStringLiteral("-5%") : QString());
    };
    manager.SetUmowy(umowy);
    Pole("DrogaKm")->SetAsInteger(230);
    Pole("Ilosc")->SetAsInteger(20);
    Pole("Masa")->SetAsFloat(60);
    Pole("RazemMasa")->SetAsFloat(1200);
    Pole("PrzesylkaCalopoc")->SetAsInteger(1);
    Oblicz();
    Oblicz();
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), C(16959.78));
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-5%"));

    umowy->Wynik = uowBrak;
    Oblicz();
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), C(17852.40));
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-5%"));
}

// The program's manager over its own table: the fall-back from a date no
// edition covers lands on the last day of the latest edition the program
// carries, and its edition is created from the shipped files.
TEST_F(ShippedCargo, StartWithTodaysDateFallsBackToTheLatestEdition)
{
    TCalculClass ostatnia = nullptr;
    for (const TEdycjaTaryfy &edycja : TabelaTaryf()) {
        if (edycja.Rodzaj == rtCargo && edycja.Klasa)
            ostatnia = edycja.Klasa;
    }
    TManagerTaryf nowy;
    nowy.SetDataBiezaca(TDate(TDateTime::Encode(2021, 3, 1)), true);
    EXPECT_EQ(nowy.DataBiezaca(), TCalcul::TaryfaObowiazujeDo(ostatnia));
    EXPECT_EQ(nowy.Taryfa()->metaObject(), ostatnia);
    EXPECT_EQ(nowy.TaryfaPlik(), QStringLiteral(SHIPPED_DATA "/Dane/") + TCalcul::TaryfaSymbol(ostatnia) + QStringLiteral("/TT_PKP.pdf"));

    nowy.SetDataBiezaca(TDate(TDateTime::Encode(2005, 1, 1)), true);
    EXPECT_EQ(nowy.DataBiezaca(), TDate(TDateTime::Encode(2006, 1, 31)));
    EXPECT_EQ(nowy.Taryfa()->TaryfaSymbol(), QStringLiteral("CGO_2006_01"));
}

} // namespace
