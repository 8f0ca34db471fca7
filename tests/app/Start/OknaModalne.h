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
    // Answers message boxes with their button of this text (one of the
    // program's own, such as "Raport") where they have one.
    explicit OknaModalne(const QString &przycisk);
    const QStringList &Teksty() const { return m_teksty; }
    // What the error dialogs that opened reported.
    const QStringList &Raporty() const { return m_raporty; }
    // The details the message boxes that opened kept for a request.
    const QStringList &Szczegoly() const { return m_szczegoly; }

private:
    void zamknij();
    void odpowiedz(QMessageBox *komunikat) const;

    QMessageBox::StandardButton m_odpowiedz = QMessageBox::NoButton;
    QString m_przycisk;
    QTimer m_zegar;
    QStringList m_teksty;
    QStringList m_raporty;
    QStringList m_szczegoly;
};
