#include "EdycjeProgramu.h"
#include "TestValues.h"
#include "FrqTestDoubles.h"
#include "PozycjeWagonow.h"

#include "engine/EngineFolders.h"
#include "engine/uManagerTaryf.h"

#include "Db/Field.h"

#include <gtest/gtest.h>

#include <span>

namespace {

// A position of an LHS edition, calculated as the program does it over the
// shipped rate files and settings file of data/Dane/<symbol>: 230 km, a
// carrier's four-axle wagon unless the row says otherwise.
struct PozycjaLHS
{
    const char *nazwa;
    int rodzaj;
    int wagony = 1;
    int osie = 4;
    double masa = 0;
    double razemMasa = 0;
    double dlugosc = 0;
    const char *wagonyRodzaj = "FRQ_WR_PRZEWOZNIKA";
    const char *kodUTI = "";
    double bruttoUTI = 0;
    int iloscUTI = 0;
    const char *nadanie = "066126";
    const char *przeznaczenie = "064329";
    const char *ridKlasa = "";
    int twr = 0;
    bool calopoc = false;
    // Expected: the tariff mass (-1: not a loaded wagon), the tariff charge,
    // the carriage charge, the base formula, a remark of the position.
    int masaTaryfowa = -1;
    Currency taryfowa;
    Currency przewozne;
    const char *formula = "";
    const char *uwaga = "";
};

void PrintTo(const PozycjaLHS &p, std::ostream *os)
{
    *os << p.nazwa;
}

// The rates are those of the shipped sample files, looked up by hand at 230
// km: every table has bands of 50 km from km 1, so 230 km is the fifth band
// (index 4), whose rate is the first band's plus four steps (ratedata.md).
// Up to 2017 the settings file gives the tariff mass of a loaded wagon (its
// mass in whole tonnes, at least 30 t), the private-wagon discount of 15 %;
// from 2018 on the edition itself gives the mass of the position (at least
// 35 t per wagon), the settings the discount of 17 % and the surcharges of
// dangerous goods. From 2018 the carriage charge is rounded to 0.10.
const PozycjaLHS Pozycje2006_01[] = {
    // TARLHS1A col 1: 540.00; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 540.00 * 0.880 = 475.20; 2 wagons: 950.40
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(475.2), .przewozne = C(950.4)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 540.00 * 0.760 = 410.40; private wagon -15%: 348.84
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(410.4), .przewozne = C(348.84), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 540.00 * 1.4880 = 803.52
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(803.52), .przewozne = C(803.52)},
    // 20 wagons, 1200 t (above 20 * 30 t): last row 0.015 per tonne, 1200 * 0.015 = 18.0000; 540.00 * 18.0000 = 9720.00 once for the train; 1200 t reaches the 1000 t band: -5%: 9234.00
    {.nazwa = "WholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 1200, .taryfowa = C(9720), .przewozne = C(9234), .formula = "-5%"},
    // TARLHS2A: 450.00; 4 axles, 20 m: SAM row 0 first 1.50: 675.00
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(675), .przewozne = C(675)},
    // 25 m: SAM row 1 second 0.90; 450.00 * 0.90 = 405.00; 2 wagons: 810.00
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(405), .przewozne = C(810)},
    // TARLHS3A: 360.00; "20 25ft" is code 2, size class 2, laden: 1.00; 360.00; 2 units: 720.00
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(360), .przewozne = C(720)},
    // 6 axles: TARLHS4 col 2: 270.00; 3 wagons: 810.00
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(270), .przewozne = C(810)},
    // Lokomotywy 10.00 per km; 230 km * 1 wagon(s): 2300.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(10), .przewozne = C(2300)},
    // Tabor 1.80 * 6 axles = 10.8000 per km; 230 km * 1 wagon(s): 2484.00
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(10.8), .przewozne = C(2484)},
    // WagTarowe 1.20 * 4 axles = 4.8000 per km; 230 km * 2 wagon(s): 2208.00
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(4.8), .przewozne = C(2208)},
    // Budowlane 1.40 * 4 axles = 5.6000 per km; 230 km * 1 wagon(s): 1288.00
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(5.6), .przewozne = C(1288)},
    // Sprzegowy 2.00 per km; 230 km * 2 wagon(s): 920.00
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2), .przewozne = C(920)},
    // AgregatCh 1.60 * 4 axles = 6.4000 per km; 230 km * 1 wagon(s): 1472.00
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(6.4), .przewozne = C(1472)},
};

const PozycjaLHS Pozycje2006_02[] = {
    // TARLHS1A col 1: 550.80; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 550.80 * 0.880 = 484.70; 2 wagons: 969.40
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(484.7), .przewozne = C(969.4)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 550.80 * 0.760 = 418.61; private wagon -15%: 355.82
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(418.61), .przewozne = C(355.82), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 550.80 * 1.4880 = 819.59
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(819.59), .przewozne = C(819.59)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 550.80 * 1.120 = 616.90; 20 wagons: 12338.00
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(616.9), .przewozne = C(12338)},
    // TARLHS2A: 459.00; 4 axles, 20 m: SAM row 0 first 1.50: 688.50
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(688.5), .przewozne = C(688.5)},
    // 25 m: SAM row 1 second 0.90; 459.00 * 0.90 = 413.10; 2 wagons: 826.20
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(413.1), .przewozne = C(826.2)},
    // TARLHS3A: 367.20; "20 25ft" is code 2, size class 2, laden: 1.00; 367.20; 2 units: 734.40
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(367.2), .przewozne = C(734.4)},
    // 6 axles: TARLHS4 col 2: 275.40; 3 wagons: 826.20
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(275.4), .przewozne = C(826.2)},
    // Lokomotywy 10.20 per km; 230 km * 1 wagon(s): 2346.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(10.2), .przewozne = C(2346)},
    // Tabor 1.84 * 6 axles = 11.0400 per km; 230 km * 1 wagon(s): 2539.20
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(11.04), .przewozne = C(2539.2)},
    // WagTarowe 1.22 * 4 axles = 4.8800 per km; 230 km * 2 wagon(s): 2244.80
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(4.88), .przewozne = C(2244.8)},
    // Budowlane 1.43 * 4 axles = 5.7200 per km; 230 km * 1 wagon(s): 1315.60
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(5.72), .przewozne = C(1315.6)},
    // Sprzegowy 2.04 per km; 230 km * 2 wagon(s): 938.40
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.04), .przewozne = C(938.4)},
    // AgregatCh 1.63 * 4 axles = 6.5200 per km; 230 km * 1 wagon(s): 1499.60
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(6.52), .przewozne = C(1499.6)},
};

