// Switching the edition, as the program does on every change of the working
// date: the tariff manager creates the first Cargo edition anew from its
// shipped rate files and settings file, once with files already read in the
// session and once with files never read before. The switch to an edition
// already read is reported beside the reading of its rate files alone,
// measured in the same run ("files_share" is the part of a switch that the
// rate files take).
#include "Settings/ApplicationExecutors.h"

#include "engine/EngineFolders.h"
#include "engine/EngineModules.h"
#include "engine/uKorektorZnizek.h"
#include "engine/uManagerTaryf.h"
#include "engine/uObliczLHS.h"
#include "engine/uStawkiCargo.h"

#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmADExprFuncs.h"

#include "BenchIterations.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

namespace {

double Sekundy(const std::chrono::steady_clock::time_point &AOd)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - AOd).count();
}

double OdczytPlikow()
{
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<TStawki> stawki = TStawki::Create(&TStawkiCargo::staticMetaObject);
    stawki->Odczytaj(QStringLiteral("CGO_2006_01"));
    return Sekundy(start);
}

void BM_ZmianaDatyEdycji(benchmark::State &state)
{
    SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
    TManagerTaryf manager;
    const TDate dni[] = {TDate(TDateTime::Encode(2005, 10, 3)), TDate(TDateTime::Encode(2005, 10, 4))};
    int dzien = 0;
    double zmiany = 0;
    double pliki = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        manager.SetDataBiezaca(dni[dzien ^= 1], false);
        zmiany += Sekundy(start);
        state.PauseTiming();
        pliki += OdczytPlikow();
        state.ResumeTiming();
    }
    state.counters["files_share"] = pliki / zmiany;
    SetEngineProgramFolder(QString());
}
BENCHMARK(BM_ZmianaDatyEdycji)->Unit(benchmark::kMillisecond);

// The first switch to the edition in a session: its folder, copied anew for
// every switch, has not been read before.
void BM_PierwszaZmianaDatyEdycji(benchmark::State &state)
{
    const QDir dane(QStringLiteral(SHIPPED_DATA "/Dane/CGO_2006_01"));
    TManagerTaryf manager;
    const TDate dni[] = {TDate(TDateTime::Encode(2005, 10, 3)), TDate(TDateTime::Encode(2005, 10, 4))};
    int dzien = 0;
    std::optional<QTemporaryDir> program;
    for (auto _ : state) {
        state.PauseTiming();
        program.emplace();
        const QString edycja = program->filePath(QStringLiteral("Dane/CGO_2006_01"));
        QDir().mkpath(edycja);
        for (const QString &plik : dane.entryList(QDir::Files))
            QFile::copy(dane.filePath(plik), edycja + QLatin1Char('/') + plik);
        SetEngineProgramFolder(program->path());
        state.ResumeTiming();
        manager.SetDataBiezaca(dni[dzien ^= 1], false);
    }
    SetEngineProgramFolder(QString());
}
BENCHMARK(BM_PierwszaZmianaDatyEdycji)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

} // namespace

// The program's engine with what the application adds for the settings
// files: the distance executor, the expression functions, the discount
// corrector and the LHS line.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TPmStartUp startUp;
    startUp.AddGroup(PmCoreModules());
    startUp.AddGroup(EngineModules());
    startUp.AddGroup({QStringLiteral("Settings"),
                      {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister,
                        ApplicationExecutorsUnregister}}});
    startUp.Initialize();
    PmADExprFuncsRegister();
    GlobalContainer().RegisterType<IFRQ_KorektorZnizek, TFRQ_KorektorZnizek>();
    GlobalContainer().RegisterType<ILiniaLHS, TLiniaLHS>();
    GlobalContainer().Build();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PmADExprFuncsUnregister();
    return 0;
}
