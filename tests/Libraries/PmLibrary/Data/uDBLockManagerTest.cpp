/*
 * Tests record locking at three levels: the TTable rules that answer each lock, unlock, table-lock
 * and deletion request, the TSocketStream transport that splits received bytes into frames per
 * channel, and TDBLockManager with local and network back ends. Network tests run against
 * FakeLockServer on the loopback address. Stream tests feed bytes by hand through DataReceived
 * while the server stays silent, so only what the test sends arrives. Asynchronous outcomes such
 * as connection loss, reconnection and refresh notices are awaited with WaitUntil, and errors the
 * application would show are captured by ShownExceptions.
 */
#include "FakeLockServer.h"

#include "Core/PmExcept.h"
#include "Data/PmDataTexts.h"
#include "Data/uCDBManager.h"
#include "Data/uDBLockTypes.h"
#include "Data/uNetDBMan.h"
#include "Data/uSocketStream.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringEncoder>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Only login and machine take part in SameUser; every user made here has the same first and last
// name.
TUser MakeUser(const QString &login, const QString &machine = QStringLiteral("PC1"))
{
    return {login, machine, QStringLiteral("Imię"), QStringLiteral("Nazwisko")};
}

const TUser Anna = MakeUser(QStringLiteral("anna"));
const TUser Bogdan = MakeUser(QStringLiteral("bogdan"));

// Runs the main thread's events until the condition holds (false after a
// generous bound, so that a fault fails the test instead of hanging it).
bool WaitUntil(const std::function<bool()> &condition)
{
    // Twenty seconds, far longer than any expected wait, so a condition that never holds ends the
    // loop instead of hanging the test.
    QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Processing events lets calls queued to the main thread run; without it a condition set
        // by such a call could never become true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Collects what the application's exception display would show.
class ShownExceptions
{
public:
    ShownExceptions()
    {
        // Only errors derived from Exception are recorded; any other rethrown error leaves the
        // handler uncaught.
        SetApplicationExceptionDisplay([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const Exception &e) {
                Messages.append(e.Message());
            }
        });
    }
    // Clears the display handler so that a later error does not write into this destroyed object.
    ~ShownExceptions() { SetApplicationExceptionDisplay(nullptr); }

    QStringList Messages;
};

// ---------------------------------------------------------------- lock rules

enum RuleOp { LockEx, LockSh, UnlockEx, UnlockSh, LockTab, UnlockTab, Del, Undel };

// One request to a TTable: the operation, the requesting user, a record id (not passed on for
// table-wide operations) and the expected return code.
struct RuleStep
{
    RuleOp Op;
    const TUser *User;
    int Id;
    int Result;
    // The holder reported; nullptr when not checked.
    const TUser *Holder = nullptr;
};

struct RuleCase
{
    const char *Name;
    QList<RuleStep> Steps;
};

// Maps a step to its TTable call. For record locks the holder is read from the Locked entry at the
// index the call fills; table and deletion calls fill the holder themselves; unlocks leave it
// empty.
int ApplyRule(TTable &table, const RuleStep &step, TUser &holder)
{
    int index = -1;
    switch (step.Op) {
    case LockEx:
    case LockSh: {
        const int result = table.LockRecord(step.Id, *step.User, index, step.Op == LockSh);
        // index stays -1 when no lock entry is involved, and the holder is then left default.
        if (index >= 0)
            holder = table.Locked.Items(index).User;
        return result;
    }
    case UnlockEx:
    case UnlockSh:
        return table.UnlockRecord(step.Id, *step.User, index, step.Op == UnlockSh);
    case LockTab:
        return table.LockTable(*step.User, holder);
    case UnlockTab:
        return table.UnlockTable(*step.User);
    case Del:
        return table.DeleteRecord(step.Id, *step.User, holder);
    case Undel:
        return table.UndeleteRecord(step.Id, *step.User, holder);
    }
    return -1;
}

