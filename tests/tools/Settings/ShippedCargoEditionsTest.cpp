#include "EdycjeProgramu.h"
#include "TestValues.h"
#include "FrqTestDoubles.h"
#include "PozycjeWagonow.h"

#include "engine/EngineFolders.h"
#include "engine/uManagerTaryf.h"

#include "Core/PmObjectFactory.h"
#include "Db/Field.h"

#include <gtest/gtest.h>

namespace {

struct OplataEdycji;

// A position of a Cargo edition calculated as the program does it, over the
// shipped rate files and settings file of the edition's folder, on the
// first day of the edition.
class ShippedCargoEdition : public ::testing::Test
{
protected:
    void SetUp() override { SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA)); }
    void TearDown() override { SetEngineProgramFolder(QString()); }

    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }

    TCalcul &Edycja(const char *ASymbol)
    {
        const TCalculClass klasa = KlasaEdycji(rtCargo, QLatin1String(ASymbol));
        EXPECT_NE(klasa, nullptr) << ASymbol;
        manager.SetTaryfaUwagi(uwagi);
        manager.SetDataBiezaca(TCalcul::TaryfaObowiazujeOd(klasa), false);
        EXPECT_EQ(manager.Taryfa()->metaObject(), klasa);
        return *manager.Taryfa();
    }

    // The program's round for a changed position, twice, as the program
    // recalculates it: the corrections of the edit, the inputs into the
    // edition, the calculation.
    void Oblicz()
    {
        for (int i = 0; i < 2; ++i) {
            TCalcul &taryfa = *manager.Taryfa();
            QStringList zmienione;
            taryfa.KorektyEdycjiWykonaj(pozycje.get(), manager.DataBiezaca(), zmienione, true);
            PozycjaDoTaryfy(taryfa, pozycje.get());
            manager.Obliczenia();
        }
    }

    // The inputs of the position of each kind of carriage (by id). The tariff mass of a loaded
    // wagon is its mass in whole tonnes (the settings file): 40 t, coefficient TARA4 code 40
    // col 2 = 1.42; 70 t, code 70 col 2 = 0.032 per tonne, 70 * 0.032 = 2.24.
    struct Wejscie
    {
        int km;
        int osie;
        int wagony;
        double masa;
        const char *kodUTI;
        double bruttoUTI;
        int iloscUTI;
        double dlugosc;
    };
    static constexpr Wejscie Wejscia[] = {
        {40, 4, 2, 40, "", 0, 0, 0},  // TARA123 col 1 * 1.42
        {40, 4, 1, 70, "", 0, 0, 0},  // TARA123 col 2 * 2.24
        {40, 4, 1, 0, "", 0, 0, 25},  // B: TARB1 col 2 * SAM row 2 value 1 (1.80)
        {40, 4, 1, 0, "", 0, 0, 25},  // Bpr: value 2 (0.90)
        {40, 2, 1, 0, "", 0, 0, 0},   // C: TARC col 2 * Ystad1 (0.60)
        {40, 4, 1, 0, "50 40ft", 24, 2, 0}, // D-1: TARD1 col 1 * KONT row 4 above 22 t (1.10), 2 units
        {40, 4, 1, 0, "10 20ft", 10, 1, 0}, // D-2: TARD1 col 2 * KONT row 1 up to 22 t (0.60)
        {40, 13, 1, 0, "", 0, 0, 0},  // E-1A: TARE1A, 13 axles (from 2007 col 2 * 4.0)
        {40, 4, 1, 0, "", 0, 0, 0},   // E-1B: TARE1B col 2
        {40, 4, 2, 0, "", 0, 0, 0},   // E-2A: TARE2A col 2, 2 wagons
        {40, 16, 1, 0, "", 0, 0, 0},  // E-2B: TARE2B col 2 (from 2007 * 4.0)
        {20, 4, 1, 0, "", 0, 0, 0},   // locomotive, below its minimum
        {40, 4, 1, 0, "", 0, 0, 0},   // locomotive in EUR
        {30, 4, 2, 0, "", 0, 0, 0},   // own wheels, below the minimum, 2 wagons
        {40, 4, 1, 0, "", 0, 0, 0},   // own wheels in EUR
        {40, 6, 1, 0, "", 0, 0, 0},   // construction wagon
        {40, 2, 1, 0, "", 0, 0, 0},   // construction wagon in EUR, below the minimum
        {40, 4, 1, 0, "", 0, 0, 0},   // coupling wagon, below the minimum
        {80, 4, 1, 0, "", 0, 0, 0},   // coupling wagon in EUR
        {40, 4, 1, 0, "", 0, 0, 0},   // refrigerated wagon
        {30, 3, 1, 0, "", 0, 0, 0},   // refrigerated wagon in EUR, below the minimum
    };

    void PozycjaUstaw(int ARodzaj)
    {
        const Wejscie &w = Wejscia[ARodzaj];
        Pole("RodzajPrzewozu")->SetAsInteger(ARodzaj);
        Pole("DrogaKm")->SetAsInteger(w.km);
        Pole("Osie")->SetAsInteger(w.osie);
        Pole("Ilosc")->SetAsInteger(w.wagony);
        Pole("Masa")->SetAsFloat(w.masa);
        Pole("RazemMasa")->SetAsFloat(w.masa * w.wagony);
        Pole("KodUTI")->SetAsString(QLatin1String(w.kodUTI));
        Pole("BruttoUTI")->SetAsFloat(w.bruttoUTI);
        Pole("IloscUTI")->SetAsInteger(w.iloscUTI);
        Pole("Dlugosc")->SetAsFloat(w.dlugosc);
    }

    // The position of the kind on the edition's first day, on a row of its
    // own, charged as the edition's files say.
    void OplataSprawdz(const OplataEdycji &p);

    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    TManagerTaryf manager;
    std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
};

struct OplataEdycji
{
    const char *symbol;
    int rodzaj;
    Currency taryfowa;
    Currency przewozne;
};

