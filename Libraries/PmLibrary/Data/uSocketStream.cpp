/*
 * Multiplexes numbered channels over one TCP connection to the lock server. A TSocketThread owns
 * the socket and runs a TSocketWorker in its own event loop. Writers frame their bytes into the
 * stream's write buffer and wake it, and DataReceived splits incoming bytes into frames, copies
 * each into its channel's read buffer and queues the channel as an arrival. Reads block in WaitFor
 * until enough bytes are buffered, the deadline passes or Fail records the first error, after
 * which every read returns zeros. Requests get fresh channel ids over the control channel, while
 * TWaitForNotificationThread listeners wait for arrivals on fixed channels and hand each one to
 * the main thread.
 */
#include "Data/uSocketStream.h"

#include "Data/PmDataTexts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QSemaphore>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Exit codes of our own beside the pump's -1 (lost) and -5 (closed).
constexpr int ExitTimeout = -7;
constexpr int ExitBadFrame = -8;
constexpr int ExitLost = -1;
constexpr int ExitClosed = -5;
constexpr int ErrorNoServer = -6;
constexpr int ErrorConnection = -10;
// An 8-byte channel id plus a 4-byte payload length, both little-endian, come before each payload.
constexpr int FrameHeaderSize = 12;
// Sent on the control channel; the answer there is a new channel id.
constexpr quint8 OpenChannelCommand = 201;
// The texts of the wire are in the single-byte code page of Polish Windows.
constexpr const char *WireCodePage = "windows-1250";

