// The database's part of finding a route distance, on the sample distance
// database through the embedded engine: the distance procedure for one pair
// of stations, and reading the stations of a new working date with their
// functions and links (the three queries run at every change of date).
// Each is reported beside the round trip of a trivial query measured in the
// same run ("vs_round_trip").
#include "Databases/ProgramDatabases.h"

#include "Data/PmWotCrypt.h"
#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/Statement.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

// The benchmark functions get only their state from Google Benchmark, so the connection is a
// global they can reach. main opens it before any benchmark runs and resets it after all have run.
std::unique_ptr<Fb::Connection> Database;

double Seconds(const std::chrono::steady_clock::time_point &from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Fetches every row of the trivial statement and returns how long that took, which is the cost of
// one trip to the engine and back.
double RoundTrip(Fb::Statement &trivial)
{
    const auto start = std::chrono::steady_clock::now();
    trivial.FetchAll();
    return Seconds(start);
}

// Times the body, pausing for one trivial round trip per iteration, and
// reports the ratio of the two.
template <typename Body>
void MeasureAgainstRoundTrip(benchmark::State &state, Body body)
{
    // Prepared once per benchmark run, outside the loop, so each iteration pays only for executing
    // and fetching it.
    Fb::Statement trivial(*Database, QStringLiteral("select 1 from rdb$database"));
    double measured = 0;
    double roundTrips = 0;
    for (auto _ : state) {
        // The body is timed on its own clock, beside the library's, so both sides of the ratio are
        // the same kind of time.
        const auto start = std::chrono::steady_clock::now();
        body();
        measured += Seconds(start);
        // The round trip is kept out of the library's reported time; only the body counts there.
        state.PauseTiming();
        roundTrips += RoundTrip(trivial);
        state.ResumeTiming();
    }
    // Both sides are totals over all iterations: 300 µs of body and 100 µs of round trip per
    // iteration give 3.
    state.counters["vs_round_trip"] = measured / roundTrips;
}

// The working date that both benchmarks bind to every date parameter.
const Variant Day = Variant(TDateTime::Encode(2020, 6, 1));

void BM_DistanceProcedure(benchmark::State &state)
{
    // Prepared once; parameters bound before the loop stay in place for every execution.
    Fb::Statement distance(*Database, QStringLiteral("select * from SP_ODLEGLOSC_OBLICZ(:ID1, :ID2, :data)"));
    distance.Params().ParamByName(QStringLiteral("ID1")).Value = Variant(8);
    distance.Params().ParamByName(QStringLiteral("ID2")).Value = Variant(12);
    distance.Params().ParamByName(QStringLiteral("data")).Value = Day;
    // Each iteration reads only the first row of the result and decodes its column 0 with a key
    // built from column 2 and then column 1, in that order.
    const WotCrypt scrambling;
    MeasureAgainstRoundTrip(state, [&] {
        const Fb::Row row = distance.FetchAll().value(0);
        benchmark::DoNotOptimize(
            WotCrypt::PlainInt(row.value(0).ToInt(), scrambling.RecordKey(row.value(2).ToInt(), row.value(1).ToInt())));
    });
}
BENCHMARK(BM_DistanceProcedure)->Unit(benchmark::kMicrosecond);

void BM_StationsOfADate(benchmark::State &state)
{
    // The three queries read at a change of date. The left outer join keeps stations that have no
    // matching t_odleglosci row; for those, od_id is null.
    const QString sql[] = {
        QStringLiteral("select st.*, od.od_id from T_STACJE st left outer join t_odleglosci od on "
                       "od.od_st_st_id1 = st.st_st_id and od.od_st_st_id1 = od.od_st_st_id2 and :data between "
                       "od.od_data_od and od.od_data_do where :data between st.st_data_od and st.st_data_do and "
                       "st.st_aktywna > 0"),
        QStringLiteral("select * from T_STACJE_CZYNNOSCI sc where :data between sc.sc_data_od and sc.sc_data_do"),
        QStringLiteral("select * from T_STACJE_WEZLOWE sw where :data between sw.sw_data_od and sw.sw_data_do"),
    };
    std::vector<std::unique_ptr<Fb::Statement>> queries;
    for (const QString &text : sql) {
        queries.push_back(std::make_unique<Fb::Statement>(*Database, text));
        // Every query binds the same date under the one name data, even where data appears twice
        // in the query text.
        queries.back()->Params().ParamByName(QStringLiteral("data")).Value = Day;
    }
    const WotCrypt scrambling;
    MeasureAgainstRoundTrip(state, [&] {
        // Only the first query's rows are decoded, column 3 of each. The other two queries are
        // fetched and dropped, so their cost is the engine's alone.
        for (const Fb::Row &station : queries[0]->FetchAll())
            benchmark::DoNotOptimize(scrambling.PlainText(station.value(3).ToString()));
        queries[1]->FetchAll();
        queries[2]->FetchAll();
    });
}
BENCHMARK(BM_StationsOfADate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    QCoreApplication app(argc, argv);
    // Holds the engine's root and lock folders and the database file; all of it is removed when
    // main returns.
    const QTemporaryDir folder;
    Fb::Environment::Prepare(folder.filePath(QStringLiteral("root")), folder.filePath(QStringLiteral("lock")));
    const QString path = folder.filePath(ProgramDatabaseFileName(ProgramDatabase::Distances));
    // Creates the schema and the sample data fresh in the temporary folder on every run.
    CreateProgramDatabase(ProgramDatabase::Distances, path, DatabaseContent::SchemaAndSample);

    Fb::ConnectionParams params;
    params.SetValue(Fb::ConnectionParams::Database, path);
    params.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("WOK"));
    params.SetValue(Fb::ConnectionParams::RoleName, QStringLiteral("R_WOT"));
    params.SetValue(Fb::ConnectionParams::CharacterSet, QStringLiteral("UNICODE_FSS"));
    Database = std::make_unique<Fb::Connection>();
    Database->SetParams(params);
    Database->Open();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the connection while the temporary folder and the application still exist. Left to
    // the global's destructor, it would close only after both are gone.
    Database.reset();
    return 0;
}
