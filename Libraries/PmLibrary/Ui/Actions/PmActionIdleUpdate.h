#pragma once

#include <QObject>
#include <QTimer>

// Brings the program's actions up to date while it is idle, as the users of
// the actions expect: soon after every input event (a zero-time timer armed
// by an application event filter) and, for changes that come without
// input, on a slow periodic timer. An update of a list whose window is
// hidden is skipped, as is an action outside any list that no shown widget
// displays. Exceptions from the updates go to the exception reporter.
class TPmActionIdleUpdate : public QObject
{
    Q_OBJECT

public:
    static constexpr int PeriodMs = 250;

    // Watches the application's events from now on.
    TPmActionIdleUpdate();
    ~TPmActionIdleUpdate() override;

    // Updates every action that is due now (not re-entrant: an update that
    // opens a dialog is not updated again meanwhile).
    void UpdateNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer m_afterInput;
    QTimer m_periodic;
    bool m_updating = false;
};

// Start-up: the program's idle update runs between these two.
void PmActionIdleUpdateInitialize();
void PmActionIdleUpdateFinalize();