// Return codes as these cases pin them: 0 granted; 1 held by another user, who is reported; 2
// nothing of the requester's to unlock; 3 deleted by another; 4 not deleted; 5 the requester is
// not the holder; 8 the table is locked, refusing an exclusive lock while a shared one passes.
// Anna's two shared locks need two unlocks before Bogdan's exclusive lock succeeds.
const RuleCase RuleCases[] = {
    {"ExclusiveLockOfAnotherUser",
     {{LockEx, &Anna, 7, 0}, {LockEx, &Bogdan, 7, 1, &Anna}, {LockSh, &Bogdan, 7, 1, &Anna}, {UnlockEx, &Bogdan, 7, 2},
      {UnlockEx, &Anna, 7, 0}, {LockEx, &Bogdan, 7, 0}}},
    {"SharedLockCountsAndTwoUnlocksRemoveIt",
     {{LockSh, &Anna, 7, 0}, {LockSh, &Anna, 7, 0}, {LockSh, &Bogdan, 7, 0}, {UnlockSh, &Bogdan, 7, 0},
      {UnlockSh, &Anna, 7, 0}, {LockEx, &Bogdan, 7, 1, &Anna}, {UnlockSh, &Anna, 7, 0}, {LockEx, &Bogdan, 7, 0}}},
    {"TableLockAgainstRecordLocks",
     {{LockEx, &Anna, 7, 0}, {LockTab, &Bogdan, 0, 1, &Anna}, {UnlockEx, &Anna, 7, 0}, {LockTab, &Bogdan, 0, 0},
      {LockTab, &Bogdan, 0, 8, &Bogdan}, {LockEx, &Anna, 8, 8}, {LockSh, &Anna, 8, 0}, {UnlockTab, &Anna, 0, 5},
      {UnlockTab, &Bogdan, 0, 0}, {UnlockTab, &Bogdan, 0, 2}}},
    {"DeletionMarks",
     {{Del, &Anna, 5, 0}, {Del, &Bogdan, 5, 3, &Anna}, {Undel, &Bogdan, 5, 5, &Anna}, {Undel, &Anna, 5, 0},
      {Undel, &Bogdan, 5, 4}, {LockSh, &Anna, 6, 0}, {Del, &Bogdan, 6, 1, &Anna}, {Del, &Anna, 6, 0}}},
};

