/*
 * Helpers for the distance-module tests: a module connected to a given database file or to the
 * shipped sample, a copy of the sample trimmed to start in 2010, a station id looked up by name
 * among the loaded stations, and a date builder.
 */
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

QString SiecOd2010()
{
    const QString kopia = DbTest::CopyOfSample(ProgramDatabase::Distances);
    auto admin = DbTest::Connect(kopia, QStringLiteral("SYSDBA"), QStringLiteral("UTF8"));
    const std::pair<const char *, const char *> tabele[] = {
        {"T_OKRESY", "OK"}, {"T_STACJE_CZYNNOSCI", "SC_DATA"}, {"T_STACJE_WEZLOWE", "SW_DATA"},
        {"T_ODLEGLOSCI", "OD_DATA"}, {"T_STACJE", "ST_DATA"}};
    // In each table, rows whose end date is before 2010 are deleted first; rows that still start
    // earlier then get their start moved to 2010-01-01.
    for (const auto &[tabela, kolumna] : tabele) {
        const QString od = QLatin1String(kolumna) + QStringLiteral("_OD");
        const QString do_ = QLatin1String(kolumna) + QStringLiteral("_DO");
        Fb::Statement(*admin, QStringLiteral("delete from %1 where %2 < '2010-01-01'").arg(QLatin1String(tabela), do_))
            .Execute();
        Fb::Statement(*admin, QStringLiteral("update %1 set %2 = '2010-01-01' where %2 < '2010-01-01'")
                                  .arg(QLatin1String(tabela), od))
            .Execute();
    }
    return kopia;
}

int Id(TDMWOT &AModul, const char *ANazwa)
{
    const TWOTStationData *stacja = AModul.Stations().FindByName(QString::fromUtf8(ANazwa));
    // An unknown name records a non-fatal test failure naming the station, and -1 is returned
    // instead of dereferencing null.
    EXPECT_NE(stacja, nullptr) << ANazwa;
    return stacja ? stacja->Id() : -1;
}

TDateTime Dzien(int ARok, int AMiesiac, int ADzien)
{
    return TDateTime::Encode(ARok, AMiesiac, ADzien);
}

} // namespace StationsTest
