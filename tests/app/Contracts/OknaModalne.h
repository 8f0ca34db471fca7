#pragma once

#include <QStringList>
#include <QTimer>

// Closes every modal window that opens while it lives, as a user who
// presses the default button (Escape when there is none) would, and keeps
// the texts of the message boxes.
class OknaModalne : public QObject
{
    Q_OBJECT

public:
    OknaModalne();
    const QStringList &Teksty() const { return m_teksty; }

private:
    void zamknij();

    QTimer m_zegar;
    QStringList m_teksty;
};
