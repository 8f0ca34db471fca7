// The calculation window as the user waits for it: the program's start-up
// up to the calculation window shown (the main data module, the distance
// and contracts databases, the main window opening the calculation window;
// offscreen, on the embedded databases beside the program), and the
// recalculation of 1,000 positions that every later activation of the
// window runs, with the results pane refreshed ("per_position"); the memory
// the program holds after every window was opened and closed and 10,000
// positions were entered. Run with HOME set to a folder of its own.
#include "Start/AppModules.h"
#include "Calculation/ufObliczenia.h"
#include "Contracts/udmUmowy.h"
#include "ProgramSettings/uDMMain.h"
#include "Start/uMainForm.h"
#include "Automation/ComServer.h"
#include "Browse/uFrachtomatIntf.h"
#include "Calculation/uDMWagonyDane.h"
#include "CzasWatku.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Stations/uDMWOT.h"
#include "Ui/Application/PmApplication.h"

#include "BenchIterations.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int PozycjeIlosc = 1000;

// What the program creates at start-up, in its order.
struct Program
{
    std::unique_ptr<TDMMain> dmMain = std::make_unique<TDMMain>();
    std::unique_ptr<TDMWOT> dmWot = [this] {
        auto wot = std::make_unique<TDMWOT>();
        wot->SetDBSerwer(dmMain->DBSerwer());
        wot->SetDBNazwaPliku(dmMain->DBNazwaPlikuWot());
        wot->PrepareDatabase();
        return wot;
    }();
    std::unique_ptr<TdmUmowy> umowy = std::make_unique<TdmUmowy>();
    std::unique_ptr<TfMainForm> mainForm = std::make_unique<TfMainForm>();
};

void OknoObliczenPokazane(QElapsedTimer &AZegar)
{
    while (!TfObliczenia::Okno() || !TfObliczenia::Okno()->isVisible()) {
        QCoreApplication::processEvents();
        if (AZegar.elapsed() > 60000)
            throw std::runtime_error("the calculation window did not open");
    }
}

void StartDoOknaObliczen(benchmark::State &AStan)
{
    for (auto _ : AStan) {
        QElapsedTimer zegar;
        zegar.start();
        auto program = std::make_unique<Program>();
        program->mainForm->show();
        OknoObliczenPokazane(zegar);
        AStan.SetIterationTime(double(zegar.nsecsElapsed()) / 1e9);
        AStan.PauseTiming();
        program.reset();
        QCoreApplication::processEvents();
        AStan.ResumeTiming();
    }
}
BENCHMARK(StartDoOknaObliczen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(BenchIterations(5));

void PrzeliczenieNaAktywacji(benchmark::State &AStan)
{
    Program program;
    program.mainForm->show();
    QElapsedTimer zegar;
    zegar.start();
    OknoObliczenPokazane(zegar);
    TfObliczenia &okno = *TfObliczenia::Okno();
    okno.DataZmien(TDate(TDateTime::Encode(2020, 6, 1)));
    MemTable *edycja = okno.DMWagony()->admDaneEdycja();
    edycja->Edit();
    edycja->FieldByName(QStringLiteral("Ilosc"))->SetAsInteger(2);
    edycja->FieldByName(QStringLiteral("Masa"))->SetAsFloat(40);
    edycja->FieldByName(QStringLiteral("DrogaUstalona"))->SetAsInteger(1);
    edycja->FieldByName(QStringLiteral("DrogaKm"))->SetAsInteger(115);
    edycja->Post();
    okno.DMWagony()->DaneDodaj(PozycjeIlosc - 1);
    for (auto _ : AStan)
        okno.DMWagony()->DaneObliczajWszystkie(true);
    AStan.counters["per_position"] =
        benchmark::Counter(double(AStan.iterations()) * PozycjeIlosc,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PrzeliczenieNaAktywacji)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));

// The calculation window opened by the program on the working date.
TfObliczenia &OknoNaDzien(Program &AProgram, TDate ADzien)
{
    AProgram.mainForm->show();
    QElapsedTimer zegar;
    zegar.start();
    OknoObliczenPokazane(zegar);
    TfObliczenia &okno = *TfObliczenia::Okno();
    okno.DataZmien(ADzien);
    return okno;
}

