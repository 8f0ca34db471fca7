/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the Qt event loop through a pipe. The
 * constructor creates a non-blocking pipe, watches its read end with a QSocketNotifier and
 * installs OnEndSignal, which writes the signal's number as one byte. readSignal reads that byte
 * and passes it to the stored callback. The pipe and the saved dispositions are file-level
 * globals, so only one object may exist at a time.
 */
#include "Rtl/ProcessSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> EndSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe's ends and the dispositions the object replaced; the handler
// reads only the write end.
int SignalPipe[2] = {-1, -1};
struct sigaction Previous[EndSignals.size()];

void RestoreDefaults()
{
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (const int signal : EndSignals)
        sigaction(signal, &defaults, nullptr);
}

// Async-signal-safe: a write and sigaction only.
void OnEndSignal(int signal)
{
    // errno is saved and restored because write and sigaction may change it under the code the
    // signal interrupted.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &number, 1);
    RestoreDefaults();
    errno = saved;
}

} // namespace

ProcessEndSignals::ProcessEndSignals(std::function<void(int)> received, QObject *parent)
    : QObject(parent), m_received(std::move(received))
{
    // When the pipe cannot be made, m_notifier stays null and no handler is installed, so the
    // destructor does nothing.
    if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ProcessEndSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < EndSignals.size(); ++i)
        sigaction(EndSignals[i], &action, &Previous[i]);
}

ProcessEndSignals::~ProcessEndSignals()
{
    if (!m_notifier)
        return;
    for (size_t i = 0; i < EndSignals.size(); ++i)
        sigaction(EndSignals[i], &Previous[i], nullptr);
    delete m_notifier;
    close(SignalPipe[0]);
    close(SignalPipe[1]);
    SignalPipe[0] = SignalPipe[1] = -1;
}

void ProcessEndSignals::readSignal()
{
    unsigned char number = 0;
    if (read(SignalPipe[0], &number, 1) == 1 && m_received)
        m_received(number);
}
