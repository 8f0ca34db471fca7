#include "DatabasesTestSupport.h"

#include "Data/PmWotCrypt.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace DbTest;

namespace {

struct Station
{
    int id = 0;
    int number = 0;
    int type = 0;
    bool border = false;
    bool direct = false; // distances are computed from it directly
};

// The stations of a date by their plain names, read as the program reads them.
std::map<QString, Station> StationsOn(Fb::Connection &connection, TDateTime date)
{
    Fb::Statement statement(connection,
                            QStringLiteral("select st.st_st_id, st.st_id, st.st_numer, st.st_nazwa, st.st_typ, "
                                           "st.st_graniczna, od.od_id from T_STACJE st left outer join t_odleglosci od "
                                           "on od.od_st_st_id1 = st.st_st_id and od.od_st_st_id1 = od.od_st_st_id2 and "
                                           ":data between od.od_data_od and od.od_data_do where :data between "
                                           "st.st_data_od and st.st_data_do and st.st_aktywna > 0"));
    statement.Params().ParamByName(QStringLiteral("data")).Value = Variant(date);
    std::map<QString, Station> stations;
    for (const Fb::Row &row : statement.FetchAll()) {
        Station station;
        station.id = row[0].ToInt();
        station.number = WotCrypt::PlainInt(row[2].ToInt(), ShippedKey.RecordKey(station.id, row[1].ToInt()));
        station.type = row[4].ToInt();
        station.border = row[5].ToInt() > 0;
        station.direct = !row[6].IsNull() && row[6].ToInt() > 0;
        stations[ShippedKey.PlainText(row[3].ToString())] = station;
    }
    return stations;
}

// The procedure's distance between two stations on a date, read as the
// program reads it: the ids in either order, the value unscrambled with the
// key of the returned ids taken in reverse.
std::optional<int> ProcedureDistance(Fb::Connection &connection, int id1, int id2, TDateTime date)
{
    Fb::Statement statement(connection, QStringLiteral("select * from SP_ODLEGLOSC_OBLICZ(:ID1, :ID2, :data)"));
    statement.Params().ParamByName(QStringLiteral("ID1")).Value = Variant(id1);
    statement.Params().ParamByName(QStringLiteral("ID2")).Value = Variant(id2);
    statement.Params().ParamByName(QStringLiteral("data")).Value = Variant(date);
    const QList<Fb::Row> rows = statement.FetchAll();
    if (rows.isEmpty())
        return std::nullopt;
    EXPECT_EQ(rows.size(), 1);
    const Fb::Row &row = rows.first();
    return WotCrypt::PlainInt(row[0].ToInt(), ShippedKey.RecordKey(row[2].ToInt(), row[1].ToInt()));
}

class DistancesDatabase : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        connection = ConnectAsProgram(ProgramDatabase::Distances, SamplePath(ProgramDatabase::Distances));
    }
    static void TearDownTestSuite() { connection.reset(); }

    static std::unique_ptr<Fb::Connection> connection;
};

std::unique_ptr<Fb::Connection> DistancesDatabase::connection;

// ---------------------------------------------------------------------------

struct StationCase
{
    const char *name;
    const char *station;
    TDateTime date;
    int number; // 0: not a station of the date
    int type;
    bool border;
    bool direct;
};

class DistancesStations : public DistancesDatabase, public ::testing::WithParamInterface<StationCase>
{
};

// Stations come by the date with their plain numbers and names, their track
// kind and border flag; renamed, closed, new and inactive stations follow
// their dates and flag, and the stations distances are computed from are
// marked by their own distance record.
TEST_P(DistancesStations, AreThoseOfTheDate)
{
    const StationCase &c = GetParam();
    const auto stations = StationsOn(*connection, c.date);
    const auto found = stations.find(QString::fromUtf8(c.station));
    if (c.number == 0) {
        EXPECT_EQ(found, stations.end());
        return;
    }
    ASSERT_NE(found, stations.end());
    EXPECT_EQ(found->second.number, c.number);
    EXPECT_EQ(found->second.type, c.type);
    EXPECT_EQ(found->second.border, c.border);
    EXPECT_EQ(found->second.direct, c.direct);
}

const TDateTime In2015 = TDateTime::Encode(2015, 6, 1, 9, 15);
const TDateTime In2020 = TDateTime::Encode(2020, 6, 1, 12, 30);