// Per wagon (or unit) and for the position. A charge by the kilometre that stays below the
// minimum of its kind is the minimum per wagon.
const OplataEdycji OplatyEdycji[] = {
    // CGO_2006_02, first bands: TARA123 306.00 / 76.50, TARB1 91.80, TARC 81.60, TARD1 204.00 / 51.00,
    // TARE1A 102.00 / 153.00 (cols 2, 3), TARE1B 25.50, TARE2A 81.60, TARE2B 20.40 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 51-56, 82-87): PLN 1.53 12.24 1.63 2.55 1.43,
    // EUR 0.41 3.06 0.41 0.61 0.36; their minimums (DANE1.VAL):
    // PLN 204.00 306.00 204.00 153.00 204.00, EUR 51.00 76.50 51.00 40.80 51.00.
    {"CGO_2006_02", 0, C(434.52), C(869.04)}, // 306.00 * 1.42 = 434.52; 2 wagons
    {"CGO_2006_02", 1, C(171.36), C(171.36)}, // 76.50 * 2.24 = 171.36
    {"CGO_2006_02", 2, C(165.24), C(165.24)}, // 91.80 * 1.80 = 165.24
    {"CGO_2006_02", 3, C(82.62), C(82.62)}, // 91.80 * 0.90 = 82.62
    {"CGO_2006_02", 4, C(48.96), C(48.96)}, // 81.60 * 0.60 = 48.96
    {"CGO_2006_02", 5, C(224.40), C(448.80)}, // 204.00 * 1.10 = 224.40; 2 units
    {"CGO_2006_02", 6, C(30.60), C(30.60)}, // 51.00 * 0.60 = 30.60
    {"CGO_2006_02", 7, C(153.00), C(153.00)}, // col 3 153.00, no factor
    {"CGO_2006_02", 8, C(25.50), C(25.50)}, // col 2 25.50
    {"CGO_2006_02", 9, C(81.60), C(163.20)}, // col 2 81.60; 2 wagons
    {"CGO_2006_02", 10, C(20.40), C(20.40)}, // 20.40, no factor
    {"CGO_2006_02", 11, C(12.24), C(306.00)}, // 12.24 * 20 = 244.80 < 306.00
    {"CGO_2006_02", 12, C(3.06), C(122.40)}, // 3.06 * 40 = 122.40
    {"CGO_2006_02", 13, C(6.12), C(408.00)}, // 1.53 * 4 = 6.12; * 30 = 183.60 < 204.00; 2 wagons
    {"CGO_2006_02", 14, C(1.64), C(65.60)}, // 0.41 * 4 = 1.64; * 40 = 65.60
    {"CGO_2006_02", 15, C(8.58), C(343.20)}, // 1.43 * 6 = 8.58; * 40 = 343.20
    {"CGO_2006_02", 16, C(0.72), C(51.00)}, // 0.36 * 2 = 0.72; * 40 = 28.80 < 51.00
    {"CGO_2006_02", 17, C(2.55), C(153.00)}, // 2.55 * 40 = 102.00 < 153.00
    {"CGO_2006_02", 18, C(0.61), C(48.80)}, // 0.61 * 80 = 48.80
    {"CGO_2006_02", 19, C(6.52), C(260.80)}, // 1.63 * 4 = 6.52; * 40 = 260.80
    {"CGO_2006_02", 20, C(1.23), C(51.00)}, // 0.41 * 3 = 1.23; * 30 = 36.90 < 51.00
    // CGO_2007_01, first bands: TARA123 312.00 / 78.00, TARB1 93.60, TARC 83.20, TARD1 208.00 / 52.00,
    // TARE1A 104.00 / 156.00 (cols 2, 3), TARE1B 26.00, TARE2A 83.20, TARE2B 20.80 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 51-56, 82-87): PLN 1.56 12.48 1.66 2.60 1.46,
    // EUR 0.42 3.12 0.42 0.62 0.36; their minimums (DANE1.VAL):
    // PLN 208.00 312.00 208.00 156.00 208.00, EUR 52.00 78.00 52.00 41.60 52.00.
    {"CGO_2007_01", 0, C(443.04), C(886.08)}, // 312.00 * 1.42 = 443.04; 2 wagons
    {"CGO_2007_01", 1, C(174.72), C(174.72)}, // 78.00 * 2.24 = 174.72
    {"CGO_2007_01", 2, C(168.48), C(168.48)}, // 93.60 * 1.80 = 168.48
    {"CGO_2007_01", 3, C(84.24), C(84.24)}, // 93.60 * 0.90 = 84.24
    {"CGO_2007_01", 4, C(49.92), C(49.92)}, // 83.20 * 0.60 = 49.92
    {"CGO_2007_01", 5, C(228.80), C(457.60)}, // 208.00 * 1.10 = 228.80; 2 units
    {"CGO_2007_01", 6, C(31.20), C(31.20)}, // 52.00 * 0.60 = 31.20
    {"CGO_2007_01", 7, C(416.00), C(416.00)}, // col 2 104.00 * 4 = 416.00
    {"CGO_2007_01", 8, C(26.00), C(26.00)}, // col 2 26.00
    {"CGO_2007_01", 9, C(83.20), C(166.40)}, // col 2 83.20; 2 wagons
    {"CGO_2007_01", 10, C(83.20), C(83.20)}, // 20.80 * 4 = 83.20
    {"CGO_2007_01", 11, C(12.48), C(312.00)}, // 12.48 * 20 = 249.60 < 312.00
    {"CGO_2007_01", 12, C(3.12), C(124.80)}, // 3.12 * 40 = 124.80
    {"CGO_2007_01", 13, C(6.24), C(416.00)}, // 1.56 * 4 = 6.24; * 30 = 187.20 < 208.00; 2 wagons
    {"CGO_2007_01", 14, C(1.68), C(67.20)}, // 0.42 * 4 = 1.68; * 40 = 67.20
    {"CGO_2007_01", 15, C(8.76), C(350.40)}, // 1.46 * 6 = 8.76; * 40 = 350.40
    {"CGO_2007_01", 16, C(0.72), C(52.00)}, // 0.36 * 2 = 0.72; * 40 = 28.80 < 52.00
    {"CGO_2007_01", 17, C(2.60), C(156.00)}, // 2.60 * 40 = 104.00 < 156.00
    {"CGO_2007_01", 18, C(0.62), C(49.60)}, // 0.62 * 80 = 49.60
    {"CGO_2007_01", 19, C(6.64), C(265.60)}, // 1.66 * 4 = 6.64; * 40 = 265.60
    {"CGO_2007_01", 20, C(1.26), C(52.00)}, // 0.42 * 3 = 1.26; * 30 = 37.80 < 52.00
    // CGO_2007_07, first bands: TARA123 315.00 / 78.75, TARB1 94.50, TARC 84.00, TARD1 210.00 / 52.50,
    // TARE1A 105.00 / 157.50 (cols 2, 3), TARE1B 26.25, TARE2A 84.00, TARE2B 21.00 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 51-56, 82-87): PLN 1.58 12.60 1.68 2.63 1.47,
    // EUR 0.42 3.15 0.42 0.63 0.37; their minimums (DANE1.VAL):
    // PLN 210.00 315.00 210.00 157.50 210.00, EUR 52.50 78.75 52.50 42.00 52.50.
    {"CGO_2007_07", 0, C(447.30), C(894.60)}, // 315.00 * 1.42 = 447.30; 2 wagons
    {"CGO_2007_07", 1, C(176.40), C(176.40)}, // 78.75 * 2.24 = 176.40
    {"CGO_2007_07", 2, C(170.10), C(170.10)}, // 94.50 * 1.80 = 170.10
    {"CGO_2007_07", 3, C(85.05), C(85.05)}, // 94.50 * 0.90 = 85.05
    {"CGO_2007_07", 4, C(50.40), C(50.40)}, // 84.00 * 0.60 = 50.40
    {"CGO_2007_07", 5, C(231.00), C(462.00)}, // 210.00 * 1.10 = 231.00; 2 units
    {"CGO_2007_07", 6, C(31.50), C(31.50)}, // 52.50 * 0.60 = 31.50
    {"CGO_2007_07", 7, C(420.00), C(420.00)}, // col 2 105.00 * 4 = 420.00
    {"CGO_2007_07", 8, C(26.25), C(26.25)}, // col 2 26.25
    {"CGO_2007_07", 9, C(84.00), C(168.00)}, // col 2 84.00; 2 wagons
    {"CGO_2007_07", 10, C(84.00), C(84.00)}, // 21.00 * 4 = 84.00
    {"CGO_2007_07", 11, C(12.60), C(315.00)}, // 12.60 * 20 = 252.00 < 315.00
    {"CGO_2007_07", 12, C(3.15), C(126.00)}, // 3.15 * 40 = 126.00
    {"CGO_2007_07", 13, C(6.32), C(420.00)}, // 1.58 * 4 = 6.32; * 30 = 189.60 < 210.00; 2 wagons
    {"CGO_2007_07", 14, C(1.68), C(67.20)}, // 0.42 * 4 = 1.68; * 40 = 67.20
    {"CGO_2007_07", 15, C(8.82), C(352.80)}, // 1.47 * 6 = 8.82; * 40 = 352.80
    {"CGO_2007_07", 16, C(0.74), C(52.50)}, // 0.37 * 2 = 0.74; * 40 = 29.60 < 52.50
    {"CGO_2007_07", 17, C(2.63), C(157.50)}, // 2.63 * 40 = 105.20 < 157.50
    {"CGO_2007_07", 18, C(0.63), C(50.40)}, // 0.63 * 80 = 50.40
    {"CGO_2007_07", 19, C(6.72), C(268.80)}, // 1.68 * 4 = 6.72; * 40 = 268.80
    {"CGO_2007_07", 20, C(1.26), C(52.50)}, // 0.42 * 3 = 1.26; * 30 = 37.80 < 52.50
    // CGO_2008_01, first bands: TARA123 324.00 / 81.00, TARB1 97.20, TARC 86.40, TARD1 216.00 / 54.00,
    // TARE1A 108.00 / 162.00 (cols 2, 3), TARE1B 27.00, TARE2A 86.40, TARE2B 21.60 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.62 12.96 1.73 2.70 1.51,
    // EUR 0.43 3.24 0.43 0.65 0.38; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 216.00 324.00 216.00 162.00 216.00, EUR 54.00 81.00 54.00 43.20 54.00.
    {"CGO_2008_01", 0, C(460.08), C(920.16)}, // 324.00 * 1.42 = 460.08; 2 wagons
    {"CGO_2008_01", 1, C(181.44), C(181.44)}, // 81.00 * 2.24 = 181.44
    {"CGO_2008_01", 2, C(174.96), C(174.96)}, // 97.20 * 1.80 = 174.96
    {"CGO_2008_01", 3, C(87.48), C(87.48)}, // 97.20 * 0.90 = 87.48
    {"CGO_2008_01", 4, C(51.84), C(51.84)}, // 86.40 * 0.60 = 51.84
    {"CGO_2008_01", 5, C(237.60), C(475.20)}, // 216.00 * 1.10 = 237.60; 2 units
    {"CGO_2008_01", 6, C(32.40), C(32.40)}, // 54.00 * 0.60 = 32.40
    {"CGO_2008_01", 7, C(432.00), C(432.00)}, // col 2 108.00 * 4 = 432.00
    {"CGO_2008_01", 8, C(27.00), C(27.00)}, // col 2 27.00
    {"CGO_2008_01", 9, C(86.40), C(172.80)}, // col 2 86.40; 2 wagons
    {"CGO_2008_01", 10, C(86.40), C(86.40)}, // 21.60 * 4 = 86.40
    {"CGO_2008_01", 11, C(12.96), C(324.00)}, // 12.96 * 20 = 259.20 < 324.00
    {"CGO_2008_01", 12, C(3.24), C(129.60)}, // 3.24 * 40 = 129.60
    {"CGO_2008_01", 13, C(6.48), C(432.00)}, // 1.62 * 4 = 6.48; * 30 = 194.40 < 216.00; 2 wagons
    {"CGO_2008_01", 14, C(1.72), C(68.80)}, // 0.43 * 4 = 1.72; * 40 = 68.80
    {"CGO_2008_01", 15, C(9.06), C(362.40)}, // 1.51 * 6 = 9.06; * 40 = 362.40
    {"CGO_2008_01", 16, C(0.76), C(54.00)}, // 0.38 * 2 = 0.76; * 40 = 30.40 < 54.00
    {"CGO_2008_01", 17, C(2.70), C(162.00)}, // 2.70 * 40 = 108.00 < 162.00
    {"CGO_2008_01", 18, C(0.65), C(52.00)}, // 0.65 * 80 = 52.00
    {"CGO_2008_01", 19, C(6.92), C(276.80)}, // 1.73 * 4 = 6.92; * 40 = 276.80
    {"CGO_2008_01", 20, C(1.29), C(54.00)}, // 0.43 * 3 = 1.29; * 30 = 38.70 < 54.00
    // CGO_2008_09, first bands: TARA123 330.00 / 82.50, TARB1 99.00, TARC 88.00, TARD1 220.00 / 55.00,
    // TARE1A 110.00 / 165.00 (cols 2, 3), TARE1B 27.50, TARE2A 88.00, TARE2B 22.00 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.65 13.20 1.76 2.75 1.54,
    // EUR 0.44 3.30 0.44 0.66 0.39; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 220.00 330.00 220.00 165.00 220.00, EUR 55.00 82.50 55.00 44.00 55.00.
    {"CGO_2008_09", 0, C(468.60), C(937.20)}, // 330.00 * 1.42 = 468.60; 2 wagons
    {"CGO_2008_09", 1, C(184.80), C(184.80)}, // 82.50 * 2.24 = 184.80
    {"CGO_2008_09", 2, C(178.20), C(178.20)}, // 99.00 * 1.80 = 178.20
    {"CGO_2008_09", 3, C(89.10), C(89.10)}, // 99.00 * 0.90 = 89.10
    {"CGO_2008_09", 4, C(52.80), C(52.80)}, // 88.00 * 0.60 = 52.80
    {"CGO_2008_09", 5, C(242.00), C(484.00)}, // 220.00 * 1.10 = 242.00; 2 units
    {"CGO_2008_09", 6, C(33.00), C(33.00)}, // 55.00 * 0.60 = 33.00
    {"CGO_2008_09", 7, C(440.00), C(440.00)}, // col 2 110.00 * 4 = 440.00
    {"CGO_2008_09", 8, C(27.50), C(27.50)}, // col 2 27.50
    {"CGO_2008_09", 9, C(88.00), C(176.00)}, // col 2 88.00; 2 wagons
    {"CGO_2008_09", 10, C(88.00), C(88.00)}, // 22.00 * 4 = 88.00
    {"CGO_2008_09", 11, C(13.20), C(330.00)}, // 13.20 * 20 = 264.00 < 330.00
    {"CGO_2008_09", 12, C(3.30), C(132.00)}, // 3.30 * 40 = 132.00
    {"CGO_2008_09", 13, C(6.60), C(440.00)}, // 1.65 * 4 = 6.60; * 30 = 198.00 < 220.00; 2 wagons
    {"CGO_2008_09", 14, C(1.76), C(70.40)}, // 0.44 * 4 = 1.76; * 40 = 70.40
    {"CGO_2008_09", 15, C(9.24), C(369.60)}, // 1.54 * 6 = 9.24; * 40 = 369.60
    {"CGO_2008_09", 16, C(0.78), C(55.00)}, // 0.39 * 2 = 0.78; * 40 = 31.20 < 55.00
    {"CGO_2008_09", 17, C(2.75), C(165.00)}, // 2.75 * 40 = 110.00 < 165.00
    {"CGO_2008_09", 18, C(0.66), C(52.80)}, // 0.66 * 80 = 52.80
    {"CGO_2008_09", 19, C(7.04), C(281.60)}, // 1.76 * 4 = 7.04; * 40 = 281.60
    {"CGO_2008_09", 20, C(1.32), C(55.00)}, // 0.44 * 3 = 1.32; * 30 = 39.60 < 55.00
    // CGO_2009_01, first bands: TARA123 336.00 / 84.00, TARB1 100.80, TARC 89.60, TARD1 224.00 / 56.00,
    // TARE1A 112.00 / 168.00 (cols 2, 3), TARE1B 28.00, TARE2A 89.60, TARE2B 22.40 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.68 13.44 1.79 2.80 1.57,
    // EUR 0.45 3.36 0.45 0.67 0.39; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 224.00 336.00 224.00 168.00 224.00, EUR 56.00 84.00 56.00 44.80 56.00.
    {"CGO_2009_01", 0, C(477.12), C(954.24)}, // 336.00 * 1.42 = 477.12; 2 wagons
    {"CGO_2009_01", 1, C(188.16), C(188.16)}, // 84.00 * 2.24 = 188.16
    {"CGO_2009_01", 2, C(181.44), C(181.44)}, // 100.80 * 1.80 = 181.44
    {"CGO_2009_01", 3, C(90.72), C(90.72)}, // 100.80 * 0.90 = 90.72
    {"CGO_2009_01", 4, C(53.76), C(53.76)}, // 89.60 * 0.60 = 53.76
    {"CGO_2009_01", 5, C(246.40), C(492.80)}, // 224.00 * 1.10 = 246.40; 2 units
    {"CGO_2009_01", 6, C(33.60), C(33.60)}, // 56.00 * 0.60 = 33.60
    {"CGO_2009_01", 7, C(448.00), C(448.00)}, // col 2 112.00 * 4 = 448.00
    {"CGO_2009_01", 8, C(28.00), C(28.00)}, // col 2 28.00
    {"CGO_2009_01", 9, C(89.60), C(179.20)}, // col 2 89.60; 2 wagons
    {"CGO_2009_01", 10, C(89.60), C(89.60)}, // 22.40 * 4 = 89.60
    {"CGO_2009_01", 11, C(13.44), C(336.00)}, // 13.44 * 20 = 268.80 < 336.00
    {"CGO_2009_01", 12, C(3.36), C(134.40)}, // 3.36 * 40 = 134.40
    {"CGO_2009_01", 13, C(6.72), C(448.00)}, // 1.68 * 4 = 6.72; * 30 = 201.60 < 224.00; 2 wagons
    {"CGO_2009_01", 14, C(1.80), C(72.00)}, // 0.45 * 4 = 1.80; * 40 = 72.00
    {"CGO_2009_01", 15, C(9.42), C(376.80)}, // 1.57 * 6 = 9.42; * 40 = 376.80
    {"CGO_2009_01", 16, C(0.78), C(56.00)}, // 0.39 * 2 = 0.78; * 40 = 31.20 < 56.00
    {"CGO_2009_01", 17, C(2.80), C(168.00)}, // 2.80 * 40 = 112.00 < 168.00
    {"CGO_2009_01", 18, C(0.67), C(53.60)}, // 0.67 * 80 = 53.60
    {"CGO_2009_01", 19, C(7.16), C(286.40)}, // 1.79 * 4 = 7.16; * 40 = 286.40
    {"CGO_2009_01", 20, C(1.35), C(56.00)}, // 0.45 * 3 = 1.35; * 30 = 40.50 < 56.00
    // CGO_2010_01, first bands: TARA123 345.00 / 86.25, TARB1 103.50, TARC 92.00, TARD1 230.00 / 57.50,
    // TARE1A 115.00 / 172.50 (cols 2, 3), TARE1B 28.75, TARE2A 92.00, TARE2B 23.00 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.73 13.80 1.84 2.88 1.61,
    // EUR 0.46 3.45 0.46 0.69 0.40; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 230.00 345.00 230.00 172.50 230.00, EUR 57.50 86.25 57.50 46.00 57.50.
    {"CGO_2010_01", 0, C(489.90), C(979.80)}, // 345.00 * 1.42 = 489.90; 2 wagons
    {"CGO_2010_01", 1, C(193.20), C(193.20)}, // 86.25 * 2.24 = 193.20
    {"CGO_2010_01", 2, C(186.30), C(186.30)}, // 103.50 * 1.80 = 186.30
    {"CGO_2010_01", 3, C(93.15), C(93.15)}, // 103.50 * 0.90 = 93.15
    {"CGO_2010_01", 4, C(55.20), C(55.20)}, // 92.00 * 0.60 = 55.20
    {"CGO_2010_01", 5, C(253.00), C(506.00)}, // 230.00 * 1.10 = 253.00; 2 units
    {"CGO_2010_01", 6, C(34.50), C(34.50)}, // 57.50 * 0.60 = 34.50
    {"CGO_2010_01", 9, C(92.00), C(184.00)}, // col 2 92.00; 2 wagons
    {"CGO_2010_01", 10, C(92.00), C(92.00)}, // 23.00 * 4 = 92.00
    {"CGO_2010_01", 11, C(13.80), C(345.00)}, // 13.80 * 20 = 276.00 < 345.00
    {"CGO_2010_01", 12, C(3.45), C(138.00)}, // 3.45 * 40 = 138.00
    {"CGO_2010_01", 13, C(6.92), C(460.00)}, // 1.73 * 4 = 6.92; * 30 = 207.60 < 230.00; 2 wagons
    {"CGO_2010_01", 14, C(1.84), C(73.60)}, // 0.46 * 4 = 1.84; * 40 = 73.60
    {"CGO_2010_01", 17, C(2.88), C(172.50)}, // 2.88 * 40 = 115.20 < 172.50
    {"CGO_2010_01", 18, C(0.69), C(55.20)}, // 0.69 * 80 = 55.20
    {"CGO_2010_01", 19, C(7.36), C(294.40)}, // 1.84 * 4 = 7.36; * 40 = 294.40
    {"CGO_2010_01", 20, C(1.38), C(57.50)}, // 0.46 * 3 = 1.38; * 30 = 41.40 < 57.50
    // CGO_2011_01, first bands: TARA123 354.00 / 88.50, TARB1 106.20, TARC 94.40, TARD1 236.00 / 59.00,
    // TARE1A 118.00 / 177.00 (cols 2, 3), TARE1B 29.50, TARE2A 94.40, TARE2B 23.60 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.77 14.16 1.89 2.95 1.65,
    // EUR 0.47 3.54 0.47 0.71 0.41; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 236.00 354.00 236.00 177.00 236.00, EUR 59.00 88.50 59.00 47.20 59.00.
    {"CGO_2011_01", 0, C(502.68), C(1005.36)}, // 354.00 * 1.42 = 502.68; 2 wagons
    {"CGO_2011_01", 1, C(198.24), C(198.24)}, // 88.50 * 2.24 = 198.24
    {"CGO_2011_01", 2, C(191.16), C(191.16)}, // 106.20 * 1.80 = 191.16
    {"CGO_2011_01", 3, C(95.58), C(95.58)}, // 106.20 * 0.90 = 95.58
    {"CGO_2011_01", 4, C(56.64), C(56.64)}, // 94.40 * 0.60 = 56.64
    {"CGO_2011_01", 5, C(259.60), C(519.20)}, // 236.00 * 1.10 = 259.60; 2 units
    {"CGO_2011_01", 6, C(35.40), C(35.40)}, // 59.00 * 0.60 = 35.40
    {"CGO_2011_01", 9, C(94.40), C(188.80)}, // col 2 94.40; 2 wagons
    {"CGO_2011_01", 10, C(94.40), C(94.40)}, // 23.60 * 4 = 94.40
    {"CGO_2011_01", 11, C(14.16), C(354.00)}, // 14.16 * 20 = 283.20 < 354.00
    {"CGO_2011_01", 12, C(3.54), C(141.60)}, // 3.54 * 40 = 141.60
    {"CGO_2011_01", 13, C(7.08), C(472.00)}, // 1.77 * 4 = 7.08; * 30 = 212.40 < 236.00; 2 wagons
    {"CGO_2011_01", 14, C(1.88), C(75.20)}, // 0.47 * 4 = 1.88; * 40 = 75.20
    {"CGO_2011_01", 17, C(2.95), C(177.00)}, // 2.95 * 40 = 118.00 < 177.00
    {"CGO_2011_01", 18, C(0.71), C(56.80)}, // 0.71 * 80 = 56.80
    {"CGO_2011_01", 19, C(7.56), C(302.40)}, // 1.89 * 4 = 7.56; * 40 = 302.40
    {"CGO_2011_01", 20, C(1.41), C(59.00)}, // 0.47 * 3 = 1.41; * 30 = 42.30 < 59.00
    // CGO_2012_01, first bands: TARA123 363.00 / 90.75, TARB1 108.90, TARC 96.80, TARD1 242.00 / 60.50,
    // TARE1A 121.00 / 181.50 (cols 2, 3), TARE1B 30.25, TARE2A 96.80, TARE2B 24.20 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.82 14.52 1.94 3.03 1.69,
    // EUR 0.48 3.63 0.48 0.73 0.42; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 242.00 363.00 242.00 181.50 242.00, EUR 60.50 90.75 60.50 48.40 60.50.
    {"CGO_2012_01", 0, C(515.46), C(1030.92)}, // 363.00 * 1.42 = 515.46; 2 wagons
    {"CGO_2012_01", 1, C(203.28), C(203.28)}, // 90.75 * 2.24 = 203.28
    {"CGO_2012_01", 2, C(196.02), C(196.02)}, // 108.90 * 1.80 = 196.02
    {"CGO_2012_01", 3, C(98.01), C(98.01)}, // 108.90 * 0.90 = 98.01
    {"CGO_2012_01", 4, C(58.08), C(58.08)}, // 96.80 * 0.60 = 58.08
    {"CGO_2012_01", 5, C(266.20), C(532.40)}, // 242.00 * 1.10 = 266.20; 2 units
    {"CGO_2012_01", 6, C(36.30), C(36.30)}, // 60.50 * 0.60 = 36.30
    {"CGO_2012_01", 9, C(96.80), C(193.60)}, // col 2 96.80; 2 wagons
    {"CGO_2012_01", 10, C(96.80), C(96.80)}, // 24.20 * 4 = 96.80
    {"CGO_2012_01", 11, C(14.52), C(363.00)}, // 14.52 * 20 = 290.40 < 363.00
    {"CGO_2012_01", 12, C(3.63), C(145.20)}, // 3.63 * 40 = 145.20
    {"CGO_2012_01", 13, C(7.28), C(484.00)}, // 1.82 * 4 = 7.28; * 30 = 218.40 < 242.00; 2 wagons
    {"CGO_2012_01", 14, C(1.92), C(76.80)}, // 0.48 * 4 = 1.92; * 40 = 76.80
    {"CGO_2012_01", 17, C(3.03), C(181.50)}, // 3.03 * 40 = 121.20 < 181.50
    {"CGO_2012_01", 18, C(0.73), C(58.40)}, // 0.73 * 80 = 58.40
    {"CGO_2012_01", 19, C(7.76), C(310.40)}, // 1.94 * 4 = 7.76; * 40 = 310.40
    {"CGO_2012_01", 20, C(1.44), C(60.50)}, // 0.48 * 3 = 1.44; * 30 = 43.20 < 60.50
    // CGO_2013_01, first bands: TARA123 372.00 / 93.00, TARB1 111.60, TARC 99.20, TARD1 248.00 / 62.00,
    // TARE1A 124.00 / 186.00 (cols 2, 3), TARE1B 31.00, TARE2A 99.20, TARE2B 24.80 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.86 14.88 1.98 3.10 1.74,
    // EUR 0.50 3.72 0.50 0.74 0.43; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 248.00 372.00 248.00 186.00 248.00, EUR 62.00 93.00 62.00 49.60 62.00.
    {"CGO_2013_01", 0, C(528.24), C(1056.48)}, // 372.00 * 1.42 = 528.24; 2 wagons
    {"CGO_2013_01", 1, C(208.32), C(208.32)}, // 93.00 * 2.24 = 208.32
    {"CGO_2013_01", 2, C(200.88), C(200.88)}, // 111.60 * 1.80 = 200.88
    {"CGO_2013_01", 3, C(100.44), C(100.44)}, // 111.60 * 0.90 = 100.44
    {"CGO_2013_01", 4, C(59.52), C(59.52)}, // 99.20 * 0.60 = 59.52
    {"CGO_2013_01", 5, C(272.80), C(545.60)}, // 248.00 * 1.10 = 272.80; 2 units
    {"CGO_2013_01", 6, C(37.20), C(37.20)}, // 62.00 * 0.60 = 37.20
    {"CGO_2013_01", 9, C(99.20), C(198.40)}, // col 2 99.20; 2 wagons
    {"CGO_2013_01", 10, C(99.20), C(99.20)}, // 24.80 * 4 = 99.20
    {"CGO_2013_01", 11, C(14.88), C(372.00)}, // 14.88 * 20 = 297.60 < 372.00
    {"CGO_2013_01", 12, C(3.72), C(148.80)}, // 3.72 * 40 = 148.80
    {"CGO_2013_01", 13, C(7.44), C(496.00)}, // 1.86 * 4 = 7.44; * 30 = 223.20 < 248.00; 2 wagons
    {"CGO_2013_01", 14, C(2.00), C(80.00)}, // 0.50 * 4 = 2.00; * 40 = 80.00
    {"CGO_2013_01", 17, C(3.10), C(186.00)}, // 3.10 * 40 = 124.00 < 186.00
    {"CGO_2013_01", 18, C(0.74), C(59.20)}, // 0.74 * 80 = 59.20
    {"CGO_2013_01", 19, C(7.92), C(316.80)}, // 1.98 * 4 = 7.92; * 40 = 316.80
    {"CGO_2013_01", 20, C(1.50), C(62.00)}, // 0.50 * 3 = 1.50; * 30 = 45.00 < 62.00
    // CGO_2015_01, first bands: TARA123 378.00 / 94.50, TARB1 113.40, TARC 100.80, TARD1 252.00 / 63.00,
    // TARE1A 126.00 / 189.00 (cols 2, 3), TARE1B 31.50, TARE2A 100.80, TARE2B 25.20 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.89 15.12 2.02 3.15 1.76,
    // EUR 0.50 3.78 0.50 0.76 0.44; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 252.00 378.00 252.00 189.00 252.00, EUR 63.00 94.50 63.00 50.40 63.00.
    {"CGO_2015_01", 0, C(536.76), C(1073.52)}, // 378.00 * 1.42 = 536.76; 2 wagons
    {"CGO_2015_01", 1, C(211.68), C(211.68)}, // 94.50 * 2.24 = 211.68
    {"CGO_2015_01", 2, C(204.12), C(204.12)}, // 113.40 * 1.80 = 204.12
    {"CGO_2015_01", 3, C(102.06), C(102.06)}, // 113.40 * 0.90 = 102.06
    {"CGO_2015_01", 4, C(60.48), C(60.48)}, // 100.80 * 0.60 = 60.48
    {"CGO_2015_01", 5, C(277.20), C(554.40)}, // 252.00 * 1.10 = 277.20; 2 units
    {"CGO_2015_01", 6, C(37.80), C(37.80)}, // 63.00 * 0.60 = 37.80
    {"CGO_2015_01", 9, C(100.80), C(201.60)}, // col 2 100.80; 2 wagons
    {"CGO_2015_01", 10, C(100.80), C(100.80)}, // 25.20 * 4 = 100.80
    {"CGO_2015_01", 11, C(15.12), C(378.00)}, // 15.12 * 20 = 302.40 < 378.00
    {"CGO_2015_01", 12, C(3.78), C(151.20)}, // 3.78 * 40 = 151.20
    {"CGO_2015_01", 13, C(7.56), C(504.00)}, // 1.89 * 4 = 7.56; * 30 = 226.80 < 252.00; 2 wagons
    {"CGO_2015_01", 14, C(2.00), C(80.00)}, // 0.50 * 4 = 2.00; * 40 = 80.00
    {"CGO_2015_01", 17, C(3.15), C(189.00)}, // 3.15 * 40 = 126.00 < 189.00
    {"CGO_2015_01", 18, C(0.76), C(60.80)}, // 0.76 * 80 = 60.80
    {"CGO_2015_01", 19, C(8.08), C(323.20)}, // 2.02 * 4 = 8.08; * 40 = 323.20
    {"CGO_2015_01", 20, C(1.50), C(63.00)}, // 0.50 * 3 = 1.50; * 30 = 45.00 < 63.00
    // CGO_2016_01, first bands: TARA123 384.00 / 96.00, TARB1 115.20, TARC 102.40, TARD1 256.00 / 64.00,
    // TARE1A 128.00 / 192.00 (cols 2, 3), TARE1B 32.00, TARE2A 102.40, TARE2B 25.60 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.92 15.36 2.05 3.20 1.79,
    // EUR 0.51 3.84 0.51 0.77 0.45; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 256.00 384.00 256.00 192.00 256.00, EUR 64.00 96.00 64.00 51.20 64.00.
    {"CGO_2016_01", 0, C(545.28), C(1090.56)}, // 384.00 * 1.42 = 545.28; 2 wagons
    {"CGO_2016_01", 1, C(215.04), C(215.04)}, // 96.00 * 2.24 = 215.04
    {"CGO_2016_01", 2, C(207.36), C(207.36)}, // 115.20 * 1.80 = 207.36
    {"CGO_2016_01", 3, C(103.68), C(103.68)}, // 115.20 * 0.90 = 103.68
    {"CGO_2016_01", 4, C(61.44), C(61.44)}, // 102.40 * 0.60 = 61.44
    {"CGO_2016_01", 5, C(281.60), C(563.20)}, // 256.00 * 1.10 = 281.60; 2 units
    {"CGO_2016_01", 6, C(38.40), C(38.40)}, // 64.00 * 0.60 = 38.40
    {"CGO_2016_01", 9, C(102.40), C(204.80)}, // col 2 102.40; 2 wagons
    {"CGO_2016_01", 10, C(102.40), C(102.40)}, // 25.60 * 4 = 102.40
    {"CGO_2016_01", 11, C(15.36), C(384.00)}, // 15.36 * 20 = 307.20 < 384.00
    {"CGO_2016_01", 12, C(3.84), C(153.60)}, // 3.84 * 40 = 153.60
    {"CGO_2016_01", 13, C(7.68), C(512.00)}, // 1.92 * 4 = 7.68; * 30 = 230.40 < 256.00; 2 wagons
    {"CGO_2016_01", 14, C(2.04), C(81.60)}, // 0.51 * 4 = 2.04; * 40 = 81.60
    {"CGO_2016_01", 17, C(3.20), C(192.00)}, // 3.20 * 40 = 128.00 < 192.00
    {"CGO_2016_01", 18, C(0.77), C(61.60)}, // 0.77 * 80 = 61.60
    {"CGO_2016_01", 19, C(8.20), C(328.00)}, // 2.05 * 4 = 8.20; * 40 = 328.00
    {"CGO_2016_01", 20, C(1.53), C(64.00)}, // 0.51 * 3 = 1.53; * 30 = 45.90 < 64.00
    // CGO_2017_01, first bands: TARA123 390.00 / 97.50, TARB1 117.00, TARC 104.00, TARD1 260.00 / 65.00,
    // TARE1A 130.00 / 195.00 (cols 2, 3), TARE1B 32.50, TARE2A 104.00, TARE2B 26.00 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 1.95 15.60 2.08 3.25 1.82,
    // EUR 0.52 3.90 0.52 0.78 0.46; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 260.00 390.00 260.00 195.00 260.00, EUR 65.00 97.50 65.00 52.00 65.00.
    {"CGO_2017_01", 0, C(553.80), C(1107.60)}, // 390.00 * 1.42 = 553.80; 2 wagons
    {"CGO_2017_01", 1, C(218.40), C(218.40)}, // 97.50 * 2.24 = 218.40
    {"CGO_2017_01", 2, C(210.60), C(210.60)}, // 117.00 * 1.80 = 210.60
    {"CGO_2017_01", 3, C(105.30), C(105.30)}, // 117.00 * 0.90 = 105.30
    {"CGO_2017_01", 4, C(62.40), C(62.40)}, // 104.00 * 0.60 = 62.40
    {"CGO_2017_01", 5, C(286.00), C(572.00)}, // 260.00 * 1.10 = 286.00; 2 units
    {"CGO_2017_01", 6, C(39.00), C(39.00)}, // 65.00 * 0.60 = 39.00
    {"CGO_2017_01", 9, C(104.00), C(208.00)}, // col 2 104.00; 2 wagons
    {"CGO_2017_01", 10, C(104.00), C(104.00)}, // 26.00 * 4 = 104.00
    {"CGO_2017_01", 11, C(15.60), C(390.00)}, // 15.60 * 20 = 312.00 < 390.00
    {"CGO_2017_01", 12, C(3.90), C(156.00)}, // 3.90 * 40 = 156.00
    {"CGO_2017_01", 13, C(7.80), C(520.00)}, // 1.95 * 4 = 7.80; * 30 = 234.00 < 260.00; 2 wagons
    {"CGO_2017_01", 14, C(2.08), C(83.20)}, // 0.52 * 4 = 2.08; * 40 = 83.20
    {"CGO_2017_01", 17, C(3.25), C(195.00)}, // 3.25 * 40 = 130.00 < 195.00
    {"CGO_2017_01", 18, C(0.78), C(62.40)}, // 0.78 * 80 = 62.40
    {"CGO_2017_01", 19, C(8.32), C(332.80)}, // 2.08 * 4 = 8.32; * 40 = 332.80
    {"CGO_2017_01", 20, C(1.56), C(65.00)}, // 0.52 * 3 = 1.56; * 30 = 46.80 < 65.00
    // CGO_2018_01, first bands: TARA123 399.00 / 99.75, TARB1 119.70, TARC 106.40, TARD1 266.00 / 66.50,
    // TARE1A 133.00 / 199.50 (cols 2, 3), TARE1B 33.25, TARE2A 106.40, TARE2B 26.60 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 2.00 15.96 2.13 3.33 1.86,
    // EUR 0.53 3.99 0.53 0.80 0.47; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 266.00 399.00 266.00 199.50 266.00, EUR 66.50 99.75 66.50 53.20 66.50.
    {"CGO_2018_01", 0, C(566.58), C(1133.16)}, // 399.00 * 1.42 = 566.58; 2 wagons
    {"CGO_2018_01", 1, C(223.44), C(223.44)}, // 99.75 * 2.24 = 223.44
    {"CGO_2018_01", 2, C(215.46), C(215.46)}, // 119.70 * 1.80 = 215.46
    {"CGO_2018_01", 3, C(107.73), C(107.73)}, // 119.70 * 0.90 = 107.73
    {"CGO_2018_01", 4, C(63.84), C(63.84)}, // 106.40 * 0.60 = 63.84
    {"CGO_2018_01", 5, C(292.60), C(585.20)}, // 266.00 * 1.10 = 292.60; 2 units
    {"CGO_2018_01", 6, C(39.90), C(39.90)}, // 66.50 * 0.60 = 39.90
    {"CGO_2018_01", 9, C(106.40), C(212.80)}, // col 2 106.40; 2 wagons
    {"CGO_2018_01", 10, C(106.40), C(106.40)}, // 26.60 * 4 = 106.40
    {"CGO_2018_01", 11, C(15.96), C(399.00)}, // 15.96 * 20 = 319.20 < 399.00
    {"CGO_2018_01", 12, C(3.99), C(159.60)}, // 3.99 * 40 = 159.60
    {"CGO_2018_01", 13, C(8.00), C(532.00)}, // 2.00 * 4 = 8.00; * 30 = 240.00 < 266.00; 2 wagons
    {"CGO_2018_01", 14, C(2.12), C(84.80)}, // 0.53 * 4 = 2.12; * 40 = 84.80
    {"CGO_2018_01", 17, C(3.33), C(199.50)}, // 3.33 * 40 = 133.20 < 199.50
    {"CGO_2018_01", 18, C(0.80), C(64.00)}, // 0.80 * 80 = 64.00
    {"CGO_2018_01", 19, C(8.52), C(340.80)}, // 2.13 * 4 = 8.52; * 40 = 340.80
    {"CGO_2018_01", 20, C(1.59), C(66.50)}, // 0.53 * 3 = 1.59; * 30 = 47.70 < 66.50
    // CGO_2019_01, first bands: TARA123 408.00 / 102.00, TARB1 122.40, TARC 108.80, TARD1 272.00 / 68.00,
    // TARE1A 136.00 / 204.00 (cols 2, 3), TARE1B 34.00, TARE2A 108.80, TARE2B 27.20 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 2.04 16.32 2.18 3.40 1.90,
    // EUR 0.54 4.08 0.54 0.82 0.48; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 272.00 408.00 272.00 204.00 272.00, EUR 68.00 102.00 68.00 54.40 68.00.
    {"CGO_2019_01", 0, C(579.36), C(1158.72)}, // 408.00 * 1.42 = 579.36; 2 wagons
    {"CGO_2019_01", 1, C(228.48), C(228.48)}, // 102.00 * 2.24 = 228.48
    {"CGO_2019_01", 2, C(220.32), C(220.32)}, // 122.40 * 1.80 = 220.32
    {"CGO_2019_01", 3, C(110.16), C(110.16)}, // 122.40 * 0.90 = 110.16
    {"CGO_2019_01", 5, C(299.20), C(598.40)}, // 272.00 * 1.10 = 299.20; 2 units
    {"CGO_2019_01", 6, C(40.80), C(40.80)}, // 68.00 * 0.60 = 40.80
    {"CGO_2019_01", 9, C(108.80), C(217.60)}, // col 2 108.80; 2 wagons
    {"CGO_2019_01", 10, C(108.80), C(108.80)}, // 27.20 * 4 = 108.80
    {"CGO_2019_01", 11, C(16.32), C(408.00)}, // 16.32 * 20 = 326.40 < 408.00
    {"CGO_2019_01", 12, C(4.08), C(163.20)}, // 4.08 * 40 = 163.20
    {"CGO_2019_01", 13, C(8.16), C(544.00)}, // 2.04 * 4 = 8.16; * 30 = 244.80 < 272.00; 2 wagons
    {"CGO_2019_01", 14, C(2.16), C(86.40)}, // 0.54 * 4 = 2.16; * 40 = 86.40
    {"CGO_2019_01", 17, C(3.40), C(204.00)}, // 3.40 * 40 = 136.00 < 204.00
    {"CGO_2019_01", 18, C(0.82), C(65.60)}, // 0.82 * 80 = 65.60
    {"CGO_2019_01", 19, C(8.72), C(348.80)}, // 2.18 * 4 = 8.72; * 40 = 348.80
    {"CGO_2019_01", 20, C(1.62), C(68.00)}, // 0.54 * 3 = 1.62; * 30 = 48.60 < 68.00
    // CGO_2020_01, first bands: TARA123 420.00 / 105.00, TARB1 126.00, TARC 112.00, TARD1 280.00 / 70.00,
    // TARE1A 140.00 / 210.00 (cols 2, 3), TARE1B 35.00, TARE2A 112.00, TARE2B 28.00 (col 2).
    // Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane per km (DANE.VAL 53-58, 90-95): PLN 2.10 16.80 2.24 3.50 1.96,
    // EUR 0.56 4.20 0.56 0.84 0.49; their minimums (DANE.VAL 59-64, 96-101):
    // PLN 280.00 420.00 280.00 210.00 280.00, EUR 70.00 105.00 70.00 56.00 70.00.
    {"CGO_2020_01", 0, C(596.40), C(1192.80)}, // 420.00 * 1.42 = 596.40; 2 wagons
    {"CGO_2020_01", 1, C(235.20), C(235.20)}, // 105.00 * 2.24 = 235.20
    {"CGO_2020_01", 2, C(226.80), C(226.80)}, // 126.00 * 1.80 = 226.80
    {"CGO_2020_01", 3, C(113.40), C(113.40)}, // 126.00 * 0.90 = 113.40
    {"CGO_2020_01", 5, C(308.00), C(616.00)}, // 280.00 * 1.10 = 308.00; 2 units
    {"CGO_2020_01", 6, C(42.00), C(42.00)}, // 70.00 * 0.60 = 42.00
    {"CGO_2020_01", 9, C(112.00), C(224.00)}, // col 2 112.00; 2 wagons
    {"CGO_2020_01", 10, C(112.00), C(112.00)}, // 28.00 * 4 = 112.00
    {"CGO_2020_01", 11, C(16.80), C(420.00)}, // 16.80 * 20 = 336.00 < 420.00
    {"CGO_2020_01", 12, C(4.20), C(168.00)}, // 4.20 * 40 = 168.00
    {"CGO_2020_01", 13, C(8.40), C(560.00)}, // 2.10 * 4 = 8.40; * 30 = 252.00 < 280.00; 2 wagons
    {"CGO_2020_01", 14, C(2.24), C(89.60)}, // 0.56 * 4 = 2.24; * 40 = 89.60
    {"CGO_2020_01", 17, C(3.50), C(210.00)}, // 3.50 * 40 = 140.00 < 210.00
    {"CGO_2020_01", 18, C(0.84), C(67.20)}, // 0.84 * 80 = 67.20
    {"CGO_2020_01", 19, C(8.96), C(358.40)}, // 2.24 * 4 = 8.96; * 40 = 358.40
    {"CGO_2020_01", 20, C(1.68), C(70.00)}, // 0.56 * 3 = 1.68; * 30 = 50.40 < 70.00
};

