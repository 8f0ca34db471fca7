/*
 * Registers interest in named events on a connection's attachment and turns the engine's count
 * answers into Alert signals. Each Register raises a generation in the shared block and gives it
 * to a new Callback. The callback runs on the engine's thread, checks under the mutex that the
 * alerter still wants that generation, and queues delivered onto the alerter's thread. delivered
 * compares the new counts with those last sent, queues the wait again and emits only after the
 * first, baseline answer. Unregister clears the receiver before cancelling, so late callbacks are
 * dropped.
 */
#include "Firebird/EventAlerter.h"

#include "Firebird/Connection.h"
#include "Firebird/FbApi.h"
#include "Firebird/FbTexts.h"

#include <QtEndian>

#include <atomic>
#include <mutex>

namespace Fb {

namespace {

constexpr char EventBlockVersion = 1;

// The event block: a version byte, then per name its length, its bytes and
// a 32-bit count the engine compares with its own.
QByteArray EventBlock(const QStringList &names)
{
    // Example for "A": version 1, length 1, 'A', four zero bytes, 7 bytes in all. Names are cut to
    // 255 bytes so the length fits one byte.
    QByteArray block(1, EventBlockVersion);
    for (const QString &name : names) {
        const QByteArray bytes = name.toUtf8().left(255);
        block.append(char(bytes.size()));
        block.append(bytes);
        block.append(4, '\0');
    }
    return block;
}

QList<quint32> Counts(const QByteArray &block)
{
    QList<quint32> counts;
    // Trace of the 7-byte block: at 1 the length 1 moves at to 3. Since 3+4 ≤ 7, bytes 3..6 are
    // read, and at reaches 7. A truncated last entry ends the walk.
    qsizetype at = 1;
    while (at < block.size()) {
        at += 1 + quint8(block[at]);
        if (at + 4 > block.size())
            break;
        counts.append(qFromLittleEndian<quint32>(block.constData() + at));
        at += 4;
    }
    return counts;
}

} // namespace

// Shared by the alerter and the engine's notification thread: the thread
// hands a delivery to the alerter only while the alerter still wants it.
struct EventAlerter::Shared
{
    std::mutex Mutex;
    // A null Receiver means no delivery is wanted; Generation rises with each Register.
    EventAlerter *Receiver = nullptr;
    quint64 Generation = 0;
};

class EventAlerter::Callback : public Firebird::IEventCallbackImpl<Callback, Firebird::ThrowStatusWrapper>
{
public:
    // Each callback shares the block, so the block outlives the alerter for as long as any
    // callback exists.
    Callback(std::shared_ptr<Shared> shared, quint64 generation) : m_shared(std::move(shared)), m_generation(generation)
    {}

    void addRef() { ++m_references; }
    // The count starts at 1 for the Registration's Ref; addRef adds further holders.
    int release()
    {
        if (--m_references == 0) {
            delete this;
            return 0;
        }
        return 1;
    }