const StationCase StationCases[] = {
    {"JunctionStation", "Łódź Olechów", In2020, 40303, 0, false, true},
    {"StationReachedByLinks", "Gliwice", In2020, 65706, 0, false, false},
    {"BorderStationComputedDirectly", "Zebrzydowice", In2020, 66902, 0, true, true},
    {"BorderJunction", "Małaszewicze", In2020, 92703, 0, true, true},
    {"NarrowGauge", "Krośniewice Wąskotorowe", In2020, 38703, 1, false, false},
    {"BroadGaugeCrossingVariant", "Hrubieszów Towarowy LHS/Izow", In2020, 87106, 2, true, false},
    {"BroadGaugeJunction", "Hrubieszów Towarowy LHS", In2020, 87106, 2, true, true},
    {"OldNameInItsPeriod", "Kraków Prokocim Towarowy", In2015, 68205, 0, false, false},
    {"OldNameAfterItsPeriod", "Kraków Prokocim Towarowy", In2020, 0, 0, false, false},
    {"NewNameInItsPeriod", "Kraków Prokocim", In2020, 68205, 0, false, false},
    {"ClosedStationBeforeClosing", "Wałbrzych Szczawienko", In2015, 58402, 0, false, false},
    {"ClosedStationAfterClosing", "Wałbrzych Szczawienko", In2020, 0, 0, false, false},
    {"NewStationBeforeOpening", "Kąty Wrocławskie Terminal", In2015, 0, 0, false, false},
    {"InactiveStation", "Bełchatów Kopalnia", In2020, 0, 0, false, false},
    {"FirstPeriodStation", "Koluszki Towarowa", TDateTime::Encode(2005, 7, 1), 41304, 0, false, false},
    {"FirstPeriodStationAfterIt", "Koluszki Towarowa", In2015, 0, 0, false, false},
    {"StationOfTheFirstEdition", "Katowice Towarowa", TDateTime::Encode(2005, 7, 1), 65904, 0, false, true},
};

