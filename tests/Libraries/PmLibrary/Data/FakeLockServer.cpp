/*
 * Runs a fake lock server on a localhost TCP port for tests. FakeLockServer owns a thread and a
 * FakeLockServerWorker that lives in it; every public call goes through Run, which blocks until
 * the worker has done the work in that thread, so test code never touches the server's state
 * directly. Requests arrive as frames of an 8-byte channel id, a 4-byte length and a payload, all
 * little-endian. WireReader decodes the payload, Execute applies it to a TLocalDBManager, and
 * WirePayload with WireFrame builds the answer on the same channel. In silent mode, requests are
 * answered instead from a list of ready frames.
 */
#include "FakeLockServer.h"

#include "Data/uLocalDBMan.h"
#include "Data/uSocketStream.h"

#include <QHash>
#include <QList>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <memory>

WirePayload &WirePayload::Byte(quint8 value)
{
    m_bytes.append(char(value));
    return *this;
}

// Four bytes, least significant first: 258 becomes 02 01 00 00.
WirePayload &WirePayload::Integer(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, 4);
    return *this;
}

WirePayload &WirePayload::Int64(qint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, 8);
    return *this;
}

// Prefixed by the byte count after windows-1250 encoding: "abc" gives 03 00 00 00 61 62 63, and an
// empty string gives only four zero bytes.
WirePayload &WirePayload::String(const QString &value)
{
    QStringEncoder encoder("windows-1250");
    const QByteArray bytes = encoder.encode(value);
    Integer(qint32(bytes.size()));
    m_bytes.append(bytes);
    return *this;
}

// Login, Machine, FirstName, LastName: WireReader::User reads them back in this order.
WirePayload &WirePayload::User(const TUser &user)
{
    return String(user.Login).String(user.Machine).String(user.FirstName).String(user.LastName);
}

// Appended as is, with no length prefix.
WirePayload &WirePayload::Raw(const QByteArray &bytes)
{
    m_bytes.append(bytes);
    return *this;
}

// A header of 8-byte channel and 4-byte payload length precedes the payload, so a 3-byte payload
// on channel 2 makes a 15-byte frame.
QByteArray WireFrame(qint64 channelId, const QByteArray &payload)
{
    return WirePayload().Int64(channelId).Integer(qint32(payload.size())).Raw(payload).Bytes();
}

namespace {

// Reads a request payload as the server would.
class WireReader
{
public:
    // Reads from the start and moves past each field, so fields must be read in the order the
    // client wrote them.
    explicit WireReader(const QByteArray &bytes) : m_bytes(bytes) {}

    quint8 Byte() { return quint8(m_bytes.at(m_pos++)); }
    // Any nonzero byte reads as true.
    bool Boolean() { return Byte() != 0; }
    qint32 Integer()
    {
        const qint32 value = qFromLittleEndian<qint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return value;
    }
    qint64 Int64()
    {
        const qint64 value = qFromLittleEndian<qint64>(m_bytes.constData() + m_pos);
        m_pos += 8;
        return value;
    }
    QString String()
    {
        // A zero or negative length gives an empty string and moves only past the length field.
        const qint32 length = Integer();
        if (length <= 0)
            return QString();
        QStringDecoder decoder("windows-1250");
        const QString text = decoder.decode(m_bytes.mid(m_pos, length));
        m_pos += length;
        return text;
    }
    TUser User()
    {
        TUser user;
        user.Login = String();
        user.Machine = String();
        user.FirstName = String();
        user.LastName = String();
        return user;
    }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

// The atom request's action byte indexes this table; 0 and 1 both mean a lock.
constexpr TAtomAction WireAtomAction[] = {taLock, taLock, taUnlock, taDelete, taUndelete};

} // namespace

class FakeLockServerWorker : public QObject
{
public:
    FakeLockServerWorker()
    {
        // A child moves to the server thread with the worker, so connections
        // are accepted and their sockets live there.
        m_server.setParent(this);
        connect(&m_server, &QTcpServer::newConnection, this, &FakeLockServerWorker::Accept);
    }