const PozycjaLHS Pozycje2007_02[] = {
    // TARLHS1A col 1: 561.60; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 561.60 * 0.880 = 494.21; 2 wagons: 988.42
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(494.21), .przewozne = C(988.42)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 561.60 * 0.760 = 426.82; private wagon -15%: 362.80
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(426.82), .przewozne = C(362.8), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 561.60 * 1.4880 = 835.66
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(835.66), .przewozne = C(835.66)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 561.60 * 1.120 = 628.99; 20 wagons: 12579.80
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(628.99), .przewozne = C(12579.8)},
    // TARLHS2A: 468.00; 4 axles, 20 m: SAM row 0 first 1.50: 702.00
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(702), .przewozne = C(702)},
    // 25 m: SAM row 1 second 0.90; 468.00 * 0.90 = 421.20; 2 wagons: 842.40
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(421.2), .przewozne = C(842.4)},
    // TARLHS3A: 374.40; "20 25ft" is code 2, size class 2, laden: 1.00; 374.40; 2 units: 748.80
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(374.4), .przewozne = C(748.8)},
    // 6 axles: TARLHS4 col 2: 280.80; 3 wagons: 842.40
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(280.8), .przewozne = C(842.4)},
    // Lokomotywy 10.40 per km; 230 km * 1 wagon(s): 2392.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(10.4), .przewozne = C(2392)},
    // Tabor 1.87 * 6 axles = 11.2200 per km; 230 km * 1 wagon(s): 2580.60
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(11.22), .przewozne = C(2580.6)},
    // WagTarowe 1.25 * 4 axles = 5.0000 per km; 230 km * 2 wagon(s): 2300.00
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5), .przewozne = C(2300)},
    // Budowlane 1.46 * 4 axles = 5.8400 per km; 230 km * 1 wagon(s): 1343.20
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(5.84), .przewozne = C(1343.2)},
    // Sprzegowy 2.08 per km; 230 km * 2 wagon(s): 956.80
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.08), .przewozne = C(956.8)},
    // AgregatCh 1.66 * 4 axles = 6.6400 per km; 230 km * 1 wagon(s): 1527.20
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(6.64), .przewozne = C(1527.2)},
};

const PozycjaLHS Pozycje2008_02[] = {
    // TARLHS1A col 1: 572.40; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 572.40 * 0.880 = 503.71; 2 wagons: 1007.42
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(503.71), .przewozne = C(1007.42)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 572.40 * 0.760 = 435.02; private wagon -15%: 369.77
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(435.02), .przewozne = C(369.77), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 572.40 * 1.4880 = 851.73
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(851.73), .przewozne = C(851.73)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 572.40 * 1.120 = 641.09; 20 wagons: 12821.80
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(641.09), .przewozne = C(12821.8)},
    // TARLHS2A: 477.00; 4 axles, 20 m: SAM row 0 first 1.50: 715.50
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(715.5), .przewozne = C(715.5)},
    // 25 m: SAM row 1 second 0.90; 477.00 * 0.90 = 429.30; 2 wagons: 858.60
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(429.3), .przewozne = C(858.6)},
    // TARLHS3A: 381.60; "20 25ft" is code 2, size class 2, laden: 1.00; 381.60; 2 units: 763.20
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(381.6), .przewozne = C(763.2)},
    // 6 axles: TARLHS4 col 2: 286.20; 3 wagons: 858.60
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(286.2), .przewozne = C(858.6)},
    // Lokomotywy 10.60 per km; 230 km * 1 wagon(s): 2438.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(10.6), .przewozne = C(2438)},
    // Tabor 1.91 * 6 axles = 11.4600 per km; 230 km * 1 wagon(s): 2635.80
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(11.46), .przewozne = C(2635.8)},
    // WagTarowe 1.27 * 4 axles = 5.0800 per km; 230 km * 2 wagon(s): 2336.80
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.08), .przewozne = C(2336.8)},
    // Budowlane 1.48 * 4 axles = 5.9200 per km; 230 km * 1 wagon(s): 1361.60
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(5.92), .przewozne = C(1361.6)},
    // Sprzegowy 2.12 per km; 230 km * 2 wagon(s): 975.20
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.12), .przewozne = C(975.2)},
    // AgregatCh 1.70 * 4 axles = 6.8000 per km; 230 km * 1 wagon(s): 1564.00
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(6.8), .przewozne = C(1564)},
};

const PozycjaLHS Pozycje2009_02[] = {
    // TARLHS1A col 1: 583.20; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 583.20 * 0.880 = 513.22; 2 wagons: 1026.44
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(513.22), .przewozne = C(1026.44)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 583.20 * 0.760 = 443.23; private wagon -15%: 376.75
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(443.23), .przewozne = C(376.75), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 583.20 * 1.4880 = 867.80
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(867.8), .przewozne = C(867.8)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 583.20 * 1.120 = 653.18; 20 wagons: 13063.60
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(653.18), .przewozne = C(13063.6)},
    // TARLHS2A: 486.00; 4 axles, 20 m: SAM row 0 first 1.50: 729.00
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(729), .przewozne = C(729)},
    // 25 m: SAM row 1 second 0.90; 486.00 * 0.90 = 437.40; 2 wagons: 874.80
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(437.4), .przewozne = C(874.8)},
    // TARLHS3A: 388.80; "20 25ft" is code 2, size class 1, laden: 0.60; 233.28; 2 units: 466.56
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(233.28), .przewozne = C(466.56)},
    // 6 axles: TARLHS4 col 2: 291.60; 3 wagons: 874.80
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(291.6), .przewozne = C(874.8)},
    // Lokomotywy 10.80 per km; 230 km * 1 wagon(s): 2484.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(10.8), .przewozne = C(2484)},
    // Tabor 1.94 * 6 axles = 11.6400 per km; 230 km * 1 wagon(s): 2677.20
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(11.64), .przewozne = C(2677.2)},
    // WagTarowe 1.30 * 4 axles = 5.2000 per km; 230 km * 2 wagon(s): 2392.00
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.2), .przewozne = C(2392)},
    // Budowlane 1.51 * 4 axles = 6.0400 per km; 230 km * 1 wagon(s): 1389.20
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.04), .przewozne = C(1389.2)},
    // Sprzegowy 2.16 per km; 230 km * 2 wagon(s): 993.60
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.16), .przewozne = C(993.6)},
    // AgregatCh 1.73 * 4 axles = 6.9200 per km; 230 km * 1 wagon(s): 1591.60
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(6.92), .przewozne = C(1591.6)},
};

const PozycjaLHS Pozycje2010_01[] = {
    // TARLHS1A col 1: 594.00; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 594.00 * 0.880 = 522.72; 2 wagons: 1045.44
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(522.72), .przewozne = C(1045.44)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 594.00 * 0.760 = 451.44; private wagon -15%: 383.72
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(451.44), .przewozne = C(383.72), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 594.00 * 1.4880 = 883.87
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(883.87), .przewozne = C(883.87)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 594.00 * 1.120 = 665.28; 20 wagons: 13305.60
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(665.28), .przewozne = C(13305.6)},
    // TARLHS2A: 495.00; 4 axles, 20 m: SAM row 0 first 1.50: 742.50
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(742.5), .przewozne = C(742.5)},
    // 25 m: SAM row 1 second 0.90; 495.00 * 0.90 = 445.50; 2 wagons: 891.00
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(445.5), .przewozne = C(891)},
    // TARLHS3A: 396.00; "20 25ft" is code 2, size class 1, laden: 0.60; 237.60; 2 units: 475.20
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(237.6), .przewozne = C(475.2)},
    // 6 axles: TARLHS4 col 2: 297.00; 3 wagons: 891.00
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(297), .przewozne = C(891)},
    // Lokomotywy 11.00 per km; 230 km * 1 wagon(s): 2530.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(11), .przewozne = C(2530)},
    // Tabor 1.98 * 6 axles = 11.8800 per km; 230 km * 1 wagon(s): 2732.40
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(11.88), .przewozne = C(2732.4)},
    // WagTarowe 1.32 * 4 axles = 5.2800 per km; 230 km * 2 wagon(s): 2428.80
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.28), .przewozne = C(2428.8)},
    // Budowlane 1.54 * 4 axles = 6.1600 per km; 230 km * 1 wagon(s): 1416.80
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.16), .przewozne = C(1416.8)},
    // Sprzegowy 2.20 per km; 230 km * 2 wagon(s): 1012.00
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.2), .przewozne = C(1012)},
    // AgregatCh 1.76 * 4 axles = 7.0400 per km; 230 km * 1 wagon(s): 1619.20
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(7.04), .przewozne = C(1619.2)},
};

