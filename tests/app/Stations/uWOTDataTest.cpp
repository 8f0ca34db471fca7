/*
 * Tests the station list and its data without a database. The fixture adds seven stations by hand
 * in id order, then a second pass links each one to the stations it hangs on, with distance 10.
 * FilteredIds reads the Filtered flag in the list's current order. A parameterised suite sets the
 * filter values, refreshes and compares the passing ids. Other tests cover the exclusive name and
 * number filters, the junctions-only switch, lookups, sorting, copying, a station's texts and the
 * choice of best route.
 */
#include "Stations/uWOTData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One hand-made station: its id, number, name, track type, border flag and links.
struct StationSpec
{
    int id;
    int number;
    const char *name;
    TWOTStationType type;
    bool border;
    std::vector<int> links; // ids of the stations it hangs on
};

// A small list: two junctions, stations hanging on them, a border station.
class WOTStations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ids 1 to 7 are added in order, so index i holds id i+1 until a sort; FindAndIndex relies
        // on this.
        const StationSpec sample[] = {
            {1, 65904, "Katowice Towarowa", stNormal, false, {}},
            {2, 68106, "Kraków Główny Towarowy", stNormal, false, {}},
            {3, 65706, "Gliwice", stNormal, false, {1}},
            {4, 66902, "Zebrzydowice", stNormal, true, {1, 2}},
            {5, 87106, "Hrubieszów Towarowy LHS", stWide, true, {}},
            {6, 38703, "Krośniewice Wąskotorowe", stNarrow, false, {2}},
            {7, 65907, "katowice Zawodzie", stNormal, false, {1}},
        };
        for (const StationSpec &entry : sample) {
            auto *station = new TWOTStationData;
            station->SetId(entry.id);
            station->SetNumer(entry.number);
            station->SetNazwa(QString::fromUtf8(entry.name));
            station->SetTyp(entry.type);
            station->SetGraniczna(entry.border);
            stations.Add(station);
        }
        // Links are made in a second pass because FindById needs the target already in the list;
        // Zebrzydowice, for example, gets links to ids 1 and 2.
        for (const StationSpec &entry : sample)
            for (int through : entry.links) {
                auto *link = new TWOTJunctionData;
                link->SetStacjaWezlowa(stations.FindById(through));
                link->SetOdleglosc(10);
                stations.FindById(entry.id)->StacjeWezlowe().Add(link);
            }
    }

    std::vector<int> FilteredIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < stations.Count(); ++i)
            if (stations.Items(i)->Filtered())
                ids.push_back(stations.Items(i)->Id());
        return ids;
    }

    TWOTStationsList stations;
};

// One filter case: the test name, the name and number filters (empty means not set), the types,
// the border and junction switches, and the expected ids in list order.
struct FilterCase
{
    const char *name;
    const char *filterName;
    const char *filterNumber;
    // An empty set filters nothing by type, as NoFilter shows.
    TWOTStationTypeSet types;
    bool border;
    bool junction;
    std::vector<int> ids;
};

class WOTStationsFilter : public WOTStations, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(WOTStationsFilter, ShowsTheStationsThatPass)
{
    const FilterCase &c = GetParam();
    // Empty strings are skipped rather than set, because setting either filter clears the other.
    if (*c.filterName)
        stations.SetFilterName(QString::fromUtf8(c.filterName));
    if (*c.filterNumber)
        stations.SetFilterNumber(QString::fromUtf8(c.filterNumber));
    stations.SetFilterType(c.types);
    stations.SetFilterBorder(c.border);
    stations.SetFilterJunction(c.junction);
    // RefreshFilter recomputes Filtered after the setters.
    stations.RefreshFilter();
    EXPECT_EQ(FilteredIds(), c.ids);
}

