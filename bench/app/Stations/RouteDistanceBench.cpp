// The route distance between two stations as the distance correction finds
// it (CheckStations, ComputeDistances, IndexOfBest), on a generated network
// of national size through the embedded engine:
//   cold - a new module: connection, the stations of the date, one route;
//   warm - one route on the loaded module, over changing pairs of stations.
// The goal of a warm route is 2 ms or less. The stations of a date are
// measured alone as well, since every change of date reads them.
//   RouteDistanceBench [--siec=<stations>]   (3000 when not given)
#include "DatabaseSamples/WokSample.h"
#include "Databases/ProgramDatabases.h"
#include "Stations/uDMWOT.h"

#include "Firebird/FbEnvironment.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

QString DatabasePath;
int StationCount = 3000;
const TDateTime Day = TDateTime::Encode(2020, 6, 1);

std::unique_ptr<TDMWOT> Module()
{
    auto module = std::make_unique<TDMWOT>();
    module->SetDBNazwaPliku(DatabasePath);
    module->PrepareDatabase();
    module->ConnectWithDatabase();
    return module;
}

int RouteKm(TDMWOT &module, int id1, int id2)
{
    module.CheckStations(id1, id2);
    TWOTDistancesList routes;
    module.ComputeDistances(id1, id2, routes);
    const int best = routes.IndexOfBest();
    return best < 0 ? -1 : routes.Items(best)->Odleglosc();
}

// A pair of ordinary stations far apart in the list, different each time.
std::pair<int, int> Pair(int n)
{
    const int first = StationCount / 20 + 1 + (n * 37) % (StationCount - StationCount / 20);
    const int second = StationCount / 20 + 1 + (n * 101 + StationCount / 2) % (StationCount - StationCount / 20);
    return {first, second};
}

void BM_StationsOfADate(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto module = Module();
        state.ResumeTiming();
        module->ReadWOTData(Day);
        benchmark::DoNotOptimize(module->Stations().Count());
        state.PauseTiming();
        module.reset();
        state.ResumeTiming();
    }
    state.counters["stations"] = StationCount;
}
BENCHMARK(BM_StationsOfADate)->Unit(benchmark::kMillisecond);

void BM_RouteDistanceCold(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        auto module = Module();
        module->ReadWOTData(Day);
        const auto [id1, id2] = Pair(n++);
        benchmark::DoNotOptimize(RouteKm(*module, id1, id2));
        state.PauseTiming();
        module.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RouteDistanceCold)->Unit(benchmark::kMillisecond);

void BM_RouteDistanceWarm(benchmark::State &state)
{
    auto module = Module();
    module->ReadWOTData(Day);
    int n = 0;
    int routes = 0;
    for (auto _ : state) {
        const auto [id1, id2] = Pair(n++);
        const int km = RouteKm(*module, id1, id2);
        routes += km > 0 ? 1 : 0;
        benchmark::DoNotOptimize(km);
    }
    state.counters["found"] = benchmark::Counter(routes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RouteDistanceWarm)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    QCoreApplication app(argc, argv);
    for (const QString &argument : app.arguments())
        if (argument.startsWith(QStringLiteral("--siec=")))
            StationCount = argument.section(u'=', 1).toInt();
    const QTemporaryDir folder;
    Fb::Environment::Prepare(folder.filePath(QStringLiteral("root")), folder.filePath(QStringLiteral("lock")));
    DatabasePath = folder.filePath(ProgramDatabaseFileName(ProgramDatabase::Distances));
    QStringList scripts = ProgramDatabaseScripts(ProgramDatabase::Distances, DatabaseContent::Schema);
    scripts << WokNetworkScript(StationCount);
    CreateDatabaseFromScripts(DatabasePath, ProgramDatabaseCharacterSet(ProgramDatabase::Distances), scripts);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
