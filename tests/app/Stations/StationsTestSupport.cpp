#include "StationsTestSupport.h"

#include "DatabasesTestSupport.h"

#include <gtest/gtest.h>

namespace StationsTest {

std::unique_ptr<TDMWOT> ModulNaBazie(const QString &APlik)
{
    auto modul = std::make_unique<TDMWOT>();
    modul->SetDBNazwaPliku(APlik);
    modul->PrepareDatabase();
    modul->ConnectWithDatabase();
    return modul;
}

std::unique_ptr<TDMWOT> ModulNaProbce()
{
    return ModulNaBazie(DbTest::SamplePath(ProgramDatabase::Distances));
}

int Id(TDMWOT &AModul, const char *ANazwa)
{
    const TWOTStationData *stacja = AModul.Stations().FindByName(QString::fromUtf8(ANazwa));
    EXPECT_NE(stacja, nullptr) << ANazwa;
    return stacja ? stacja->Id() : -1;
}

TDateTime Dzien(int ARok, int AMiesiac, int ADzien)
{
    return TDateTime::Encode(ARok, AMiesiac, ADzien);
}

} // namespace StationsTest
