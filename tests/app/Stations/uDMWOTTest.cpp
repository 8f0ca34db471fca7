#include "StationsTestSupport.h"

#include "DatabasesTestSupport.h"

#include "Stations/StationsTexts.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Firebird/Connection.h"
#include "Firebird/FbError.h"

#include <QCollator>
#include <QFile>

#include <gtest/gtest.h>

using namespace StationsTest;

namespace {

const TDateTime In2006 = Dzien(2006, 1, 2);
const TDateTime In2015 = Dzien(2015, 6, 1);
const TDateTime In2020 = Dzien(2020, 6, 1);

class DMWOT : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { modul = ModulNaProbce(); }
    static void TearDownTestSuite() { modul.reset(); }

    // The best route's kilometres as the distance correction finds them,
    // with the warning CheckStations gives.
    static int Km(const char *AOd, const char *ADo, QString *AOstrzezenie = nullptr)
    {
        int id1 = Id(*modul, AOd);
        int id2 = Id(*modul, ADo);
        const QString ostrzezenie = modul->CheckStations(id1, id2);
        if (AOstrzezenie)
            *AOstrzezenie = ostrzezenie;
        TWOTDistancesList trasy;
        modul->ComputeDistances(id1, id2, trasy);
        const int najlepsza = trasy.IndexOfBest();
        return najlepsza < 0 ? -1 : trasy.Items(najlepsza)->Odleglosc();
    }

    static std::unique_ptr<TDMWOT> modul;
};

std::unique_ptr<TDMWOT> DMWOT::modul;

// ---------------------------------------------------------------------------

struct RouteCase
{
    const char *name;
    const char *from;
    const char *to;
    TDateTime date;
    int km;
    bool warning; // CheckStations replaced a border-crossing variant
};

class DMWOTRoutes : public DMWOT, public ::testing::WithParamInterface<RouteCase>
{
};

// Each route is found the same both ways.
TEST_P(DMWOTRoutes, BothWaysTheSame)
{
    const RouteCase &c = GetParam();
    modul->ReadWOTData(c.date);
    QString ostrzezenieTam;
    QString ostrzezenieZpowrotem;
    EXPECT_EQ(Km(c.from, c.to, &ostrzezenieTam), c.km);
    EXPECT_EQ(Km(c.to, c.from, &ostrzezenieZpowrotem), c.km);
    const QString oczekiwane = c.warning ? StationsTexts::SOstrzezenieLHS : QString();
    EXPECT_EQ(ostrzezenieTam, oczekiwane);
    EXPECT_EQ(ostrzezenieZpowrotem, oczekiwane);
}