const PozycjaLHS Pozycje2011_01[] = {
    // TARLHS1A col 1: 604.80; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 604.80 * 0.880 = 532.22; 2 wagons: 1064.44
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(532.22), .przewozne = C(1064.44)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 604.80 * 0.760 = 459.65; private wagon -15%: 390.70
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(459.65), .przewozne = C(390.7), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 604.80 * 1.4880 = 899.94
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(899.94), .przewozne = C(899.94)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 604.80 * 1.120 = 677.38; 20 wagons: 13547.60
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(677.38), .przewozne = C(13547.6)},
    // TARLHS2A: 504.00; 4 axles, 20 m: SAM row 0 first 1.50: 756.00
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(756), .przewozne = C(756)},
    // 25 m: SAM row 1 second 0.90; 504.00 * 0.90 = 453.60; 2 wagons: 907.20
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(453.6), .przewozne = C(907.2)},
    // TARLHS3A: 403.20; "20 25ft" is code 2, size class 1, laden: 0.60; 241.92; 2 units: 483.84
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(241.92), .przewozne = C(483.84)},
    // 6 axles: TARLHS4 col 2: 302.40; 3 wagons: 907.20
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(302.4), .przewozne = C(907.2)},
    // Lokomotywy 11.20 per km; 230 km * 1 wagon(s): 2576.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(11.2), .przewozne = C(2576)},
    // Tabor 2.02 * 6 axles = 12.1200 per km; 230 km * 1 wagon(s): 2787.60
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(12.12), .przewozne = C(2787.6)},
    // WagTarowe 1.34 * 4 axles = 5.3600 per km; 230 km * 2 wagon(s): 2465.60
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.36), .przewozne = C(2465.6)},
    // Budowlane 1.57 * 4 axles = 6.2800 per km; 230 km * 1 wagon(s): 1444.40
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.28), .przewozne = C(1444.4)},
    // Sprzegowy 2.24 per km; 230 km * 2 wagon(s): 1030.40
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.24), .przewozne = C(1030.4)},
    // AgregatCh 1.79 * 4 axles = 7.1600 per km; 230 km * 1 wagon(s): 1646.80
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(7.16), .przewozne = C(1646.8)},
};

const PozycjaLHS Pozycje2012_01[] = {
    // TARLHS1A col 1: 615.60; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 615.60 * 0.880 = 541.73; 2 wagons: 1083.46
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(541.73), .przewozne = C(1083.46)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 615.60 * 0.760 = 467.86; private wagon -15%: 397.68
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(467.86), .przewozne = C(397.68), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 615.60 * 1.4880 = 916.01
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(916.01), .przewozne = C(916.01)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 615.60 * 1.120 = 689.47; 20 wagons: 13789.40
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(689.47), .przewozne = C(13789.4)},
    // TARLHS2A: 513.00; 4 axles, 20 m: SAM row 0 first 1.50: 769.50
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(769.5), .przewozne = C(769.5)},
    // 25 m: SAM row 1 second 0.90; 513.00 * 0.90 = 461.70; 2 wagons: 923.40
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(461.7), .przewozne = C(923.4)},
    // TARLHS3A: 410.40; "20 25ft" is code 2, size class 1, laden: 0.60; 246.24; 2 units: 492.48
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(246.24), .przewozne = C(492.48)},
    // 6 axles: TARLHS4 col 2: 307.80; 3 wagons: 923.40
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(307.8), .przewozne = C(923.4)},
    // Lokomotywy 11.40 per km; 230 km * 1 wagon(s): 2622.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(11.4), .przewozne = C(2622)},
    // Tabor 2.05 * 6 axles = 12.3000 per km; 230 km * 1 wagon(s): 2829.00
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(12.3), .przewozne = C(2829)},
    // WagTarowe 1.37 * 4 axles = 5.4800 per km; 230 km * 2 wagon(s): 2520.80
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.48), .przewozne = C(2520.8)},
    // Budowlane 1.60 * 4 axles = 6.4000 per km; 230 km * 1 wagon(s): 1472.00
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.4), .przewozne = C(1472)},
    // Sprzegowy 2.28 per km; 230 km * 2 wagon(s): 1048.80
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.28), .przewozne = C(1048.8)},
    // AgregatCh 1.82 * 4 axles = 7.2800 per km; 230 km * 1 wagon(s): 1674.40
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(7.28), .przewozne = C(1674.4)},
};

const PozycjaLHS Pozycje2013_01[] = {
    // TARLHS1A col 1: 626.40; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 626.40 * 0.880 = 551.23; 2 wagons: 1102.46
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(551.23), .przewozne = C(1102.46)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 626.40 * 0.760 = 476.06; private wagon -15%: 404.65
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(476.06), .przewozne = C(404.65), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 626.40 * 1.4880 = 932.08
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(932.08), .przewozne = C(932.08)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 626.40 * 1.120 = 701.57; 20 wagons: 14031.40
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(701.57), .przewozne = C(14031.4)},
    // TARLHS2A: 522.00; 4 axles, 20 m: SAM row 0 first 1.50: 783.00
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(783), .przewozne = C(783)},
    // 25 m: SAM row 1 second 0.90; 522.00 * 0.90 = 469.80; 2 wagons: 939.60
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(469.8), .przewozne = C(939.6)},
    // TARLHS3A: 417.60; "20 25ft" is code 2, size class 1, laden: 0.60; 250.56; 2 units: 501.12
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(250.56), .przewozne = C(501.12)},
    // 6 axles: TARLHS4 col 2: 313.20; 3 wagons: 939.60
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(313.2), .przewozne = C(939.6)},
    // Lokomotywy 11.60 per km; 230 km * 1 wagon(s): 2668.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(11.6), .przewozne = C(2668)},
    // Tabor 2.09 * 6 axles = 12.5400 per km; 230 km * 1 wagon(s): 2884.20
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(12.54), .przewozne = C(2884.2)},
    // WagTarowe 1.39 * 4 axles = 5.5600 per km; 230 km * 2 wagon(s): 2557.60
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.56), .przewozne = C(2557.6)},
    // Budowlane 1.62 * 4 axles = 6.4800 per km; 230 km * 1 wagon(s): 1490.40
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.48), .przewozne = C(1490.4)},
    // Sprzegowy 2.32 per km; 230 km * 2 wagon(s): 1067.20
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.32), .przewozne = C(1067.2)},
    // AgregatCh 1.86 * 4 axles = 7.4400 per km; 230 km * 1 wagon(s): 1711.20
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(7.44), .przewozne = C(1711.2)},
};