    // Runs on the engine's thread.
    void eventCallbackFunction(unsigned length, const unsigned char *events)
    {
        if (length == 0 || !events)
            return; // the wait was cancelled
        // Copied so that the queued call owns its bytes.
        const QByteArray counts(reinterpret_cast<const char *>(events), qsizetype(length));
        std::lock_guard lock(m_shared->Mutex);
        EventAlerter *receiver = m_shared->Receiver;
        // A callback of an earlier registration, such as one replaced by SetNames, sees a newer
        // generation and is dropped.
        if (!receiver || m_shared->Generation != m_generation)
            return;
        const quint64 generation = m_generation;
        // delivered checks the generation again, because Unregister may run before the queued call
        // does.
        QMetaObject::invokeMethod(
            receiver, [receiver, generation, counts] { receiver->delivered(generation, counts); },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<Shared> m_shared;
    quint64 m_generation;
    std::atomic<int> m_references{1};
};

struct EventAlerter::Registration
{
    Api::Ref<Callback> Listener;
    Api::Ref<Firebird::IEvents> Wait;
    // The block last queued, which is what the next answer is compared with.
    QByteArray Counts;
    bool Baseline = false;
};

EventAlerter::EventAlerter(QObject *owner) : QObject(owner), m_shared(std::make_shared<Shared>())
{}

EventAlerter::~EventAlerter()
{
    try {
        Unregister();
    } catch (const Exception &) {
        // The connection is going away; its waits end with it.
    }
}

void EventAlerter::SetConnection(Fb::Connection *connection)
{
    // Any registration ends, and the alerter does not register again on the new connection.
    Unregister();
    if (m_connection)
        disconnect(m_connection, nullptr, this, nullptr);
    m_connection = connection;
    if (connection)
        connect(connection, &Fb::Connection::AboutToClose, this, &EventAlerter::Unregister);
}

void EventAlerter::SetNames(const QStringList &names)
{
    // An active alerter registers again with the new names; an inactive one stays inactive.
    const bool active = Active();
    Unregister();
    m_names = names;
    if (active)
        Register();
}

bool EventAlerter::Active() const
{
    return m_registration != nullptr;
}

bool EventAlerter::Listening() const
{
    return m_registration && m_registration->Baseline;
}

void EventAlerter::Register()
{
    // With no names, Register does nothing and raises nothing.
    if (Active() || m_names.isEmpty())
        return;
    if (!m_connection)
        throw EFbError(FbTexts::SNoConnection);
    quint64 generation;
    {
        std::lock_guard lock(m_shared->Mutex);
        // Set before the wait is queued, so that even the first answer finds its generation
        // current.
        m_shared->Receiver = this;
        generation = ++m_shared->Generation;
    }
    m_registration = std::make_unique<Registration>();
    m_registration->Listener.reset(new Callback(m_shared, generation));
    try {
        // queue raises when the connection is not attached; Unregister then drops the half-made
        // registration.
        queue(EventBlock(m_names));
    } catch (...) {
        Unregister();
        throw;
    }
}

void EventAlerter::queue(const QByteArray &counts)
{
    Firebird::IAttachment *attachment = m_connection->Attachment();
    m_registration->Counts = counts;
    // A remote attachment cancels the new wait when the finished one is let
    // go after it, so the finished one goes first.
    m_registration->Wait.reset();
    Api::Status status;
    m_registration->Wait.reset(Api::Call([&] {
        return attachment->queEvents(&status, m_registration->Listener.get(), unsigned(counts.size()),
                                     reinterpret_cast<const unsigned char *>(counts.constData()));
    }));
}

void EventAlerter::Unregister()
{
    {
        std::lock_guard lock(m_shared->Mutex);
        // Cleared first, so that a callback racing with the cancel queues nothing.
        m_shared->Receiver = nullptr;
    }
    std::unique_ptr<Registration> registration = std::move(m_registration);
    // There is no wait when none was ever queued or queueing failed.
    if (!registration || !registration->Wait)
        return;
    Api::Status status;
    Api::Call([&] { registration->Wait->cancel(&status); });
    // A successful cancel releases the wait itself.
    registration->Wait.Take();
}

void EventAlerter::delivered(quint64 generation, const QByteArray &counts)
{
    // Answers for a registration that has ended or been replaced are ignored.
    if (!m_registration || generation != m_shared->Generation)
        return;
    const QList<quint32> before = Counts(m_registration->Counts);
    const QList<quint32> after = Counts(counts);
    // The first answer only tells the counts as they stand.
    const bool baseline = !m_registration->Baseline;
    m_registration->Baseline = true;
    // Queued again with the counts just received, so the next answer reports posts made since
    // them.
    queue(counts);
    if (baseline)
        return;
    // Names and counts pair by position, since the block was built in m_names order.
    for (qsizetype i = 0; i < m_names.size() && i < after.size(); ++i) {
        // Example: before 5, after 8 gives Alert(name, 3). A missing earlier count reads as 0; no
        // change means no Alert.
        const qint64 posted = qint64(after[i]) - qint64(before.value(i));
        if (posted > 0)
            Q_EMIT Alert(m_names[i], int(posted));
    }
}

} // namespace Fb
