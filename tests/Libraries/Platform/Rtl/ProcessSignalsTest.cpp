#include "Rtl/ProcessSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

sighandler_t Disposition(int signal)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// A signal reaches the call on the event loop; from then on a second one
// would take its default action; the object gone, the dispositions from
// before are back.
TEST(ProcessEndSignals, ASignalComesAsOneCallOnTheEventLoop)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const sighandler_t before = Disposition(signal);
        QList<int> received;
        {
            const ProcessEndSignals signals([&received](int number) { received.append(number); });
            EXPECT_NE(Disposition(signal), SIG_DFL);
            ::raise(signal);
            EXPECT_TRUE(received.isEmpty()) << "not within the handler";
            QElapsedTimer waited;
            waited.start();
            while (received.isEmpty() && waited.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            EXPECT_EQ(received, QList<int>{signal});
            EXPECT_EQ(Disposition(signal), SIG_DFL);
        }
        EXPECT_EQ(Disposition(signal), before);
    }
}

} // namespace