// The sample network (tools/DatabaseSamples/WokSample.cpp): junction
// distances are the shortest paths over its lines; Katowice-Kraków is 80 km
// up to 2017 and 76 km after, Siedlce-Małaszewicze 104 km up to 2009 and 98
// km after.
const RouteCase RouteCases[] = {
    // Both stations are computed from directly.
    {"BetweenJunctions", "Katowice Towarowa", "Kraków Główny Towarowy", In2020, 76, false},
    {"BetweenJunctionsEarlierPeriod", "Katowice Towarowa", "Kraków Główny Towarowy", In2015, 80, false},
    // Both hang on Katowice alone: |27 - 18|.
    {"CommonLine", "Gliwice", "Zabrze", In2020, 9, false},
    // Gliwice hangs on Katowice (27), Dąbrowa on Katowice (20) and
    // Częstochowa: the line through Katowice is common, |27 - 20|, whichever
    // station comes first.
    {"CommonLineSeenFromOneEnd", "Dąbrowa Górnicza Towarowa", "Gliwice", In2020, 7, false},
    // Jaworzno hangs on Katowice (25) and Kraków (52), Oświęcim on Katowice
    // (33) and Kraków (62): the shorter of |25 - 33| and |52 - 62|.
    {"CommonLineThroughTwoJunctions", "Jaworzno Szczakowa", "Oświęcim", In2020, 8, false},
    // Skierniewice hangs on Warszawa (65) and Łódź (70); Kutno is 125 from
    // Warszawa and 60 from Łódź: the shorter is 70 + 60.
    {"ShorterOfTwoLinks", "Skierniewice", "Kutno", In2020, 130, false},
    // Toszek hangs on Pyskowice (9), which hangs on Gliwice: the link alone.
    {"TangentLinkOnly", "Toszek", "Pyskowice", In2020, 9, false},
    // Both hang on Gliwice (12 and 5): |12 - 5|.
    {"SharedIntermediateStation", "Pyskowice", "Gliwice Łabędy", In2020, 7, false},
    // Pyskowice - Gliwice 12 - Katowice 27 - Kraków 76 (80 earlier).
    {"TwoLevelAccess", "Pyskowice", "Kraków Główny Towarowy", In2020, 115, false},
    {"TwoLevelAccessEarlierPeriod", "Pyskowice", "Kraków Główny Towarowy", In2015, 119, false},
    // Terespol hangs on Małaszewicze (6): Warszawa 92 + 98 + 6, or 104 in
    // the first period.
    {"FirstPeriod", "Warszawa Zachodnia", "Terespol", In2006, 202, false},
    {"SecondPeriod", "Warszawa Zachodnia", "Terespol", In2015, 196, false},
    // Koluszki hangs on Łódź (24) in the first period only.
    {"StationOfTheFirstPeriod", "Koluszki Towarowa", "Kutno", In2006, 84, false},
    // Both border-crossing variants give way to their plain stations, with
    // one warning: Hrubieszów - Sławków 395.
    {"LHSVariants", "Hrubieszów Towarowy LHS/Izow", "Sławków Południowy LHS/Sławków Towarowy", In2020, 395, true},
    {"LHSVariantAndPlainStation", "Hrubieszów Towarowy LHS/Izow", "Sławków Południowy LHS", In2020, 395, true},
    // With a standard-gauge station the variant stays: 7 to Hrubieszów,
    // 395 to Sławków, 28 to Katowice.
    {"LHSVariantAndStandardStation", "Hrubieszów Towarowy LHS/Izow", "Katowice Towarowa", In2020, 430, false},
    // A narrow-gauge station goes straight to its junction: 14 to Kutno, 125 to Warszawa.
    {"NarrowGauge", "Krośniewice Wąskotorowe", "Warszawa Zachodnia", In2020, 139, false},
};

