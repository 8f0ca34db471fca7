#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;

// A long reading of rows: after a delay a small window tells how many rows
// were read and offers to cancel. The reader calls Step after each rowset;
// the window is shown only while the reading lasts.
class FetchCancelDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DefaultShowDelay = 500;

    explicit FetchCancelDialog(QWidget *parent = nullptr, int showDelayMs = DefaultShowDelay);

    // The rows read so far. Shows the window once the delay has passed and
    // lets it take the user's click; raises EAbort once "Anuluj" was clicked.
    void Step(qsizetype rows);
    bool Cancelled() const { return m_cancelled; }
    QLabel *RowsLabel() const { return m_rows; }

protected:
    void reject() override;

private:
    QElapsedTimer m_started;
    int m_showDelay;
    QLabel *m_rows;
    bool m_cancelled = false;
};
