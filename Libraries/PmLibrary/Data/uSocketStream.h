#pragma once

#include "Core/PmExcept.h"
#include "Data/uDBLockTypes.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Object.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QTcpSocket;
class TSocketStream;

// A transport failure; ErrorCode tells its kind (-6 no server, -10 the
// connection failed).
class ESocketError : public Exception
{
public:
    ESocketError(const QString &message, int errorCode) : Exception(message), m_errorCode(errorCode) {}
    QString ClassName() const override { return QStringLiteral("ESocketError"); }
    int ErrorCode() const { return m_errorCode; }

private:
    int m_errorCode;
};

// The well-known channels.
inline constexpr qint64 ControlChannelId = 1;
inline constexpr qint64 RefreshChannelId = 2;
inline constexpr qint64 MonitorChannelId = 3;

// One logical channel of a stream. Writes collect in the send buffer until
// Send hands them over as one frame; reads wait for the bytes to arrive and
// give zeros (0, False, "") at once when the stream has failed.
class TChannel : public TObject
{
public:
    TChannel(qint64 id, TSocketStream *stream) : m_id(id), m_stream(stream) {}

    qint64 Id() const { return m_id; }

    // False, with the destination zeroed, when the stream failed first.
    bool ReadBuffer(void *buffer, int size);
    QString ReadString();
    quint8 ReadByte();
    bool ReadBoolean();
    qint32 ReadInteger();
    qint64 ReadInt64();
    TUser ReadUser();
    double ReadFloat();

    void WriteBuffer(const void *buffer, int size);
    void WriteString(const QString &value);
    void WriteByte(quint8 value);
    void WriteBoolean(bool value);
    void WriteInteger(qint32 value);
    void WriteUser(const TUser &user);
    void WriteInt64(qint64 value);
    void WriteFloat(double value);
    void Send();

    // The stream delivers received payload here.
    void WriteReadBuffer(const char *buffer, qsizetype size);
    // Bytes received and not read yet.
    qsizetype Available();
    // Whether the stream failed: reads give zeros from then on.
    bool Failed() const;

private:
    friend class TSocketStream;
    // Takes the bytes when they are there; false otherwise.
    bool TakeBytes(void *buffer, int size);

    qint64 m_id;
    TSocketStream *m_stream;
    QByteArray m_sendBuffer;
    QByteArray m_readBuffer;
    qsizetype m_readPos = 0;
    QMutex m_readLock;
    QMutex m_writeLock;
};

// The stream's channels, freed with it.
class TChannels
{
public:
    // The channel with the id, created when missing.
    TChannel *GetChannel(qint64 id, TSocketStream *stream);
    // The channel with the id; nullptr when there is none.
    TChannel *Find(qint64 id);
    void Remove(TChannel *channel);
    bool Contains(qint64 id);
    int Count();

private:
    QMutex m_lock;
    // By id: an answer may name thousands of channels.
    std::unordered_map<qint64, std::unique_ptr<TChannel>> m_items;
};

class TSocketWorker;
struct TSynchronizeState;

// Pumps the socket: sends the frames written and receives the frames that
// come; ends when the connection fails or the stream stops it.
class TSocketThread : public QThread
{
    Q_OBJECT

public:
    TSocketThread(TSocketStream *stream, const QString &hostName, int port, int timeout);

    // Waits until the connection is made or refused.
    void WaitConnected();
    // Asks the pump to send what was written.
    void Wake();
    // Ends the pump's loop (also when asked before the loop runs).
    void Stop();

protected:
    void run() override;

private:
    TSocketStream *m_stream;
    QString m_hostName;
    int m_port;
    int m_timeout;
    QMutex m_startLock;
    QWaitCondition m_started;
    bool m_startDone = false;
    std::atomic<TSocketWorker *> m_worker = nullptr;
};

// One TCP connection to the lock server carrying many channels. Frames are
// little-endian: channel id (8 bytes), payload length (4 bytes), payload.
class TSocketStream : public TObject
{
public:
    // The largest frame or text accepted from the server.
    static constexpr qint32 MaxPayloadSize = 16 * 1024 * 1024;
    static constexpr int DefaultTimeout = 30000;