class ShippedCargoEditionPositions : public ShippedCargoEdition, public ::testing::WithParamInterface<OplataEdycji>
{
};

void ShippedCargoEdition::OplataSprawdz(const OplataEdycji &p)
{
    SCOPED_TRACE(std::string(p.symbol) + " kind " + std::to_string(p.rodzaj));
    const TCalcul &taryfa = Edycja(p.symbol);
    pozycje = PozycjeWagonow();
    PozycjaUstaw(p.rodzaj);
    Oblicz();
    EXPECT_EQ(Pole("RodzajPrzewozu")->AsInteger(), p.rodzaj);
    EXPECT_EQ(Pole("OplataTaryfowa")->AsCurrency(), p.taryfowa);
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), p.przewozne);
    EXPECT_EQ(taryfa.TaryfNaleznosc(), p.przewozne);
    const QList<int> euro = {1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20};
    EXPECT_EQ(taryfa.Waluta(), euro.contains(p.rodzaj) ? wlEUR : wlPLN);
    EXPECT_EQ(Pole("RodzajPrzewozuSymbol")->AsString(), taryfa.NazwaRodzajuPrzewozu(p.rodzaj));
    EXPECT_EQ(uwagi->FindByCode(QStringLiteral("FRQ_RODZAJ_PRZEWOZU_NIEZNANY")), nullptr);
}

