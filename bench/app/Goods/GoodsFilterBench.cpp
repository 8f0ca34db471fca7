// Filtering the NHM window's goods list as the user types into its name
// filter: the window "Towary - dane NHM" over 100,000 goods, one keystroke
// per iteration (the filter texts of typing a word and deleting it again).
// Reported beside a plain pass over the same names looking for the text,
// measured in the same run ("vs_plain_scan"; the goal is at most 5).
#include "ProgramSettingsScope.h"

#include "Browse/BrowseModules.h"
#include "Browse/uFrFiltrDanych.h"
#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmDataModules.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Goods/GoodsModules.h"
#include "Goods/uDMTowaryNHM.h"
#include "Goods/uFTowaryNHM.h"
#include "Ui/PmUiModules.h"
#include "Ui/Storage/PmAppStorage.h"

#include "BenchIterations.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

// Number of goods rows built in memory for the window.
constexpr int Wiersze = 100000;

// Sixteen words that the names are made of; each name pairs two of them, which gives 256 word
// pairs.
const char *const Slowa[] = {"węgiel", "koks", "ruda", "pszenica", "olej", "benzyna", "złom", "drewno",
                             "piasek", "żwir", "mocznik", "amoniak", "kamień", "cement", "wapno", "siarka"};

// The NHM list of the goods database, held in memory with the module's
// criteria, so that the window is the one the user sees.
class DaneTowaryNHMWPamieci : public TInterfacedObject, public IFRQ_DaneTowaryNHM
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_DaneTowaryNHM)

public:
    DaneTowaryNHMWPamieci()
    {
        FieldDefs &pola = m_towary.GetFieldDefs();
        pola.Add(QStringLiteral("nhm_id"), ftInteger);
        pola.Add(QStringLiteral("nhm_numer"), ftString, 10);
        pola.Add(QStringLiteral("nhm_nazwa"), ftString, 1024);
        pola.Add(QStringLiteral("nhm_oznaczenia"), ftString, 20);
        pola.Add(QStringLiteral("nhm_data_od"), ftDate);
        pola.Add(QStringLiteral("nhm_data_do"), ftDate);
        // The field definitions must be complete before the data set is created, and rows are
        // appended only after that.
        m_towary.CreateDataSet();
        // Numbers step by 7 from 100000, so row 2 gets 100014. Every fifth row carries the marks
        // "R, Z". Every tenth row ends on 2017-12-31, while the rest run to 5000-01-01.
        for (int i = 0; i < Wiersze; ++i) {
            m_towary.Append();
            m_towary.SetFieldValues(QStringLiteral("nhm_id"), i + 1);
            m_towary.SetFieldValues(QStringLiteral("nhm_numer"), QString::number(100000 + i * 7));
            // Each name is built from Slowa[i % 16], Slowa[(i / 16) % 16] and the row number: row
            // 17 gives "koks koks, pozostałe 17".
            m_towary.SetFieldValues(QStringLiteral("nhm_nazwa"),
                                    QStringLiteral("%1 %2, pozostałe %3")
                                        .arg(QString::fromUtf8(Slowa[i % 16]), QString::fromUtf8(Slowa[(i / 16) % 16]))
                                        .arg(i));
            m_towary.SetFieldValues(QStringLiteral("nhm_oznaczenia"), i % 5 == 0 ? QStringLiteral("R, Z") : QString());
            m_towary.SetFieldValues(QStringLiteral("nhm_data_od"), TDateTime::Encode(2010, 1, 1));
            m_towary.SetFieldValues(QStringLiteral("nhm_data_do"), i % 10 == 0 ? TDateTime::Encode(2017, 12, 31)
                                                                                : TDateTime::Encode(5000, 1, 1));
            m_towary.Post();
        }
    }

    // Nothing needs reading, because the constructor has already built the rows.
    void DaneOdczytaj() override {}
    ::DataSet *TowaryNHM() const override { return const_cast<MemTable *>(&m_towary); }
    // The criteria come from the goods module's data module, so the window filters with the
    // program's own criteria.
    TPmDaneKryteriow *Kryteria() const override { return m_dm.dkTowaryNHM(); }
    ::DataSet *Oznaczenia() const override { return nullptr; }
    MemTable *PrzygotujDaneNHM() override { return m_dm.Klon(m_towary, *m_dm.dkTowaryNHM()); }
    // Release does nothing, so the object stays in place however often the interface is released;
    // the benchmark keeps reaching it through its own pointer.
    void Release() override {}

    // Gives the benchmark the same table the interface returns, for the plain scan.
    MemTable &Towary() { return m_towary; }

