// What the record-lock server sends: frames of the control and notice
// channels arrive before the client asks, then the client runs one request
// (the first byte picks it), the frames of other channels (its answers,
// stray frames) come as the answers to it, and the notices queued meanwhile
// are handled.

#include "FuzzSupport.h"

#include "FakeLockServer.h"

#include "Data/uNetDBMan.h"

#include <QCoreApplication>
#include <QThread>
#include <QtEndian>

#include <utility>

namespace {

// Short enough to keep the runs fast, long enough to connect to a server
// in the same process.
constexpr int AnswerTimeout = 25;

FakeLockServer &SilentServer()
{
    static FakeLockServer server;
    return server;
}

void HandleQueuedWork()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QThread::yieldCurrentThread();
    }
}

// The bytes for the channels the client has open from the start (control,
// refresh and monitor notices), and the frames of the others, which the
// server sends as answers: the client drops frames of a channel before it
// opens it, as a server sends none. From a frame with a bad length on, the
// rest comes at once.
std::pair<QByteArray, QList<QByteArray>> AtOnceAndAsAnswers(const QByteArray &frames)
{
    constexpr qsizetype HeaderSize = 12;
    QByteArray atOnce;
    QList<QByteArray> answers;
    qsizetype position = 0;
    while (frames.size() - position >= HeaderSize) {
        const qint64 channel = qFromLittleEndian<qint64>(frames.constData() + position);
        const qint32 length = qFromLittleEndian<qint32>(frames.constData() + position + 8);
        if (length < 0 || frames.size() - position - HeaderSize < length)
            break;
        const QByteArray frame = frames.mid(position, HeaderSize + length);
        if (channel >= ControlChannelId && channel <= MonitorChannelId)
            atOnce += frame;
        else
            answers.append(frame);
        position += frame.size();
    }
    return {atOnce + frames.mid(position), answers};
}

void RunRequest(TNetworkDBManager &manager, quint8 request)
{
    const TUser user{QStringLiteral("anna"), QStringLiteral("stacja"), QStringLiteral("Anna"), QStringLiteral("Nowak")};
    TUser lockUser;
    switch (request % 6) {
    case 0: manager.LoginUser(user); break;
    case 1: manager.LockRecord(QStringLiteral("WAGONY"), 7, lockUser, false, user); break;
    case 2: manager.RefreshTable(nullptr, QStringLiteral("WAGONY")); break;
    case 3: {
        QString system;
        int major, minor, release, build;
        manager.GetVersion(system, major, minor, release, build);
        break;
    }
    case 4: {
        TTables tables;
        TUsers users;
        TLogList logs;
        manager.RegisterAsMonitor(tables, users, [](TChannel *channel) { channel->ReadString(); }, logs);
        break;
    }
    default: {
        TAtom *atom = manager.StartAtom(user);
        atom->LockRecord(QStringLiteral("WAGONY"), 7, true);
        manager.CommitAtom(atom, lockUser);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzStart();
    SetApplicationExceptionDisplay([](std::exception_ptr) {});
    SilentServer().SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzRun([&] {
        TNetworkDBManager manager(SilentServer().Port(), nullptr, QStringLiteral("127.0.0.1"), AnswerTimeout);
        const auto [atOnce, answers] = AtOnceAndAsAnswers(FuzzBytes(data + 1, size - 1));
        SilentServer().AnswerRequestsWith(answers);
        manager.Stream()->DataReceived(atOnce);
        FuzzRun([&] { RunRequest(manager, data[0]); });
        HandleQueuedWork();
    });
    HandleQueuedWork();
    // Each input starts from a server without clients or an answer left.
    SilentServer().AnswerRequestsWith({});
    SilentServer().DropConnections(false);
    return 0;
}
