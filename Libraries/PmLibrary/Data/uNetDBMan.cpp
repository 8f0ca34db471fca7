/*
 * Speaks the lock server's request–answer protocol on top of a TSocketStream. Each call goes
 * through Request, which checks the connection and opens a private channel for the exchange. It
 * then runs a lambda that writes a command byte and its arguments, sends them as one frame and
 * reads the answer, and finally closes the channel and by default checks the connection again. A
 * listener thread on RefreshChannelId turns the server's table notices into local refreshes, and
 * RegisterAsMonitor adds one on MonitorChannelId. ServerConnect and ServerDisconnect build and
 * drop the stream and its listeners together.
 */
#include "Data/uNetDBMan.h"

#include "Data/PmDataTexts.h"

namespace {

// The commands of the lock server.
enum TLockCommand : quint8 {
    lcVersion = 1,
    lcUpTime = 2,
    lcAnnounceTable = 11,
    lcTablesToRefresh = 12,
    lcLockRecord = 21,
    lcUnlockRecord = 22,
    lcLockTable = 23,
    lcUnlockTable = 24,
    lcDeleteRecord = 25,
    lcUndeleteRecord = 26,
    lcRegisterAtom = 41,
    lcCommitAtom = 42,
    lcRollbackAtom = 43,
    lcCloseAtom = 44,
    lcLogin = 51,
    lcLogout = 52,
    // Not the log-out code: asking must not log the session out.
    lcIsUserLoggedIn = 53,
    lcRegisterMonitor = 61,
    lcGetServerParameters = 71,
    lcSetServerParameters = 72
};

// The kinds of atom entries on the wire, by TAtomAction.
constexpr quint8 AtomEntryKind[] = {1, 2, 3, 4};

// Closes the request's channel however the exchange ends.
class TChannelGuard
{
public:
    // If OpenChannel throws, no guard exists and nothing is closed; once built, the guard closes
    // the channel even when the exchange throws.
    explicit TChannelGuard(TSocketStream *stream) : m_stream(stream), m_channel(stream->OpenChannel()) {}
    ~TChannelGuard() { m_stream->CloseChannel(m_channel); }
    TChannelGuard(const TChannelGuard &) = delete;
    TChannelGuard &operator=(const TChannelGuard &) = delete;

    TChannel &Channel() const { return *m_channel; }

private:
    TSocketStream *m_stream;
    TChannel *m_channel;
};

} // namespace

TNetworkDBManager::TNetworkDBManager(int port, const TNotifyEvent &connectionLostEvent, const QString &hostName,
                                     int timeout)
    : m_connectionLostEvent(connectionLostEvent), m_hostName(hostName), m_port(port), m_timeout(timeout)
{
    ServerConnect();
}

TNetworkDBManager::~TNetworkDBManager()
{
    ServerDisconnect();
}

TManagerStatus TNetworkDBManager::Status() const
{
    // After ServerDisconnect or any stream failure this stays sFailure until ServerConnect builds
    // a new stream.
    return m_stream && m_stream->ExitCode() == 0 ? sOK : sFailure;
}

void TNetworkDBManager::ServerConnect()
{
    // Dropping the old listeners and stream first means none is left waiting on a freed stream. If
    // the new stream's constructor throws, m_stream stays empty and Status reports sFailure.
    ServerDisconnect();
    m_stream = std::make_unique<TSocketStream>(m_hostName, m_port, m_connectionLostEvent, m_timeout);
    m_refreshThread = std::make_unique<TWaitForNotificationThread>(m_stream.get(), RefreshChannelId,
                                                                   [this](TChannel *channel) { RefreshNotify(channel); });
}

void TNetworkDBManager::ServerDisconnect()
{
    // Listeners go first because they hold the raw stream pointer, and their destructors wake and
    // join threads blocked in it.
    m_monitorThread.reset();
    m_refreshThread.reset();
    m_stream.reset();
}

void TNetworkDBManager::CheckConnection() const
{
    if (!m_stream)
        throw ESocketError(PmDataTexts::SConnectionLost, -10);
    if (m_stream->ExitCode() != 0)
        throw ESocketError(m_stream->ErrorText(), -10);
}

template <class Exchange>
auto TNetworkDBManager::Request(Exchange exchange, bool checkConnection)
{
    // The first check fails fast on a dead stream. The second is needed because reads return zeros
    // once the stream has failed, so a connection lost mid-exchange would otherwise look like a
    // zero answer. The version, up-time and server-parameter calls pass false and return false
    // instead.
    CheckConnection();
    const TChannelGuard guard(m_stream.get());
    auto answer = exchange(guard.Channel());
    if (checkConnection)
        CheckConnection();
    return answer;
}

