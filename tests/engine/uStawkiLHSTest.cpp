#include "engine/EngineFolders.h"
#include "engine/uStLHS200602.h"
#include "engine/uStLHS200702.h"
#include "engine/uStLHS200802.h"
#include "engine/uStLHS200902.h"
#include "engine/uStawkiLHS.h"
#include "engine/uStawkiLHS201801.h"
#include "engine/uStawkiLHS202001.h"

#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

// The shipped folders read by the rate
// set of each layout. The expected values are the tool's parameters worked
// out by hand: a charge is round(base × factor) to the cent, a band n
// (km 50n+1 .. 50n+50) holds first + n × step, coefficients are not scaled.
namespace {

Currency CzPrzecinkiem(const char *text)
{
    return StrToCurr(FixDecimalSeparator(QString::fromLatin1(text)));
}

using TPara = std::array<Currency, 2>;

struct TZestawLHS
{
    const char *symbol;
    const QMetaObject *klasa;
    // Tabor, Lokomotywy, WagTarowe, AgregatCh, Sprzegowy, Budowlane.
    std::array<const char *, 6> stawki;
    const char *minMasa;
    // Axle threshold, minimum mass, the three mass bands and their multipliers.
    int clpOsie;
    int clpMasaMin;
    std::array<int, 3> clpMasa;
    std::array<const char *, 3> clpZnizka;
    // SAM rows 0 and 5, UTI rows 0 and 2 (first value, second value).
    std::array<const char *, 8> samUti;
    // A table of the layout, looked up by hand.
    std::function<Currency(const TStawkiLHS &)> odczyt;
    const char *odczytOczekiwany;
};

void PrintTo(const TZestawLHS &c, std::ostream *os)
{
    *os << c.symbol;
}

const TZestawLHS Zestawy[] = {
    // Factor 1.000. TARLHS1A at 120 km: band 2 = 300.00 + 2 × 60.00.
    {"LHS_2006_01", &TStawkiLHS::staticMetaObject, {"1.80", "10.00", "1.20", "1.60", "2.00", "1.40"}, "0", 80, 1000,
     {1000, 1500, 2000}, {"0.95", "0.90", "0.85"}, {"1.50", "0.75", "3.00", "1.50", "0.60", "0.30", "1.20", "0.60"},
     [](const TStawkiLHS &s) { return s.Tar1A.OdczytajStawke(120, 1); }, "420.00"},
    // Factor 1.020: Tabor 1.80 × 1.02 = 1.836 → 1.84; TARLHS4 column 2 at
    // 120 km: 150 × 1.02 = 153.00, step 30 × 1.02 = 30.60; 153.00 + 61.20.
    {"LHS_2006_02", &TStawkiLHS200602::staticMetaObject, {"1.84", "10.20", "1.22", "1.63", "2.04", "1.43"}, "0", 80, 1000,
     {1000, 1500, 2000}, {"0.95", "0.90", "0.85"}, {"1.50", "0.75", "3.00", "1.50", "0.60", "0.30", "1.20", "0.60"},
     [](const TStawkiLHS &s) { return s.Tar4.OdczytajStawke(120, 2); }, "214.20"},
    // Factor 1.040: WagTarowe 1.20 × 1.04 = 1.248 → 1.25; TARLHS1B code 90
    // is a per-tonne coefficient 0.017 (not scaled).
    {"LHS_2007_02", &TStawkiLHS200702::staticMetaObject, {"1.87", "10.40", "1.25", "1.66", "2.08", "1.46"}, "0", 80, 1000,
     {1000, 1500, 2000}, {"0.95", "0.90", "0.85"}, {"1.50", "0.75", "3.00", "1.50", "0.60", "0.30", "1.20", "0.60"},
     [](const TStawkiLHS &s) { return s.Tar1B.OdczytajWskaznik(90, 1); }, "0.017"},
    // 2008 layout, factor 1.060: minimum mass at entry 0, the rates from entry
    // 2; no whole-train values. TARLHS1A at 120 km: 318.00 + 2 × 63.60.
    {"LHS_2008_02", &TStawkiLHS200802::staticMetaObject, {"1.91", "10.60", "1.27", "1.70", "2.12", "1.48"}, "30", 0, 0,
     {0, 0, 0}, {"0", "0", "0"}, {"1.50", "0.75", "3.00", "1.50", "0.60", "0.30", "1.20", "0.60"},
     [](const TStawkiLHS &s) { return s.Tar1A.OdczytajStawke(120, 1); }, "445.20"},
    // Factor 1.200. TARLHS3A at 40 km: band 0 = 200 × 1.2.
    {"LHS_2017_01", &TStawkiLHS_2009_02::staticMetaObject, {"2.16", "12.00", "1.44", "1.92", "2.40", "1.68"}, "30", 0, 0,
     {0, 0, 0}, {"0", "0", "0"}, {"1.50", "0.75", "3.00", "1.50", "0.60", "0.30", "1.20", "0.60"},
     [](const TStawkiLHS &s) { return s.Tar3A.OdczytajStawke(40, 1); }, "240.00"},
    // Factor 1.260, Tabor the published 2.20. "TarLHS3b.val" column 2 at
    // 120 km: 225 × 1.26 = 283.50, step 22.50 × 1.26 = 28.35; 283.50 + 56.70.
    {"LHS_2019_01", &TStawkiLHS_2018_01::staticMetaObject, {"2.20", "12.60", "1.51", "2.02", "2.52", "1.76"}, "35", 0, 0,
     {0, 0, 0}, {"0", "0", "0"}, {"1.50", "0.75", "3.00", "1.50", "0.60", "0.30", "1.20", "0.60"},
     [](const TStawkiLHS &s) { return static_cast<const TStawkiLHS_2018_01 &>(s).Tar3b.OdczytajStawke(120, 2); },
     "340.20"},
    // Factor 1.290; no car-carrying or unit coefficients. "TarLHS3aPW.val"
    // column 3 at 120 km: 540 × 1.29 = 696.60, step 54 × 1.29 = 69.66;
    // 696.60 + 139.32.
    {"LHS_2020_01", &TStawkiLHS_2020_01::staticMetaObject, {"2.32", "12.90", "1.55", "2.06", "2.58", "1.81"}, "35", 0, 0,
     {0, 0, 0}, {"0", "0", "0"}, {"0", "0", "0", "0", "0", "0", "0", "0"},
     [](const TStawkiLHS &s) { return static_cast<const TStawkiLHS_2020_01 &>(s).Tar3aPW.OdczytajStawke(120, 3); },
     "835.92"},
    // "TarLHS1b.val" of 2020 is keyed by the axle count: 6 axles 1.40.
    {"LHS_2020_01", &TStawkiLHS_2020_01::staticMetaObject, {"2.32", "12.90", "1.55", "2.06", "2.58", "1.81"}, "35", 0, 0,
     {0, 0, 0}, {"0", "0", "0"}, {"0", "0", "0", "0", "0", "0", "0", "0"},
     [](const TStawkiLHS &s) { return s.Tar1B.OdczytajWskaznik(6, 1); }, "1.40"},
};

// The shipped rate files are the program's own: the sample values of
// data/Dane, read from there.
class StawkiLHS : public ::testing::Test
{
protected:
    void SetUp() override { SetEngineProgramFolder(QStringLiteral(ENGINE_SHIPPED_DATA)); }
    void TearDown() override { SetEngineProgramFolder(QString()); }
};

class ZestawLHS : public StawkiLHS, public ::testing::WithParamInterface<TZestawLHS>
{
};

TEST_P(ZestawLHS, CopiesTheEntriesOfItsLayout)
{
    const TZestawLHS &p = GetParam();
    const std::unique_ptr<TStawki> utworzony = TStawki::Create(p.klasa);
    auto &stawki = static_cast<TStawkiLHS &>(*utworzony);
    stawki.Odczytaj(QString::fromLatin1(p.symbol));

    const Currency odczytane[] = {stawki.Tabor,     stawki.Lokomotywy, stawki.WagTarowe,
                                  stawki.AgregatCh, stawki.Sprzegowy,  stawki.Budowlane};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(odczytane[i], CzPrzecinkiem(p.stawki[i])) << "rate " << i;
    EXPECT_EQ(stawki.MinMasaLHS, CzPrzecinkiem(p.minMasa));
    EXPECT_EQ(stawki.CLPIloscProgow(), 3);
    EXPECT_EQ(stawki.CLPIloscOsi, p.clpOsie);
    EXPECT_EQ(stawki.CLPMasaMin, p.clpMasaMin);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stawki.CLPMasa[i], p.clpMasa[i]) << "band " << i;
        EXPECT_EQ(stawki.CLPZnizka[i], CzPrzecinkiem(p.clpZnizka[i])) << "band " << i;
    }
    const TPara samUti[] = {stawki.SAM[0], stawki.SAM[5], stawki.UTI[0], stawki.UTI[2]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(samUti[i][0], CzPrzecinkiem(p.samUti[2 * i])) << "pair " << i;
        EXPECT_EQ(samUti[i][1], CzPrzecinkiem(p.samUti[2 * i + 1])) << "pair " << i;
    }
    EXPECT_EQ(stawki.SAM[3], (TPara{})) << "the unused row is a reserve";
    EXPECT_EQ(p.odczyt(stawki), CzPrzecinkiem(p.odczytOczekiwany));
}

std::string NazwaZestawu(const ::testing::TestParamInfo<TZestawLHS> &info)
{
    return std::string(info.param.symbol) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(ShippedFolders, ZestawLHS, ::testing::ValuesIn(Zestawy), NazwaZestawu);

// A folder without a file the layout reads ends the reading with the file
// error; the files of another layout are not enough.
TEST_F(StawkiLHS, MissingFileOfTheLayoutRaisesTheFileOpenError)
{
    const std::unique_ptr<TStawki> lhs2018 = TStawki::Create(&TStawkiLHS_2018_01::staticMetaObject);
    EXPECT_THROW(lhs2018->Odczytaj(QStringLiteral("LHS_2017_01")), EFOpenError) << "no TarLHS3b.val";
    const std::unique_ptr<TStawki> lhs2020 = TStawki::Create(&TStawkiLHS_2020_01::staticMetaObject);
    EXPECT_THROW(lhs2020->Odczytaj(QStringLiteral("LHS_2019_01")), EFOpenError) << "no TarLHS3aPW.val";
}

} // namespace