// Worked cases: "659" is found in 65904 and 65907, giving {1, 7}; "0387" matches 38703 only as the
// six-digit 038703; Together passes only 4, because 5 is border but wide.
const FilterCase FilterCases[] = {
    {"NoFilter", "", "", {}, false, false, {1, 2, 3, 4, 5, 6, 7}},
    // The edit types capitals; names are in mixed case.
    {"NameIgnoresLetterCase", "KATOWICE", "", {}, false, false, {1, 7}},
    {"NamePart", "TOWAROWY", "", {}, false, false, {2, 5}},
    {"NumberPart", "", "659", {}, false, false, {1, 7}},
    {"NumberWithLeadingZero", "", "0387", {}, false, false, {6}},
    {"OneType", "", "", {stWide}, false, false, {5}},
    {"TwoTypes", "", "", {stNormal, stWide}, false, false, {1, 2, 3, 4, 5, 7}},
    {"Border", "", "", {}, true, false, {4, 5}},
    {"Junction", "", "", {}, false, true, {1, 2, 5}},
    {"Together", "", "", {stNormal}, true, false, {4}},
};

// The generator uses each case's name as the test name, so the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Filters, WOTStationsFilter, ::testing::ValuesIn(FilterCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WOTStations, NameAndNumberFiltersReplaceEachOther)
{
    stations.SetFilterName(QStringLiteral("GLI"));
    stations.SetFilterNumber(QStringLiteral("65"));
    EXPECT_TRUE(stations.FilterName().isEmpty());
    stations.SetFilterName(QStringLiteral("GLI"));
    EXPECT_TRUE(stations.FilterNumber().isEmpty());
}