const PozycjaLHS Pozycje2014_01[] = {
    // TARLHS1A col 1: 631.80; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 631.80 * 0.880 = 555.98; 2 wagons: 1111.96
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(555.98), .przewozne = C(1111.96)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 631.80 * 0.760 = 480.17; private wagon -15%: 408.14
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(480.17), .przewozne = C(408.14), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 631.80 * 1.4880 = 940.12
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(940.12), .przewozne = C(940.12)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 631.80 * 1.120 = 707.62; 20 wagons: 14152.40
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(707.62), .przewozne = C(14152.4)},
    // TARLHS2A: 526.50; 4 axles, 20 m: SAM row 0 first 1.50: 789.75
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(789.75), .przewozne = C(789.75)},
    // 25 m: SAM row 1 second 0.90; 526.50 * 0.90 = 473.85; 2 wagons: 947.70
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(473.85), .przewozne = C(947.7)},
    // TARLHS3A: 421.20; "20 25ft" is code 2, size class 1, laden: 0.60; 252.72; 2 units: 505.44
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(252.72), .przewozne = C(505.44)},
    // 6 axles: TARLHS4 col 2: 315.90; 3 wagons: 947.70
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(315.9), .przewozne = C(947.7)},
    // Lokomotywy 11.70 per km; 230 km * 1 wagon(s): 2691.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(11.7), .przewozne = C(2691)},
    // Tabor 2.11 * 6 axles = 12.6600 per km; 230 km * 1 wagon(s): 2911.80
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(12.66), .przewozne = C(2911.8)},
    // WagTarowe 1.40 * 4 axles = 5.6000 per km; 230 km * 2 wagon(s): 2576.00
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.6), .przewozne = C(2576)},
    // Budowlane 1.64 * 4 axles = 6.5600 per km; 230 km * 1 wagon(s): 1508.80
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.56), .przewozne = C(1508.8)},
    // Sprzegowy 2.34 per km; 230 km * 2 wagon(s): 1076.40
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.34), .przewozne = C(1076.4)},
    // AgregatCh 1.87 * 4 axles = 7.4800 per km; 230 km * 1 wagon(s): 1720.40
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(7.48), .przewozne = C(1720.4)},
};

const PozycjaLHS Pozycje2015_01[] = {
    // TARLHS1A col 1: 637.20; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 637.20 * 0.880 = 560.74; 2 wagons: 1121.48
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(560.74), .przewozne = C(1121.48)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 637.20 * 0.760 = 484.27; private wagon -15%: 411.63
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(484.27), .przewozne = C(411.63), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 637.20 * 1.4880 = 948.15
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(948.15), .przewozne = C(948.15)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 637.20 * 1.120 = 713.66; 20 wagons: 14273.20
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(713.66), .przewozne = C(14273.2)},
    // TARLHS2A: 531.00; 4 axles, 20 m: SAM row 0 first 1.50: 796.50
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(796.5), .przewozne = C(796.5)},
    // 25 m: SAM row 1 second 0.90; 531.00 * 0.90 = 477.90; 2 wagons: 955.80
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(477.9), .przewozne = C(955.8)},
    // TARLHS3A: 424.80; "20 25ft" is code 2, size class 1, laden: 0.60; 254.88; 2 units: 509.76
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(254.88), .przewozne = C(509.76)},
    // 6 axles: TARLHS4 col 2: 318.60; 3 wagons: 955.80
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(318.6), .przewozne = C(955.8)},
    // Lokomotywy 11.80 per km; 230 km * 1 wagon(s): 2714.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(11.8), .przewozne = C(2714)},
    // Tabor 2.12 * 6 axles = 12.7200 per km; 230 km * 1 wagon(s): 2925.60
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(12.72), .przewozne = C(2925.6)},
    // WagTarowe 1.42 * 4 axles = 5.6800 per km; 230 km * 2 wagon(s): 2612.80
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.68), .przewozne = C(2612.8)},
    // Budowlane 1.65 * 4 axles = 6.6000 per km; 230 km * 1 wagon(s): 1518.00
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.6), .przewozne = C(1518)},
    // Sprzegowy 2.36 per km; 230 km * 2 wagon(s): 1085.60
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.36), .przewozne = C(1085.6)},
    // AgregatCh 1.89 * 4 axles = 7.5600 per km; 230 km * 1 wagon(s): 1738.80
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(7.56), .przewozne = C(1738.8)},
};

const PozycjaLHS Pozycje2016_01[] = {
    // TARLHS1A col 1: 642.60; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 642.60 * 0.880 = 565.49; 2 wagons: 1130.98
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(565.49), .przewozne = C(1130.98)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 642.60 * 0.760 = 488.38; private wagon -15%: 415.12
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(488.38), .przewozne = C(415.12), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 642.60 * 1.4880 = 956.19
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(956.19), .przewozne = C(956.19)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 642.60 * 1.120 = 719.71; 20 wagons: 14394.20
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(719.71), .przewozne = C(14394.2)},
    // TARLHS2A: 535.50; 4 axles, 20 m: SAM row 0 first 1.50: 803.25
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(803.25), .przewozne = C(803.25)},
    // 25 m: SAM row 1 second 0.90; 535.50 * 0.90 = 481.95; 2 wagons: 963.90
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(481.95), .przewozne = C(963.9)},
    // TARLHS3A: 428.40; "20 25ft" is code 2, size class 1, laden: 0.60; 257.04; 2 units: 514.08
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(257.04), .przewozne = C(514.08)},
    // 6 axles: TARLHS4 col 2: 321.30; 3 wagons: 963.90
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(321.3), .przewozne = C(963.9)},
    // Lokomotywy 11.90 per km; 230 km * 1 wagon(s): 2737.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(11.9), .przewozne = C(2737)},
    // Tabor 2.14 * 6 axles = 12.8400 per km; 230 km * 1 wagon(s): 2953.20
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(12.84), .przewozne = C(2953.2)},
    // WagTarowe 1.43 * 4 axles = 5.7200 per km; 230 km * 2 wagon(s): 2631.20
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.72), .przewozne = C(2631.2)},
    // Budowlane 1.67 * 4 axles = 6.6800 per km; 230 km * 1 wagon(s): 1536.40
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.68), .przewozne = C(1536.4)},
    // Sprzegowy 2.38 per km; 230 km * 2 wagon(s): 1094.80
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.38), .przewozne = C(1094.8)},
    // AgregatCh 1.90 * 4 axles = 7.6000 per km; 230 km * 1 wagon(s): 1748.00
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(7.6), .przewozne = C(1748)},
};