    // The server, a member, frees the sockets after the sessions are gone;
    // a socket freed then would still report its disconnection.
    ~FakeLockServerWorker() override
    {
        // disconnect(this) removes the readyRead and disconnected handlers, whose context is this
        // worker.
        for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
            socket->disconnect(this);
    }

    quint16 Listen()
    {
        // Port 0 lets the system pick a free port; serverPort returns 0 if listening failed.
        m_server.listen(QHostAddress::LocalHost, 0);
        return m_server.serverPort();
    }

    void DropConnections(bool forgetState)
    {
        // A client's connect completes in the kernel before this thread has
        // accepted it; take such connections in first so that they are dropped too.
        while (m_server.waitForNewConnection(0))
            ;
        // Sessions are copied and emptied before the aborts, so a disconnection reported by abort
        // finds no session and each socket gets its deleteLater only here.
        const QList<QTcpSocket *> sockets = m_sessions.keys();
        m_sessions.clear();
        for (QTcpSocket *socket : sockets) {
            socket->abort();
            socket->deleteLater();
        }
        // A fresh manager drops all lock state kept so far.
        if (forgetState)
            m_locks = std::make_unique<TLocalDBManager>();
    }

    // Open sessions stay; only new connections are refused.
    void StopListening() { m_server.close(); }
    int SessionCount() const { return int(m_sessions.size()); }

    // When set, computed answers are replaced by frames from Script.
    bool Silent = false;
    // Ready frames, each starting with its 8-byte channel id, sent by AnswerFromScript.
    QList<QByteArray> Script;
    // The login that command 51 refuses; an empty value refuses none.
    QString RefusedLogin;
    int LoginCount = 0;
    int AcceptedCount = 0;

private:
    struct Session
    {
        // Bytes received that do not yet form a whole frame.
        QByteArray Buffer;
        // Set by a successful command 51 and searched by command 53.
        TUser User;
    };

