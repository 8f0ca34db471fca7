// Recalculating a calculation of 1,000 mixed positions through the
// calculation data, as the program does after a change of the euro rate or
// of the tariff: a Cargo calculation (loaded wagons in PLN and in EUR, car
// wagons, empty wagons, a whole train), the same of 2020 for a carrier with
// contracts in the contracts database (several of them matching each
// position), and a broad-gauge one (carrier's and private wagons of several
// kinds). Beside each, in the same run, the engine alone on the same
// positions: their inputs handed to the edition and the edition's
// calculation, without the data module's work around it. Reports the time
// per position ("per_position").
#include "BenchIterations.h"
#include "CzasWatku.h"
#include "SilnikObliczen.h"

#include "Calculation/uDMWagonyDane.h"
#include "Calculation/udmUmowyObliczenia.h"
#include "Databases/ProgramDatabases.h"

#include "engine/EngineFolders.h"

#include "Core/PmStartUp.h"
#include "Db/Field.h"
#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

constexpr int PozycjeIlosc = 1000;

struct Rodzaj
{
    int rodzaj;
    int osie;
    double masa;
    const char *wagony;
    int calopoc;
};

// Cargo 2005: loaded (PLN, EUR), car wagons, empty wagons, a whole train.
const Rodzaj RodzajeCargo[] = {
    {0, 4, 40, "FRQ_WR_PRZEWOZNIKA", 0}, {1, 4, 25, "FRQ_WR_PRZEWOZNIKA", 0}, {0, 2, 18, "FRQ_WR_PRYWATNE", 0},
    {2, 4, 0, "FRQ_WR_PRZEWOZNIKA", 0},  {7, 4, 0, "FRQ_WR_PRZEWOZNIKA", 0},  {0, 4, 60, "FRQ_WR_PRZEWOZNIKA", 1},
};
// LHS 2020: the kinds of the edition's first rows, carrier's and private wagons.
const Rodzaj RodzajeLHS[] = {
    {100, 6, 40.55, "FRQ_WR_PRYWATNE", 0},
    {100, 4, 60, "FRQ_WR_PRZEWOZNIKA", 0},
    {101, 4, 30, "FRQ_WR_PRZEWOZNIKA", 0},
    {100, 8, 70, "FRQ_WR_PRYWATNE", 0},
};

TDate Dzien(int rok, int miesiac, int dzien)
{
    return TDate(TDateTime::Encode(rok, miesiac, dzien));
}

// A calculation of PozycjeIlosc positions of the kinds in turn.
struct Obliczenie
{
    Obliczenie(TRodzajTaryfy ARodzajTaryfy, TDate ADzien, const Rodzaj *ARodzaje, int AIlosc)
    {
        manager.TaryfaWybierz(ADzien, ARodzajTaryfy);
        dane = std::make_unique<TDMWagonyDane>(nullptr, &manager);
        manager.SetTaryfaUwagi(dane->ObliczeniaUwagi());
        dane->DaneDodaj(PozycjeIlosc - 1);
        MemTable *edycja = dane->admDaneEdycja();
        for (int pozycja = 1; pozycja <= PozycjeIlosc; ++pozycja) {
            const Rodzaj &r = ARodzaje[pozycja % AIlosc];
            dane->SetDanePozycjaAktywna(pozycja);
            edycja->Edit();
            const auto pole = [edycja](const char *nazwa) { return edycja->FieldByName(QLatin1String(nazwa)); };
            pole("DrogaUstalona")->SetAsInteger(1);
            pole("DrogaKm")->SetAsInteger(100 + pozycja % 300);
            pole("RodzajPrzewozu")->SetAsInteger(r.rodzaj);
            pole("Osie")->SetAsInteger(r.osie);
            pole("Ilosc")->SetAsInteger(1 + pozycja % 3);
            pole("Masa")->SetAsFloat(r.masa);
            pole("Dlugosc")->SetAsFloat(r.rodzaj == 2 ? 25 : 0);
            pole("Wagony")->SetAsString(QLatin1String(r.wagony));
            pole("PrzesylkaCalopoc")->SetAsInteger(r.calopoc);
            pole("ZnizkaSprzedaz")->SetAsString(QStringLiteral("-2%"));
            edycja->Post();
        }
    }
    ~Obliczenie()
    {
        manager.SetUmowy(nullptr);
        dane.reset();
    }