class LockRulesTest : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(LockRulesTest, AnswersEachRequest)
{
    TTable table;
    int step = 0;
    for (const RuleStep &request : GetParam().Steps) {
        // A fresh holder for each step, so a value left over from an earlier step cannot satisfy
        // the check.
        TUser holder;
        EXPECT_EQ(ApplyRule(table, request, holder), request.Result) << "step " << step;
        if (request.Holder) {
            EXPECT_EQ(holder.Login, request.Holder->Login) << "step " << step;
        }
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(LockTypes, LockRulesTest, ::testing::ValuesIn(RuleCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// Login and machine compare without regard to case. IndexOfUser finds a TUser through that
// comparison, but the overload taking only a string does not match "ANNA" and gives -1.
TEST(LockTypes, SameUserIgnoresCaseOfLoginAndMachineOnly)
{
    EXPECT_TRUE(TUsers::SameUser(MakeUser(QStringLiteral("Anna"), QStringLiteral("pc1")), Anna));
    EXPECT_FALSE(TUsers::SameUser(MakeUser(QStringLiteral("anna"), QStringLiteral("PC2")), Anna));
    TUsers users;
    users.AddUser(Bogdan);
    users.AddUser(Anna);
    EXPECT_EQ(users.IndexOfUser(MakeUser(QStringLiteral("ANNA"))), 1);
    EXPECT_EQ(users.IndexOfUser(QStringLiteral("ANNA")), -1);
}

TEST(LockTypes, AtomReverseAndRegisteredAtom)
{
    TAtom atom;
    atom.LockRecord(QStringLiteral("T"), 1, true);
    atom.UnlockRecord(QStringLiteral("T"), 2, false);
    atom.DeleteRecord(QStringLiteral("U"), 3);
    atom.UndeleteRecord(QStringLiteral("U"), 4);
    TAtom reverse;
    // The reverse keeps each item's order, id and share flag and swaps the action: lock with
    // unlock, delete with undelete.
    reverse.AddAtomReverse(atom);
    const QList<TAtomAction> expected = {taUnlock, taLock, taUndelete, taDelete};
    ASSERT_EQ(reverse.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reverse.Items(i).Action, expected[i]);
        EXPECT_EQ(reverse.Items(i).Id, atom.Items(i).Id);
        EXPECT_EQ(reverse.Items(i).Share, atom.Items(i).Share);
    }
    // Giving the atom an Id marks it registered, after which CopyFrom throws instead of
    // overwriting it.
    reverse.Id = 12;
    try {
        reverse.CopyFrom(atom);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Atom is registered. Cannot modify it."));
    }
}

// ---------------------------------------------------------------- transport

struct FloatCase
{
    double Value;
    const char *Hex;
};

TEST(SocketStream, ExtendedFloatsAsTheWireHoldsThem)
{
    // Each double against the ten bytes the wire carries for it, compared as hex in both
    // directions.
    const FloatCase cases[] = {
        {1.0, "0000000000000080ff3f"},
        {-2.5, "00000000000000a000c0"},
        {0.0, "00000000000000000000"},
        {1.5, "00000000000000c0ff3f"},
    };
    for (const FloatCase &item : cases) {
        EXPECT_EQ(EncodeExtended(item.Value).toHex(), QByteArray(item.Hex)) << item.Value;
        EXPECT_EQ(DecodeExtended(QByteArray::fromHex(item.Hex)), item.Value);
    }
    // Values without a fixed byte case, among them the smallest subnormal and a huge negative,
    // must survive the round trip unchanged.
    for (double value : {123.456, -1e300, 4.9e-324, 1.0 / 3.0})
        EXPECT_EQ(DecodeExtended(EncodeExtended(value)), value);
}

// A stream connected to a server that stays silent, fed by hand.
class StreamTest : public ::testing::Test
{
protected:
    StreamTest()
    {
        m_server.SetSilent(true);
        // The connection-lost callback counts each report in m_lost, which the failure tests wait
        // on.
        m_stream = std::make_unique<TSocketStream>(
            QStringLiteral("127.0.0.1"), m_server.Port(), [this](TObject *) { ++m_lost; }, 500);
    }

    FakeLockServer m_server;
    std::unique_ptr<TSocketStream> m_stream;
    int m_lost = 0;
};

TEST_F(StreamTest, AFrameSplitOverTwoReceivesIsDeliveredOnceComplete)
{
    // The frame is fed in pieces of 7, 6 and the remaining bytes; the channel becomes alive only
    // once the last piece completes the frame.
    const QByteArray frame = WireFrame(5, WirePayload().Integer(42).Bytes());
    m_stream->GetChannel(5);
    m_stream->DataReceived(frame.left(7));
    EXPECT_EQ(m_stream->IsChannelAlive(5), nullptr);
    m_stream->DataReceived(frame.mid(7, 6));
    EXPECT_EQ(m_stream->IsChannelAlive(5), nullptr);
    m_stream->DataReceived(frame.mid(13));
    // IsChannelAlive hands out the channel once per arrival and gives nullptr when asked again.
    TChannel *channel = m_stream->IsChannelAlive(5);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(m_stream->IsChannelAlive(5), nullptr);
    EXPECT_EQ(channel->ReadInteger(), 42);
    EXPECT_EQ(channel->Available(), 0);
}

TEST_F(StreamTest, FramesOfOneReceiveArriveInOrderAndAnEmptyOneCounts)
{
    // Both channels are opened first; frames for channels not open are dropped, as a later test
    // shows.
    m_stream->GetChannel(6);
    m_stream->GetChannel(7);
    m_stream->DataReceived(WireFrame(6, WirePayload().String(QStringLiteral("Łódź")).Integer(-1).Bytes())
                           + WireFrame(7, QByteArray()) + WireFrame(6, WirePayload().Integer(9).Bytes()));
    // GetFirstChannel returns channels in arrival order, one entry per frame: 6, 7, 6 again, then
    // nullptr.
    EXPECT_EQ(m_stream->GetFirstChannel()->Id(), 6);
    EXPECT_EQ(m_stream->GetFirstChannel()->Id(), 7);
    TChannel *channel = m_stream->GetFirstChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(m_stream->GetFirstChannel(), nullptr);
    // The empty frame made channel 7 arrive without giving it any bytes.
    EXPECT_EQ(m_stream->GetChannel(7)->Available(), 0);
    // Both payloads for channel 6 are read in order from the same channel.
    EXPECT_EQ(channel->ReadString(), QStringLiteral("Łódź"));
    // A length of -1 reads as empty and takes only its four bytes.
    EXPECT_EQ(channel->ReadString(), QString());
    EXPECT_EQ(channel->ReadInteger(), 9);
}

// Fail breaks the stream in its own way; ExitCode and ErrorText are what the stream must report
// afterwards.
struct FailureCase
{
    const char *Name;
    std::function<void(StreamTest &, FakeLockServer &, TSocketStream &)> Fail;
    int ExitCode;
    QString ErrorText;
};

class StreamFailureTest : public StreamTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(StreamFailureTest, ReadsGiveZerosAndTheLossIsReported)
{
    TChannel *channel = m_stream->GetChannel(9);
    // Data is already buffered on channel 9 when the failure happens, yet every read after the
    // loss gives zeros or empty values.
    m_stream->DataReceived(WireFrame(9, WirePayload().Integer(5).Bytes()));
    GetParam().Fail(*this, m_server, *m_stream);
    // The loss is reported through the callback, so the test waits for the first report.
    ASSERT_TRUE(WaitUntil([&] { return m_lost == 1; }));
    EXPECT_EQ(m_stream->ExitCode(), GetParam().ExitCode);
    EXPECT_EQ(m_stream->ErrorText(), GetParam().ErrorText);
    EXPECT_EQ(channel->ReadInteger(), 0);
    EXPECT_EQ(channel->ReadString(), QString());
    EXPECT_FALSE(channel->ReadBoolean());
}

// -5 when the peer closes, -7 when a read on channel 10 finds no answer from the silent server in
// time, -8 when a frame header gives a negative length.
const FailureCase FailureCases[] = {
    {"PeerClosed", [](StreamTest &, FakeLockServer &server, TSocketStream &) { server.DropConnections(false); }, -5,
     QStringLiteral("Connection closed.")},
    {"NoAnswerInTime",
     [](StreamTest &, FakeLockServer &, TSocketStream &stream) { stream.GetChannel(10)->ReadInteger(); }, -7,
     QStringLiteral("Serwer blokowania nie odpowiedział w wyznaczonym czasie.")},
    {"NegativeFrameLength",
     [](StreamTest &, FakeLockServer &, TSocketStream &stream) {
         // Written by hand instead of with WireFrame so that the length can be negative.
         stream.DataReceived(WirePayload().Int64(9).Integer(-5).Bytes());
     },
     -8, QStringLiteral("Nieprawidłowa długość ramki: -5.")},
};

INSTANTIATE_TEST_SUITE_P(SocketStream, StreamFailureTest, ::testing::ValuesIn(FailureCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// The pump leaving its loop after a bad frame reads the connection-lost
// handler while the stream is destroyed at once: the handler goes only
// after the pump, and is not called for a stream that is gone.
TEST(SocketStream, DestroyingTheStreamAsItsPumpStopsIsSafe)
{
    FakeLockServer server;
    server.SetSilent(true);
    int lost = 0;
    // A hundred rounds make the race between the destructor and the stopping pump likely to occur.
    for (int round = 0; round < 100; ++round) {
        TSocketStream stream(QStringLiteral("127.0.0.1"), server.Port(), [&](TObject *) { ++lost; }, 2000);
        stream.DataReceived(WirePayload().Int64(9).Integer(-1).Bytes());
    }
    // Runs any loss reports queued for the destroyed streams; none may reach the counter.
    QCoreApplication::processEvents();
    EXPECT_EQ(lost, 0);
}

// The test server lets a client that leaves go with its session: it kept
// every connection it had accepted, and the fuzz target's memory grew with
// every input.
TEST(SocketStream, TheTestServerForgetsAClientThatLeaves)
{
    FakeLockServer server;
    server.SetSilent(true);
    constexpr int Clients = 20;
    for (int round = 0; round < Clients; ++round)
        TSocketStream stream(QStringLiteral("127.0.0.1"), server.Port(), [](TObject *) {}, 2000);
    // The server may take a connection in after its client has already left.
    QElapsedTimer waited;
    waited.start();
    // Waits up to ten seconds for all twenty connections to be accepted and every session to be
    // gone.
    while ((server.AcceptedCount() < Clients || server.SessionCount() > 0) && waited.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_EQ(server.SessionCount(), 0);
}

// An answer that names many channels reaches each of them (the channels are
// found by their ids, not by a walk over all of them).
TEST(SocketStream, FramesOnManyChannelsEachReachTheirChannel)
{
    FakeLockServer server;
    server.SetSilent(true);
    TSocketStream stream(QStringLiteral("127.0.0.1"), server.Port(), [](TObject *) {}, 2000);
    // Twenty thousand channels fed in one receive; each payload is its id times three, so a
    // misrouted one shows.
    constexpr int Channels = 20000;
    QByteArray frames;
    for (int id = 1000; id < 1000 + Channels; ++id) {
        stream.GetChannel(id);
        frames += WireFrame(id, WirePayload().Integer(id * 3).Bytes());
    }
    stream.DataReceived(frames);
    for (int id = 1000; id < 1000 + Channels; ++id)
        ASSERT_EQ(stream.GetChannel(id)->ReadInteger(), id * 3) << id;
}

// Frames for channels the client never opened (or closed already) are
// dropped: each kept a channel and an arrival entry that nothing took, and
// the notice listener went over them all at every wake-up; 200,000 of them
// grew the client by 200 MB. The channels and arrivals stay as they were,
// and a request's answer behind them still arrives.
TEST_F(StreamTest, FramesForChannelsNotOpenAreDropped)
{
    const qint64 request = 40;
    m_stream->GetChannel(request);
    // Counted after the request channel is open, so stray frames must add nothing to it.
    const int channels = m_stream->ChannelCount();
    constexpr int Stray = 200000;
    constexpr int FramesPerReceive = 1000;
    // Two hundred receives of a thousand frames each, for channel ids 1000 to 200999, none of
    // which was opened.
    for (int sent = 0; sent < Stray; sent += FramesPerReceive) {
        QByteArray frames;
        for (int id = sent; id < sent + FramesPerReceive; ++id)
            frames += WireFrame(1000 + id, WirePayload().Integer(id).Bytes());
        m_stream->DataReceived(frames);
    }
    // Channel 41 is opened and closed again, so its frame must be dropped like one for a channel
    // never opened.
    m_stream->CloseChannel(m_stream->GetChannel(41));
    m_stream->DataReceived(WireFrame(41, WirePayload().Integer(1).Bytes())
                           + WireFrame(request, WirePayload().Integer(7).Bytes()));
    EXPECT_EQ(m_stream->ChannelCount(), channels);
    // Only the request channel arrived: one entry, then nothing.
    EXPECT_EQ(m_stream->GetFirstChannel(), m_stream->GetChannel(request));
    EXPECT_EQ(m_stream->GetFirstChannel(), nullptr);
    EXPECT_EQ(m_stream->GetChannel(request)->ReadInteger(), 7);
    // Dropped frames are not a protocol error, so the exit code stays 0.
    EXPECT_EQ(m_stream->ExitCode(), 0);
}

// A server that hands a request a channel already in use makes the stream
// fail instead of letting the request close (and free) a channel that its
// owner still reads: the refresh listener's channel, the control channel,
// another request's.
struct ChannelInUseCase
{
    const char *Name;
    qint64 Id;
};

class ChannelInUse : public ::testing::TestWithParam<ChannelInUseCase>
{
};

TEST_P(ChannelInUse, IsAProtocolErrorOfTheStream)
{
    FakeLockServer server;
    server.SetSilent(true);
    TNetworkDBManager manager(server.Port(), nullptr, QStringLiteral("127.0.0.1"), 300);
    TSocketStream &stream = *manager.Stream();
    // This control answer is queued before OpenChannel below, which receives channel 10; the
    // OpenRequest case then names that channel again.
    stream.DataReceived(WireFrame(ControlChannelId, WirePayload().Int64(10).Bytes()));
    TChannel *open = stream.OpenChannel();
    // The answer to a login that names the channel, with a notice on that
    // channel arriving meanwhile.
    stream.DataReceived(WireFrame(ControlChannelId, WirePayload().Int64(GetParam().Id).Bytes())
                        + WireFrame(GetParam().Id, WirePayload().Byte(6).Bytes()) + QByteArray::fromHex("000000574159"));
    const QString expected = QStringLiteral("Serwer blokowania przydzielił kanał %1, który jest już w użyciu.").arg(GetParam().Id);
    try {
        manager.LoginUser(Anna);
        FAIL() << "logged in";
    } catch (const ESocketError &error) {
        EXPECT_EQ(error.Message(), expected);
    }
    EXPECT_EQ(stream.ErrorText(), expected);
    // The notices queued meanwhile read the channel, which is still there.
    QCoreApplication::processEvents();
    stream.CloseChannel(open);
}

INSTANTIATE_TEST_SUITE_P(SocketStream, ChannelInUse,
                         ::testing::Values(ChannelInUseCase{"RefreshListener", RefreshChannelId},
                                           ChannelInUseCase{"Control", ControlChannelId},
                                           ChannelInUseCase{"OpenRequest", 10}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(SocketStream, NoServerRaisesTheSocketError)
{
    quint16 port;
    {
        // The server picks a port and stops listening, so the stream's connection finds nobody; -6
        // is the code expected for that.
        FakeLockServer server;
        port = server.Port();
        server.StopListening();
        try {
            TSocketStream stream(QStringLiteral("127.0.0.1"), port, nullptr, 2000);
            FAIL() << "connected";
        } catch (const ESocketError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("There is no active server"));
            EXPECT_EQ(error.ErrorCode(), -6);
        }
    }
}

// ---------------------------------------------------------------- managers

std::unique_ptr<TDBLockManager> LocalManager(const TUser &user = Anna)
{
    // In local mode the locks live in the DBM() back end, which tests also call directly to act as
    // another user.
    auto manager = std::make_unique<TDBLockManager>();
    manager->SetLocal(true);
    manager->SetUser(user);
    manager->SetActive(true);
    return manager;
}

std::unique_ptr<TDBLockManager> NetworkManager(FakeLockServer &server, const TUser &user,
                                               const QString &prefix = QStringLiteral("DB"))
{
    auto manager = std::make_unique<TDBLockManager>();
    manager->SetHostName(QStringLiteral("127.0.0.1"));
    manager->SetPortNumber(server.Port());
    manager->SetUser(user);
    manager->SetTablePrefix(prefix);
    manager->SetServerTimeout(5000);
    // A short reconnect delay keeps the reconnection tests quick.
    manager->ConnectionLostOptions()->SetReconnectDelay(10);
    // Activation logs the user in; a refused login throws out of SetActive, as
    // ARefusedLoginLeavesTheManagerInactive shows.
    manager->SetActive(true);
    return manager;
}

struct LockPrefixCase
{
    const char *Prefix;
    const char *Table;
    const char *Sent;
};

TEST(DBLockManager, TableNamesCarryThePrefixOnce)
{
    // The prefix is trimmed, a trailing dot is not doubled, a name already carrying the prefix is
    // left alone, and an empty prefix still gives a leading dot.
    const LockPrefixCase cases[] = {
        {"DB", "T", "DB.T"}, {"DB.", "T", "DB.T"}, {"", "T", ".T"}, {"DB", "DB.T", "DB.T"}, {" DB ", "T", "DB.T"},
    };
    TDBLockManager manager;
    for (const LockPrefixCase &item : cases) {
        manager.SetTablePrefix(QString::fromUtf8(item.Prefix));
        EXPECT_EQ(manager.GetTableName(QString::fromUtf8(item.Table)), QString::fromUtf8(item.Sent)) << item.Prefix;
    }
}

TEST(DBLockManager, AnInactiveManagerRefusesWithoutActivatingOnCheck)
{
    TDBLockManager manager;
    // With activation on check off, an inactive manager counts as read-only and both requests
    // throw; switching to cromReconnect makes the next lock activate it.
    manager.SetActivateOnCheck(false);
    manager.SetLocal(true);
    EXPECT_TRUE(manager.ReadOnly());
    try {
        manager.StartTransaction();
        FAIL() << "started";
    } catch (const ELockException &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Połączenie z serwerem blokowania jest nieaktywne."));
    }
    try {
        manager.LockRecord(QStringLiteral("T"), 1);
        FAIL() << "locked";
    } catch (const PmException &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Połączenie z serwerem blokowania jest w trybie: tylko do odczytu."));
    }
    manager.SetCheckReadOnlyMode(cromReconnect);
    EXPECT_EQ(manager.LockRecord(QStringLiteral("T"), 1), 0);
    EXPECT_TRUE(manager.Active());
}

TEST(DBLockManager, StoppingATransactionReleasesItsLocksUnlessUnlockedBefore)
{
    const std::unique_ptr<TDBLockManager> manager = LocalManager();
    TCustomDBManager *dbm = manager->DBM();
    TUser holder;
    TAtom *transaction = manager->StartTransaction();
    EXPECT_EQ(manager->LockRecord(QStringLiteral("T"), 7), 0);
    EXPECT_EQ(manager->DeleteRecord(QStringLiteral("T"), 8), 0);
    EXPECT_EQ(manager->LockRecord(QStringLiteral("T"), 9), 0);
    EXPECT_EQ(manager->UnlockRecord(QStringLiteral("T"), 9), 0);
    // Lock 7 and deletion 8 stay in the transaction; lock 9 left it again when it was unlocked
    // inside the transaction.
    EXPECT_EQ(transaction->Count(), 2);
    // Through the back end directly, with Bogdan as requester and ".T" as the name an empty prefix
    // gives.
    EXPECT_EQ(dbm->LockRecord(QStringLiteral(".T"), 7, holder, false, Bogdan), 1);
    EXPECT_EQ(holder.Login, QStringLiteral("anna"));
    manager->StopTransaction();
    EXPECT_EQ(manager->Transaction(), nullptr);
    EXPECT_EQ(dbm->LockRecord(QStringLiteral(".T"), 7, holder, false, Bogdan), 0);
    EXPECT_EQ(dbm->DeleteRecord(QStringLiteral(".T"), 8, holder, Bogdan), 0);
    // No atoms remain in the back end once the transaction has stopped.
    EXPECT_EQ(dbm->AtomCount(), 0);
    try {
        manager->StopTransaction();
        FAIL() << "stopped twice";
    } catch (const ETransLockException &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nie znaleziono otwartej transakcji blokowania."));
    }
}

TEST(DBLockManager, AnAppliedAtomGoesIntoTheTransactionARefusedOneStaysOpen)
{
    const std::unique_ptr<TDBLockManager> manager = LocalManager();
    TUser holder;
    // Bogdan holds record 3 before the transaction starts, so the second atom below will be
    // refused.
    ASSERT_EQ(manager->DBM()->LockRecord(QStringLiteral(".T"), 3, holder, false, Bogdan), 0);
    TAtom *transaction = manager->StartTransaction();
    manager->AtomCreate();
    // Only one atom may be open at a time.
    EXPECT_THROW(manager->AtomCreate(), EAtomLockException);
    manager->AtomLockRec(QStringLiteral("T"), 1);
    manager->AtomDeleteRec(QStringLiteral("T"), 2);
    manager->AtomLockRec(QStringLiteral("T"), 4);
    manager->AtomUnLockRec(QStringLiteral("T"), 4);
    // The lock and unlock of 4 cancel out; the transaction records the reverse of what remains, an
    // unlock for 1 and an undelete for 2.
    EXPECT_EQ(manager->AtomApply(), 0);
    EXPECT_FALSE(manager->ActiveAtom());
    ASSERT_EQ(transaction->Count(), 2);
    EXPECT_EQ(transaction->Items(0).Action, taUnlock);
    EXPECT_EQ(transaction->Items(1).Action, taUndelete);

    manager->AtomCreate();
    manager->AtomLockRec(QStringLiteral("T"), 5);
    manager->AtomLockRec(QStringLiteral("T"), 3);
    // Lock 5 succeeds but lock 3 is refused with 1; the atom stays open and the transaction keeps
    // its two entries.
    EXPECT_EQ(manager->AtomApply(), 1);
    EXPECT_EQ(manager->LockUser().Login, QStringLiteral("bogdan"));
    EXPECT_TRUE(manager->ActiveAtom());
    EXPECT_EQ(transaction->Count(), 2);
    // Freeing the refused atom takes back what it did commit.
    manager->AtomFree();
    EXPECT_EQ(manager->DBM()->LockRecord(QStringLiteral(".T"), 5, holder, false, Bogdan), 0);
}

TEST(DBLockManager, TheLocalBackEndRefusesToDeleteALockedRecordEvenForItsHolder)
{
    const std::unique_ptr<TDBLockManager> manager = LocalManager();
    EXPECT_EQ(manager->LockRecord(QStringLiteral("T"), 7), 0);
    // Holding the lock blocks even the holder's own deletion with 1, and a deleted record refuses
    // a lock with 3.
    EXPECT_EQ(manager->DeleteRecord(QStringLiteral("T"), 7), 1);
    EXPECT_EQ(manager->DeleteRecord(QStringLiteral("T"), 8), 0);
    EXPECT_EQ(manager->LockRecord(QStringLiteral("T"), 8), 3);
}

TEST(DBLockManager, LocksAndRefusesThroughTheServer)
{
    FakeLockServer server;
    const std::unique_ptr<TDBLockManager> anna = NetworkManager(server, Anna);
    // Bogdan's prefix "DB." names the same tables as Anna's "DB", so both contend for the same
    // records.
    const std::unique_ptr<TDBLockManager> bogdan = NetworkManager(server, Bogdan, QStringLiteral("DB."));
    EXPECT_EQ(anna->LockRecord(QStringLiteral("T"), 7), 0);
    EXPECT_EQ(bogdan->LockRecord(QStringLiteral("T"), 7), 1);
    EXPECT_EQ(bogdan->LockUser(), Anna);
    EXPECT_EQ(bogdan->LockTable(QStringLiteral("T")), 1);
    // IsUserLoggedIn sees users logged in by other managers on the same server.
    EXPECT_TRUE(anna->DBM()->IsUserLoggedIn(QStringLiteral("bogdan")));
    EXPECT_FALSE(anna->DBM()->IsUserLoggedIn(QStringLiteral("celina")));

    anna->StartTransaction();
    EXPECT_EQ(anna->LockRecord(QStringLiteral("T"), 8), 0);
    anna->StopTransaction();
    // Stopping the transaction released lock 8, so Bogdan now gets it.
    EXPECT_EQ(bogdan->LockRecord(QStringLiteral("T"), 8), 0);
    EXPECT_EQ(anna->UnlockRecord(QStringLiteral("T"), 7), 0);
    EXPECT_EQ(bogdan->LockRecord(QStringLiteral("T"), 7), 0);
    auto *network = static_cast<TNetworkDBManager *>(anna->DBM());
    double upTime = 0;
    EXPECT_TRUE(network->GetUpTime(upTime));
    EXPECT_EQ(upTime, 1.5);
    QString system;
    int major = 0, minor = 0, release = 0, build = 0;
    EXPECT_TRUE(network->GetVersion(system, major, minor, release, build));
    EXPECT_EQ(system, QStringLiteral("FAKE"));
    EXPECT_EQ(build, 4);
}

TEST(DBLockManager, AnnouncedTablesReachTheOtherCopiesReceivers)
{
    FakeLockServer server;
    const std::unique_ptr<TDBLockManager> anna = NetworkManager(server, Anna);
    const std::unique_ptr<TDBLockManager> bogdan = NetworkManager(server, Bogdan);
    QObject receiver;
    QStringList heard;
    // A refresh reaches only the other copies' receivers: Anna's own stays silent, and Bogdan's
    // gets the table name with its prefix.
    bogdan->CustomReceiverAdd(&receiver, TOnRefresh([&heard](const QString &table) { heard.append(table); }));
    QStringList own;
    anna->CustomReceiverAdd(&receiver, TOnRefresh([&own](const QString &table) { own.append(table); }));
    anna->RefreshTable(&receiver, QStringLiteral("T"));
    EXPECT_TRUE(own.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard, QStringList{QStringLiteral("DB.T")});
}

TEST(DBLockManager, ReconnectsAndTakesTheTransactionsLocksAgain)
{
    FakeLockServer server;
    const std::unique_ptr<TDBLockManager> anna = NetworkManager(server, Anna);
    int lost = 0;
    anna->SetOnConnectionLost([&lost](TObject *) { ++lost; });
    anna->StartTransaction();
    ASSERT_EQ(anna->LockRecord(QStringLiteral("T"), 7), 0);
    ASSERT_EQ(server.LoginCount(), 1);
    // The server forgets everything it knew of this copy.
    server.DropConnections(true);
    // After reconnecting, the manager is writable and has logged in a second time, and the
    // transaction's lock on 7 is held again, so Bogdan sees Anna as its holder.
    ASSERT_TRUE(WaitUntil([&] { return lost == 1; }));
    EXPECT_FALSE(anna->ReadOnly());
    EXPECT_EQ(server.LoginCount(), 2);
    const std::unique_ptr<TDBLockManager> bogdan = NetworkManager(server, Bogdan);
    EXPECT_EQ(bogdan->LockRecord(QStringLiteral("T"), 7), 1);
    EXPECT_EQ(bogdan->LockUser().Login, QStringLiteral("anna"));
    anna->StopTransaction();
    EXPECT_EQ(bogdan->LockRecord(QStringLiteral("T"), 7), 0);
}

TEST(DBLockManager, FallsBackToReadOnlyWhenTheConnectionIsLost)
{
    FakeLockServer server;
    const std::unique_ptr<TDBLockManager> anna = NetworkManager(server, Anna);
    // With claToReadOnly a lost connection leaves the manager active but read-only, with the back
    // end in sFailure, instead of reconnecting.
    anna->ConnectionLostOptions()->SetAction(claToReadOnly);
    server.DropConnections(false);
    ASSERT_TRUE(WaitUntil([&] { return anna->ReadOnly(); }));
    EXPECT_TRUE(anna->Active());
    EXPECT_EQ(anna->DBM()->Status(), sFailure);
    try {
        anna->LockRecord(QStringLiteral("T"), 1);
        FAIL() << "locked";
    } catch (const PmException &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Połączenie z serwerem blokowania jest w trybie: tylko do odczytu."));
    }
    anna->SetCheckReadOnlyMode(cromReconnect);
    EXPECT_EQ(anna->LockRecord(QStringLiteral("T"), 1), 0);
    EXPECT_FALSE(anna->ReadOnly());
}

TEST(DBLockManager, AFailedReconnectionLeavesTheManagerReadOnly)
{
    ShownExceptions shown;
    FakeLockServer server;
    const std::unique_ptr<TDBLockManager> anna = NetworkManager(server, Anna);
    // With the server no longer listening, both reconnection attempts fail and the error reaches
    // the application's exception display.
    anna->ConnectionLostOptions()->SetReconnectTryCount(2);
    server.StopListening();
    server.DropConnections(false);
    ASSERT_TRUE(WaitUntil([&] { return !shown.Messages.isEmpty(); }));
    EXPECT_EQ(shown.Messages.first(),
              QStringLiteral("Podczas wznawiania połączenia z serwerem blokowania wystąpił błąd:\rThere is no active "
                             "server\r\rPołączenie z serwerem blokowania jest w trybie: tylko do odczytu."));
    EXPECT_TRUE(anna->ReadOnly());
}

TEST(DBLockManager, ARequestWithoutAnswerFailsInsteadOfReportingSuccess)
{
    FakeLockServer server;
    const std::unique_ptr<TDBLockManager> anna = NetworkManager(server, Anna);
    anna->ConnectionLostOptions()->SetAction(claToReadOnly);
    anna->SetServerTimeout(200);
    // Deactivating and activating again makes the 200 ms timeout apply to a new connection; the
    // silent server then lets the lock time out and throw, and the loss makes the manager
    // read-only.
    anna->SetActive(false);
    anna->SetActive(true);
    server.SetSilent(true);
    EXPECT_THROW(anna->LockRecord(QStringLiteral("T"), 1), ESocketError);
    ASSERT_TRUE(WaitUntil([&] { return anna->ReadOnly(); }));
}

TEST(DBLockManager, ARefusedLoginLeavesTheManagerInactive)
{
    FakeLockServer server;
    // The server refuses this login, so NetworkManager throws from SetActive and no login is
    // counted.
    server.RefuseLogin(QStringLiteral("zly"));
    try {
        NetworkManager(server, MakeUser(QStringLiteral("zly")));
        FAIL() << "activated";
    } catch (const ELockException &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Serwer blokowania odmówił zalogowania użytkownika (kod: 1)."));
    }
    EXPECT_EQ(server.LoginCount(), 0);
}

} // namespace