// One position as the user enters it: a new one, its inputs typed into the
// edit record and committed (which calculates it), the window's events
// handled.
void PozycjaWprowadz(TDMWagonyDane &ADane, int ANumer)
{
    ADane.DaneDodaj(1);
    MemTable *edycja = ADane.admDaneEdycja();
    edycja->Edit();
    edycja->FieldByName(QStringLiteral("Ilosc"))->SetAsInteger(1 + ANumer % 3);
    edycja->FieldByName(QStringLiteral("Masa"))->SetAsFloat(20 + ANumer % 40);
    edycja->FieldByName(QStringLiteral("DrogaUstalona"))->SetAsInteger(1);
    edycja->FieldByName(QStringLiteral("DrogaKm"))->SetAsInteger(100 + ANumer % 300);
    edycja->Post();
    QCoreApplication::processEvents();
}

// Entering 10,000 positions in the calculation window through its
// calculation data, 1,000 at a time: the last thousand against the first
// ("last_to_first"); a calculation of all positions per position at 1,000
// and at 10,000 ("all_per_position_10k_to_1k"). Processor time of the
// program's thread.
void WprowadzaniePozycji(benchmark::State &AStan)
{
    const int Paczka = BenchAmount(1000, 10);
    constexpr int Paczki = 10;
    for (auto _ : AStan) {
        Program program;
        TfObliczenia &okno = OknoNaDzien(program, TDate(TDateTime::Encode(2020, 6, 1)));
        TDMWagonyDane &dane = *okno.DMWagony();
        std::vector<double> paczki;
        std::vector<double> wszystkie;
        for (int paczka = 0; paczka < Paczki; ++paczka) {
            const double start = CzasWatku();
            for (int i = 0; i < Paczka; ++i)
                PozycjaWprowadz(dane, paczka * Paczka + i);
            paczki.push_back(CzasWatku() - start);
            if (paczka == 0 || paczka == Paczki - 1) {
                const double przeliczenie = CzasWatku();
                dane.DaneObliczajWszystkie(true);
                QCoreApplication::processEvents();
                wszystkie.push_back((CzasWatku() - przeliczenie) / dane.DaneIlosc());
            }
        }
        AStan.counters["first_1000_s"] = paczki.front();
        AStan.counters["last_1000_s"] = paczki.back();
        AStan.counters["last_to_first"] = paczki.back() / paczki.front();
        AStan.counters["all_per_position_1k_us"] = wszystkie.front() * 1e6;
        AStan.counters["all_per_position_10k_to_1k"] = wszystkie.back() / wszystkie.front();
    }
}
BENCHMARK(WprowadzaniePozycji)->Unit(benchmark::kSecond)->Iterations(1);

// A change of the working date over 2,000 positions, as the date edit makes
// it (the new edition's corrections over every position, every position
// calculated again, the window's lists and the distances read again),
// beside a calculation of the same positions alone, in the same run
// ("to_recalculation"). Processor time of the program's thread.
double Mediana(std::vector<double> AWartosci)
{
    std::sort(AWartosci.begin(), AWartosci.end());
    return AWartosci[AWartosci.size() / 2];
}

// The two measured steps, each a function of its own, where a profiler can
// count them apart.
[[gnu::noinline]] void DateZmienWOknie(TfObliczenia &AOkno, TDate ADzien)
{
    AOkno.DataZmien(ADzien);
    QCoreApplication::processEvents();
}

[[gnu::noinline]] void PozycjePrzelicz(TDMWagonyDane &ADane)
{
    ADane.DaneObliczajWszystkie(true);
    QCoreApplication::processEvents();
}

void ZmianaDaty(benchmark::State &AStan, TDate ADzien1, TDate ADzien2)
{
    const int Pozycje = BenchAmount(2000, 20);
    Program program;
    TfObliczenia &okno = OknoNaDzien(program, ADzien1);
    TDMWagonyDane &dane = *okno.DMWagony();
    PozycjaWprowadz(dane, 0);
    dane.DaneDodaj(Pozycje - dane.DaneIlosc());
    QCoreApplication::processEvents();
    const TDate dni[] = {ADzien1, ADzien2};
    int dzien = 0;
    std::vector<double> zmiany;
    std::vector<double> przeliczenia;
    std::vector<double> stosunki;
    for (auto _ : AStan) {
        const double start = CzasWatku();
        DateZmienWOknie(okno, dni[dzien ^= 1]);
        zmiany.push_back(CzasWatku() - start);
        const double startPrzeliczenia = CzasWatku();
        PozycjePrzelicz(dane);
        przeliczenia.push_back(CzasWatku() - startPrzeliczenia);
        stosunki.push_back(zmiany.back() / przeliczenia.back());
    }
    AStan.counters["positions"] = dane.DaneIlosc();
    AStan.counters["date_change_s"] = Mediana(zmiany);
    AStan.counters["recalculation_s"] = Mediana(przeliczenia);
    // Each change beside the calculation that follows it: others' work on
    // the machine shifts both alike.
    AStan.counters["to_recalculation"] = Mediana(stosunki);
}
BENCHMARK_CAPTURE(ZmianaDaty, WithinTheEdition, TDate(TDateTime::Encode(2020, 6, 1)), TDate(TDateTime::Encode(2020, 6, 2)))
    ->Unit(benchmark::kSecond)
    ->Iterations(BenchIterations(9));
