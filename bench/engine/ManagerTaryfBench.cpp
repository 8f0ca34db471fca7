// Switching the edition, as the program does on a change of the working
// date: back to an edition already read in the session (the manager keeps
// it), beside one position's calculation in the same edition, measured in
// the same run ("to_position": a switch in calculations of a position);
// and the first switch to an edition whose folder was never read before.
// Processor time of the thread.
#include "CzasWatku.h"
#include "FrqTestDoubles.h"
#include "PozycjeWagonow.h"
#include "Settings/ApplicationExecutors.h"

#include "engine/EngineFolders.h"
#include "engine/EngineModules.h"
#include "engine/uKorektorZnizek.h"
#include "engine/uManagerTaryf.h"
#include "engine/uObliczLHS.h"

#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmADExprFuncs.h"
#include "Db/Field.h"

#include "BenchIterations.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

TDate DzienRoku(int rok, int miesiac, int dzien)
{
    return TDate(TDateTime::Encode(rok, miesiac, dzien));
}

void BM_PowrotDoEdycji(benchmark::State &state)
{
    SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
    const IntfPtr<TUwagiMagazynTestowy> uwagi(new TUwagiMagazynTestowy);
    TManagerTaryf manager;
    manager.SetTaryfaUwagi(uwagi);
    const TDate dni[] = {DzienRoku(2019, 6, 3), DzienRoku(2020, 6, 1)};
    for (const TDate dzien : dni)
        manager.SetDataBiezaca(dzien, false);
    const std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
    const auto pole = [&pozycje](const char *nazwa) { return pozycje->FieldByName(QLatin1String(nazwa)); };
    pole("DrogaKm")->SetAsInteger(230);
    pole("Ilosc")->SetAsInteger(2);
    pole("Masa")->SetAsFloat(40);
    pole("RazemMasa")->SetAsFloat(80);
    const auto oblicz = [&] {
        TCalcul &taryfa = *manager.Taryfa();
        QStringList zmienione;
        taryfa.KorektyEdycjiWykonaj(pozycje.get(), manager.DataBiezaca(), zmienione, true);
        PozycjaDoTaryfy(taryfa, pozycje.get());
        manager.Obliczenia();
    };
    int dzien = 0;
    double zmiany = 0;
    double pozycji = 0;
    for (auto _ : state) {
        const double start = CzasWatku();
        manager.SetDataBiezaca(dni[dzien ^= 1], false);
        zmiany += CzasWatku() - start;
        state.PauseTiming();
        const double startPozycji = CzasWatku();
        oblicz();
        pozycji += CzasWatku() - startPozycji;
        state.ResumeTiming();
    }
    if (pole("PrzewozneTaryfowe")->AsCurrency() <= Currency())
        state.SkipWithError("the position has no charge");
    state.counters["switch_us"] = zmiany * 1e6 / double(state.iterations());
    state.counters["position_us"] = pozycji * 1e6 / double(state.iterations());
    state.counters["to_position"] = zmiany / pozycji;
    SetEngineProgramFolder(QString());
}
BENCHMARK(BM_PowrotDoEdycji)->Unit(benchmark::kMicrosecond);

// The first switch to the edition in a session: a manager of its own, over
// a folder copied anew for every switch, which nothing has read before.
void BM_PierwszaZmianaDatyEdycji(benchmark::State &state)
{
    const QDir dane(QStringLiteral(SHIPPED_DATA "/Dane/CGO_2020_01"));
    std::optional<QTemporaryDir> program;
    std::optional<TManagerTaryf> manager;
    double zmiany = 0;
    for (auto _ : state) {
        state.PauseTiming();
        manager.reset();
        program.emplace();
        const QString edycja = program->filePath(QStringLiteral("Dane/CGO_2020_01"));
        QDir().mkpath(edycja);
        for (const QString &plik : dane.entryList(QDir::Files))
            QFile::copy(dane.filePath(plik), edycja + QLatin1Char('/') + plik);
        SetEngineProgramFolder(program->path());
        manager.emplace();
        state.ResumeTiming();
        const double start = CzasWatku();
        manager->SetDataBiezaca(DzienRoku(2020, 6, 1), false);
        zmiany += CzasWatku() - start;
    }
    state.counters["switch_ms"] = zmiany * 1e3 / double(state.iterations());
    manager.reset();
    SetEngineProgramFolder(QString());
}
BENCHMARK(BM_PierwszaZmianaDatyEdycji)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(200));

} // namespace

// The program's engine with what the application adds for the settings
// files: the distance executor, the expression functions, the discount
// corrector and the LHS line.
int main(int argc, char **argv)
{
    const PrivateFolders folders;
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