    void Accept()
    {
        // Takes every pending connection and gives each an empty session.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            m_sessions.insert(socket, Session());
            ++AcceptedCount;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Receive(socket); });
            // A client that leaves takes its session along.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                if (m_sessions.remove(socket))
                    socket->deleteLater();
            });
        }
    }

    void Receive(QTcpSocket *socket)
    {
        // A socket dropped by DropConnections can still report data before its deletion; without
        // this check the lookup below would create a new session for it.
        if (!m_sessions.contains(socket))
            return;
        QByteArray &buffer = m_sessions[socket].Buffer;
        buffer.append(socket->readAll());
        // Each pass takes one whole frame, and a partial frame waits for more data: 20 buffered
        // bytes with length 5 consume 17 and leave 3.
        while (buffer.size() >= 12) {
            const qint64 channel = qFromLittleEndian<qint64>(buffer.constData());
            const qint32 length = qFromLittleEndian<qint32>(buffer.constData() + 8);
            if (buffer.size() < 12 + length)
                break;
            const QByteArray payload = buffer.mid(12, length);
            buffer.remove(0, 12 + length);
            // When silent, control-channel requests go unanswered and others get scripted frames.
            if (!Silent)
                Answer(socket, channel, payload);
            else if (channel != ControlChannelId)
                AnswerFromScript(socket, channel);
        }
    }

    void AnswerFromScript(QTcpSocket *socket, qint64 channel)
    {
        // Finds the last scripted frame for this channel, then sends and removes it with every
        // frame before it: with frames for channels 5, 7, 5, 9 and a request on 5, three go out
        // and the frame for 9 stays; if no frame matches, nothing is sent.
        qsizetype last = -1;
        for (qsizetype i = 0; i < Script.size(); ++i) {
            if (qFromLittleEndian<qint64>(Script[i].constData()) == channel)
                last = i;
        }
        for (qsizetype i = 0; i <= last; ++i)
            socket->write(Script.takeFirst());
    }

    void Answer(QTcpSocket *socket, qint64 channel, const QByteArray &payload)
    {
        WireReader request(payload);
        const quint8 command = request.Byte();
        // Channel 1, command 201 hands out a new channel id, counting up from 101, and answers on
        // channel 1.
        if (channel == 1 && command == 201) {
            socket->write(WireFrame(1, WirePayload().Int64(++m_lastChannel).Bytes()));
            return;
        }
        // Any other request is answered on the channel it came on.
        socket->write(WireFrame(channel, Execute(socket, command, request).Bytes()));
    }

    WirePayload Execute(QTcpSocket *socket, quint8 command, WireReader &request)
    {
        WirePayload answer;
        // Passed to the lock calls that report a holder, and sent back with their answers.
        TUser holder;
        // Each case reads its fields in the client's order; earlier fields are kept in locals
        // because C++ leaves the order of argument evaluation unspecified.
        switch (command) {
        case 1:
            return answer.String(QStringLiteral("FAKE")).Integer(1).Integer(2).Integer(3).Integer(4);
        case 2:
            return answer.Raw(QByteArray::fromHex("00000000000000c0ff3f"));
        case 11:
            // The table name is announced to every other client before the 0 answer.
            Announce(socket, request.String());
            return answer.Integer(0);
        case 12:
            return answer.Integer(0);
        case 21: {
            const QString table = request.String();
            const qint32 id = request.Integer();
            const TUser user = request.User();
            const int result = m_locks->LockRecord(table, id, holder, request.Boolean(), user);
            return answer.User(holder).Integer(result);
        }
        case 22: {
            const QString table = request.String();
            const qint32 id = request.Integer();
            const TUser user = request.User();
            return answer.Integer(m_locks->UnlockRecord(table, id, request.Boolean(), user));
        }
        case 23: {
            const QString table = request.String();
            const int result = m_locks->LockTable(table, request.User(), holder);
            return answer.User(holder).Integer(result);
        }
        case 24: {
            const QString table = request.String();
            return answer.Integer(m_locks->UnlockTable(table, request.User()));
        }
        case 25:
        case 26: {
            const QString table = request.String();
            const qint32 id = request.Integer();
            const TUser user = request.User();
            // Command 25 deletes and 26 undeletes; both answer with holder and result.
            const int result = command == 25 ? m_locks->DeleteRecord(table, id, holder, user)
                                             : m_locks->UndeleteRecord(table, id, holder, user);
            return answer.User(holder).Integer(result);
        }
        case 41:
            return answer.Int64(RegisterAtom(request)).Integer(0);
        case 42: {
            const qint64 id = request.Int64();
            // The atom stays registered unless the manager returns 0.
            const int result = m_locks->CommitAtom(m_atoms.value(id), holder);
            if (result == 0)
                m_atoms.remove(id);
            return answer.User(holder).Integer(result);
        }
        case 43: {
            const qint64 id = request.Int64();
            const int result = m_locks->RollbackAtom(m_atoms.value(id), holder);
            if (result == 0)
                m_atoms.remove(id);
            return answer.User(holder).Integer(result);
        }
        case 44:
            // take removes the id and hands its atom to CloseAtom.
            m_locks->CloseAtom(m_atoms.take(request.Int64()));
            return answer.Integer(0);
        case 51: {
            const TUser user = request.User();
            // A refused login answers 1 and leaves the session without a user.
            if (!RefusedLogin.isEmpty() && user.Login == RefusedLogin)
                return answer.Integer(1);
            m_sessions[socket].User = user;
            ++LoginCount;
            return answer.Integer(0);
        }
        case 53: {
            const QString login = request.String();
            bool found = false;
            // Searches every session's user, the asker's included.
            for (const Session &session : std::as_const(m_sessions))
                found = found || session.User.Login == login;
            return answer.Boolean(found);
        }
        default:
            // Unknown commands answer -1 without reading further.
            return answer.Integer(-1);
        }
    }

    qint64 RegisterAtom(WireReader &request)
    {
        // An atom request holds the user and an action count, then, per action, a byte, a table,
        // an id and, for locks and unlocks only, a share flag.
        TAtom *atom = m_locks->StartAtom(request.User());
        const qint32 count = request.Integer();
        for (qint32 i = 0; i < count; ++i) {
            const TAtomAction action = WireAtomAction[request.Byte()];
            const QString table = request.String();
            const qint32 id = request.Integer();
            const bool share = (action == taLock || action == taUnlock) ? request.Boolean() : false;
            if (action == taLock)
                atom->LockRecord(table, id, share);
            else if (action == taUnlock)
                atom->UnlockRecord(table, id, share);
            else if (action == taDelete)
                atom->DeleteRecord(table, id);
            else
                atom->UndeleteRecord(table, id);
        }
        // Atom ids count up from 1.
        m_atoms.insert(++m_lastAtom, atom);
        return m_lastAtom;
    }

    // The other clients hear of the table on the refresh channel.
    void Announce(QTcpSocket *from, const QString &table)
    {
        // The notice on channel 2 goes to every session but the sender, logged in or not.
        const QByteArray notice = WireFrame(2, WirePayload().Integer(1).String(table).Bytes());
        for (QTcpSocket *socket : m_sessions.keys()) {
            if (socket != from)
                socket->write(notice);
        }
    }

    QTcpServer m_server;
    // One entry per accepted socket that is still connected and not dropped.
    QHash<QTcpSocket *, Session> m_sessions;
    std::unique_ptr<TLocalDBManager> m_locks = std::make_unique<TLocalDBManager>();
    // Atoms registered by command 41, keyed by id, until committed, rolled back or closed.
    QHash<qint64, TAtom *> m_atoms;
    qint64 m_lastChannel = 100;
    qint64 m_lastAtom = 0;
};

