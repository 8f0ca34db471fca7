#pragma once

#include "Printing/uWydrukiPoczta.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class ReportPreview;

// The mail export dialog of the preview: the recipients, subject, text and
// the format of the attachment, and the account (the password asked for
// each time). "Wyślij" keeps the settings and sends, in front of a window
// that offers to stop it; a failure or a stop is shown and the dialog stays
// open with what was typed.
class TfWydrukiPoczta : public QDialog
{
    Q_OBJECT

public:
    explicit TfWydrukiPoczta(ReportPreview &APodglad);

    TWydrukPocztaWiadomosc Wiadomosc() const;

private:
    void Wyslij();

    ReportPreview &m_podglad;
    QLineEdit *m_adresat;
    QLineEdit *m_temat;
    QPlainTextEdit *m_tresc;
    QComboBox *m_zalacznik;
    QLineEdit *m_serwer;
    QSpinBox *m_port;
    QSpinBox *m_limitCzasu;
    QLineEdit *m_nadawcaAdres;
    QLineEdit *m_nadawcaNazwa;
    QLineEdit *m_uzytkownik;
    QLineEdit *m_haslo;
    QPushButton *m_wyslij;
};

// Opens the dialog over the preview.
void WydrukWyslijPoczta(ReportPreview &APodglad);