// Wire shape shared by DeleteRecord and UndeleteRecord: command, table, record id, user. The
// answer is the lock holder, then the result code.
int TNetworkDBManager::LockRequest(quint8 command, const QString &table, int recId, const TUser &user,
                                   TUser &lockUser)
{
    return Request([&](TChannel &channel) {
        channel.WriteByte(command);
        channel.WriteString(table);
        channel.WriteInteger(recId);
        channel.WriteUser(user);
        channel.Send();
        lockUser = channel.ReadUser();
        return channel.ReadInteger();
    });
}

// Like LockRequest but with the share flag after the user, so it can't reuse LockRequest.
int TNetworkDBManager::LockRecord(const QString &table, int recId, TUser &lockUser, bool share, const TUser &user)
{
    return Request([&](TChannel &channel) {
        channel.WriteByte(lcLockRecord);
        channel.WriteString(table);
        channel.WriteInteger(recId);
        channel.WriteUser(user);
        channel.WriteBoolean(share);
        channel.Send();
        lockUser = channel.ReadUser();
        return channel.ReadInteger();
    });
}

int TNetworkDBManager::UnlockRecord(const QString &table, int recId, bool share, const TUser &user)
{
    return Request([&](TChannel &channel) {
        channel.WriteByte(lcUnlockRecord);
        channel.WriteString(table);
        channel.WriteInteger(recId);
        channel.WriteUser(user);
        channel.WriteBoolean(share);
        channel.Send();
        return channel.ReadInteger();
    });
}

int TNetworkDBManager::LockTable(const QString &table, const TUser &user, TUser &lockUser)
{
    return Request([&](TChannel &channel) {
        channel.WriteByte(lcLockTable);
        channel.WriteString(table);
        channel.WriteUser(user);
        channel.Send();
        lockUser = channel.ReadUser();
        return channel.ReadInteger();
    });
}

int TNetworkDBManager::UnlockTable(const QString &table, const TUser &user)
{
    return Request([&](TChannel &channel) {
        channel.WriteByte(lcUnlockTable);
        channel.WriteString(table);
        channel.WriteUser(user);
        channel.Send();
        return channel.ReadInteger();
    });
}

int TNetworkDBManager::DeleteRecord(const QString &table, int recId, TUser &lockUser, const TUser &user)
{
    return LockRequest(lcDeleteRecord, table, recId, user, lockUser);
}

int TNetworkDBManager::UndeleteRecord(const QString &table, int recId, TUser &lockUser, const TUser &user)
{
    return LockRequest(lcUndeleteRecord, table, recId, user, lockUser);
}

// An unregistered atom is first sent whole on the same channel: its user, the entry count, then
// for each entry a kind byte chosen by its action, the table, the record id and, only for lock and
// unlock entries, the share flag. The server's id for it is kept in atom->Id before the commit
// follows.
int TNetworkDBManager::CommitAtom(TAtom *atom, TUser &lockUser)
{
    CheckAtom(atom);
    const int result = Request([&](TChannel &channel) {
        if (!atom->Registered()) {
            channel.WriteByte(lcRegisterAtom);
            channel.WriteUser(atom->User);
            channel.WriteInteger(atom->Count());
            for (int i = 0; i < atom->Count(); ++i) {
                const TAtomRecord &record = atom->Items(i);
                channel.WriteByte(AtomEntryKind[record.Action]);
                channel.WriteString(record.Table);
                channel.WriteInteger(record.Id);
                if (record.Action == taLock || record.Action == taUnlock)
                    channel.WriteBoolean(record.Share);
            }
            channel.Send();
            const qint64 id = channel.ReadInt64();
            const qint32 error = channel.ReadInteger();
            // Checked before trusting the error code, since a dead connection reads as error 0.
            CheckConnection();
            if (error != 0)
                throw ELockException(PmDataTexts::SAtomRegisterError);
            atom->Id = id;
        }
        channel.WriteByte(lcCommitAtom);
        channel.WriteInt64(atom->Id);
        channel.Send();
        lockUser = channel.ReadUser();
        return channel.ReadInteger();
    });
    // Any result other than lrDone keeps the atom and its id, so it can still be committed again
    // or rolled back.
    if (result == lrDone) {
        atom->Id = 0;
        CloseAtom(atom);
    }
    return result;
}