FakeLockServer::FakeLockServer()
{
    // The worker is created here and moved to the running thread; its child server moves with it.
    m_thread.start();
    m_worker = new FakeLockServerWorker;
    m_worker->moveToThread(&m_thread);
    // Blocks until the worker listens, so the port is known once the constructor returns.
    Run([this](FakeLockServerWorker &worker) { m_port = worker.Listen(); });
}

FakeLockServer::~FakeLockServer()
{
    // The worker is deleted in its own thread, where its server and sockets live, before the
    // thread stops.
    QMetaObject::invokeMethod(m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void FakeLockServer::Run(const std::function<void(FakeLockServerWorker &)> &work)
{
    // Blocks until work has run in the server thread, so work may be captured by reference and
    // results written to the caller's locals are ready on return; it must not be called from the
    // server thread, where the blocking call would deadlock.
    QMetaObject::invokeMethod(m_worker, [this, &work] { work(*m_worker); }, Qt::BlockingQueuedConnection);
}

void FakeLockServer::DropConnections(bool forgetState)
{
    Run([forgetState](FakeLockServerWorker &worker) { worker.DropConnections(forgetState); });
}

void FakeLockServer::StopListening()
{
    Run([](FakeLockServerWorker &worker) { worker.StopListening(); });
}

void FakeLockServer::SetSilent(bool silent)
{
    Run([silent](FakeLockServerWorker &worker) { worker.Silent = silent; });
}

void FakeLockServer::AnswerRequestsWith(const QList<QByteArray> &frames)
{
    Run([frames](FakeLockServerWorker &worker) { worker.Script = frames; });
}

void FakeLockServer::RefuseLogin(const QString &login)
{
    Run([login](FakeLockServerWorker &worker) { worker.RefusedLogin = login; });
}

int FakeLockServer::SessionCount()
{
    int count = 0;
    // Worker fields belong to the server thread, so even reads go through Run.
    Run([&count](FakeLockServerWorker &worker) { count = worker.SessionCount(); });
    return count;
}

int FakeLockServer::AcceptedCount()
{
    int count = 0;
    Run([&count](FakeLockServerWorker &worker) { count = worker.AcceptedCount; });
    return count;
}

int FakeLockServer::LoginCount()
{
    int count = 0;
    Run([&count](FakeLockServerWorker &worker) { count = worker.LoginCount; });
    return count;
}
