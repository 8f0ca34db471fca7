// The calculation window as the user waits for it: the program's start-up
// up to the calculation window shown (the main data module, the distance
// and contracts databases, the main window opening the calculation window;
// offscreen, on the embedded databases beside the program), and the
// recalculation of 1,000 positions that every later activation of the
// window runs, with the results pane refreshed ("per_position"). Run with
// HOME set to a folder of its own.
#include "Start/AppModules.h"
#include "Calculation/ufObliczenia.h"
#include "Contracts/udmUmowy.h"
#include "ProgramSettings/uDMMain.h"
#include "Start/uMainForm.h"
#include "Automation/ComServer.h"
#include "Calculation/uDMWagonyDane.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Stations/uDMWOT.h"
#include "Ui/Application/PmApplication.h"

#include "BenchIterations.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <memory>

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

} // namespace

int main(int argc, char **argv)
{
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