const PozycjaLHS Pozycje2017_01[] = {
    // TARLHS1A col 1: 648.00; 40.55 t -> 40 t; TARLHS1B 40 t: 0.880; 648.00 * 0.880 = 570.24; 2 wagons: 1140.48
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 40, .taryfowa = C(570.24), .przewozne = C(1140.48)},
    // 25 t is below the 30 t minimum: 30 t; TARLHS1B: 0.760; 648.00 * 0.760 = 492.48; private wagon -15%: 418.61
    {.nazwa = "PrivateLightWagon", .rodzaj = 100, .masa = 25, .razemMasa = 25, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 30, .taryfowa = C(492.48), .przewozne = C(418.61), .formula = "-15%"},
    // 92.7 t -> 93 t, above 80 t per tonne: 93 * 0.016 = 1.4880; 648.00 * 1.4880 = 964.22
    {.nazwa = "HeavyWagon", .rodzaj = 100, .masa = 92.7, .razemMasa = 92.7, .masaTaryfowa = 93, .taryfowa = C(964.22), .przewozne = C(964.22)},
    // no whole trains from 2006-02: each wagon 60 t, TARLHS1B: 1.120; 648.00 * 1.120 = 725.76; 20 wagons: 14515.20
    {.nazwa = "NoWholeTrain", .rodzaj = 100, .wagony = 20, .masa = 60, .razemMasa = 1200, .calopoc = true, .masaTaryfowa = 60, .taryfowa = C(725.76), .przewozne = C(14515.2)},
    // 648.00 * 0.880 = 570.24; gas of class 2: +60%: 912.38
    {.nazwa = "GasClass2", .rodzaj = 100, .masa = 40, .razemMasa = 40, .ridKlasa = "2", .masaTaryfowa = 40, .taryfowa = C(570.24), .przewozne = C(912.38), .formula = "+60%"},
    // TARLHS2A: 540.00; 4 axles, 20 m: SAM row 0 first 1.50: 810.00
    {.nazwa = "WagonWithCars", .rodzaj = 101, .dlugosc = 20, .taryfowa = C(810), .przewozne = C(810)},
    // 25 m: SAM row 1 second 0.90; 540.00 * 0.90 = 486.00; 2 wagons: 972.00
    {.nazwa = "EmptyAfterCars", .rodzaj = 102, .wagony = 2, .dlugosc = 25, .taryfowa = C(486), .przewozne = C(972)},
    // TARLHS3A: 432.00; "20 25ft" is code 2, size class 1, laden: 0.60; 259.20; 2 units: 518.40
    {.nazwa = "LadenUnits", .rodzaj = 103, .masa = 40, .razemMasa = 40, .kodUTI = "20 25ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(259.2), .przewozne = C(518.4)},
    // 6 axles: TARLHS4 col 2: 324.00; 3 wagons: 972.00
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(324), .przewozne = C(972)},
    // Lokomotywy 12.00 per km; 230 km * 1 wagon(s): 2760.00
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(12), .przewozne = C(2760)},
    // Tabor 2.16 * 6 axles = 12.9600 per km; 230 km * 1 wagon(s): 2980.80
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(12.96), .przewozne = C(2980.8)},
    // WagTarowe 1.44 * 4 axles = 5.7600 per km; 230 km * 2 wagon(s): 2649.60
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.76), .przewozne = C(2649.6)},
    // Budowlane 1.68 * 4 axles = 6.7200 per km; 230 km * 1 wagon(s): 1545.60
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.72), .przewozne = C(1545.6)},
    // Sprzegowy 2.40 per km; 230 km * 2 wagon(s): 1104.00
    {.nazwa = "CouplingWagons", .rodzaj = 109, .wagony = 2, .taryfowa = C(2.4), .przewozne = C(1104)},
    // AgregatCh 1.92 * 4 axles = 7.6800 per km; 230 km * 1 wagon(s): 1766.40
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(7.68), .przewozne = C(1766.4)},
};

const PozycjaLHS Pozycje2018_01[] = {
    // 81.1 t of 2 wagons -> 81 t (at least 2 * 35); TARLHS1A col 1: 17.72 per t; 81 * 17.72 = 1435.32, once for the position; to 0.10: 1435.3
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 81, .taryfowa = C(1435.32), .przewozne = C(1435.3)},
    // 20 t raised to 35 t; 35 * 17.72 = 620.20; to 0.10: 620.2
    {.nazwa = "LightWagon", .rodzaj = 100, .masa = 20, .razemMasa = 20, .masaTaryfowa = 35, .taryfowa = C(620.2), .przewozne = C(620.2)},
    // TARLHS1A col 1: 17.72; 40 * 17.72 = 708.80; private wagon -17%: 588.3040; to 0.10: 588.3
    {.nazwa = "PrivateWagon", .rodzaj = 100, .masa = 40, .razemMasa = 40, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 40, .taryfowa = C(708.8), .przewozne = C(588.3), .formula = "-17%"},
    // 40 * 17.72 = 708.80; high-risk liquid of class 3: +30%: 921.4400; to 0.10: 921.4
    {.nazwa = "HighRiskFlammableLiquid", .rodzaj = 100, .masa = 40, .razemMasa = 40, .ridKlasa = "3", .twr = 1, .masaTaryfowa = 40, .taryfowa = C(708.8), .przewozne = C(921.4), .formula = "+30%"},
    // "10 20ft" is code 1: TARLHS3A col 1: 516.60; 2 units: 1033.2
    {.nazwa = "LadenSmallUnits", .rodzaj = 101, .masa = 40, .razemMasa = 40, .kodUTI = "10 20ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(516.6), .przewozne = C(1033.2)},
    // "50 40ft" is code 4: TarLHS3b col 2: 387.47; 3 units: 1162.4
    {.nazwa = "EmptyUnits", .rodzaj = 102, .kodUTI = "50 40ft", .iloscUTI = 3, .taryfowa = C(387.47), .przewozne = C(1162.4)},
    // 6 axles: TARLHS4 col 2: 332.10; 3 wagons: 996.3
    {.nazwa = "EmptyWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(332.1), .przewozne = C(996.3)},
    // 4 axles: TARLHS4 col 1: 221.40; the discount of a private wagon counts: 183.8
    {.nazwa = "EmptyFourAxleWagon", .rodzaj = 104, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .taryfowa = C(221.4), .przewozne = C(183.8), .formula = "-17%"},
    // Lokomotywy 12.30 per km; 230 km * 1 wagon(s): 2829.0
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(12.3), .przewozne = C(2829)},
    // Tabor 2.21 * 6 axles = 13.2600 per km; 230 km * 1 wagon(s): 3049.8
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(13.26), .przewozne = C(3049.8)},
    // WagTarowe 1.48 * 4 axles = 5.9200 per km; 230 km * 2 wagon(s): 2723.2
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(5.92), .przewozne = C(2723.2)},
    // Budowlane 1.72 * 4 axles = 6.8800 per km; 230 km * 1 wagon(s): 1582.4
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(6.88), .przewozne = C(1582.4)},
    // AgregatCh 1.97 * 4 axles = 7.8800 per km; 230 km * 1 wagon(s): 1812.4
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(7.88), .przewozne = C(1812.4)},
};

