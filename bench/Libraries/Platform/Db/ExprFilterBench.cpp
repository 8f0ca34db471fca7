/*
 * Measures the expression filter and an aggregate on a memory table of 100,000 positions that is
 * built once and shared by all the benchmarks. The filter benchmark sets the filter text once,
 * then times switching filtering on, counting the visible records and switching it off. The
 * aggregate benchmark adds a conditional sum once and times reading its value. main installs the
 * expression filter before any benchmark runs.
 */
#include "Db/ExprAggregates.h"
#include "Db/ExprDataSet.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

constexpr int RecordCount = 100000;

// Positions with a kind of carriage, a mass, a whole-train flag and a name.
std::unique_ptr<MemTable> positions()
{
    auto table = std::make_unique<MemTable>();
    FieldDefs &defs = table->GetFieldDefs();
    defs.Add(QStringLiteral("RodzajPrzewozu"), ftInteger);
    defs.Add(QStringLiteral("RazemMasa"), ftFloat);
    defs.Add(QStringLiteral("PrzesylkaCalopocWagonami"), ftInteger);
    defs.Add(QStringLiteral("Nazwa"), ftString, 40);
    table->CreateDataSet();
    Field *kind = table->FieldByName(QStringLiteral("RodzajPrzewozu"));
    Field *mass = table->FieldByName(QStringLiteral("RazemMasa"));
    Field *wholeTrain = table->FieldByName(QStringLiteral("PrzesylkaCalopocWagonami"));
    Field *name = table->FieldByName(QStringLiteral("Nazwa"));
    table->DisableControls();
    // The values repeat in cycles: kind i%5 (0 to 4), mass 20 to 89, and the whole-train flag on
    // every third record; record 7, for example, has kind 2, mass 27 and flag 0.
    for (int i = 0; i < RecordCount; ++i) {
        table->Append();
        kind->SetValue(i % 5);
        mass->SetValue(20.0 + i % 70);
        wholeTrain->SetValue(i % 3 == 0 ? 1 : 0);
        name->SetValue(QStringLiteral("Stacja %1").arg(i));
        table->Post();
    }
    table->EnableControls();
    return table;
}

MemTable &sharedTable()
{
    // A function-local static is built on its first call, then shared by both benchmarks and kept
    // until the program ends.
    static std::unique_ptr<MemTable> table = positions();
    return *table;
}

// Switching a filter on: the text is parsed once and tested on every record.
void FilterOver100000Records(benchmark::State &state, const char *filter)
{
    MemTable &table = sharedTable();
    table.SetFilter(QString::fromUtf8(filter));
    int visible = 0;
    for (auto _ : state) {
        table.SetFiltered(true);
        visible = table.RecordCount();
        table.SetFiltered(false);
    }
    // "visible" is the count from the last iteration; the items processed count every record
    // tested in each iteration.
    state.counters["records"] = RecordCount;
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

BENCHMARK_CAPTURE(FilterOver100000Records, Comparisons,
                  "PrzesylkaCalopocWagonami > 0 and RodzajPrzewozu = 1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterOver100000Records, TextSearch,
                  "( UPPER(Nazwa) like '%CJA 99%'or UPPER(Nazwa) like '%X%')")
    ->Unit(benchmark::kMillisecond);

void SumAggregateOver100000Records(benchmark::State &state)
{
    MemTable &table = sharedTable();
    Expr::DataSetAggregates &aggregates = Expr::DataSetAggregates::Of(table);
    // The aggregate is added only when it is missing, so a repeated run of the benchmark in the
    // same process reuses the one added first.
    if (!aggregates.Find(QStringLiteral("Suma mas")))
        aggregates.Add(QStringLiteral("Suma mas"), QStringLiteral("sum(iif(RodzajPrzewozu = 1, RazemMasa, 0))")).SetActive(true);
    aggregates.SetAggregatesActive(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(aggregates.Value(QStringLiteral("Suma mas")));
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

BENCHMARK(SumAggregateOver100000Records)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    QCoreApplication app(argc, argv);
    Expr::InstallExpressionFilter();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