TEST_P(ShippedCargoEditionPositions, ChargedByTheFilesOfTheEdition)
{
    OplataSprawdz(GetParam());
}

// The same positions through one manager, which keeps every edition it
// built: first in the table's order, then backwards. An edition used before,
// for other positions and after other editions, charges each as a new one does.
TEST_F(ShippedCargoEdition, KeptEditionsChargeAsNewOnesInEitherOrder)
{
    for (const OplataEdycji &p : OplatyEdycji)
        OplataSprawdz(p);
    for (auto p = std::rbegin(OplatyEdycji); p != std::rend(OplatyEdycji); ++p)
        OplataSprawdz(*p);
}

INSTANTIATE_TEST_SUITE_P(Cargo, ShippedCargoEditionPositions, ::testing::ValuesIn(OplatyEdycji), [](const auto &info) {
    return std::string(info.param.symbol) + "_kind" + std::to_string(info.param.rodzaj);
});

// From 2010 the settings of each edition list the withdrawn kinds: a position of one is calculated
// as the kind that replaces it, with its own inputs (those of the table above).
struct RodzajWycofany
{
    const char *symbol;
    int rodzaj;
    int zastepczy;
    Currency taryfowa;
    Currency przewozne;
};

const RodzajWycofany RodzajeWycofane[] = {
    // CGO_2010_01: E-1A (13 axles) as E-1: TARE2A col 2 92.00 * 4.0 = 368.00.
    {"CGO_2010_01", 7, 9, C(368), C(368)},
    // E-1B (4 axles) as E-2: TARE2B col 2 23.00 * 1.0.
    {"CGO_2010_01", 8, 10, C(23), C(23)},
    // The construction wagon (6 axles, 40 km) as rolling stock on its own wheels: 1.73 * 6 = 10.38;
    // * 40 = 415.20, above OgTabor 230.00.
    {"CGO_2010_01", 15, 13, C(10.38), C(415.20)},
    // In EUR (2 axles): 0.46 * 2 = 0.92; * 40 = 36.80, below OgEuTabor 57.50.
    {"CGO_2010_01", 16, 14, C(0.92), C(57.50)},
    // CGO_2020_01: 112.00 * 4.0 = 448.00; 28.00; 2.10 * 6 = 12.60, * 40 = 504.00 (above 280.00);
    // 0.56 * 2 = 1.12, * 40 = 44.80, below 70.00.
    {"CGO_2020_01", 7, 9, C(448), C(448)},
    {"CGO_2020_01", 8, 10, C(28), C(28)},
    {"CGO_2020_01", 15, 13, C(12.60), C(504)},
    {"CGO_2020_01", 16, 14, C(1.12), C(70)},
};