private:
    // Declared before m_towary, so it is constructed first.
    TdmTowaryNHM m_dm;
    MemTable m_towary;
};

// Types "węgiel" one letter at a time, then deletes it back to an empty filter: twelve texts,
// taken in turn across the iterations.
const QStringList Naciskania = {"w", "wę", "węg", "węgi", "węgie", "węgiel", "węgie", "węgi", "węg", "wę", "w", ""};

double Sekundy(const std::chrono::steady_clock::time_point &od)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
}

// Walks the whole table and counts the names that contain the text, ignoring case; an empty text
// matches every row. It moves the table's cursor and leaves it at the end.
int PrzegladNazw(MemTable &towary, const QString &tekst)
{
    int trafienia = 0;
    Field *nazwa = towary.FieldByName(QStringLiteral("nhm_nazwa"));
    for (towary.First(); !towary.Eof(); towary.Next())
        trafienia += nazwa->AsString().contains(tekst, Qt::CaseInsensitive) ? 1 : 0;
    return trafienia;
}

void NHMFiltrNazwy(benchmark::State &state)
{
    auto *dane = new DaneTowaryNHMWPamieci();
    // Registering this object as a singleton gives the window the in-memory table. Build has to
    // come after the registration and before the window is made.
    GlobalContainer().RegisterDelegate<IFRQ_DaneTowaryNHM>([dane] { return IntfPtr<IFRQ_DaneTowaryNHM>(dane); },
                                                          TPmServiceLifetime::Singleton);
    GlobalContainer().Build();
    TfTowaryNHM okno;
    okno.resize(1200, 800);
    okno.DaneOdczytaj();
    // Reading, preparing, showing and processing events before the loop keeps setup and the first
    // layout out of the timed keystrokes.
    okno.PrzygotujWidok();
    okno.show();
    QApplication::processEvents();
    // The line edit of the window's text filter, where the keystrokes are typed.
    QLineEdit *edit = qobject_cast<TfrFiltrDanych *>(okno.FiltrTekstu()->Kontrolka())->beFiltr();

    double filtr = 0;
    double przeglad = 0;
    int naciskanie = 0;
    for (auto _ : state) {
        // Iteration n types Naciskania[n % 12], so 120 iterations make ten passes of typing and
        // deleting.
        const QString tekst = Naciskania[naciskanie++ % Naciskania.size()];
        const auto start = std::chrono::steady_clock::now();
        edit->setText(tekst);
        // Work that the edit queues on the event loop runs here and is counted with the keystroke.
        QApplication::processEvents();
        filtr += Sekundy(start);
        // The plain scan stays out of the library's time; it is timed on its own clock for the
        // ratio.
        state.PauseTiming();
        const auto startPrzegladu = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PrzegladNazw(dane->Towary(), tekst));
        przeglad += Sekundy(startPrzegladu);
        state.ResumeTiming();
    }
    // Rows in the window's data after the last keystroke; a full pass ends on the empty text.
    state.counters["rows_shown"] = okno.FDaneNHM()->RecordCount();
    // For example, 120 keystrokes totalling 6 s give 50 ms.
    state.counters["ms_per_keystroke"] = filtr * 1000 / double(state.iterations());
    // Reports zero when no scan time was recorded, instead of dividing by zero.
    state.counters["vs_plain_scan"] = przeglad > 0 ? filtr / przeglad : 0;
}

BENCHMARK(NHMFiltrNazwy)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(120));

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    // Must be set before QApplication is constructed, since the platform is picked then. Offscreen
    // lets the window be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikacja(argc, argv);
    TPmStartUp startUp;
    startUp.AddGroup(PmCoreModules());
    startUp.AddGroup(PmDataModules());
    startUp.AddGroup(PmUiModules());
    startUp.AddGroup(BrowseModules());
    startUp.AddGroup(GoodsModules());
    // Each module group is added before Initialize, and Finalize runs only after every benchmark
    // has finished.
    startUp.Initialize();
    // The NHM services the program's window factory registers.
    TowaryNHMKontenerRejestruj(GlobalContainer());
    // The window keeps its grid's layout in the program's settings, as the
    // application's start-up provides them; here in a folder of the run.
    QTemporaryDir folder;
    TPmAppIniFileStorage ustawienia;
    ustawienia.SetFileName(folder.filePath(QStringLiteral("FrachtomatTT.ini")));
    const ProgramSettingsScope zakres(&ustawienia);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    startUp.Finalize();
    return 0;
}

#include "GoodsFilterBench.moc"
