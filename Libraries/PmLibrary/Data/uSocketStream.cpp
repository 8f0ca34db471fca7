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
constexpr int FrameHeaderSize = 12;
constexpr quint8 OpenChannelCommand = 201;
// The texts of the wire are in the single-byte code page of Polish Windows.
constexpr const char *WireCodePage = "windows-1250";

TApplicationExceptionDisplay &ExceptionDisplay()
{
    static TApplicationExceptionDisplay display;
    return display;
}

QString ExceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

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

void SetApplicationExceptionDisplay(const TApplicationExceptionDisplay &display)
{
    ExceptionDisplay() = display;
}

void ApplicationShowException(std::exception_ptr error)
{
    if (ExceptionDisplay())
        ExceptionDisplay()(error);
    else
        qWarning("%s", qUtf8Printable(ExceptionMessage(error)));
}

// ---------------------------------------------------------------- 80-bit floats

QByteArray EncodeExtended(double value)
{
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
    QMutexLocker lock(&FReadLock);
    if (FReadBuffer.size() - FReadPos < size)
        return false;
    std::memcpy(buffer, FReadBuffer.constData() + FReadPos, size_t(size));
    FReadPos += size;
    return true;
}

bool TChannel::ReadBuffer(void *buffer, int size)
{
    if (size <= 0)
        return FStream->ExitCode() == 0;
    const bool read = FStream->WaitFor([&] { return TakeBytes(buffer, size); });
    if (!read)
        std::memset(buffer, 0, size_t(size));
    return read;
}

bool TChannel::Failed() const
{
    return FStream->ExitCode() != 0;
}

qsizetype TChannel::Available()
{
    QMutexLocker lock(&FReadLock);
    return FReadBuffer.size() - FReadPos;
}

QString TChannel::ReadString()
{
    const qint32 length = ReadInteger();
    if (length <= 0)
        return QString();
    if (length > TSocketStream::MaxPayloadSize) {
        FStream->Fail(ExitBadFrame, PmDataTexts::SInvalidTextLength.arg(length));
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
    QMutexLocker lock(&FWriteLock);
    FSendBuffer.append(static_cast<const char *>(buffer), size);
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
    QMutexLocker lock(&FWriteLock);
    const QByteArray payload = std::exchange(FSendBuffer, QByteArray());
    FStream->WriteBuffer(payload.constData(), qint32(payload.size()), FId);
}

void TChannel::WriteReadBuffer(const char *buffer, qsizetype size)
{
    QMutexLocker lock(&FReadLock);
    // Long-lived channels (the control channel) drop what was read.
    if (FReadPos > 0 && FReadPos == FReadBuffer.size()) {
        FReadBuffer.clear();
        FReadPos = 0;
    }
    FReadBuffer.append(buffer, size);
}

TChannel *TChannels::GetChannel(qint64 id, TSocketStream *stream)
{
    QMutexLocker lock(&FLock);
    for (const std::unique_ptr<TChannel> &channel : FItems) {
        if (channel->Id() == id)
            return channel.get();
    }
    FItems.push_back(std::make_unique<TChannel>(id, stream));
    return FItems.back().get();
}

void TChannels::Remove(TChannel *channel)
{
    QMutexLocker lock(&FLock);
    std::erase_if(FItems, [channel](const std::unique_ptr<TChannel> &item) { return item.get() == channel; });
}

bool TChannels::Contains(qint64 id)
{
    QMutexLocker lock(&FLock);
    return std::any_of(FItems.begin(), FItems.end(),
                       [id](const std::unique_ptr<TChannel> &channel) { return channel->Id() == id; });
}

int TChannels::Count()
{
    QMutexLocker lock(&FLock);
    return int(FItems.size());
}

// ---------------------------------------------------------------- the pump

// Lives in the socket thread with the socket.
class TSocketWorker : public QObject
{
public:
    TSocketWorker(TSocketStream *stream, QTcpSocket *socket) : FStream(stream), FSocket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &TSocketWorker::Receive);
        connect(socket, &QTcpSocket::errorOccurred, this, &TSocketWorker::SocketFailed);
    }

    void Receive()
    {
        const QByteArray bytes = FSocket->readAll();
        if (!bytes.isEmpty())
            FStream->DataReceived(bytes);
    }

    void Send()
    {
        const QByteArray bytes = FStream->TakeWriteBuffer();
        if (!bytes.isEmpty() && FSocket->write(bytes) != bytes.size())
            FStream->Fail(int(FSocket->error()), PmDataTexts::SSendError.arg(int(FSocket->error())));
    }