class ShippedCargoWithdrawnKinds : public ShippedCargoEdition, public ::testing::WithParamInterface<RodzajWycofany>
{
};

TEST_P(ShippedCargoWithdrawnKinds, CalculatedAsTheKindThatReplacesThem)
{
    const RodzajWycofany &p = GetParam();
    const TCalcul &taryfa = Edycja(p.symbol);
    PozycjaUstaw(p.rodzaj);
    Oblicz();
    EXPECT_EQ(Pole("RodzajPrzewozu")->AsInteger(), p.zastepczy);
    EXPECT_EQ(Pole("RodzajPrzewozuSymbol")->AsString(), taryfa.NazwaRodzajuPrzewozu(p.zastepczy));
    EXPECT_EQ(Pole("OplataTaryfowa")->AsCurrency(), p.taryfowa);
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), p.przewozne);
}

INSTANTIATE_TEST_SUITE_P(Cargo, ShippedCargoWithdrawnKinds, ::testing::ValuesIn(RodzajeWycofane), [](const auto &info) {
    return std::string(info.param.symbol) + "_kind" + std::to_string(info.param.rodzaj);
});

// A train of 20 loaded wagons of 60 t (1200 t), entered as a whole train or as one counted by
// wagons, in each period of whole trains: charged as one up to 2006 (tariff mass 1200 t: the last
// row of TARA4 per tonne, 0.029 * 1200 = 34.80), wagon by wagon with the train's discount from
// 2007 to 2008 (code 60 col 2 1.98 per wagon; 1200 t earns -5%), and as single wagons from 2009.
struct PociagEdycji
{
    const char *nazwa;
    const char *symbol;
    bool wagonami;
    // Expected: the whole-train flags after the corrections, the tariff mass, the charges.
    int calopoc;
    int calopocWagonami;
    int masaTaryfowa;
    Currency taryfowa;
    Currency przewozne;
    const char *znizka;
};

