// The memory table at the size of the program's largest lists (stations,
// goods): filling, walking, locating, sorting and filtering 100,000
// records. Each benchmark reports the time per record ("per_record"); the
// baseline walks the same values in a plain vector for a ratio.
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

namespace {

constexpr int RecordCount = 100000;

// The names are distinct: 7919 shares no factor with 100,000, so i maps onto 0 to 99,999 one to
// one. The six-digit zero padding makes the text order follow the numbers. The product stays below
// 2^31. For example, i=1 gives "Stacja 007919 Łódź" and i=13 gives "Stacja 002947 Łódź".
QString nameOf(int i)
{
    // Spread the names so that sorting has real work to do.
    return QStringLiteral("Stacja %1 Łódź").arg((i * 7919) % RecordCount, 6, 10, QLatin1Char('0'));
}

std::unique_ptr<MemTable> makeTable()
{
    auto table = std::make_unique<MemTable>();
    table->GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
    table->GetFieldDefs().Add(QStringLiteral("Name"), ftString, 40);
    table->GetFieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
    table->GetFieldDefs().Add(QStringLiteral("Valid"), ftDate);
    table->GetFieldDefs().Add(QStringLiteral("Kind"), ftSmallint);
    table->CreateDataSet();
    return table;
}

void fill(MemTable &table)
{
    Field *id = table.FieldByName(QStringLiteral("Id"));
    Field *name = table.FieldByName(QStringLiteral("Name"));
    Field *amount = table.FieldByName(QStringLiteral("Amount"));
    Field *valid = table.FieldByName(QStringLiteral("Valid"));
    Field *kind = table.FieldByName(QStringLiteral("Kind"));
    // Controls are disabled for the fill and enabled again afterwards; the table is left on its
    // first record.
    table.DisableControls();
    for (int i = 0; i < RecordCount; ++i) {
        table.Append();
        id->SetAsInteger(i);
        name->SetAsString(nameOf(i));
        amount->SetAsCurrency(Currency::FromRaw(qint64(i) * 37));
        // Dates cycle through the day numbers 45000 to 45364, the kind through 0 to 6, and the raw
        // amount is i*37.
        valid->SetAsDateTime(TDateTime(45000 + i % 365));
        kind->SetAsInteger(i % 7);
        table.Post();
    }
    table.EnableControls();
    table.First();
}

MemTable &filledTable()
{
    // Built on first use and shared by the walk, display text, locate, sort and filter benchmarks;
    // the display format, the index and the filter event are each set back after the benchmark
    // that sets them.
    static std::unique_ptr<MemTable> table = [] {
        auto made = makeTable();
        fill(*made);
        return made;
    }();
    return *table;
}

// The iteration-invariant rate multiplies by the iterations and divides by the time, and kInvert
// turns that into seconds per record; 100,000 records in 5 ms per iteration give 50 ns per record.
void perRecord(benchmark::State &state, double records)
{
    state.counters["per_record"] = benchmark::Counter(records, benchmark::Counter::kIsIterationInvariantRate
                                                                   | benchmark::Counter::kInvert);
}

void BM_Fill(benchmark::State &state)
{
    for (auto _ : state) {
        // Each iteration builds and fills a new table, so the time includes creating the dataset.
        auto table = makeTable();
        fill(*table);
        benchmark::DoNotOptimize(table->RecordCount());
    }
    perRecord(state, RecordCount);
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

struct Row
{
    int id;
    QString name;
    Currency amount;
};

void BM_BaselineVectorWalk(benchmark::State &state)
{
    // The vector is built outside the timed loop and holds the same ids, names and amounts the
    // walk reads, as the baseline for the ratio.
    std::vector<Row> rows;
    for (int i = 0; i < RecordCount; ++i)
        rows.push_back({i, nameOf(i), Currency::FromRaw(qint64(i) * 37)});
    for (auto _ : state) {
        Currency sum;
        qsizetype length = 0;
        for (const Row &row : rows) {
            sum += row.amount;
            length += row.name.size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
    }
    perRecord(state, RecordCount);
}
BENCHMARK(BM_BaselineVectorWalk)->Unit(benchmark::kMillisecond);

void BM_Walk(benchmark::State &state)
{
    MemTable &table = filledTable();
    const Field *name = table.FieldByName(QStringLiteral("Name"));
    const Field *amount = table.FieldByName(QStringLiteral("Amount"));
    for (auto _ : state) {
        Currency sum;
        qsizetype length = 0;
        for (table.First(); !table.Eof(); table.Next()) {
            sum += amount->AsCurrency();
            length += name->AsString().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
    }
    perRecord(state, RecordCount);
}
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond);

void BM_RandomAccessDisplayText(benchmark::State &state)
{
    MemTable &table = filledTable();
    Field *amount = table.FieldByName(QStringLiteral("Amount"));
    // The amount is formatted only during this benchmark and cleared afterwards for the others on
    // the shared table.
    amount->SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (auto _ : state) {
        qsizetype length = 0;
        // Record numbers run from 1 to RecordCount.
        for (int recNo = 1; recNo <= RecordCount; ++recNo)
            length += table.DisplayTextAt(recNo, *amount).size();
        benchmark::DoNotOptimize(length);
    }
    amount->SetDisplayFormat(QString());
    perRecord(state, RecordCount);
}
BENCHMARK(BM_RandomAccessDisplayText)->Unit(benchmark::kMillisecond);

// Locates keys spread over the table; the time per record is per record searched.
void BM_Locate(benchmark::State &state)
{
    MemTable &table = filledTable();
    const bool byName = state.range(0) != 0;
    constexpr int Lookups = 20;
    double searched = 0;
    for (auto _ : state) {
        for (int k = 1; k <= Lookups; ++k) {
            // The keys are spread evenly: 4999, 9999 and so on up to 99999 for k = 1 to 20; the
            // name of record i sits at position i, so both kinds of search find the same places.
            const int i = k * (RecordCount / Lookups) - 1;
            const bool found = byName ? table.Locate(QStringLiteral("Name"), nameOf(i))
                                      : table.Locate(QStringLiteral("Id"), i);
            benchmark::DoNotOptimize(found);
        }
        // The count assumes a scan from the first record: key k*5000-1 is found after k*5000
        // records, and k = 1 to 20 adds up to 5000*210 = 1,050,000, which is
        // RecordCount*(Lookups+1)/2.
        searched = double(RecordCount) * (Lookups + 1) / 2;
    }
    perRecord(state, searched);
}
BENCHMARK(BM_Locate)->Arg(0)->Arg(1)->ArgNames({"byName"})->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State &state)
{
    MemTable &table = filledTable();
    // Argument 0 sorts by amount descending, argument 1 by name and then id descending. Only
    // setting the index is timed; removing it runs with the timer paused.
    const QString index = state.range(0) == 0 ? QStringLiteral("Amount:D") : QStringLiteral("Name;Id:D");
    for (auto _ : state) {
        table.SetIndexFieldNames(index);
        benchmark::DoNotOptimize(table.RecNo());
        state.PauseTiming();
        table.SetIndexFieldNames(QString());
        state.ResumeTiming();
    }
    perRecord(state, RecordCount);
}
BENCHMARK(BM_Sort)->Arg(0)->Arg(1)->ArgNames({"byName"})->Unit(benchmark::kMillisecond);

void BM_FilterRecordEvent(benchmark::State &state)
{
    MemTable &table = filledTable();
    const Field *kind = table.FieldByName(QStringLiteral("Kind"));
    // The handler reads the kind of the current record; the kind is i%7, so 3 passes 14,286 of the
    // 100,000 records. The handler is removed afterwards so that the shared table is left
    // unfiltered.
    table.OnFilterRecord = [kind](DataSet &, bool &accept) { accept = kind->AsInteger() == 3; };
    for (auto _ : state) {
        table.SetFiltered(true);
        benchmark::DoNotOptimize(table.RecordCount());
        state.PauseTiming();
        table.SetFiltered(false);
        state.ResumeTiming();
    }
    table.OnFilterRecord = nullptr;
    perRecord(state, RecordCount);
}
BENCHMARK(BM_FilterRecordEvent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
