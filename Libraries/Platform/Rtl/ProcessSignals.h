#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The signals that ask a process to end (SIGTERM from a desktop session's
// log-out or kill, SIGINT from Ctrl+C, SIGHUP from a closed terminal),
// turned into one call on the event loop of the thread that made the object:
// the handler only writes the signal's number into a pipe. From the first
// signal on the default actions are back, so that a second signal ends a
// process whose own ending is stuck. The dispositions from before come back
// when the object goes. One object at a time.
class ProcessEndSignals : public QObject
{
    Q_OBJECT

public:
    // The call gets the signal's number.
    explicit ProcessEndSignals(std::function<void(int)> received, QObject *parent = nullptr);
    ~ProcessEndSignals() override;
    ProcessEndSignals(const ProcessEndSignals &) = delete;
    ProcessEndSignals &operator=(const ProcessEndSignals &) = delete;

private:
    void readSignal();

    std::function<void(int)> m_received;
    QSocketNotifier *m_notifier = nullptr;
};
