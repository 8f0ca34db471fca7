// The record-lock client receiving an answer whose frames name 10,000
// distinct open channels: each frame finds its channel by id. Reported
// beside the same frames on a single channel, measured in the same run
// ("vs_one_channel").
#include "FakeLockServer.h"

#include "Data/uSocketStream.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

namespace {

constexpr int Frames = 10000;

// With distinct channels, frame i goes to channel 1000+i; otherwise every frame goes to 1000.
qint64 ChannelId(bool distinctChannels, int frame)
{
    return distinctChannels ? 1000 + frame : 1000;
}

QByteArray Answer(bool distinctChannels)
{
    QByteArray frames;
    for (int i = 0; i < Frames; ++i)
        frames += WireFrame(ChannelId(distinctChannels, i), WirePayload().Integer(i).Bytes());
    return frames;
}

double Seconds(bool distinctChannels, const QByteArray &answer, FakeLockServer &server)
{
    // A new stream is used for each measurement, and every channel is opened before the clock
    // starts, so only DataReceived is timed; the lambda is a handler that does nothing.
    TSocketStream stream(QStringLiteral("127.0.0.1"), server.Port(), [](TObject *) {}, 2000);
    for (int i = 0; i < Frames; ++i)
        stream.GetChannel(ChannelId(distinctChannels, i));
    const auto start = std::chrono::steady_clock::now();
    stream.DataReceived(answer);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AnswerOnDistinctChannels(benchmark::State &state)
{
    FakeLockServer server;
    server.SetSilent(true);
    const QByteArray distinct = Answer(true);
    const QByteArray single = Answer(false);
    double distinctSeconds = 0;
    double singleSeconds = 0;
    for (auto _ : state) {
        const double seconds = Seconds(true, distinct, server);
        distinctSeconds += seconds;
        // Only the distinct-channel time is the iteration time. The single-channel run of the same
        // iteration feeds the ratio, so 3 ms against 1.5 ms gives vs_one_channel 2.
        state.SetIterationTime(seconds);
        singleSeconds += Seconds(false, single, server);
    }
    state.counters["vs_one_channel"] = singleSeconds > 0 ? distinctSeconds / singleSeconds : 0;
}

BENCHMARK(BM_AnswerOnDistinctChannels)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