BENCHMARK_CAPTURE(ZmianaDaty, ToAnotherEdition, TDate(TDateTime::Encode(2019, 12, 31)), TDate(TDateTime::Encode(2020, 1, 1)))
    ->Unit(benchmark::kSecond)
    ->Iterations(BenchIterations(9));

// A figure of the memory the process holds, from /proc/self/status (VmRSS
// all of it, RssAnon its own data, RssFile the files mapped: code,
// libraries, fonts), in megabytes.
double PamiecRezydentna(const QByteArray &APozycja = "VmRSS")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &wiersz : status.readAll().split('\n')) {
        if (wiersz.startsWith(APozycja + ':'))
            return wiersz.mid(APozycja.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// What the allocator has handed out and not got back, in megabytes.
double StertaZajeta()
{
    const struct mallinfo2 sterta = mallinfo2();
    return double(sterta.uordblks + sterta.hblkhd) / (1024 * 1024);
}

void OknaZamknij(TfMainForm &AOkno)
{
    for (QMdiSubWindow *ramka : AOkno.ObszarOkien()->subWindowList())
        ramka->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The program as a new user tries it: every window of the navigation bar
// opened, then all closed, then the calculation window opened again and
// 10,000 positions entered. Reported in megabytes: the memory held at
// start, after the windows, before and after the positions; what the
// positions took from the allocator, per position in kilobytes; and of the
// memory held at the end, what the allocator has handed out ("heap_mb"),
// the process's own data ("anon_mb", the heap's free parts and the
// database engine's own pools among it) and the files mapped ("file_mb").
void PamiecPoOknach(benchmark::State &AStan)
{
    const int Pozycje = BenchAmount(10000, 100);
    const QString okna[] = {OknaId::Obliczenia, OknaId::Umowy,     OknaId::Przewoznicy, OknaId::Taryfy,
                            OknaId::TowaryNHM,  OknaId::TowaryRID, OknaId::TowaryTWR,   OknaId::Szablony};
    for (auto _ : AStan) {
        Program program;
        TfObliczenia &pierwsze = OknoNaDzien(program, TDate(TDateTime::Encode(2020, 6, 1)));
        benchmark::DoNotOptimize(&pierwsze);
        AStan.counters["start_mb"] = PamiecRezydentna();
        for (const QString &id : okna) {
            program.mainForm->OknoOtworz(id);
            QCoreApplication::processEvents();
        }
        AStan.counters["windows_open_mb"] = PamiecRezydentna();
        OknaZamknij(*program.mainForm);
        AStan.counters["windows_closed_mb"] = PamiecRezydentna();
        program.mainForm->OknoOtworz(OknaId::Obliczenia);
        QElapsedTimer zegar;
        zegar.start();
        OknoObliczenPokazane(zegar);
        TfObliczenia &okno = *TfObliczenia::Okno();
        okno.DataZmien(TDate(TDateTime::Encode(2020, 6, 1)));
        QCoreApplication::processEvents();
        AStan.counters["before_positions_mb"] = PamiecRezydentna();
        const double stertaPrzed = StertaZajeta();
        for (int i = 0; i < Pozycje; ++i)
            PozycjaWprowadz(*okno.DMWagony(), i);
        AStan.counters["positions_10k_mb"] = PamiecRezydentna();
        AStan.counters["per_position_kb"] = (StertaZajeta() - stertaPrzed) * 1024 / Pozycje;
        AStan.counters["heap_mb"] = StertaZajeta();
        AStan.counters["anon_mb"] = PamiecRezydentna("RssAnon");
        AStan.counters["file_mb"] = PamiecRezydentna("RssFile");
    }
}
BENCHMARK(PamiecPoOknach)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TPmApplication aplikacja(argc, argv);
    TPmStartUp startUp;
    ProgramModulyDodaj(startUp);
    startUp.Initialize();
    // Started by a client: no message boxes wait for an answer.
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("-Embedding")});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    startUp.Finalize();
    return 0;
}