const PociagEdycji PociagiEdycji[] = {
    // 306.00 * 34.80 = 10648.80 once; -5%: 10116.36.
    {"WholeTrain2006", "CGO_2006_02", false, 1, 0, 1200, C(10648.80), C(10116.36), "-5%"},
    // Not by wagons in 2006: 306.00 * 1.98 = 605.88; 20 wagons: 12117.60.
    {"ByWagonsSwitchedOff2006", "CGO_2006_02", true, 0, 0, 60, C(605.88), C(12117.60), ""},
    // From 2007 a train is only counted by wagons: 312.00 * 1.98 = 617.76; 20 wagons: 12355.20.
    {"WholeTrainSwitchedOff2007", "CGO_2007_01", false, 0, 0, 60, C(617.76), C(12355.20), ""},
    // 12355.20 - 5% = 11737.44.
    {"ByWagons2007", "CGO_2007_01", true, 1, 1, 60, C(617.76), C(11737.44), "-5%"},
    // 315.00 * 1.98 = 623.70; * 20 = 12474.00; - 5% = 11850.30.
    {"ByWagons2007_07", "CGO_2007_07", true, 1, 1, 60, C(623.70), C(11850.30), "-5%"},
    // 324.00 * 1.98 = 641.52; * 20 = 12830.40; - 5% = 12188.88.
    {"ByWagons2008", "CGO_2008_01", true, 1, 1, 60, C(641.52), C(12188.88), "-5%"},
    {"WholeTrainSwitchedOff2008", "CGO_2008_01", false, 0, 0, 60, C(641.52), C(12830.40), ""},
    // The train flag is switched off again when the data change, after the discount was set:
    // 330.00 * 1.98 = 653.40; * 20 = 13068.00; - 5% = 12414.60.
    {"ByWagons2008_09", "CGO_2008_09", true, 0, 1, 60, C(653.40), C(12414.60), "-5%"},
    {"WholeTrainSwitchedOff2008_09", "CGO_2008_09", false, 0, 0, 60, C(653.40), C(13068), ""},
    // No whole trains from 2009: 336.00 * 1.98 = 665.28; * 20 = 13305.60.
    {"ByWagonsSwitchedOff2009", "CGO_2009_01", true, 0, 0, 60, C(665.28), C(13305.60), ""},
    {"WholeTrainSwitchedOff2009", "CGO_2009_01", false, 0, 0, 60, C(665.28), C(13305.60), ""},
    // 420.00 * 1.98 = 831.60; * 20 = 16632.00.
    {"ByWagonsSwitchedOff2020", "CGO_2020_01", true, 0, 0, 60, C(831.60), C(16632), ""},
    {"WholeTrainSwitchedOff2020", "CGO_2020_01", false, 0, 0, 60, C(831.60), C(16632), ""},
};