TEST_F(WOTStations, JunctionsOnlyOutlivesClearing)
{
    // SetJunctionsOnly updates Filtered straight away, without a RefreshFilter call.
    stations.SetJunctionsOnly(true);
    EXPECT_EQ(FilteredIds(), (std::vector<int>{1, 2, 5}));
    stations.SetFilterBorder(true);
    // ClearFilterValues turns off the border filter but keeps the junction one, and ClearFilter
    // keeps only the junction rows.
    stations.ClearFilterValues();
    EXPECT_FALSE(stations.FilterBorder());
    EXPECT_TRUE(stations.FilterJunction());
    stations.ClearFilter();
    EXPECT_EQ(FilteredIds(), (std::vector<int>{1, 2, 5}));
    stations.SetJunctionsOnly(false);
    EXPECT_EQ(FilteredIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(WOTStations, FindAndIndex)
{
    EXPECT_EQ(stations.FindByNumber(65706)->Id(), 3);
    EXPECT_EQ(stations.FindByName(QStringLiteral("GLIWICE"))->Id(), 3);
    // "Kat" and "0659" are leading parts of the entry at index 0; "065907" is the whole number of
    // index 6, which is id 7.
    EXPECT_EQ(stations.IndexOf(QStringLiteral("Kat"), true), 0);
    EXPECT_EQ(stations.IndexOfNumber(QStringLiteral("0659"), true), 0);
    EXPECT_EQ(stations.IndexOfNumber(QStringLiteral("065907"), false), 6);
    // An unknown id gives -1 from IndexOfId, while StationById throws.
    EXPECT_EQ(stations.IndexOfId(42), -1);
    try {
        stations.StationById(42);
        FAIL() << "no error";
    } catch (const EStationNotFound &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono stacji o identyfikatorze: 42"));
    }
    // FindByOldId with no source list throws.
    EXPECT_THROW(stations.FindByOldId(nullptr, 1), Exception);
}

TEST_F(WOTStations, SortsByNameNumberAndJunction)
{
    // The name sort ignores case: Gliwice comes first, and "katowice Zawodzie" follows "Katowice
    // Towarowa" at indexes 2 and 3.
    stations.Sort(ssName, true);
    EXPECT_EQ(stations.Items(0)->Nazwa(), QStringLiteral("Gliwice"));
    EXPECT_EQ(stations.Items(2)->Nazwa(), QStringLiteral("Katowice Towarowa"));
    EXPECT_EQ(stations.Items(3)->Nazwa(), QStringLiteral("katowice Zawodzie"));
    // Descending by number puts 87106 first.
    stations.Sort(ssNumber, false);
    EXPECT_EQ(stations.Items(0)->Numer(), 87106);
    // Ascending by junction flag puts non-junctions first.
    stations.Sort(ssIsJunction, true);
    EXPECT_FALSE(stations.Items(0)->Wezlowa());
    EXPECT_TRUE(stations.Items(stations.Count() - 1)->Wezlowa());
}

TEST_F(WOTStations, AssignCopiesStationsAndLinks)
{
    TWOTStationsList copy;
    copy.Assign(&stations);
    ASSERT_EQ(copy.Count(), stations.Count());
    const TWOTStationData *zebrzydowice = copy.FindById(4);
    ASSERT_EQ(zebrzydowice->StacjeWezlowe().Count(), 2);
    // The links are new objects, not pointers shared with the source list.
    EXPECT_NE(zebrzydowice->StacjeWezlowe().Items(0), stations.FindById(4)->StacjeWezlowe().Items(0));
    // Zebrzydowice's link to id 2 keeps its second place.
    EXPECT_EQ(zebrzydowice->StacjeWezlowe().IndexOf(2), 1);
    // FindByOldId maps id 3 of the source list to its copy.
    EXPECT_EQ(copy.FindByOldId(&stations, 3)->Nazwa(), QStringLiteral("Gliwice"));
    // Assign with a null source throws EConvertError.
    EXPECT_THROW(copy.Assign(nullptr), EConvertError);
}

TEST(WOTStationData, TextsOfTheStation)
{
    TWOTFunctionsList functions;
    TWOTStationData station;
    // Each function goes into both the functions list and the station, in an order different from
    // the expected text.
    for (const char *symbol : {"3B", "p", "RID", "Ł", "K"}) {
        auto *function = new TWOTFunctionData;
        function->Symbol = QString::fromUtf8(symbol);
        function->Opis = QStringLiteral("opis ") + function->Symbol;
        functions.Add(function);
        station.Czynnosci().Add(function);
    }
    station.SetNumer(659);
    station.SetTyp(stWide);
    // The number 659 is padded to six digits.
    EXPECT_EQ(station.NumerAsString(), QStringLiteral("000659"));
    EXPECT_EQ(station.TypAsString(), QStringLiteral("LHS"));
    // Letters first without regard to case, then the rest.
    EXPECT_EQ(station.CzynnosciAsString(), QStringLiteral("K Ł p RID 3B"));
    // Each description line is "symbol - text" ending in CRLF, in the same order as the symbols.
    EXPECT_TRUE(station.CzynnosciOpisAsString().startsWith(QStringLiteral("K - opis K\r\nŁ - opis Ł\r\n")));
    EXPECT_EQ(station.SelectType(1, 1), 0);
    station.Czynnosci().Clear();
    // SelectType(1, 1) gives 0 while the station has functions and 1 once they are cleared.
    EXPECT_EQ(station.SelectType(1, 1), 1);
}

// Routes built by hand: of equal lengths the later is the best.
TEST(WOTDistances, IndexOfBestTakesTheLaterOfEqualRoutes)
{
    TWOTDistancesList routes;
    // An empty list has no best route: -1.
    EXPECT_EQ(routes.IndexOfBest(), -1);
    for (int km : {120, 95, 130, 95}) {
        auto *route = new TWOTDistanceData;
        route->SetOdlegloscWezl1i2(km);
        routes.Add(route);
    }
    // 95 km appears at indexes 1 and 3, and the later one, 3, wins.
    EXPECT_EQ(routes.IndexOfBest(), 3);
    EXPECT_EQ(routes.Items(0)->SelectType(2, 1), 1);
    EXPECT_EQ(routes.Items(0)->SelectType(5, 1), 2);
}

} // namespace