INSTANTIATE_TEST_SUITE_P(Sample, DMWOTRoutes, ::testing::ValuesIn(RouteCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Reading a date

TEST_F(DMWOT, ReadsADateOnceAndAnotherAgain)
{
    auto wlasny = ModulNaProbce();
    EXPECT_FALSE(wlasny->Changed());
    EXPECT_EQ(wlasny->CurrentPeriodBegin(), TDateTime());
    EXPECT_EQ(wlasny->CurrentPeriodText(), QStringLiteral("WOT PKP od: "));

    wlasny->ReadWOTData(In2015);
    EXPECT_TRUE(wlasny->Changed());
    EXPECT_EQ(wlasny->CurrentDate(), In2015);
    EXPECT_NE(wlasny->Stations().FindByName(QStringLiteral("Kraków Prokocim Towarowy")), nullptr);
    EXPECT_EQ(wlasny->CurrentPeriodText(), QStringLiteral("WOT PKP od: 2010-01-01"));
    TWOTStationsList *lista = &wlasny->Stations();

    // The same date reads nothing: not even a closed connection is asked.
    wlasny->adcSesja()->Close();
    wlasny->ReadWOTData(In2015);
    EXPECT_FALSE(wlasny->Changed());

    wlasny->ConnectWithDatabase();
    wlasny->ReadWOTData(In2020);
    EXPECT_TRUE(wlasny->Changed());
    EXPECT_EQ(&wlasny->Stations(), lista);
    EXPECT_EQ(wlasny->Stations().FindByName(QStringLiteral("Kraków Prokocim Towarowy")), nullptr);
    EXPECT_NE(wlasny->Stations().FindByName(QStringLiteral("Kraków Prokocim")), nullptr);
    EXPECT_EQ(wlasny->CurrentPeriodBegin(), Dzien(2018, 1, 1));
    wlasny->ChangedClear();
    EXPECT_FALSE(wlasny->Changed());
}

// The periods are read once, with every column of the table, by their
// begin; each list of them is a further table of the module over the same
// records.
TEST_F(DMWOT, ThePeriodsListShowsThePeriodsByTheirBegin)
{
    auto wlasny = ModulNaProbce();
    EXPECT_FALSE(wlasny->admOkresy()->Active());
    MemTable *lista = wlasny->ReadWOTList();
    EXPECT_EQ(lista->parent(), wlasny.get());
    EXPECT_EQ(lista->Store(), wlasny->admOkresy()->Store());
    QList<QDate> poczatki;
    for (lista->First(); !lista->Eof(); lista->Next())
        poczatki << lista->FieldByName(QStringLiteral("ok_od"))->AsDateTime().ToDate();
    EXPECT_EQ(poczatki, (QList<QDate>{QDate(2005, 1, 1), QDate(2010, 1, 1), QDate(2018, 1, 1)}));
    EXPECT_NE(lista->FindField(QStringLiteral("ok_id")), nullptr);
    EXPECT_EQ(lista->FieldByName(QStringLiteral("ok_do"))->AsDateTime().ToDate(), QDate(5000, 1, 1));
    // Read once: the date's reading does not ask for them again.
    wlasny->ReadWOTData(In2015);
    EXPECT_EQ(wlasny->ReadWOTList()->Store(), lista->Store());
    EXPECT_EQ(wlasny->CurrentPeriodBegin(), Dzien(2010, 1, 1));
}

// A date that failed to load is not taken for loaded: the previous date's
// stations stay whole, and the next call reads it.
TEST_F(DMWOT, AFailedReadKeepsThePreviousDateAndIsRetried)
{
    auto wlasny = ModulNaProbce();
    wlasny->ReadWOTData(In2015);
    const int stacje = wlasny->Stations().Count();
    wlasny->adcSesja()->Close();
    EXPECT_THROW(wlasny->ReadWOTData(In2020), Exception);
    EXPECT_FALSE(wlasny->Changed());
    EXPECT_EQ(wlasny->CurrentDate(), In2015);
    EXPECT_EQ(wlasny->Stations().Count(), stacje);

    wlasny->ConnectWithDatabase();
    wlasny->ReadWOTData(In2020);
    EXPECT_TRUE(wlasny->Changed());
    EXPECT_EQ(wlasny->CurrentDate(), In2020);
}

TEST_F(DMWOT, StationsComeWithFunctionsLinksAndSortedByName)
{
    modul->ReadWOTData(In2020);
    const TWOTStationsList &stacje = modul->Stations();
    QCollator polski(QLocale(QLocale::Polish, QLocale::Poland));
    polski.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < stacje.Count(); ++i)
        EXPECT_LE(polski.compare(stacje.Items(i - 1)->Nazwa(), stacje.Items(i)->Nazwa()), 0);
    TWOTStationData *katowice = stacje.FindByName(QStringLiteral("Katowice Towarowa"));
    ASSERT_NE(katowice, nullptr);
    EXPECT_EQ(katowice->NumerAsString(), QStringLiteral("065904"));
    EXPECT_EQ(katowice->CzynnosciAsString(), QStringLiteral("K Ł RID 3B"));
    EXPECT_TRUE(katowice->Wezlowa());
    EXPECT_TRUE(katowice->WezlowaDoObliczen());
    const TWOTStationData *pyskowice = stacje.FindByName(QStringLiteral("Pyskowice"));
    ASSERT_NE(pyskowice, nullptr);
    EXPECT_FALSE(pyskowice->Wezlowa());
    EXPECT_TRUE(pyskowice->ZeStPrzejscia());
    EXPECT_TRUE(pyskowice->IsWezlowa(Id(*modul, "Gliwice")));
    EXPECT_EQ(modul->Functions().Count(), 6);
}

// ---------------------------------------------------------------------------
// Bad input

TEST_F(DMWOT, UnknownStationIsReported)
{
    modul->ReadWOTData(In2020);
    int id1 = 99999;
    int id2 = Id(*modul, "Kutno");
    try {
        modul->CheckStations(id1, id2);
        FAIL() << "no error";
    } catch (const EStationNotFound &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono stacji o identyfikatorze: 99999"));
    }
    TWOTDistancesList trasy;
    EXPECT_THROW(modul->ComputeDistances(id2, id1, trasy), EStationNotFound);
}

TEST_F(DMWOT, DateOutsideTheNetworkIsReported)
{
    auto wlasny = ModulNaProbce();
    try {
        wlasny->ReadWOTData(Dzien(2004, 12, 31));
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Baza odległości taryfowych nie zawiera stacji na dzień 2004-12-31."));
    }
    EXPECT_EQ(wlasny->Stations().Count(), 0);
}

TEST_F(DMWOT, EmptyDatabaseIsReported)
{
    const QString pusta = DbTest::TempFolder() + QStringLiteral("/pusta-wok.fdb");
    CreateProgramDatabase(ProgramDatabase::Distances, pusta, DatabaseContent::Schema);
    auto wlasny = ModulNaBazie(pusta);
    EXPECT_THROW(wlasny->ReadWOTData(In2020), Exception);
    EXPECT_EQ(wlasny->Stations().Count(), 0);
}

TEST_F(DMWOT, DamagedDatabaseIsReported)
{
    const QString uszkodzona = DbTest::TempFolder() + QStringLiteral("/uszkodzona-wok.fdb");
    QFile plik(uszkodzona);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write(QByteArray(64 * 1024, 'x'));
    plik.close();
    EXPECT_THROW(ModulNaBazie(uszkodzona), Fb::EFbError);
}

// A missing junction distance drops only the routes that need it; when every
// route needs one, the error says which.
TEST_F(DMWOT, MissingJunctionDistance)
{
    const QString kopia = DbTest::CopyOfSample(ProgramDatabase::Distances);
    {
        auto admin = DbTest::Connect(kopia, QStringLiteral("SYSDBA"), QStringLiteral("UTF8"));
        // Warszawa-Kutno, and Katowice-Kraków of the later period.
        Fb::Statement(*admin, QStringLiteral("delete from T_ODLEGLOSCI where (OD_ST_ST_ID1 = 1 and OD_ST_ST_ID2 = 2) "
                                             "or (OD_ST_ST_ID1 = 5 and OD_ST_ST_ID2 = 6 and OD_DATA_OD > '2017-12-31')"))
            .Execute();
    }
    auto wlasny = ModulNaBazie(kopia);
    wlasny->ReadWOTData(In2020);
    int skierniewice = Id(*wlasny, "Skierniewice");
    int kutno = Id(*wlasny, "Kutno");
    TWOTDistancesList trasy;
    wlasny->ComputeDistances(skierniewice, kutno, trasy);
    ASSERT_EQ(trasy.Count(), 1);
    EXPECT_EQ(trasy.Items(0)->Odleglosc(), 130);
    try {
        wlasny->ComputeDistances(Id(*wlasny, "Katowice Towarowa"), Id(*wlasny, "Kraków Główny Towarowy"), trasy);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: 5 i 6"));
    }
}

TEST_F(DMWOT, PeriodBeginIsTheDateWhenNoPeriodHoldsIt)
{
    const QString kopia = DbTest::CopyOfSample(ProgramDatabase::Distances);
    {
        auto admin = DbTest::Connect(kopia, QStringLiteral("SYSDBA"), QStringLiteral("UTF8"));
        Fb::Statement(*admin, QStringLiteral("delete from T_OKRESY where OK_OD > '2017-12-31'")).Execute();
    }
    auto wlasny = ModulNaBazie(kopia);
    wlasny->ReadWOTData(In2020);
    EXPECT_EQ(wlasny->CurrentPeriodBegin(), In2020);
}

} // namespace