int TNetworkDBManager::AtomRequest(quint8 command, TAtom *atom, TUser &lockUser)
{
    return Request([&](TChannel &channel) {
        channel.WriteByte(command);
        channel.WriteInt64(atom->Id);
        channel.Send();
        lockUser = channel.ReadUser();
        return channel.ReadInteger();
    });
}

int TNetworkDBManager::RollbackAtom(TAtom *atom, TUser &lockUser)
{
    CheckAtom(atom);
    // An atom the server never registered counts as rolled back at once; either done case removes
    // it locally.
    const int result = atom->Registered() ? AtomRequest(lcRollbackAtom, atom, lockUser) : lrDone;
    if (result == lrDone)
        RemoveAtom(atom);
    return result;
}

void TNetworkDBManager::CloseAtom(TAtom *atom)
{
    CheckAtom(atom);
    if (atom->Registered()) {
        // The server's answer is ignored, but a connection lost during the exchange throws from
        // Request before RemoveAtom runs.
        Request([&](TChannel &channel) {
            channel.WriteByte(lcCloseAtom);
            channel.WriteInt64(atom->Id);
            channel.Send();
            return channel.ReadInteger();
        });
    }
    RemoveAtom(atom);
}

int TNetworkDBManager::LoginUser(const TUser &user)
{
    return Request([&](TChannel &channel) {
        channel.WriteByte(lcLogin);
        channel.WriteUser(user);
        channel.Send();
        return channel.ReadInteger();
    });
}

int TNetworkDBManager::LogoutUser()
{
    return Request([&](TChannel &channel) {
        channel.WriteByte(lcLogout);
        channel.Send();
        return channel.ReadInteger();
    });
}

bool TNetworkDBManager::IsUserLoggedIn(const QString &login)
{
    return Request([&](TChannel &channel) {
        channel.WriteByte(lcIsUserLoggedIn);
        channel.WriteString(login);
        channel.Send();
        return channel.ReadBoolean();
    });
}

// Stops once the stream has failed, so a zero-filled or garbage count can't drive a loop of empty
// reads.
QStringList TNetworkDBManager::ReadTableNames(TChannel &channel)
{
    QStringList names;
    const qint32 count = channel.ReadInteger();
    for (qint32 i = 0; i < count && !channel.Failed(); ++i)
        names.append(channel.ReadString());
    return names;
}

void TNetworkDBManager::RefreshTable(QObject *sender, const QString &tableName)
{
    const qint32 error = Request([&](TChannel &channel) {
        channel.WriteByte(lcAnnounceTable);
        channel.WriteString(tableName);
        channel.Send();
        return channel.ReadInteger();
    });
    // A nonzero answer throws with the code in its text and nothing is refreshed locally. Only
    // after success is the server asked which tables need refreshing.
    if (error != 0)
        throw ELockException(PmDataTexts::SRefreshTablesError.arg(error));
    const QStringList tables = Request([](TChannel &channel) {
        channel.WriteByte(lcTablesToRefresh);
        channel.Send();
        return ReadTableNames(channel);
    });
    for (const QString &table : tables)
        RefreshTableLocal(nullptr, table);
    RefreshTableLocal(sender, tableName);
}

void TNetworkDBManager::RefreshNotify(TChannel *channel)
{
    // Called on the main thread for each notice. Checking after reading makes a notice cut short
    // by a lost connection throw instead of refreshing a partial list, and that exception also
    // ends the refresh listener.
    const QStringList tables = ReadTableNames(*channel);
    CheckConnection();
    for (const QString &table : tables)
        RefreshTableLocal(nullptr, table);
}

bool TNetworkDBManager::GetVersion(QString &system, int &major, int &minor, int &release, int &build)
{
    // No stream gives false. A stream that has already failed still throws from Request's first
    // check, so only a failure during the exchange gives false, with the outputs left as the zeros
    // and empty text that failed reads return.
    if (!m_stream)
        return false;
    return Request(
        [&](TChannel &channel) {
            channel.WriteByte(lcVersion);
            channel.Send();
            system = channel.ReadString();
            major = channel.ReadInteger();
            minor = channel.ReadInteger();
            release = channel.ReadInteger();
            build = channel.ReadInteger();
            return m_stream->ExitCode() == 0;
        },
        false);
}