const PozycjaLHS Pozycje2019_01[] = {
    // 81.1 t of 2 wagons -> 81 t (at least 2 * 35); TARLHS1A col 1: 18.16 per t; 81 * 18.16 = 1470.96, once for the position; to 0.10: 1471.0
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 81, .taryfowa = C(1470.96), .przewozne = C(1471)},
    // 20 t raised to 35 t; 35 * 18.16 = 635.60; to 0.10: 635.6
    {.nazwa = "LightWagon", .rodzaj = 100, .masa = 20, .razemMasa = 20, .masaTaryfowa = 35, .taryfowa = C(635.6), .przewozne = C(635.6)},
    // TARLHS1A col 2: 16.31; 40 * 16.31 = 652.40; private wagon -17%: 541.4920; to 0.10: 541.5
    {.nazwa = "PrivateWagon", .rodzaj = 100, .masa = 40, .razemMasa = 40, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 40, .taryfowa = C(652.4), .przewozne = C(541.5), .formula = "-17%"},
    // 40 * 18.16 = 726.40; dangerous goods of class 8: +25%: 908.0000; to 0.10: 908.0
    {.nazwa = "OtherDangerousGoods", .rodzaj = 100, .masa = 40, .razemMasa = 40, .ridKlasa = "8", .masaTaryfowa = 40, .taryfowa = C(726.4), .przewozne = C(908), .formula = "+25%"},
    // "10 20ft" is code 1: TARLHS3A col 1: 529.20; 2 units: 1058.4
    {.nazwa = "LadenSmallUnits", .rodzaj = 101, .masa = 40, .razemMasa = 40, .kodUTI = "10 20ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(529.2), .przewozne = C(1058.4)},
    // code 1 but as many units as wagons: col 3: 1058.40; to 0.10: 1058.4
    {.nazwa = "OneUnitPerWagon", .rodzaj = 101, .masa = 20, .razemMasa = 20, .kodUTI = "10 20ft", .bruttoUTI = 24, .iloscUTI = 1, .taryfowa = C(1058.4), .przewozne = C(1058.4)},
    // "50 40ft" is code 4: TarLHS3b col 2: 396.90; 3 units: 1190.7
    {.nazwa = "EmptyUnits", .rodzaj = 102, .kodUTI = "50 40ft", .iloscUTI = 3, .taryfowa = C(396.9), .przewozne = C(1190.7)},
    // carrier's wagons: TARLHS4 col 1: 226.80; 3 wagons: 680.4
    {.nazwa = "EmptyCarriersWagons", .rodzaj = 104, .wagony = 3, .osie = 6, .taryfowa = C(226.8), .przewozne = C(680.4)},
    // 064329 -> 066126, towards the border: col 2: 340.20; -17%: 282.3660; to 0.10: 282.4
    {.nazwa = "EmptyPrivateWagonToTheBorder", .rodzaj = 104, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .nadanie = "064329", .przeznaczenie = "66126", .taryfowa = C(340.2), .przewozne = C(282.4), .formula = "-17%"},
    // 066126 -> 064329, away from the border: col 3: 294.84; -17%: 244.7172; to 0.10: 244.7
    {.nazwa = "EmptyPrivateWagonFromTheBorder", .rodzaj = 104, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .nadanie = "066126", .przeznaczenie = "064329", .taryfowa = C(294.84), .przewozne = C(244.7), .formula = "-17%"},
    // Lokomotywy 12.60 per km; 230 km * 1 wagon(s): 2898.0
    {.nazwa = "Locomotive", .rodzaj = 105, .taryfowa = C(12.6), .przewozne = C(2898)},
    // Tabor 2.20 * 6 axles = 13.2000 per km; 230 km * 1 wagon(s): 3036.0
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(13.2), .przewozne = C(3036)},
    // WagTarowe 1.51 * 4 axles = 6.0400 per km; 230 km * 2 wagon(s): 2778.4
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(6.04), .przewozne = C(2778.4)},
    // Budowlane 1.76 * 4 axles = 7.0400 per km; 230 km * 1 wagon(s): 1619.2
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(7.04), .przewozne = C(1619.2)},
    // AgregatCh 2.02 * 4 axles = 8.0800 per km; 230 km * 1 wagon(s): 1858.4
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(8.08), .przewozne = C(1858.4)},
};

