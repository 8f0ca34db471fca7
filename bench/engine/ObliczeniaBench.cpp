// Recalculating every position of a calculation, as the program does after
// a change of tariff, date or euro rate: 1,000 positions of the edition of
// fixed rates, each put into edit, calculated with its discount and
// surcharge formulas and posted. Reports the time per position
// ("per_position") and, measured in the same run, the time of the same
// positions' look-ups and arithmetic done directly on the rate table
// ("direct_per_position") and the pipeline's time as a multiple of it
// ("ratio").
#include "FrqTestDoubles.h"
#include "TaryfaStalychOplat.h"

#include "Core/PmCurrUtils.h"
#include "Db/Field.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <vector>

namespace {

constexpr int PozycjeIlosc = 1000;
constexpr int IlWagon = 2;
const Currency StVAT(23);

// What a position gives to the direct calculation and what it gets back.
struct TPozycjaBezposrednia
{
    int Rodzaj = 0;
    int DrogaKm = 0;
    Currency Masa;
    Currency TaryfNaleznosc;
    Currency AkwizycNaleznoscBr;
    Currency SprzedazNaleznoscBr;
    Currency SprzedazNaTone;
};

std::vector<TPozycjaBezposrednia> PozycjeBezposrednie(MemTable &APozycje)
{
    std::vector<TPozycjaBezposrednia> pozycje;
    for (APozycje.First(); !APozycje.Eof(); APozycje.Next()) {
        TPozycjaBezposrednia pozycja;
        pozycja.Rodzaj = APozycje.FieldByName(QStringLiteral("RodzajPrzewozu"))->AsInteger();
        pozycja.DrogaKm = APozycje.FieldByName(QStringLiteral("DrogaKm"))->AsInteger();
        pozycja.Masa = Currency::FromDouble(APozycje.FieldByName(QStringLiteral("RazemMasa"))->AsFloat());
        pozycje.push_back(pozycja);
    }
    return pozycje;
}

// A formula's arithmetic in the parser's extended precision.
Currency Formula(Currency AKwota, long double AMnoznik, long double ADodatek = 0)
{
    return Currency::FromDouble(double(AKwota.ToDouble() * AMnoznik + ADodatek));
}

// The gross of a due amount, at the benchmark's VAT.
Currency Brutto(Currency ANaleznosc)
{
    return CurrRoundTo2(ANaleznosc + CurrRoundTo2(Formula(ANaleznosc, StVAT.ToDouble() / 100)));
}

// The benchmark's formulas written out, with the pipeline's roundings: the
// rate of the kind times the distance, -5 % and the wagons, the surcharge
// of 120.50, -10 % -2.5 % for acquisition, *0.95 for sales, the gross
// amounts and the per-tonne sales value to two places.
void ObliczBezposrednio(TPozycjaBezposrednia &APozycja)
{
    const Currency taryfowa = TTaryfaStalychOplat::StawkaZaKm(APozycja.Rodzaj) * Currency(APozycja.DrogaKm);
    const Currency przewozne = CurrRoundTo2(Formula(taryfowa, 0.95L) * Currency(IlWagon));
    APozycja.TaryfNaleznosc = CurrRoundTo2(Formula(przewozne, 1, 120.50L));
    const Currency akwizycPrzewozne = Formula(przewozne, 1 - 0.10L - 0.025L);
    APozycja.AkwizycNaleznoscBr = Brutto(CurrRoundTo2(Formula(akwizycPrzewozne, 1, 120.50L)));
    const Currency sprzedazNaleznosc = Formula(Formula(przewozne, 0.95L), 1, 120.50L);
    APozycja.SprzedazNaTone = CurrRoundTo2(sprzedazNaleznosc / APozycja.Masa);
    APozycja.SprzedazNaleznoscBr = Brutto(APozycja.Masa * APozycja.SprzedazNaTone);
}

double Sekundy(const std::chrono::steady_clock::time_point &AOd)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - AOd).count();
}

// The direct calculation of every position, repeated until it has run long
// enough to be timed; the time of one pass.
double PrzeliczBezposrednio(std::vector<TPozycjaBezposrednia> &APozycje)
{
    constexpr int Powtorzenia = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Powtorzenia; ++i) {
        for (TPozycjaBezposrednia &pozycja : APozycje) {
            benchmark::DoNotOptimize(pozycja);
            ObliczBezposrednio(pozycja);
        }
        benchmark::ClobberMemory();
    }
    return Sekundy(start) / Powtorzenia;
}

void PrzeliczWszystkie(benchmark::State &state, TTaryfaStalychOplat &taryfa, MemTable &pozycje,
                       IFRQ_ListaUwag_Dane &uwagi)
{
    const TDate naDzien(TDateTime::Encode(2020, 6, 1));
    std::vector<TPozycjaBezposrednia> bezposrednie = PozycjeBezposrednie(pozycje);
    double potok = 0;
    double bezposrednio = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pozycje.DisableControls();
        for (pozycje.First(); !pozycje.Eof(); pozycje.Next()) {
            uwagi.SetCurrentId(QString::number(pozycje.RecNo()));
            pozycje.Edit();
            taryfa.SetMasaRazem(Currency::FromDouble(pozycje.FieldByName(QStringLiteral("RazemMasa"))->AsFloat()));
            taryfa.ObliczeniaWykonaj(naDzien);
            pozycje.Post();
        }
        pozycje.EnableControls();
        potok += Sekundy(start);
        state.PauseTiming();
        bezposrednio += PrzeliczBezposrednio(bezposrednie);
        state.ResumeTiming();
    }
    state.counters["per_position"] = benchmark::Counter(
        PozycjeIlosc, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["direct_per_position"] = bezposrednio / state.iterations() / PozycjeIlosc * 1e6;
    state.counters["ratio"] = potok / bezposrednio;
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
    taryfa->SetIlWagon(IlWagon);
    taryfa->SetStVAT(StVAT);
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
    const PrivateFolders folders;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
