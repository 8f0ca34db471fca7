// Preparing the printout of a calculation through the printing service and
// the shipped template, as the preview and the printer wait for it: LHS
// positions of varying masses and routes, at 100 and at 1,000 positions.
// Reports the processor time per position of each and, measured in the same
// run, the one at 1,000 against the one at 100 ("per_position_1000_vs_100"):
// 1 when preparing grows in step with the printout's length.
#include "BenchIterations.h"
#include "CzasWatku.h"
#include "WydrukPozycji.h"

#include "PrivateFolders.h"
#include "Report/PreparedReport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

struct Wydruk : WydrukPozycji
{
    using WydrukPozycji::WydrukPozycji;

    // The processor time of one preparation, per position.
    double SekundyNaPozycje()
    {
        const double start = CzasWatku();
        const std::unique_ptr<PreparedReport> wydruk = wydruki.Przygotuj();
        benchmark::DoNotOptimize(wydruk->PageCount());
        return (CzasWatku() - start) / dane->mtWagonyObl()->RecordCount();
    }
};

void BM_Przygotuj(benchmark::State &state)
{
    Wydruk krotki(BenchAmount(100, 2));
    Wydruk dlugi(BenchAmount(1000, 20));
    // The first printout of the process loads the fonts and the template.
    krotki.SekundyNaPozycje();
    double krotkiSekundy = 0;
    double dlugiSekundy = 0;
    for (auto _ : state) {
        const double naPozycje = dlugi.SekundyNaPozycje();
        state.SetIterationTime(naPozycje * dlugi.dane->mtWagonyObl()->RecordCount());
        dlugiSekundy += naPozycje;
        krotkiSekundy += krotki.SekundyNaPozycje();
    }
    state.counters["positions"] = dlugi.dane->mtWagonyObl()->RecordCount();
    state.counters["per_position_ms_100"] = krotkiSekundy * 1000 / double(state.iterations());
    state.counters["per_position_ms_1000"] = dlugiSekundy * 1000 / double(state.iterations());
    state.counters["per_position_1000_vs_100"] = krotkiSekundy > 0 ? dlugiSekundy / krotkiSekundy : 0;
}
BENCHMARK(BM_Przygotuj)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    QApplication app(argc, argv);
    WydrukiBenchmarkiUruchom(argc, argv);
    return 0;
}