private:
    void SocketFailed(QAbstractSocket::SocketError error)
    {
        if (error == QAbstractSocket::RemoteHostClosedError)
            FStream->Fail(ExitClosed, PmDataTexts::SConnectionClosed);
        else
            FStream->Fail(ExitLost, PmDataTexts::SConnectionLost);
    }

    TSocketStream *FStream;
    QTcpSocket *FSocket;
};

TSocketThread::TSocketThread(TSocketStream *stream, const QString &hostName, int port, int timeout)
    : FStream(stream), FHostName(hostName), FPort(port), FTimeout(timeout)
{
}

void TSocketThread::WaitConnected()
{
    QMutexLocker lock(&FStartLock);
    while (!FStartDone)
        FStarted.wait(&FStartLock);
}

void TSocketThread::Wake()
{
    QMutexLocker lock(&FStartLock);
    if (TSocketWorker *worker = FWorker.load())
        QMetaObject::invokeMethod(worker, [worker] { worker->Send(); }, Qt::QueuedConnection);
}

void TSocketThread::Stop()
{
    QMutexLocker lock(&FStartLock);
    if (TSocketWorker *worker = FWorker.load())
        QMetaObject::invokeMethod(worker, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    else
        quit();
}

void TSocketThread::run()
{
    QTcpSocket socket;
    socket.connectToHost(FHostName, quint16(FPort));
    const bool connected = socket.waitForConnected(FTimeout);
    if (!connected && socket.error() == QAbstractSocket::HostNotFoundError)
        FStream->Fail(ErrorNoServer, PmDataTexts::SUnknownHost.arg(FHostName));
    else if (!connected)
        FStream->Fail(ErrorNoServer, PmDataTexts::SNoActiveServer);
    TSocketWorker worker(FStream, &socket);
    {
        QMutexLocker lock(&FStartLock);
        if (connected)
            FWorker = &worker;
        FStartDone = true;
        FStarted.wakeAll();
    }
    if (!connected)
        return;
    worker.Send();
    worker.Receive();
    exec();
    {
        QMutexLocker lock(&FStartLock);
        FWorker = nullptr;
    }
    socket.abort();
    if (FStream->ExitCode() != 0)
        FStream->QueueConnectionLost();
}

// ---------------------------------------------------------------- the stream

TSocketStream::TSocketStream(const QString &hostName, int port, const TNotifyEvent &onConnectionLost, int timeout)
    : FTimeout(timeout)
    , FOnConnectionLost(std::make_shared<TNotifyEvent>(onConnectionLost))
    , FConnectionLostHandler(FOnConnectionLost)
{
    FThread = std::make_unique<TSocketThread>(this, hostName, port, timeout);
    FThread->start();
    FThread->WaitConnected();
    if (FExitCode != 0) {
        FThread->wait();
        throw ESocketError(ErrorText(), ErrorNoServer);
    }
}

TSocketStream::~TSocketStream()
{
    // The pump reads the handler as it leaves its loop: it ends first.
    FThread->Stop();
    FThread->wait();
    FOnConnectionLost.reset();
}

QString TSocketStream::ErrorText()
{
    QMutexLocker lock(&FErrorLock);
    return FErrorText;
}

void TSocketStream::QueueConnectionLost()
{
    const std::weak_ptr<TNotifyEvent> handler = FConnectionLostHandler;
    QueueToMainThread([handler, this] {
        const std::shared_ptr<TNotifyEvent> event = handler.lock();
        if (event && *event)
            (*event)(this);
    });
}

void TSocketStream::Fail(int exitCode, const QString &errorText)
{
    {
        QMutexLocker lock(&FErrorLock);
        if (FExitCode != 0)
            return;
        FErrorText = errorText;
        FExitCode = exitCode;
    }
    WakeWaiters();
    FThread->Stop();
}

void TSocketStream::WakeWaiters()
{
    QMutexLocker lock(&FArrivalLock);
    FArrived.wakeAll();
}

bool TSocketStream::WaitFor(const std::function<bool()> &test)
{
    QDeadlineTimer deadline(FTimeout);
    QMutexLocker lock(&FArrivalLock);
    while (FExitCode == 0) {
        if (test())
            return true;
        if (!FArrived.wait(&FArrivalLock, deadline) && deadline.hasExpired()) {
            lock.unlock();
            Fail(ExitTimeout, PmDataTexts::SAnswerTimeout);
            return false;
        }
    }
    return false;
}

TChannel *TSocketStream::TakeArrival(qint64 id)
{
    for (qsizetype i = 0; i < FArrivals.size(); ++i) {
        if (id == 0 || FArrivals.at(i)->Id() == id)
            return FArrivals.takeAt(i);
    }
    return nullptr;
}

TChannel *TSocketStream::GetFirstChannel()
{
    QMutexLocker lock(&FArrivalLock);
    return FArrivals.isEmpty() ? nullptr : FArrivals.takeFirst();
}

TChannel *TSocketStream::IsChannelAlive(qint64 id)
{
    QMutexLocker lock(&FArrivalLock);
    return TakeArrival(id);
}

TChannel *TSocketStream::WaitForArrival(qint64 id, const std::function<bool()> &cancelled)
{
    QMutexLocker lock(&FArrivalLock);
    while (!cancelled()) {
        if (TChannel *channel = TakeArrival(id))
            return channel;
        FArrived.wait(&FArrivalLock);
    }
    return nullptr;
}

TChannel *TSocketStream::OpenChannel()
{
    TChannel *control = GetChannel(ControlChannelId);
    control->WriteByte(OpenChannelCommand);
    control->Send();
    const qint64 id = control->ReadInt64();
    {
        // Nobody waits for the control channel's arrivals.
        QMutexLocker lock(&FArrivalLock);
        FArrivals.removeAll(control);
    }
    // A channel in use (the control channel, a listener's, another
    // request's) would be freed by the request closing it while its owner
    // still reads it.
    if (FExitCode == 0 && FChannels.Contains(id)) {
        Fail(ExitBadFrame, PmDataTexts::SChannelInUse.arg(id));
        throw ESocketError(ErrorText(), ErrorConnection);
    }
    return GetChannel(id);
}

void TSocketStream::CloseChannel(TChannel *channel)
{
    {
        QMutexLocker lock(&FArrivalLock);
        FArrivals.removeAll(channel);
    }
    FChannels.Remove(channel);
}

void TSocketStream::WriteBuffer(const void *buffer, qint32 size, qint64 channelId)
{
    {
        QMutexLocker lock(&FWriteLock);
        uchar header[FrameHeaderSize];
        qToLittleEndian(channelId, header);
        qToLittleEndian(size, header + 8);
        FWriteBuffer.append(reinterpret_cast<const char *>(header), FrameHeaderSize);
        FWriteBuffer.append(static_cast<const char *>(buffer), size);
    }
    FThread->Wake();
}

QByteArray TSocketStream::TakeWriteBuffer()
{
    QMutexLocker lock(&FWriteLock);
    return std::exchange(FWriteBuffer, QByteArray());
}

void TSocketStream::DataReceived(const QByteArray &bytes)
{
    QMutexLocker lock(&FReadLock);
    FReadBuffer.append(bytes);
    qsizetype position = 0;
    while (FReadBuffer.size() - position >= FrameHeaderSize) {
        const char *frame = FReadBuffer.constData() + position;
        const qint64 channelId = qFromLittleEndian<qint64>(frame);
        const qint32 length = qFromLittleEndian<qint32>(frame + 8);
        if (length < 0 || length > MaxPayloadSize) {
            FReadBuffer.clear();
            lock.unlock();
            Fail(ExitBadFrame, PmDataTexts::SInvalidFrameLength.arg(length));
            return;
        }
        if (FReadBuffer.size() - position - FrameHeaderSize < length)
            break;
        TChannel *channel = GetChannel(channelId);
        channel->WriteReadBuffer(frame + FrameHeaderSize, length);
        {
            QMutexLocker arrivals(&FArrivalLock);
            FArrivals.append(channel);
            FArrived.wakeAll();
        }
        position += FrameHeaderSize + length;
    }
    FReadBuffer.remove(0, position);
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
    : FStream(stream), fChannelId(channelId), FState(std::make_shared<TSynchronizeState>())
{
    // The channel is in use from now on: the server cannot hand it to a request.
    FStream->GetChannel(channelId);
    FState->OnData = onData;
    start();
}

TWaitForNotificationThread::~TWaitForNotificationThread()
{
    requestInterruption();
    FStream->WakeWaiters();
    wait();
}

void TWaitForNotificationThread::run()
{
    while (!isInterruptionRequested() && !FState->Failed) {
        TChannel *channel = FStream->WaitForArrival(fChannelId, [this] { return isInterruptionRequested(); });
        if (channel)
            Synchronize(channel);
    }
}

void TWaitForNotificationThread::Synchronize(TChannel *channel)
{
    const std::weak_ptr<TSynchronizeState> state = FState;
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
    while (!FState->Done.tryAcquire(1, StopCheckInterval)) {
        if (isInterruptionRequested())
            return;
    }
}