class ShippedCargoWholeTrains : public ShippedCargoEdition, public ::testing::WithParamInterface<PociagEdycji>
{
};

TEST_P(ShippedCargoWholeTrains, ChargedAsTheEditionTakesThem)
{
    const PociagEdycji &p = GetParam();
    Edycja(p.symbol);
    PozycjaUstaw(0);
    Pole("Ilosc")->SetAsInteger(20);
    Pole("Masa")->SetAsFloat(60);
    Pole("RazemMasa")->SetAsFloat(1200);
    Pole("PrzesylkaCalopoc")->SetAsInteger(p.wagonami ? 0 : 1);
    Pole("PrzesylkaCalopocWagonami")->SetAsInteger(p.wagonami ? 1 : 0);
    // The masses of the kind's trains by wagons are summed over the stored positions.
    pozycje->Post();
    pozycje->Edit();
    Oblicz();
    EXPECT_EQ(Pole("PrzesylkaCalopoc")->AsInteger(), p.calopoc);
    EXPECT_EQ(Pole("PrzesylkaCalopocWagonami")->AsInteger(), p.calopocWagonami);
    EXPECT_EQ(Pole("MasaTaryfowa")->AsInteger(), p.masaTaryfowa);
    EXPECT_EQ(Pole("OplataTaryfowa")->AsCurrency(), p.taryfowa);
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), p.przewozne);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QLatin1String(p.znizka));
}