bool TNetworkDBManager::GetUpTime(double &upTime)
{
    if (!m_stream)
        return false;
    return Request(
        [&](TChannel &channel) {
            channel.WriteByte(lcUpTime);
            channel.Send();
            upTime = channel.ReadFloat();
            return m_stream->ExitCode() == 0;
        },
        false);
}

bool TNetworkDBManager::GetServerParameters(int &port, bool &verbose, int &maxConnections)
{
    if (!m_stream)
        return false;
    return Request(
        [&](TChannel &channel) {
            channel.WriteByte(lcGetServerParameters);
            channel.Send();
            port = channel.ReadInteger();
            verbose = channel.ReadBoolean();
            maxConnections = channel.ReadInteger();
            return m_stream->ExitCode() == 0;
        },
        false);
}

bool TNetworkDBManager::SetServerParameters(int port, bool verbose, int maxConnections)
{
    if (!m_stream)
        return false;
    return Request(
        [&](TChannel &channel) {
            channel.WriteByte(lcSetServerParameters);
            channel.WriteInteger(port);
            channel.WriteBoolean(verbose);
            channel.WriteInteger(maxConnections);
            channel.Send();
            // The server's answer is read only to consume it; the result depends on the connection
            // alone.
            channel.ReadBoolean();
            return m_stream->ExitCode() == 0;
        },
        false);
}

// Wire order: the table and user counts come first. Each table then gives its name, lock flag,
// holder, lock and deleted counts, its locked records (id, count, user, share) and its deleted
// records (id, user). Then come the users and a count of name–text log pairs. The holder is read
// even for an unlocked table to keep the stream in step.
void TNetworkDBManager::ReadSnapshot(TChannel &channel, TTables &tables, TUsers &users, TLogList &logs)
{
    const qint32 tableCount = channel.ReadInteger();
    const qint32 userCount = channel.ReadInteger();
    for (qint32 t = 0; t < tableCount; ++t) {
        // A lost connection throws here rather than adding tables from zero-filled reads.
        CheckConnection();
        TTable &table = tables.Items(tables.AddTable(channel.ReadString()));
        const bool locked = channel.ReadBoolean();
        const TUser holder = channel.ReadUser();
        if (locked) {
            table.Lock = true;
            table.LockUser = holder;
        }
        const qint32 lockCount = channel.ReadInteger();
        const qint32 deletedCount = channel.ReadInteger();
        for (qint32 l = 0; l < lockCount && !channel.Failed(); ++l) {
            const qint32 id = channel.ReadInteger();
            const qint32 count = channel.ReadInteger();
            const TUser user = channel.ReadUser();
            const bool share = channel.ReadBoolean();
            table.Locked.Items(table.Locked.AddRecord(id, user, share)).Count = count;
        }
        for (qint32 d = 0; d < deletedCount && !channel.Failed(); ++d) {
            const qint32 id = channel.ReadInteger();
            table.Deleted.AddRecord(id, channel.ReadUser());
        }
    }
    for (qint32 u = 0; u < userCount && !channel.Failed(); ++u)
        users.AddUser(channel.ReadUser());
    const qint32 logCount = channel.ReadInteger();
    for (qint32 g = 0; g < logCount && !channel.Failed(); ++g) {
        const QString name = channel.ReadString();
        logs.AddLog(name, channel.ReadString());
    }
}

int TNetworkDBManager::RegisterAsMonitor(TTables &tables, TUsers &users, const TChannelReadEvent &onNotify,
                                         TLogList &logs)
{
    // The collections are emptied first, so after a failure they may hold part of a snapshot.
    tables.Clear();
    users.Clear();
    logs.Clear();
    try {
        m_onMonitorNotify = onNotify;
        // Started before registering, so the channel is already claimed and notices sent right
        // after registration find a listener; an empty handler is skipped.
        m_monitorThread = std::make_unique<TWaitForNotificationThread>(m_stream.get(), MonitorChannelId,
                                                                       [this](TChannel *channel) {
                                                                          if (m_onMonitorNotify)
                                                                              m_onMonitorNotify(channel);
                                                                      });
        Request([&](TChannel &channel) {
            channel.WriteByte(lcRegisterMonitor);
            channel.Send();
            ReadSnapshot(channel, tables, users, logs);
            return 0;
        });
    } catch (...) {
        // Every failure, such as a lost connection or a snapshot cut short, gives lrMonitorFailed;
        // the listener started above stays.
        return lrMonitorFailed;
    }
    return lrDone;
}