const PozycjaLHS Pozycje2020_01[] = {
    // 81 t (at least 2 * 35); TarLHS1a col 1: 18.56; 4 axles: TarLHS1b 1.00; 81 * 18.56 * 1.00 = 1503.36; to 0.10: 1503.4
    {.nazwa = "LoadedWagons", .rodzaj = 100, .wagony = 2, .masa = 40.55, .razemMasa = 81.1, .masaTaryfowa = 81, .taryfowa = C(1503.36), .przewozne = C(1503.4)},
    // FRQ_WR_PRYWATNE: TarLHS1a col 2: 16.73; 2 axles: 0.50; 35 * 16.73 * 0.50 = 292.78; to 0.10: 292.8
    {.nazwa = "PrivateTwoAxleWagon", .rodzaj = 100, .osie = 2, .masa = 30, .razemMasa = 30, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .masaTaryfowa = 35, .taryfowa = C(292.78), .przewozne = C(292.8)},
    // FRQ_WR_PON_ZALAD_PW: TarLHS1a col 3: 14.86; 4 axles: 1.00; 40 * 14.86 * 1.00 = 594.40; to 0.10: 594.4
    {.nazwa = "LoadedAfterUnloading", .rodzaj = 100, .masa = 40, .razemMasa = 40, .wagonyRodzaj = "FRQ_WR_PON_ZALAD_PW", .masaTaryfowa = 40, .taryfowa = C(594.4), .przewozne = C(594.4)},
    // FRQ_WR_CYSTERNY_PW: TarLHS1a col 4: 15.77; 6 axles: 1.40; 50 * 15.77 * 1.40 = 1103.90; to 0.10: 1103.9
    {.nazwa = "TankWagon", .rodzaj = 100, .osie = 6, .masa = 50, .razemMasa = 50, .wagonyRodzaj = "FRQ_WR_CYSTERNY_PW", .masaTaryfowa = 50, .taryfowa = C(1103.9), .przewozne = C(1103.9)},
    // "30 30ft": TarLHS3a.val col 2: 812.70; 2 unit(s): 1625.4
    {.nazwa = "LadenUnitsOnCarriersWagon", .rodzaj = 101, .masa = 40, .razemMasa = 40, .wagonyRodzaj = "FRQ_WR_PRZEWOZNIKA", .kodUTI = "30 30ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(812.7), .przewozne = C(1625.4)},
    // "30 30ft": TarLHS3aPW.val col 2: 731.45; 2 unit(s): 1462.9
    {.nazwa = "LadenUnitsOnPrivateWagon", .rodzaj = 101, .masa = 40, .razemMasa = 40, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .kodUTI = "30 30ft", .bruttoUTI = 24, .iloscUTI = 2, .taryfowa = C(731.45), .przewozne = C(1462.9)},
    // "70 naczepa": TarLHS3b.val col 3: 541.80; 1 unit(s): 541.8
    {.nazwa = "EmptySemiTrailersOnCarriersWagon", .rodzaj = 102, .wagonyRodzaj = "FRQ_WR_PRZEWOZNIKA", .kodUTI = "70 naczepa", .iloscUTI = 1, .taryfowa = C(541.8), .przewozne = C(541.8)},
    // "70 naczepa": TarLHS3bPW.val col 3: 487.62; 1 unit(s): 487.6
    {.nazwa = "EmptySemiTrailersOnPrivateWagon", .rodzaj = 102, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .kodUTI = "70 naczepa", .iloscUTI = 1, .taryfowa = C(487.62), .przewozne = C(487.6)},
    // carrier's wagon: TARLHS4 col 1: 232.20; 4 axles: 1.00; 232.20; 2 wagons: 464.4; the disposition fee is offered by a remark
    {.nazwa = "EmptyCarriersWagons", .rodzaj = 104, .wagony = 2, .taryfowa = C(232.2), .przewozne = C(464.4), .uwaga = "FRQ_UWAGA_WLACZ"},
    // 074286 -> 066126: TARLHS4 col 3: 348.30; 6 axles: 1.40; 487.62; to 0.10: 487.6
    {.nazwa = "EmptyPrivateWagonToTheBorder", .rodzaj = 104, .osie = 6, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .nadanie = "074286", .przeznaczenie = "066126", .taryfowa = C(487.62), .przewozne = C(487.6)},
    // 065953 -> 074286: TARLHS4 col 4: 301.86; 6 axles: 1.40; 422.60; to 0.10: 422.6
    {.nazwa = "EmptyPrivateWagonFromTheBorder", .rodzaj = 104, .osie = 6, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .nadanie = "065953", .przeznaczenie = "074286", .taryfowa = C(422.6), .przewozne = C(422.6)},
    // carrier's wagon: TARLHS4 col 2: 139.32; 4 axles: 1.00; 139.32
    {.nazwa = "WagonAidCarriersWagon", .rodzaj = 103, .taryfowa = C(139.32), .przewozne = C(139.3)},
    // another wagon: no base charge
    {.nazwa = "WagonAidPrivateWagon", .rodzaj = 103, .wagonyRodzaj = "FRQ_WR_PRYWATNE", .taryfowa = C(0), .przewozne = C(0)},
    // Tabor 2.32 * 6 axles = 13.9200 per km; 230 km * 1 wagon(s): 3201.6
    {.nazwa = "OwnWheels", .rodzaj = 106, .osie = 6, .taryfowa = C(13.92), .przewozne = C(3201.6)},
    // WagTarowe 1.55 * 4 axles = 6.2000 per km; 230 km * 2 wagon(s): 2852.0
    {.nazwa = "TareWagons", .rodzaj = 107, .wagony = 2, .taryfowa = C(6.2), .przewozne = C(2852)},
    // Budowlane 1.81 * 4 axles = 7.2400 per km; 230 km * 1 wagon(s): 1665.2
    {.nazwa = "ConstructionWagon", .rodzaj = 108, .taryfowa = C(7.24), .przewozne = C(1665.2)},
    // AgregatCh 2.06 * 4 axles = 8.2400 per km; 230 km * 1 wagon(s): 1895.2
    {.nazwa = "RefrigeratedWagon", .rodzaj = 110, .taryfowa = C(8.24), .przewozne = C(1895.2)},
};

class ShippedLHS : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
        manager.SetTaryfaUwagi(uwagi);
    }
    void TearDown() override { SetEngineProgramFolder(QString()); }

    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }

    // The program's round for a changed position: the corrections of the
    // edit, the inputs into the edition, the calculation.
    void Oblicz()
    {
        TCalcul &taryfa = *manager.Taryfa();
        QStringList zmienione;
        taryfa.KorektyEdycjiWykonaj(pozycje.get(), manager.DataBiezaca(), zmienione, true);
        PozycjaDoTaryfy(taryfa, pozycje.get());
        manager.Obliczenia();
    }

    // The position of the edition of the symbol on a row of its own,
    // calculated twice, as the program recalculates it: a discount that the
    // corrections put into the formula during a calculation counts from the
    // next one.
    void PozycjaSprawdz(const QString &ASymbol, const PozycjaLHS &p);

    QStringList KodyUwag()
    {
        QStringList kody;
        for (int i = 0; i < uwagi->Count(); ++i)
            kody.append(uwagi->GetItems(i)->Kod());
        return kody;
    }

    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    TManagerTaryf manager;
    std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
};

class ShippedLHSPositions : public ShippedLHS, public ::testing::WithParamInterface<PozycjaLHS>
{
};

