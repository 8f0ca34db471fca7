#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Closes every modal window that opens while it lives, as a user who
// presses the given button of a message box (else its default button,
// Escape when there is none) would, and keeps the texts of the message boxes.
class OknaModalne : public QObject
{
    Q_OBJECT

public:
    explicit OknaModalne(QMessageBox::StandardButton odpowiedz = QMessageBox::NoButton);
    const QStringList &Teksty() const { return m_teksty; }

private:
    void zamknij();

    QMessageBox::StandardButton m_odpowiedz;
    QTimer m_zegar;
    QStringList m_teksty;
};
