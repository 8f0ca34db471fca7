// Reading every key of an ini section of 20,000 keys, as the program reads
// a grid's layout or a window's stored values: the section's keys are
// listed, then each is looked up. Reported per key beside a section a
// quarter the size, measured in the same run ("per_key_vs_quarter"): 1 when
// a lookup costs the same at any size.
#include "BenchIterations.h"
#include "PrivateFolders.h"

#include "Rtl/IniFile.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const QString Section = QStringLiteral("Kolumny");

// Held in memory only: no file is read or written.
IniFile SectionOf(int keys)
{
    IniFile ini{QString()};
    for (int i = 0; i < keys; ++i)
        ini.WriteString(Section, QStringLiteral("Kolumna%1").arg(i), QString::number(i));
    return ini;
}

double SecondsPerKey(const IniFile &ini)
{
    const auto start = std::chrono::steady_clock::now();
    const QStringList keys = ini.ReadSection(Section);
    for (const QString &key : keys)
        benchmark::DoNotOptimize(ini.ReadString(Section, key, QString()));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / keys.size();
}

void BM_ReadEveryKeyOfASection(benchmark::State &state)
{
    const int keys = BenchAmount(20000, 400);
    const IniFile large = SectionOf(keys);
    const IniFile quarter = SectionOf(keys / 4);
    double largeSeconds = 0;
    double quarterSeconds = 0;
    for (auto _ : state) {
        const double perKey = SecondsPerKey(large);
        largeSeconds += perKey;
        state.SetIterationTime(perKey * keys);
        quarterSeconds += SecondsPerKey(quarter);
    }
    state.counters["keys"] = keys;
    state.counters["per_key_vs_quarter"] = quarterSeconds > 0 ? largeSeconds / quarterSeconds : 0;
}

BENCHMARK(BM_ReadEveryKeyOfASection)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