void ShippedLHS::PozycjaSprawdz(const QString &ASymbol, const PozycjaLHS &p)
{
    SCOPED_TRACE(ASymbol.toStdString() + " " + p.nazwa);
    const TCalculClass klasa = KlasaEdycji(rtLHS, ASymbol);
    ASSERT_NE(klasa, nullptr);
    manager.TaryfaWybierz(TCalcul::TaryfaObowiazujeOd(klasa), rtLHS);
    ASSERT_EQ(manager.Taryfa()->metaObject(), klasa);

    pozycje = PozycjeWagonow();
    Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
    Pole("DrogaKm")->SetAsInteger(230);
    Pole("Osie")->SetAsInteger(p.osie);
    Pole("Ilosc")->SetAsInteger(p.wagony);
    Pole("Masa")->SetAsFloat(p.masa);
    Pole("RazemMasa")->SetAsFloat(p.razemMasa);
    Pole("Dlugosc")->SetAsFloat(p.dlugosc);
    Pole("PrzesylkaCalopoc")->SetAsInteger(p.calopoc ? 1 : 0);
    Pole("Wagony")->SetAsString(QLatin1String(p.wagonyRodzaj));
    Pole("KodUTI")->SetAsString(QLatin1String(p.kodUTI));
    Pole("BruttoUTI")->SetAsFloat(p.bruttoUTI);
    Pole("IloscUTI")->SetAsInteger(p.iloscUTI);
    Pole("StacjaNadaniaId")->SetAsInteger(1);
    Pole("StacjaPrzeznaczId")->SetAsInteger(2);
    Pole("StacjaNadaniaNr")->SetAsString(QLatin1String(p.nadanie));
    Pole("StacjaPrzeznaczNr")->SetAsString(QLatin1String(p.przeznaczenie));
    Pole("TowarRIDKlasa")->SetAsString(QLatin1String(p.ridKlasa));
    Pole("TowarRIDTWR")->SetAsInteger(p.twr);
    Oblicz();
    Oblicz();

    const TCalcul &taryfa = *manager.Taryfa();
    if (p.masaTaryfowa >= 0) {
        EXPECT_EQ(Pole("MasaTaryfowa")->AsInteger(), p.masaTaryfowa);
    }
    EXPECT_EQ(Pole("OplataTaryfowa")->AsCurrency(), p.taryfowa);
    EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency(), p.przewozne);
    EXPECT_EQ(taryfa.TaryfNaleznosc(), p.przewozne);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QLatin1String(p.formula));
    EXPECT_EQ(taryfa.Waluta(), wlPLN);
    EXPECT_EQ(Pole("RodzajPrzewozuSymbol")->AsString(), taryfa.NazwaRodzajuPrzewozu(p.rodzaj));
    EXPECT_FALSE(Pole("RodzajPrzewozuSymbol")->AsString().isEmpty()) << "a kind the edition offers";
    EXPECT_EQ(Pole("UTIDostepna")->AsInteger(), taryfa.PrzesylkaUTIDostepna(p.rodzaj) ? 1 : 0);
    const QStringList kody = KodyUwag();
    EXPECT_FALSE(kody.contains(QStringLiteral("FRQ_RODZAJ_PRZEWOZU_NIEZNANY"))) << kody.join(QLatin1Char(' ')).toStdString();
    if (*p.uwaga) {
        EXPECT_TRUE(kody.contains(QLatin1String(p.uwaga))) << kody.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_P(ShippedLHSPositions, ChargedByTheFilesOfTheEdition)
{
    const QString symbol = QString::fromStdString(
        ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()).section(QLatin1Char('/'), 0, 0);
    PozycjaSprawdz(symbol, GetParam());
}

std::string NazwaPozycji(const ::testing::TestParamInfo<PozycjaLHS> &info)
{
    return info.param.nazwa;
}

#define POZYCJE_EDYCJI(Symbol, Pozycje) \
    INSTANTIATE_TEST_SUITE_P(Symbol, ShippedLHSPositions, ::testing::ValuesIn(Pozycje), NazwaPozycji)

POZYCJE_EDYCJI(LHS_2006_01, Pozycje2006_01);
POZYCJE_EDYCJI(LHS_2006_02, Pozycje2006_02);
POZYCJE_EDYCJI(LHS_2007_02, Pozycje2007_02);
POZYCJE_EDYCJI(LHS_2008_02, Pozycje2008_02);
POZYCJE_EDYCJI(LHS_2009_02, Pozycje2009_02);
POZYCJE_EDYCJI(LHS_2010_01, Pozycje2010_01);
POZYCJE_EDYCJI(LHS_2011_01, Pozycje2011_01);
POZYCJE_EDYCJI(LHS_2012_01, Pozycje2012_01);
POZYCJE_EDYCJI(LHS_2013_01, Pozycje2013_01);
POZYCJE_EDYCJI(LHS_2014_01, Pozycje2014_01);
POZYCJE_EDYCJI(LHS_2015_01, Pozycje2015_01);
POZYCJE_EDYCJI(LHS_2016_01, Pozycje2016_01);
POZYCJE_EDYCJI(LHS_2017_01, Pozycje2017_01);
POZYCJE_EDYCJI(LHS_2018_01, Pozycje2018_01);
POZYCJE_EDYCJI(LHS_2019_01, Pozycje2019_01);
POZYCJE_EDYCJI(LHS_2020_01, Pozycje2020_01);

// The positions of every edition through one manager, which keeps every
// edition it built: first in the table's order, then backwards. An edition
// used before, for other positions and after other editions, charges each
// as a new one does.
TEST_F(ShippedLHS, KeptEditionsChargeAsNewOnesInEitherOrder)
{
    struct Edycja
    {
        const char *symbol;
        std::span<const PozycjaLHS> pozycje;
    };
    const Edycja edycje[] = {
        {"LHS_2006_01", Pozycje2006_01}, {"LHS_2006_02", Pozycje2006_02}, {"LHS_2007_02", Pozycje2007_02},
        {"LHS_2008_02", Pozycje2008_02}, {"LHS_2009_02", Pozycje2009_02}, {"LHS_2010_01", Pozycje2010_01},
        {"LHS_2011_01", Pozycje2011_01}, {"LHS_2012_01", Pozycje2012_01}, {"LHS_2013_01", Pozycje2013_01},
        {"LHS_2014_01", Pozycje2014_01}, {"LHS_2015_01", Pozycje2015_01}, {"LHS_2016_01", Pozycje2016_01},
        {"LHS_2017_01", Pozycje2017_01}, {"LHS_2018_01", Pozycje2018_01}, {"LHS_2019_01", Pozycje2019_01},
        {"LHS_2020_01", Pozycje2020_01},
    };
    for (const Edycja &edycja : edycje) {
        for (const PozycjaLHS &p : edycja.pozycje)
            PozycjaSprawdz(QLatin1String(edycja.symbol), p);
    }
    for (auto edycja = std::rbegin(edycje); edycja != std::rend(edycje); ++edycja) {
        for (auto p = edycja->pozycje.rbegin(); p != edycja->pozycje.rend(); ++p)
            PozycjaSprawdz(QLatin1String(edycja->symbol), *p);
    }
}

// The working date moved in turn to every edition's first and last day: each
// edition is created from its shipped folder for its own dates, and each
// charges a loaded carrier's wagon of 40 t over 230 km.
TEST_F(ShippedLHS, ManagerSwitchesThroughTheSixteenEditionsByDate)
{
    manager.TaryfaWybierz(Dzien(2005, 7, 1), rtLHS);
    ASSERT_EQ(manager.RodzajTaryfy(), rtLHS);
    Pole("RodzajPrzewozu")->SetAsInteger(100);
    Pole("DrogaKm")->SetAsInteger(230);
    Pole("Masa")->SetAsFloat(40);
    Pole("RazemMasa")->SetAsFloat(40);
    for (const OkresEdycji &edycja : OkresyEdycji(rtLHS)) {
        for (const TDate dzien : {edycja.od, edycja.doDnia}) {
            manager.SetDataBiezaca(dzien, false);
            ASSERT_NE(manager.Taryfa(), nullptr);
            EXPECT_EQ(manager.DataBiezaca(), dzien) << edycja.symbol;
            EXPECT_EQ(manager.Taryfa()->TaryfaSymbol(), QLatin1String(edycja.symbol));
            EXPECT_STREQ(manager.Taryfa()->metaObject()->className(), edycja.klasa);
            EXPECT_EQ(manager.Taryfa()->TaryfaNazwa(), QStringLiteral("TT PKP LHS"));
            EXPECT_EQ(manager.TaryfaPlik(),
                      QStringLiteral(SHIPPED_DATA "/Dane/") + QLatin1String(edycja.symbol) + QStringLiteral("/TT_LHS.pdf"));
            Oblicz();
            EXPECT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency()) << edycja.symbol;
        }
    }
    EXPECT_THROW(manager.SetDataBiezaca(Dzien(2021, 1, 1), false), PmExcDataNieObslugiwana);
    EXPECT_EQ(manager.Taryfa()->TaryfaSymbol(), QStringLiteral("LHS_2020_01"));
    manager.SetDataBiezaca(Dzien(2021, 3, 1), true);
    EXPECT_EQ(manager.DataBiezaca(), Dzien(2020, 12, 31));
    manager.SetDataBiezaca(Dzien(2005, 1, 1), true);
    EXPECT_EQ(manager.DataBiezaca(), Dzien(2006, 1, 31));
    EXPECT_EQ(manager.Taryfa()->TaryfaSymbol(), QStringLiteral("LHS_2006_01"));
}

} // namespace