    TManagerTaryf manager;
    std::unique_ptr<TDMWagonyDane> dane;
};

void Licznik(benchmark::State &state)
{
    state.counters["per_position"] = benchmark::Counter(
        PozycjeIlosc, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PrzeliczWszystkie(benchmark::State &state, Obliczenie &obliczenie)
{
    for (auto _ : state)
        obliczenie.dane->DaneObliczajWszystkie(true);
    Licznik(state);
}

// The engine alone: each position's inputs into the edition, its
// calculation, its row posted, on a plain copy of the positions.
void PrzeliczSilnikiem(benchmark::State &state, Obliczenie &obliczenie)
{
    MemTable kopia;
    kopia.CopyDataSet(*obliczenie.dane->mtWagony(), TCopyOptions(coStructure) | coRestart);
    MemTable *pozycje = &kopia;
    TCalcul &taryfa = *obliczenie.manager.Taryfa();
    const auto pole = [pozycje](const char *nazwa) { return pozycje->FieldByName(QLatin1String(nazwa)); };
    for (auto _ : state) {
        for (pozycje->First(); !pozycje->Eof(); pozycje->Next()) {
            pozycje->Edit();
            taryfa.SetDane(pozycje);
            taryfa.SetIloscOsi(pole("Osie")->AsInteger());
            taryfa.SetIlWagon(pole("Ilosc")->AsInteger());
            taryfa.SetPrzesylkaCalopoc(pole("PrzesylkaCalopoc")->AsInteger() > 0);
            taryfa.SetMasaRazem(Currency::FromDouble(pole("RazemMasa")->AsFloat()));
            taryfa.SetFormulaZnizkaSprzedaz(pole("ZnizkaSprzedaz")->AsString());
            obliczenie.manager.Obliczenia();
            pozycje->Post();
        }
    }
    Licznik(state);
}

// The sample contracts database with three more contracts of the Cargo
// carrier that the positions of every kind meet: a lump sum, a rate by the
// tonne for loaded wagons and a discount for four-axle wagons.
struct BazaUmow
{
    BazaUmow()
    {
        const QString sciezka = folder.filePath(QStringLiteral("frq.fdb"));
        CreateProgramDatabase(ProgramDatabase::Contracts, sciezka, DatabaseContent::SchemaAndSample);
        Fb::ConnectionParams parametry;
        parametry.SetValue(Fb::ConnectionParams::Database, sciezka);
        parametry.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("sysdba"));
        parametry.SetValue(Fb::ConnectionParams::CharacterSet, QStringLiteral("WIN1250"));
        polaczenie.SetParams(parametry);
        polaczenie.Open();
        const char *const polecenia[] = {
            "insert into t_umowy_pozycje (up_id, up_u_id, up_symbol, up_stawka, up_stawka_jdn_symbol, "
            "up_stawka_wlt_symbol, up_obowiazuje_od) values (101, 1, 'Ryczałt', 900, 'przesyłka', 'PLN', '2019-01-01')",
            "insert into t_umowy_pozycje (up_id, up_u_id, up_symbol, up_stawka, up_stawka_jdn_symbol, "
            "up_stawka_wlt_symbol, up_obowiazuje_od) values (102, 1, 'Ładowne', 21.5, 'tona', 'PLN', '2019-01-01')",
            "insert into t_umowy_pozycje_warunki (upw_id, upw_up_id, upw_podst_wrc_id, upw_relacja, upw_wartosc) "
            "values (101, 102, 9, '<', '2')",
            "insert into t_umowy_pozycje (up_id, up_u_id, up_symbol, up_znizka_taryfowa, up_obowiazuje_od) "
            "values (103, 1, 'Cztery osie', '-7%', '2019-01-01')",
            "insert into t_umowy_pozycje_warunki (upw_id, upw_up_id, upw_podst_wrc_id, upw_relacja, upw_wartosc) "
            "values (102, 103, 3, '=', '4')",
        };
        Fb::Transaction transakcja(&polaczenie);
        transakcja.StartTransaction();
        for (const char *polecenie : polecenia)
            Fb::Statement(polaczenie, QString::fromUtf8(polecenie), &transakcja).Execute();
        transakcja.Commit();
    }

    QTemporaryDir folder;
    Fb::Connection polaczenie;
};

void Z_Umowami(Obliczenie &obliczenie, BazaUmow &baza, TdmUmowyObliczenia &umowy)
{
    umowy.PrzypiszBazeDanych(&baza.polaczenie);
    obliczenie.manager.SetUmowy(IntfPtr<IFRQ_UmowyObliczenia>(&umowy));
    obliczenie.dane->PozycjeZaznacz(1, PozycjeIlosc, obliczenie.dane->PozycjeWybrane());
    obliczenie.dane->DaneEdycjaOdczytaj();
    MemTable *edycja = obliczenie.dane->admDaneEdycja();
    edycja->Edit();
    edycja->FieldByName(QStringLiteral("PrzewoznikId"))->SetAsInteger(1);
    edycja->FieldByName(QStringLiteral("TowarNr"))->SetAsString(QStringLiteral("270112"));
    edycja->FieldByName(QStringLiteral("StacjaPrzeznaczNr"))->SetAsString(QStringLiteral("051003"));
    edycja->Post();
    obliczenie.dane->PozycjeWybrane()->Clear();
}

// A calculation to recalculate: the kind of tariff, the day, the kinds of
// its positions and whether the carrier has contracts.
struct Wariant
{
    TRodzajTaryfy rodzaj;
    TDate dzien;
    const Rodzaj *rodzaje;
    int iloscRodzajow;
    bool umowy;
};

const Wariant Cargo2005{rtCargo, Dzien(2005, 10, 3), RodzajeCargo, int(std::size(RodzajeCargo)), false};
const Wariant Cargo2020Umowy{rtCargo, Dzien(2020, 6, 1), RodzajeCargo, int(std::size(RodzajeCargo)), true};
const Wariant Lhs2020{rtLHS, Dzien(2020, 1, 1), RodzajeLHS, int(std::size(RodzajeLHS)), false};

struct Przeliczenie
{
    explicit Przeliczenie(const Wariant &AWariant)
        : obliczenie(AWariant.rodzaj, AWariant.dzien, AWariant.rodzaje, AWariant.iloscRodzajow)
    {
        if (!AWariant.umowy)
            return;
        baza = std::make_unique<BazaUmow>();
        umowy = std::make_unique<TdmUmowyObliczenia>();
        Z_Umowami(obliczenie, *baza, *umowy);
    }

    // The contract candidates of a position, on average.
    double Kandydaci()
    {
        MemTable *pozycje = obliczenie.dane->mtWagonyObl();
        int kandydaci = 0;
        for (pozycje->First(); !pozycje->Eof(); pozycje->Next())
            kandydaci += pozycje->FieldByName(QStringLiteral("UmowaIlosc"))->AsInteger();
        return double(kandydaci) / PozycjeIlosc;
    }

    std::unique_ptr<BazaUmow> baza;
    std::unique_ptr<TdmUmowyObliczenia> umowy;
    Obliczenie obliczenie;
};

void BM_WagonyDane(benchmark::State &state, const Wariant &AWariant)
{
    Przeliczenie przeliczenie(AWariant);
    PrzeliczWszystkie(state, przeliczenie.obliczenie);
    state.counters["candidates"] = przeliczenie.Kandydaci();
}

void BM_Silnik(benchmark::State &state, const Wariant &AWariant)
{
    Przeliczenie przeliczenie(AWariant);
    PrzeliczSilnikiem(state, przeliczenie.obliczenie);
}

// One position as the user enters it: a new one, its inputs typed into the
// edit record and committed, which calculates it.
void PozycjaWprowadz(TDMWagonyDane &ADane, int ANumer)
{
    ADane.DaneDodaj(1);
    MemTable *edycja = ADane.admDaneEdycja();
    edycja->Edit();
    const auto pole = [edycja](const char *nazwa) { return edycja->FieldByName(QLatin1String(nazwa)); };
    pole("Ilosc")->SetAsInteger(1 + ANumer % 3);
    pole("Masa")->SetAsFloat(20 + ANumer % 40);
    pole("DrogaUstalona")->SetAsInteger(1);
    pole("DrogaKm")->SetAsInteger(100 + ANumer % 300);
    pole("ZnizkaSprzedaz")->SetAsString(ANumer % 2 ? QStringLiteral("-2%") : QString());
    edycja->Post();
}

// Ends a batch of positions; a profiler can cut its counts here.
[[gnu::noinline]] void PaczkaKoniec(int APaczka)
{
    benchmark::DoNotOptimize(APaczka);
}

// Entering 10,000 positions through the calculation data, 1,000 at a time,
// each calculated as it is committed: the processor time of the last
// thousand against the first ("last_to_first"). Under callgrind with
// --dump-before=*PaczkaKoniec* each batch gets a count of its own.
void BM_Wprowadzanie(benchmark::State &state)
{
    const int Paczka = BenchAmount(1000, 10);
    constexpr int Paczki = 10;
    for (auto _ : state) {
        TManagerTaryf manager;
        manager.TaryfaWybierz(Dzien(2020, 6, 1), rtCargo);
        TDMWagonyDane dane(nullptr, &manager);
        manager.SetTaryfaUwagi(dane.ObliczeniaUwagi());
        manager.SetTaryfaObsluga(IntfPtr<IFRQ_TaryfaObsluga>(&dane));
        std::vector<double> paczki;
        for (int paczka = 0; paczka < Paczki; ++paczka) {
            const double start = CzasWatku();
            for (int i = 0; i < Paczka; ++i)
                PozycjaWprowadz(dane, paczka * Paczka + i);
            paczki.push_back(CzasWatku() - start);
            PaczkaKoniec(paczka);
        }
        state.counters["first_1000_s"] = paczki.front();
        state.counters["last_1000_s"] = paczki.back();
        state.counters["last_to_first"] = paczki.back() / paczki.front();
        state.counters["remarks"] = dane.ObliczeniaUwagi()->Count();
        manager.SetTaryfaObsluga(nullptr);
    }
}
BENCHMARK(BM_Wprowadzanie)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_CAPTURE(BM_WagonyDane, Cargo2005, Cargo2005)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Silnik, Cargo2005, Cargo2005)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WagonyDane, Cargo2020Contracts, Cargo2020Umowy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Silnik, Cargo2020Contracts, Cargo2020Umowy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WagonyDane, Lhs2020, Lhs2020)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Silnik, Lhs2020, Lhs2020)->Unit(benchmark::kMillisecond);

} // namespace

// The program's engine with what the application adds to it.
int main(int argc, char **argv)
{
    const PrivateFolders folders;
    QCoreApplication app(argc, argv);
    TPmStartUp startUp;
    SilnikObliczenUruchom(startUp);
    SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
    QTemporaryDir firebird;
    Fb::Environment::Prepare(firebird.filePath(QStringLiteral("root")), firebird.filePath(QStringLiteral("lock")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetEngineProgramFolder(QString());
    return 0;
}
