// Filtering a long station list as the user types: 8,000 stations, the
// stations whose names begin with the typed text shown in a filter frame.
// BM_FilterListOnly marks the items alone (the baseline);
// BM_FilterFrameRefresh marks them and refills the frame's grid with the
// rows that pass ("ratio" = frame time / list time, both per keystroke).
#include "Ui/Lists/FrFilterGrid.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>

namespace {

constexpr int StationCount = 8000;

class TBenchStation : public TFilterData
{
public:
    explicit TBenchStation(const QString &name) : Name(name) {}
    QString Name;
};

class TBenchStations : public TFilterList
{
public:
    // The names cycle through the five starts, 1,600 stations each: station 7, for example, is
    // "Opole 7".
    TBenchStations()
    {
        const QStringList starts = {QStringLiteral("Łódź"), QStringLiteral("Lublin"), QStringLiteral("Opole"),
                                    QStringLiteral("Żary"), QStringLiteral("Kraków")};
        for (int i = 0; i < StationCount; ++i)
            Add(new TBenchStation(starts.at(i % starts.size()) + QStringLiteral(" %1").arg(i)));
    }
    const QMetaObject *ItemClass() const override { return &TFilterData::staticMetaObject; }
    // An item is marked when its name begins with the text, ignoring case, and the empty text
    // marks every item. For the keystrokes, "ł" and "łó" pass the 1,600 "Łódź" names, the empty
    // text passes all 8,000, and "l" passes the 1,600 "Lublin" names.
    void Filter(const QString &text)
    {
        for (int i = 0; i < Count(); ++i)
            Items(i)->SetFiltered(static_cast<TBenchStation *>(Items(i))->Name.startsWith(text, Qt::CaseInsensitive));
    }
};

class TBenchFrame : public TFrFilterGrid
{
public:
    TBenchStations Stations;
    TBenchFrame()
    {
        // Three columns: the grid row, the index of the item in the list and the station's name,
        // as RowFill writes them.
        SG()->SetColCount(3);
        SetDataList(&Stations);
        resize(600, 400);
        show();
    }

protected:
    void RowFill(int gridRow, int dataIndex) override
    {
        const auto *station = static_cast<TBenchStation *>(Stations.Items(dataIndex));
        SG()->SetCells(0, gridRow, QString::number(gridRow));
        SG()->SetCells(1, gridRow, QString::number(dataIndex));
        SG()->SetCells(2, gridRow, station->Name);
    }
};

// The texts of typing "Łó", clearing, and typing "l".
const QStringList Keystrokes = {QStringLiteral("ł"), QStringLiteral("łó"), QString(), QStringLiteral("l")};

// Written by the list benchmark and read by the frame benchmark; if the list benchmark did not run
// before it, the value stays 0 and "ratio" reports 0.
double ListSecondsPerKeystroke = 0;

void BM_FilterListOnly(benchmark::State &state)
{
    TBenchStations stations;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString &text : Keystrokes)
            stations.Filter(text);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The time of the four keystrokes is divided by their count; the value of the last
        // iteration is kept.
        ListSecondsPerKeystroke = took.count() / Keystrokes.size();
        state.SetIterationTime(took.count());
    }
}
BENCHMARK(BM_FilterListOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FilterFrameRefresh(benchmark::State &state)
{
    TBenchFrame frame;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString &text : Keystrokes) {
            frame.Stations.Filter(text);
            // After the refill, the pending events are processed so that the grid's repaint falls
            // inside the timed span.
            frame.RefreshVisible();
            QApplication::processEvents();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds = took.count() / Keystrokes.size();
        state.SetIterationTime(took.count());
    }
    state.counters["ratio"] = ListSecondsPerKeystroke > 0 ? seconds / ListSecondsPerKeystroke : 0;
}
BENCHMARK(BM_FilterFrameRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    // Without a platform chosen by the environment, the offscreen one is used, so the shown frame
    // needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