INSTANTIATE_TEST_SUITE_P(Stations, DistancesStations, ::testing::ValuesIn(StationCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

struct DistanceCase
{
    const char *name;
    const char *from;
    const char *to;
    TDateTime date;
    int km; // -1: no distance
};

class DistancesProcedure : public DistancesDatabase, public ::testing::WithParamInterface<DistanceCase>
{
};

// The procedure gives the shortest way over the lines valid in the date's
// period between two stations distances are computed from, whichever comes
// first, 0 from a station to itself, and nothing outside every period or
// for a station distances are not computed from.
TEST_P(DistancesProcedure, GivesTheDistanceOfTheDate)
{
    const DistanceCase &c = GetParam();
    const auto stations = StationsOn(*connection, In2020);
    const int from = stations.at(QString::fromUtf8(c.from)).id;
    const int to = stations.at(QString::fromUtf8(c.to)).id;
    const std::optional<int> km = ProcedureDistance(*connection, from, to, c.date);
    if (c.km < 0)
        EXPECT_FALSE(km.has_value()) << *km;
    else
        EXPECT_EQ(km, c.km);
}

const DistanceCase DistanceCases[] = {
    // Katowice - Częstochowa 80 - Łódź 130 - Warszawa 135 - Siedlce 92 - Małaszewicze 98
    {"ToTheBorder", "Katowice Towarowa", "Małaszewicze", In2020, 535},
    {"FromTheBorder", "Małaszewicze", "Katowice Towarowa", In2020, 535},
    // Przemyśl - Tarnów 165 - Kraków 78 - Katowice (80, from 2018 76) - ... 535
    // (Siedlce - Małaszewicze 104 before 2010)
    {"AcrossTheCountryIn2006", "Przemyśl Towarowy", "Małaszewicze", TDateTime::Encode(2006, 1, 1), 864},
    {"AcrossTheCountryIn2015", "Przemyśl Towarowy", "Małaszewicze", In2015, 858},
    {"AcrossTheCountryIn2020", "Przemyśl Towarowy", "Małaszewicze", In2020, 854},
    {"LastDayOfThePeriod", "Katowice Towarowa", "Kraków Główny Towarowy", TDateTime::Encode(2017, 12, 31, 23, 59), 80},
    {"FirstDayOfTheNextPeriod", "Katowice Towarowa", "Kraków Główny Towarowy", TDateTime::Encode(2018, 1, 1), 76},
    {"BroadGauge", "Sławków Południowy LHS", "Hrubieszów Towarowy LHS", In2020, 395},
    {"BroadToStandardGauge", "Hrubieszów Towarowy LHS", "Katowice Towarowa", In2020, 423},
    {"StationToItself", "Zebrzydowice", "Zebrzydowice", In2020, 0},
    {"LastDayOfTheFirstPeriod", "Katowice Towarowa", "Małaszewicze", TDateTime::Encode(2009, 12, 31), 541},
    {"BeforeEveryPeriod", "Katowice Towarowa", "Małaszewicze", TDateTime::Encode(2004, 12, 31), -1},
    {"StationReachedOnlyByLinks", "Gliwice", "Katowice Towarowa", In2020, -1},
};

INSTANTIATE_TEST_SUITE_P(Distances, DistancesProcedure, ::testing::ValuesIn(DistanceCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

struct RouteCase
{
    const char *name;
    const char *from;
    const char *to;
    TDateTime date;
    int km;
};

class DistancesRoutes : public DistancesDatabase, public ::testing::WithParamInterface<RouteCase>
{
};

// The way a station reaches the stations distances are computed from: itself
// when it is one, else its one link's station and kilometres.
std::pair<int, int> Access(Fb::Connection &connection, const Station &station, TDateTime date)
{
    if (station.direct)
        return {station.id, 0};
    Fb::Statement links(connection, QStringLiteral("select sw.sw_wezl_st_st_id, sw.sw_odleglosc from T_STACJE_WEZLOWE sw "
                                                   "where sw.sw_norm_st_st_id = :id and :data between sw.sw_data_od and "
                                                   "sw.sw_data_do"));
    links.Params().ParamByName(QStringLiteral("id")).Value = Variant(station.id);
    links.Params().ParamByName(QStringLiteral("data")).Value = Variant(date);
    const QList<Fb::Row> rows = links.FetchAll();
    EXPECT_EQ(rows.size(), 1) << "a route case needs stations of one link";
    return {rows.value(0).value(0).ToInt(), rows.value(0).value(1).ToInt()};
}

// A route between two stations of the sample: each end's link to the
// network, and the distance between the two stations it reaches, including
// routes to and between border stations.
TEST_P(DistancesRoutes, AddTheLinksToTheDistanceBetweenTheirStations)
{
    const RouteCase &c = GetParam();
    const auto stations = StationsOn(*connection, c.date);
    const auto [junction1, km1] = Access(*connection, stations.at(QString::fromUtf8(c.from)), c.date);
    const auto [junction2, km2] = Access(*connection, stations.at(QString::fromUtf8(c.to)), c.date);
    const std::optional<int> between = ProcedureDistance(*connection, junction1, junction2, c.date);
    ASSERT_TRUE(between.has_value());
    EXPECT_EQ(km1 + *between + km2, c.km);
}

const RouteCase RouteCases[] = {
    // Medyka 12 Przemyśl ... Małaszewicze 6 Terespol: two border stations
    {"BorderToBorderIn2015", "Medyka", "Terespol", In2015, 12 + 858 + 6},
    {"BorderToBorderIn2020", "Medyka", "Terespol", In2020, 12 + 854 + 6},
    {"ToABorderJunction", "Gliwice", "Małaszewicze", In2020, 27 + 535},
    // Cieszyn 20 Zebrzydowice 58 Katowice 27 Gliwice
    {"ThroughABorderStationComputedDirectly", "Cieszyn", "Gliwice", In2020, 20 + 58 + 27},
    // Gliwice 27 Katowice ... Tczew 38 Gdańsk Port Północny: Katowice - Częstochowa - Łódź - Kutno - Bydgoszcz - Tczew
    {"ToThePort", "Gliwice", "Gdańsk Port Północny", In2020, 27 + 535 + 38},
};

INSTANTIATE_TEST_SUITE_P(Routes, DistancesRoutes, ::testing::ValuesIn(RouteCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Every station reached through a link reaches a station of the same date,
// and every station distances are computed from has a distance to every
// other one in each period, so that no route of the sample is broken.
TEST_F(DistancesDatabase, LeaveNoRouteBroken)
{
    for (const TDateTime date : {In2015, In2020}) {
        const auto stations = StationsOn(*connection, date);
        QList<int> ids;
        QList<int> direct;
        for (const auto &[name, station] : stations) {
            ids << station.id;
            if (station.direct)
                direct << station.id;
        }
        Fb::Statement links(*connection, QStringLiteral("select sw.sw_norm_st_st_id, sw.sw_wezl_st_st_id from "
                                                        "T_STACJE_WEZLOWE sw where :data between sw.sw_data_od and "
                                                        "sw.sw_data_do"));
        links.Params().ParamByName(QStringLiteral("data")).Value = Variant(date);
        for (const Fb::Row &link : links.FetchAll()) {
            if (ids.contains(link[0].ToInt())) {
                EXPECT_TRUE(ids.contains(link[1].ToInt())) << link[0].ToInt() << " -> " << link[1].ToInt();
            }
        }
        for (int a : direct)
            for (int b : direct)
                EXPECT_TRUE(ProcedureDistance(*connection, a, b, date).has_value()) << a << " - " << b;
    }
}

} // namespace