// Runs the work on the main thread later; an exception it raises goes to
// the application's exception display.
void QueueToMainThread(std::function<void()> work)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [work = std::move(work)] {
            try {
                work();
            } catch (...) {
                ApplicationShowException(std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

} // namespace

// ---------------------------------------------------------------- 80-bit floats

QByteArray EncodeExtended(double value)
{
    // Lays out the 80-bit extended format in 10 little-endian bytes: a 64-bit mantissa with an
    // explicit leading bit, then 15 exponent bits biased by 16383 with the sign on top. For 1.0,
    // frexp gives 0.5 and power 1, so the mantissa is 0.5·2^64 = 0x8000000000000000 and the
    // exponent is 1-1+16383 = 0x3FFF. Zero keeps both fields zero, with only the sign set for
    // -0.0.
    quint64 mantissa = 0;
    quint16 exponent = 0;
    if (std::isnan(value)) {
        mantissa = 0xC000000000000000ULL;
        exponent = 0x7FFF;
    } else if (std::isinf(value)) {
        mantissa = 0x8000000000000000ULL;
        exponent = 0x7FFF;
    } else if (value != 0.0) {
        int power = 0;
        // |fraction| in [0.5, 1): its 53 bits fill the top of 64 exactly.
        const double fraction = std::frexp(std::fabs(value), &power);
        mantissa = quint64(std::ldexp(fraction, 64));
        exponent = quint16(power - 1 + 16383);
    }
    if (std::signbit(value))
        exponent |= 0x8000;
    QByteArray bytes(10, '\0');
    qToLittleEndian(mantissa, bytes.data());
    qToLittleEndian(exponent, bytes.data() + 8);
    return bytes;
}

double DecodeExtended(const QByteArray &bytes)
{
    // Inverts EncodeExtended as mantissa·2^(exponent-16383-63), so 0x8000000000000000 with
    // exponent 0x3FFF gives 2^63·2^-63 = 1. An all-ones exponent is infinity when the bits below
    // the leading one are zero, and NaN otherwise. Values beyond double's range come out of ldexp
    // as infinity or zero.
    const quint64 mantissa = qFromLittleEndian<quint64>(bytes.constData());
    const quint16 signAndExponent = qFromLittleEndian<quint16>(bytes.constData() + 8);
    const bool negative = signAndExponent & 0x8000;
    const int exponent = signAndExponent & 0x7FFF;
    double value;
    if (exponent == 0x7FFF)
        value = (mantissa << 1) == 0 ? INFINITY : NAN;
    else
        value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return negative ? -value : value;
}

// ---------------------------------------------------------------- channels

bool TChannel::TakeBytes(void *buffer, int size)
{
    QMutexLocker lock(&m_readLock);
    if (m_readBuffer.size() - m_readPos < size)
        return false;
    std::memcpy(buffer, m_readBuffer.constData() + m_readPos, size_t(size));
    m_readPos += size;
    return true;
}

bool TChannel::ReadBuffer(void *buffer, int size)
{
    // A failed read zero-fills the buffer, so once the stream has failed or timed out every typed
    // read yields 0, false or empty text. Callers must check the stream to tell that from a real
    // zero.
    if (size <= 0)
        return m_stream->ExitCode() == 0;
    const bool read = m_stream->WaitFor([&] { return TakeBytes(buffer, size); });
    if (!read)
        std::memset(buffer, 0, size_t(size));
    return read;
}

bool TChannel::Failed() const
{
    return m_stream->ExitCode() != 0;
}

qsizetype TChannel::Available()
{
    QMutexLocker lock(&m_readLock);
    return m_readBuffer.size() - m_readPos;
}

QString TChannel::ReadString()
{
    // A zero or negative length gives empty text. A length above MaxPayloadSize, which no frame
    // can carry, fails the stream as a bad frame before anything is allocated.
    const qint32 length = ReadInteger();
    if (length <= 0)
        return QString();
    if (length > TSocketStream::MaxPayloadSize) {
        m_stream->Fail(ExitBadFrame, PmDataTexts::SInvalidTextLength.arg(length));
        return QString();
    }
    QByteArray bytes(length, '\0');
    if (!ReadBuffer(bytes.data(), length))
        return QString();
    QStringDecoder decoder(WireCodePage, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

quint8 TChannel::ReadByte()
{
    quint8 value = 0;
    ReadBuffer(&value, 1);
    return value;
}

bool TChannel::ReadBoolean()
{
    return ReadByte() != 0;
}

qint32 TChannel::ReadInteger()
{
    uchar bytes[4];
    ReadBuffer(bytes, 4);
    return qFromLittleEndian<qint32>(bytes);
}

qint64 TChannel::ReadInt64()
{
    uchar bytes[8];
    ReadBuffer(bytes, 8);
    return qFromLittleEndian<qint64>(bytes);
}

TUser TChannel::ReadUser()
{
    TUser user;
    user.Login = ShortString(ReadString());
    user.Machine = ShortString(ReadString());
    user.FirstName = ShortString(ReadString());
    user.LastName = ShortString(ReadString());
    return user;
}

double TChannel::ReadFloat()
{
    QByteArray bytes(10, '\0');
    ReadBuffer(bytes.data(), 10);
    return DecodeExtended(bytes);
}

void TChannel::WriteBuffer(const void *buffer, int size)
{
    QMutexLocker lock(&m_writeLock);
    m_sendBuffer.append(static_cast<const char *>(buffer), size);
}

void TChannel::WriteString(const QString &value)
{
    QStringEncoder encoder(WireCodePage, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(value);
    WriteInteger(qint32(bytes.size()));
    WriteBuffer(bytes.constData(), int(bytes.size()));
}

void TChannel::WriteByte(quint8 value)
{
    WriteBuffer(&value, 1);
}

void TChannel::WriteBoolean(bool value)
{
    WriteByte(value ? 1 : 0);
}

void TChannel::WriteInteger(qint32 value)
{
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    WriteBuffer(bytes, 4);
}

void TChannel::WriteUser(const TUser &user)
{
    WriteString(user.Login);
    WriteString(user.Machine);
    WriteString(user.FirstName);
    WriteString(user.LastName);
}

void TChannel::WriteInt64(qint64 value)
{
    uchar bytes[8];
    qToLittleEndian(value, bytes);
    WriteBuffer(bytes, 8);
}

void TChannel::WriteFloat(double value)
{
    const QByteArray bytes = EncodeExtended(value);
    WriteBuffer(bytes.constData(), int(bytes.size()));
}

void TChannel::Send()
{
    // Everything written since the last Send becomes one frame under this channel's id. Taking the
    // buffer under the write lock puts concurrent writes into the next frame. With nothing
    // written, a header with length 0 still goes out.
    QMutexLocker lock(&m_writeLock);
    const QByteArray payload = std::exchange(m_sendBuffer, QByteArray());
    m_stream->WriteBuffer(payload.constData(), qint32(payload.size()), m_id);
}

void TChannel::WriteReadBuffer(const char *buffer, qsizetype size)
{
    QMutexLocker lock(&m_readLock);
    // Long-lived channels (the control channel) drop what was read.
    if (m_readPos > 0 && m_readPos == m_readBuffer.size()) {
        m_readBuffer.clear();
        m_readPos = 0;
    }
    // Compaction happens only when every byte has been read, so a reader part way through a value
    // keeps its position.
    m_readBuffer.append(buffer, size);
}

TChannel *TChannels::GetChannel(qint64 id, TSocketStream *stream)
{
    // The map owns every channel, and an id gets its channel on first use. Only ids present here
    // receive frames.
    QMutexLocker lock(&m_lock);
    std::unique_ptr<TChannel> &channel = m_items[id];
    if (!channel)
        channel = std::make_unique<TChannel>(id, stream);
    return channel.get();
}

TChannel *TChannels::Find(qint64 id)
{
    QMutexLocker lock(&m_lock);
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second.get();
}

void TChannels::Remove(TChannel *channel)
{
    // Erases only when the stored channel is this object, so a stale pointer can't drop a newer
    // channel with the same id. Erasing frees the channel.
    QMutexLocker lock(&m_lock);
    const auto found = m_items.find(channel->Id());
    if (found != m_items.end() && found->second.get() == channel)
        m_items.erase(found);
}

bool TChannels::Contains(qint64 id)
{
    QMutexLocker lock(&m_lock);
    return m_items.contains(id);
}

int TChannels::Count()
{
    QMutexLocker lock(&m_lock);
    return int(m_items.size());
}

// ---------------------------------------------------------------- the pump

// Lives in the socket thread with the socket.
class TSocketWorker : public QObject
{
public:
    TSocketWorker(TSocketStream *stream, QTcpSocket *socket) : m_stream(stream), m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &TSocketWorker::Receive);
        connect(socket, &QTcpSocket::errorOccurred, this, &TSocketWorker::SocketFailed);
    }

    void Receive()
    {
        const QByteArray bytes = m_socket->readAll();
        if (!bytes.isEmpty())
            m_stream->DataReceived(bytes);
    }

    void Send()
    {
        // A short write is fatal, with the socket's error code as the exit code.
        const QByteArray bytes = m_stream->TakeWriteBuffer();
        if (!bytes.isEmpty() && m_socket->write(bytes) != bytes.size())
            m_stream->Fail(int(m_socket->error()), PmDataTexts::SSendError.arg(int(m_socket->error())));
    }

private:
    void SocketFailed(QAbstractSocket::SocketError error)
    {
        if (error == QAbstractSocket::RemoteHostClosedError)
            m_stream->Fail(ExitClosed, PmDataTexts::SConnectionClosed);
        else
            m_stream->Fail(ExitLost, PmDataTexts::SConnectionLost);
    }

    TSocketStream *m_stream;
    QTcpSocket *m_socket;
};

TSocketThread::TSocketThread(TSocketStream *stream, const QString &hostName, int port, int timeout)
    : m_stream(stream), m_hostName(hostName), m_port(port), m_timeout(timeout)
{
}

void TSocketThread::WaitConnected()
{
    // Returns once run has finished trying to connect, whether or not it succeeded; the stream's
    // exit code tells which.
    QMutexLocker lock(&m_startLock);
    while (!m_startDone)
        m_started.wait(&m_startLock);
}

void TSocketThread::Wake()
{
    // Queuing the send to the worker keeps socket writes in its own thread. Before the worker is
    // published nothing is queued, and run calls Send once after publishing it, flushing what was
    // written meanwhile.
    QMutexLocker lock(&m_startLock);
    if (TSocketWorker *worker = m_worker.load())
        QMetaObject::invokeMethod(worker, [worker] { worker->Send(); }, Qt::QueuedConnection);
}

void TSocketThread::Stop()
{
    QMutexLocker lock(&m_startLock);
    // With a running worker, quit is posted into the socket thread's loop behind any sends already
    // queued.
    if (TSocketWorker *worker = m_worker.load())
        QMetaObject::invokeMethod(worker, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    else
        quit();
}

void TSocketThread::run()
{
    QTcpSocket socket;
    socket.connectToHost(m_hostName, quint16(m_port));
    // A failed connection records ErrorNoServer, naming the host if it could not be resolved.
    // Start-up is still marked done so WaitConnected returns.
    const bool connected = socket.waitForConnected(m_timeout);
    if (!connected && socket.error() == QAbstractSocket::HostNotFoundError)
        m_stream->Fail(ErrorNoServer, PmDataTexts::SUnknownHost.arg(m_hostName));
    else if (!connected)
        m_stream->Fail(ErrorNoServer, PmDataTexts::SNoActiveServer);
    TSocketWorker worker(m_stream, &socket);
    {
        QMutexLocker lock(&m_startLock);
        // Only a connected worker is published, so Wake and Stop never queue calls to one that run
        // is about to destroy.
        if (connected)
            m_worker = &worker;
        m_startDone = true;
        m_started.wakeAll();
    }
    if (!connected)
        return;
    worker.Send();
    worker.Receive();
    exec();
    {
        QMutexLocker lock(&m_startLock);
        m_worker = nullptr;
    }
    socket.abort();
    // A normal Stop leaves exit code 0, so only a failure reports a lost connection.
    if (m_stream->ExitCode() != 0)
        m_stream->QueueConnectionLost();
}

// ---------------------------------------------------------------- the stream

TSocketStream::TSocketStream(const QString &hostName, int port, const TNotifyEvent &onConnectionLost, int timeout)
    : m_timeout(timeout)
    , m_onConnectionLost(std::make_shared<TNotifyEvent>(onConnectionLost))
    , m_connectionLostHandler(m_onConnectionLost)
{
    // The control channel is open for the stream's whole life: the answers
    // to channel requests arrive there.
    GetChannel(ControlChannelId);
    // The control channel exists before the thread starts because DataReceived drops frames for
    // unknown ids. The constructor returns only when connected; otherwise it joins the thread and
    // throws ESocketError with the recorded text.
    m_thread = std::make_unique<TSocketThread>(this, hostName, port, timeout);
    m_thread->start();
    m_thread->WaitConnected();
    if (m_exitCode != 0) {
        m_thread->wait();
        throw ESocketError(ErrorText(), ErrorNoServer);
    }
}

TSocketStream::~TSocketStream()
{
    // The pump reads the handler as it leaves its loop: it ends first.
    m_thread->Stop();
    m_thread->wait();
    m_onConnectionLost.reset();
}

QString TSocketStream::ErrorText()
{
    QMutexLocker lock(&m_errorLock);
    return m_errorText;
}

void TSocketStream::QueueConnectionLost()
{
    // The queued call keeps only a weak reference because it may run after the stream is gone. It
    // calls the handler only if that handler is still alive and non-empty.
    const std::weak_ptr<TNotifyEvent> handler = m_connectionLostHandler;
    QueueToMainThread([handler, this] {
        const std::shared_ptr<TNotifyEvent> event = handler.lock();
        if (event && *event)
            (*event)(this);
    });
}

void TSocketStream::Fail(int exitCode, const QString &errorText)
{
    {
        QMutexLocker lock(&m_errorLock);
        // Only the first failure is recorded, so the text names the original cause. Waking waiters
        // lets blocked reads see the nonzero exit code, and stopping the pump ends the socket
        // thread.
        if (m_exitCode != 0)
            return;
        m_errorText = errorText;
        m_exitCode = exitCode;
    }
    WakeWaiters();
    m_thread->Stop();
}

void TSocketStream::WakeWaiters()
{
    QMutexLocker lock(&m_arrivalLock);
    m_arrived.wakeAll();
}

bool TSocketStream::WaitFor(const std::function<bool()> &test)
{
    // The deadline covers the whole wait, not each wake-up. With a 5000 ms timeout and frames
    // arriving that never complete the value, the read fails five seconds after it began. Each
    // frame from DataReceived wakes the wait to run the test again.
    QDeadlineTimer deadline(m_timeout);
    QMutexLocker lock(&m_arrivalLock);
    while (m_exitCode == 0) {
        if (test())
            return true;
        if (!m_arrived.wait(&m_arrivalLock, deadline) && deadline.hasExpired()) {
            // Unlocked first because Fail wakes waiters, which takes this lock.
            lock.unlock();
            Fail(ExitTimeout, PmDataTexts::SAnswerTimeout);
            return false;
        }
    }
    return false;
}

// The caller holds the arrival lock. Id 0 takes the oldest arrival of any channel, and any other
// id takes the oldest for that channel. Each frame adds an entry, so a channel can be listed more
// than once.
TChannel *TSocketStream::TakeArrival(qint64 id)
{
    for (qsizetype i = 0; i < m_arrivals.size(); ++i) {
        if (id == 0 || m_arrivals.at(i)->Id() == id)
            return m_arrivals.takeAt(i);
    }
    return nullptr;
}

TChannel *TSocketStream::GetFirstChannel()
{
    QMutexLocker lock(&m_arrivalLock);
    return m_arrivals.isEmpty() ? nullptr : m_arrivals.takeFirst();
}

TChannel *TSocketStream::IsChannelAlive(qint64 id)
{
    QMutexLocker lock(&m_arrivalLock);
    return TakeArrival(id);
}

TChannel *TSocketStream::WaitForArrival(qint64 id, const std::function<bool()> &cancelled)
{
    // There is no deadline here: only an arrival, Fail or WakeWaiters wakes it, and cancellation
    // is checked after each wake-up.
    QMutexLocker lock(&m_arrivalLock);
    while (!cancelled()) {
        if (TChannel *channel = TakeArrival(id))
            return channel;
        m_arrived.wait(&m_arrivalLock);
    }
    return nullptr;
}

TChannel *TSocketStream::OpenChannel()
{
    // Every request shares the control channel: the command goes out as its own frame and the
    // 8-byte answer is the new id.
    TChannel *control = GetChannel(ControlChannelId);
    control->WriteByte(OpenChannelCommand);
    control->Send();
    const qint64 id = control->ReadInt64();
    {
        // Nobody waits for the control channel's arrivals.
        QMutexLocker lock(&m_arrivalLock);
        m_arrivals.removeAll(control);
    }
    // A channel in use (the control channel, a listener's, another
    // request's) would be freed by the request closing it while its owner
    // still reads it.
    if (m_exitCode == 0 && m_channels.Contains(id)) {
        Fail(ExitBadFrame, PmDataTexts::SChannelInUse.arg(id));
        throw ESocketError(ErrorText(), ErrorConnection);
    }
    return GetChannel(id);
}

void TSocketStream::CloseChannel(TChannel *channel)
{
    {
        // Arrivals are dropped before Remove frees the channel, so no waiter is handed a freed
        // channel; the pointer is invalid afterwards.
        QMutexLocker lock(&m_arrivalLock);
        m_arrivals.removeAll(channel);
    }
    m_channels.Remove(channel);
}

void TSocketStream::WriteBuffer(const void *buffer, qint32 size, qint64 channelId)
{
    {
        QMutexLocker lock(&m_writeLock);
        // Header and payload go in under one lock, so frames written from different threads never
        // interleave.
        uchar header[FrameHeaderSize];
        qToLittleEndian(channelId, header);
        qToLittleEndian(size, header + 8);
        m_writeBuffer.append(reinterpret_cast<const char *>(header), FrameHeaderSize);
        m_writeBuffer.append(static_cast<const char *>(buffer), size);
    }
    m_thread->Wake();
}

QByteArray TSocketStream::TakeWriteBuffer()
{
    QMutexLocker lock(&m_writeLock);
    return std::exchange(m_writeBuffer, QByteArray());
}

void TSocketStream::DataReceived(const QByteArray &bytes)
{
    // Runs in the socket thread. Complete frames are handed out and a partial one stays buffered.
    // For example, with 20 bytes held and a header announcing 10 payload bytes, 20-12 = 8 falls
    // short of 10, so the loop stops until more bytes arrive.
    QMutexLocker lock(&m_readLock);
    m_readBuffer.append(bytes);
    qsizetype position = 0;
    while (m_readBuffer.size() - position >= FrameHeaderSize) {
        const char *frame = m_readBuffer.constData() + position;
        const qint64 channelId = qFromLittleEndian<qint64>(frame);
        const qint32 length = qFromLittleEndian<qint32>(frame + 8);
        // A length outside 0 to MaxPayloadSize means the stream is out of step, so the buffer is
        // discarded and the stream is failed.
        if (length < 0 || length > MaxPayloadSize) {
            m_readBuffer.clear();
            lock.unlock();
            Fail(ExitBadFrame, PmDataTexts::SInvalidFrameLength.arg(length));
            return;
        }
        if (m_readBuffer.size() - position - FrameHeaderSize < length)
            break;
        position += FrameHeaderSize + length;
        // A stray frame (a channel never opened, or closed already) would
        // keep a channel and an arrival entry that nobody takes.
        TChannel *channel = m_channels.Find(channelId);
        if (!channel)
            continue;
        channel->WriteReadBuffer(frame + FrameHeaderSize, length);
        QMutexLocker arrivals(&m_arrivalLock);
        m_arrivals.append(channel);
        m_arrived.wakeAll();
    }
    m_readBuffer.remove(0, position);
}

// ---------------------------------------------------------------- notices

// What a listener shares with the calls it queued to the main thread; it
// outlives the listener when a call frees the listener itself.
struct TSynchronizeState
{
    TWaitForNotificationThread::TDataEvent OnData;
    QSemaphore Done;
    std::atomic<bool> Failed = false;
};

TWaitForNotificationThread::TWaitForNotificationThread(TSocketStream *stream, qint64 channelId,
                                                       const TDataEvent &onData)
    : m_stream(stream), m_channelId(channelId), m_state(std::make_shared<TSynchronizeState>())
{
    // The channel is in use from now on: the server cannot hand it to a request.
    m_stream->GetChannel(channelId);
    m_state->OnData = onData;
    start();
}

TWaitForNotificationThread::~TWaitForNotificationThread()
{
    // WaitForArrival has no deadline, so interruption alone can't end it. Waking waiters makes it
    // check again before the thread is joined.
    requestInterruption();
    m_stream->WakeWaiters();
    wait();
}

void TWaitForNotificationThread::run()
{
    while (!isInterruptionRequested() && !m_state->Failed) {
        TChannel *channel = m_stream->WaitForArrival(m_channelId, [this] { return isInterruptionRequested(); });
        if (channel)
            Synchronize(channel);
    }
}

void TWaitForNotificationThread::Synchronize(TChannel *channel)
{
    // The queued call holds only a weak reference, so a call that runs after the listener is gone
    // does nothing. The listener waits for each notice to be handled before taking the next, so
    // notices reach the handler one at a time in arrival order.
    const std::weak_ptr<TSynchronizeState> state = m_state;
    QueueToMainThread([state, channel] {
        const std::shared_ptr<TSynchronizeState> current = state.lock();
        if (!current)
            return;
        try {
            current->OnData(channel);
        } catch (...) {
            current->Failed = true;
            current->Done.release();
            throw;
        }
        current->Done.release();
    });
    constexpr int StopCheckInterval = 50;
    // Waiting in 50 ms slices lets interruption end the wait. Without them, a destructor running
    // on the main thread would wait forever on a thread that is itself waiting for the main
    // thread.
    while (!m_state->Done.tryAcquire(1, StopCheckInterval)) {
        if (isInterruptionRequested())
            return;
    }
}