INSTANTIATE_TEST_SUITE_P(Cargo, ShippedCargoWholeTrains, ::testing::ValuesIn(PociagiEdycji),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// Kind C has no substitute: from 2019 a position of it is charged nothing and the edition says it
// does not know the kind; the kind is not offered.
TEST_F(ShippedCargoEdition, KindCIsRefusedFrom2019)
{
    for (const char *symbol : {"CGO_2019_01", "CGO_2020_01"}) {
        const TCalcul &taryfa = Edycja(symbol);
        PozycjaUstaw(4);
        Oblicz();
        EXPECT_EQ(Pole("RodzajPrzewozu")->AsInteger(), 4) << symbol;
        EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), C(0)) << symbol;
        EXPECT_NE(uwagi->FindByCode(QStringLiteral("FRQ_RODZAJ_PRZEWOZU_NIEZNANY")), nullptr) << symbol;
        EXPECT_EQ(taryfa.RodzajPrzewozuIndeks(4), -1) << symbol;
    }
}

// The working date moved in turn to every edition's first and last day: each
// edition is created from its shipped folder, announced by its start date
// under the same name, and charges a loaded wagon of 40 t over 40 km.
TEST_F(ShippedCargoEdition, ManagerSwitchesThroughTheSeventeenEditionsByDate)
{
    const IntfPtr<IFRQ_GlobalStatus> status = FactoryCreateInterface<IFRQ_GlobalStatus>();
    PozycjaUstaw(0);
    for (const OkresEdycji &edycja : OkresyEdycji(rtCargo)) {
        for (const TDate dzien : {edycja.od, edycja.doDnia}) {
            manager.SetDataBiezaca(dzien, false);
            ASSERT_NE(manager.Taryfa(), nullptr) << edycja.symbol;
            EXPECT_EQ(manager.DataBiezaca(), dzien) << edycja.symbol;
            EXPECT_EQ(manager.Taryfa()->TaryfaSymbol(), QLatin1String(edycja.symbol));
            EXPECT_STREQ(manager.Taryfa()->metaObject()->className(), edycja.klasa);
            EXPECT_EQ(manager.TaryfaPlik(),
                      QStringLiteral(SHIPPED_DATA "/Dane/") + QLatin1String(edycja.symbol) + QStringLiteral("/TT_PKP.pdf"));
            EXPECT_EQ(status->TaryfaInfo(), QStringLiteral("TT PKP CARGO"));
            EXPECT_EQ(status->TaryfaObowiazujeOd(), TDateTime(edycja.od.Value));
            Oblicz();
            EXPECT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency()) << edycja.symbol;
        }
    }
    EXPECT_THROW(manager.SetDataBiezaca(Dzien(2021, 1, 1), false), PmExcDataNieObslugiwana);
    EXPECT_EQ(manager.Taryfa()->TaryfaSymbol(), QStringLiteral("CGO_2020_01"));
    // Past the last edition the fall-back keeps the last day of 2020.
    manager.SetDataBiezaca(Dzien(2021, 3, 1), true);
    EXPECT_EQ(manager.DataBiezaca(), Dzien(2020, 12, 31));
    EXPECT_EQ(manager.Taryfa()->TaryfaSymbol(), QStringLiteral("CGO_2020_01"));
}

} // namespace