    // Connects; ESocketError "There is no active server" (-6) when that
    // fails. The connection-lost handler is queued to the main thread when
    // the connection fails later. A read that waits longer than the timeout
    // (milliseconds) for its answer fails the stream.
    TSocketStream(const QString &hostName, int port, const TNotifyEvent &onConnectionLost,
                  int timeout = DefaultTimeout);
    // Stops the pump, closes the socket, then detaches the handler: a loss
    // queued meanwhile is not reported.
    ~TSocketStream() override;

    int ExitCode() const { return m_exitCode; }
    QString ErrorText();

    // A new channel: asked of the server on the control channel. An id
    // already in use is a protocol error: the stream fails and ESocketError
    // is raised.
    TChannel *OpenChannel();
    void FlushChannel(TChannel *channel) { channel->Send(); }
    void CloseChannel(TChannel *channel);
    TChannel *GetChannel(qint64 id) { return m_channels.GetChannel(id, this); }
    // The channels there are now: the control channel, the listeners' and
    // the requests' open ones.
    int ChannelCount() { return m_channels.Count(); }
    // Takes the first arrival entry: its channel, nullptr when none.
    TChannel *GetFirstChannel();
    // Takes the first arrival entry of the channel: the channel, nullptr when none.
    TChannel *IsChannelAlive(qint64 id);
    // Appends a frame for the pump to send.
    void WriteBuffer(const void *buffer, qint32 size, qint64 channelId);

    // The pump hands received bytes here: complete frames go to their
    // channels, each with an arrival entry, and an incomplete one waits. A
    // frame for a channel that is not open is dropped: nothing would read it.
    void DataReceived(const QByteArray &bytes);
    // Ends the connection (first failure wins); waiting reads end with zeros.
    void Fail(int exitCode, const QString &errorText);

    // Waits until the channel has an arrival entry (taken off and returned)
    // or the wait is cancelled; nullptr then.
    TChannel *WaitForArrival(qint64 id, const std::function<bool()> &cancelled);
    // Wakes the waits so that they look at their cancel conditions.
    void WakeWaiters();

private:
    friend class TChannel;
    friend class TSocketThread;
    friend class TSocketWorker;

    // Waits until the test holds, the stream failed or the timeout ran out
    // (which fails the stream); true when the test holds.
    bool WaitFor(const std::function<bool()> &test);
    TChannel *TakeArrival(qint64 id);
    void QueueConnectionLost();
    QByteArray TakeWriteBuffer();

    std::atomic<int> m_exitCode = 0;
    QString m_errorText;
    QMutex m_errorLock;
    int m_timeout;
    TChannels m_channels;
    QByteArray m_readBuffer;
    QMutex m_readLock;
    QByteArray m_writeBuffer;
    QMutex m_writeLock;
    QList<TChannel *> m_arrivals;
    QMutex m_arrivalLock;
    QWaitCondition m_arrived;
    std::shared_ptr<TNotifyEvent> m_onConnectionLost;
    // What the pump reads of the handler: set before it starts, never
    // written after, so that dropping the handler does not race with it.
    const std::weak_ptr<TNotifyEvent> m_connectionLostHandler;
    std::unique_ptr<TSocketThread> m_thread;
};

// Waits for pushed data on one channel and hands each arrival to its data
// event on the main thread, one at a time.
class TWaitForNotificationThread : public QThread
{
    Q_OBJECT

public:
    using TDataEvent = std::function<void(TChannel *channel)>;

    TWaitForNotificationThread(TSocketStream *stream, qint64 channelId, const TDataEvent &onData);
    // Stops and waits for the thread.
    ~TWaitForNotificationThread() override;

protected:
    void run() override;

private:
    // Runs the event on the main thread and waits for it (or for the stop).
    // An exception of the event is shown and ends the listener.
    void Synchronize(TChannel *channel);

    TSocketStream *m_stream;
    qint64 m_channelId;
    std::shared_ptr<TSynchronizeState> m_state;
};

// Conversions of the 80-bit extended floating-point format (10 bytes,
// little-endian: 64-bit mantissa with its integer bit, then sign and 15-bit
// exponent).
QByteArray EncodeExtended(double value);
double DecodeExtended(const QByteArray &bytes);
