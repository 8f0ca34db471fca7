// Recalculating every position of a calculation, as the program does after
// a change of tariff, date or euro rate: 1,000 positions of the edition of
// fixed rates, each put into edit, calculated with its discount and
// surcharge formulas and posted. Reports the time per position
// ("per_position").
#include "FrqTestDoubles.h"
#include "TaryfaStalychOplat.h"

#include "Db/Field.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

constexpr int PozycjeIlosc = 1000;

void PrzeliczWszystkie(benchmark::State &state, TTaryfaStalychOplat &taryfa, MemTable &pozycje,
                       IFRQ_ListaUwag_Dane &uwagi)
{
    const TDate naDzien(TDateTime::Encode(2020, 6, 1));
    for (auto _ : state) {
        pozycje.DisableControls();
        for (pozycje.First(); !pozycje.Eof(); pozycje.Next()) {
            uwagi.SetCurrentId(QString::number(pozycje.RecNo()));
            pozycje.Edit();
            taryfa.SetMasaRazem(Currency::FromDouble(pozycje.FieldByName(QStringLiteral("RazemMasa"))->AsFloat()));
            taryfa.ObliczeniaWykonaj(naDzien);
            pozycje.Post();
        }
        pozycje.EnableControls();
    }
    state.counters["per_position"] = benchmark::Counter(
        PozycjeIlosc, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Discount and surcharge formulas on every position, two-decimal sales
// rates and a contract service that finds no contract: every step runs,
// the tariff step twice.
void BM_PrzeliczeniePozycji(benchmark::State &state)
{
    const std::unique_ptr<TTaryfaStalychOplat> taryfa = TTaryfaStalychOplat::Nowa();
    const std::unique_ptr<MemTable> pozycje = PozycjeStalychOplat(PozycjeIlosc);
    const IntfPtr<TUwagiMagazynTestowy> uwagi(new TUwagiMagazynTestowy);
    const IntfPtr<TUmowyObliczeniaTestowe> umowy(new TUmowyObliczeniaTestowe);
    taryfa->SetUwagi(uwagi);
    taryfa->SetUmowy(umowy);
    taryfa->SetDane(pozycje.get());
    taryfa->SetDataBiezaca(TDate(TDateTime::Encode(2020, 6, 1)));
    taryfa->SetIlWagon(2);
    taryfa->SetStVAT(Currency(23));
    taryfa->SetFormulaZnizkaPodstaw(QStringLiteral("-5%"));
    taryfa->SetFormulaOplatyDodat(QStringLiteral("+120,50"));
    taryfa->SetFormulaZnizkaAkwizyc(QStringLiteral("-10%-2,5%"));
    taryfa->SetFormulaZnizkaSprzedaz(QStringLiteral("*0,95"));
    taryfa->SetWynikiSprzedazDokl(wsd2Miejsca);
    PrzeliczWszystkie(state, *taryfa, *pozycje, *uwagi);
}
BENCHMARK(BM_PrzeliczeniePozycji)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
