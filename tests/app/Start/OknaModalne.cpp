/*
 * Answers modal windows for a test. A 20 ms timer polls the active modal widget and records the
 * text of message boxes and the title of other dialogs. It then answers a message box by button
 * text, then by standard button, then by its default button, and otherwise rejects it; any other
 * dialog is rejected. When screenshots are wanted, the screen is captured before the answer.
 */
#include "OknaModalne.h"
#include "TestScreenShots.h"

#include "Ui/ErrorReport/PmErrorForm.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

OknaModalne::OknaModalne(QMessageBox::StandardButton odpowiedz) : m_odpowiedz(odpowiedz)
{
    m_zegar.setInterval(20);
    connect(&m_zegar, &QTimer::timeout, this, &OknaModalne::zamknij);
    m_zegar.start();
}

// Delegates so the timer runs with m_odpowiedz as NoButton; a box lacking a button of this text
// then takes the fallbacks in odpowiedz.
OknaModalne::OknaModalne(const QString &przycisk) : OknaModalne()
{
    m_przycisk = przycisk;
}

void OknaModalne::odpowiedz(QMessageBox *komunikat) const
{
    for (QAbstractButton *przycisk : komunikat->buttons()) {
        if (!m_przycisk.isEmpty() && przycisk->text() == m_przycisk) {
            przycisk->click();
            return;
        }
    }
    // With no button of the given text, the chosen standard button is pressed, then the default
    // one, else the box is rejected as Escape would.
    if (QAbstractButton *przycisk = komunikat->button(m_odpowiedz))
        przycisk->click();
    else if (QAbstractButton *przycisk = komunikat->defaultButton())
        przycisk->click();
    else
        komunikat->reject();
}

void OknaModalne::zamknij()
{
    QWidget *okno = QApplication::activeModalWidget();
    if (okno && TestScreenShotsWanted()) {
        // The box is painted before it is taken, and closed only once.
        m_zegar.stop();
        // The counter is shared by every instance and numbers captures across the run: the first
        // gives okno-modalne-01.png.
        static int s_numer = 0;
        TestScreenShotOfScreen(QStringLiteral("okno-modalne-%1.png").arg(++s_numer, 2, 10, QLatin1Char('0')));
        m_zegar.start();
    }
    if (auto *komunikat = qobject_cast<QMessageBox *>(okno)) {
        m_teksty.append(komunikat->text());
        m_szczegoly.append(komunikat->detailedText());
        odpowiedz(komunikat);
    } else if (auto *dialog = qobject_cast<QDialog *>(okno)) {
        m_teksty.append(dialog->windowTitle());
        if (auto *raport = qobject_cast<TFExceptionDlg *>(dialog))
            m_raporty.append(raport->MDesc()->toPlainText());
        // Error dialogs first give up their description text; every dialog that is not a message
        // box is rejected.
        dialog->reject();
    }
}
