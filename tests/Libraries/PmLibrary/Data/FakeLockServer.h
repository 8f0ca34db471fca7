#pragma once

#include "Data/uDBLockTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include <functional>

// Builds a payload the way the lock server writes it: little-endian
// integers, texts as a length and Windows-1250 bytes.
class WirePayload
{
public:
    WirePayload &Byte(quint8 value);
    WirePayload &Boolean(bool value) { return Byte(value ? 1 : 0); }
    WirePayload &Integer(qint32 value);
    WirePayload &Int64(qint64 value);
    WirePayload &String(const QString &value);
    WirePayload &User(const TUser &user);
    WirePayload &Raw(const QByteArray &bytes);
    const QByteArray &Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A frame: channel id, payload length, payload.
QByteArray WireFrame(qint64 channelId, const QByteArray &payload);

class FakeLockServerWorker;

// A record-lock server for the tests, in a thread of its own, listening on
// 127.0.0.1 at an ephemeral port. It answers the client's commands with the
// lock rules of the in-process back end and pushes a table announced by one
// client to the others on channel 2.
class FakeLockServer
{
public:
    FakeLockServer();
    ~FakeLockServer();

    quint16 Port() const { return m_port; }
    // Closes every connection; with forgetState the locks go too.
    void DropConnections(bool forgetState);
    // No more connections are accepted (a connection attempt is refused).
    void StopListening();
    // Requests get no answer.
    void SetSilent(bool silent);
    // While silent, a request on a channel other than the control channel
    // is answered with the frames given here, in their order, up to the last
    // one for its channel; frames after the last request are not sent.
    void AnswerRequestsWith(const QList<QByteArray> &frames);
    // Logging in with this login is refused.
    void RefuseLogin(const QString &login);
    int LoginCount();
    // The clients connected now.
    int SessionCount();
    int AcceptedCount();

private:
    void Run(const std::function<void(FakeLockServerWorker &)> &work);

    QThread m_thread;
    FakeLockServerWorker *m_worker = nullptr;
    quint16 m_port = 0;
};
