/*
 * The mail dialog opened from a printout preview. It is filled from the saved mail settings, with
 * the password always empty, and lists the preview's formats as attachment choices. On Send it
 * saves the settings and shows a window-modal progress window with a stop button. It then calls
 * WydrukPocztaWyslij with the preview's report and formats. Success accepts the dialog; an
 * exception goes to RunGuarded and the dialog stays open, because accept is not reached.
 */
#include "Printing/ufWydrukiPoczta.h"

#include "Printing/PrintingTexts.h"

#include "Ui/Application/PmApplication.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLineEdit *Pole(QWidget *ARodzic, const char *ANazwa, const QString &ATekst)
{
    auto *pole = new QLineEdit(ATekst, ARodzic);
    pole->setObjectName(QLatin1String(ANazwa));
    return pole;
}

QSpinBox *Liczba(QWidget *ARodzic, const char *ANazwa, int AMaks, int AWartosc)
{
    auto *pole = new QSpinBox(ARodzic);
    pole->setObjectName(QLatin1String(ANazwa));
    // The range starts at 1, so neither a port nor a limit of 0 can be entered; a saved value
    // outside the range is clamped by the spin box.
    pole->setRange(1, AMaks);
    pole->setValue(AWartosc);
    return pole;
}

} // namespace

TfWydrukiPoczta::TfWydrukiPoczta(ReportPreview &APodglad) : QDialog(&APodglad), m_podglad(APodglad)
{
    setObjectName(QStringLiteral("fWydrukiPoczta"));
    setWindowTitle(PrintingTexts::SPocztaTytul);
    // The settings are read once, when the dialog is built.
    const TWydrukPocztaUstawienia ustawienia = WydrukPocztaOdczytaj(WydrukiUstawieniaPlik());

    auto *wiadomosc = new QGroupBox(PrintingTexts::SPocztaWiadomosc, this);
    auto *polaWiadomosci = new QFormLayout(wiadomosc);
    m_adresat = Pole(this, "edAdresat", ustawienia.Adresat);
    m_temat = Pole(this, "edTemat", ustawienia.Temat);
    m_tresc = new QPlainTextEdit(this);
    m_tresc->setObjectName(QStringLiteral("edTresc"));
    m_zalacznik = new QComboBox(this);
    m_zalacznik->setObjectName(QStringLiteral("cbZalacznik"));
    for (const ReportExportFormat &format : APodglad.Formats())
        m_zalacznik->addItem(format.Filter);
    // A saved filter that is not among the formats leaves the combo box on its first entry.
    if (const int biezacy = m_zalacznik->findText(ustawienia.Zalacznik); biezacy >= 0)
        m_zalacznik->setCurrentIndex(biezacy);
    polaWiadomosci->addRow(PrintingTexts::SPocztaDo, m_adresat);
    polaWiadomosci->addRow(PrintingTexts::SPocztaTemat, m_temat);
    polaWiadomosci->addRow(PrintingTexts::SPocztaTresc, m_tresc);
    polaWiadomosci->addRow(PrintingTexts::SPocztaZalacznik, m_zalacznik);

    auto *konto = new QGroupBox(PrintingTexts::SPocztaKonto, this);
    auto *polaKonta = new QFormLayout(konto);
    m_serwer = Pole(this, "edSerwer", ustawienia.Serwer);
    m_port = Liczba(this, "sbPort", 65535, ustawienia.Port);
    m_limitCzasu = Liczba(this, "sbLimitCzasu", 3600, ustawienia.LimitCzasu);
    m_nadawcaAdres = Pole(this, "edNadawcaAdres", ustawienia.NadawcaAdres);
    m_nadawcaNazwa = Pole(this, "edNadawcaNazwa", ustawienia.NadawcaNazwa);
    m_uzytkownik = Pole(this, "edUzytkownik", ustawienia.Uzytkownik);
    // The password is never prefilled, since it is not among the saved settings.
    m_haslo = Pole(this, "edHaslo", QString());
    m_haslo->setEchoMode(QLineEdit::Password);
    m_haslo->setToolTip(PrintingTexts::SPocztaHasloPodpowiedz);
    m_haslo->setPlaceholderText(PrintingTexts::SPocztaHasloPodpowiedz);
    polaKonta->addRow(PrintingTexts::SPocztaSerwer, m_serwer);
    polaKonta->addRow(PrintingTexts::SPocztaPort, m_port);
    polaKonta->addRow(PrintingTexts::SPocztaLimit, m_limitCzasu);
    polaKonta->addRow(PrintingTexts::SPocztaNadawcaAdres, m_nadawcaAdres);
    polaKonta->addRow(PrintingTexts::SPocztaNadawcaNazwa, m_nadawcaNazwa);
    polaKonta->addRow(PrintingTexts::SPocztaUzytkownik, m_uzytkownik);
    polaKonta->addRow(PrintingTexts::SPocztaHaslo, m_haslo);

    auto *przyciski = new QDialogButtonBox(this);
    m_wyslij = przyciski->addButton(PrintingTexts::SPocztaWyslij, QDialogButtonBox::AcceptRole);
    m_wyslij->setObjectName(QStringLiteral("btnWyslij"));
    m_wyslij->setToolTip(PrintingTexts::SPocztaWyslijPodpowiedz);
    m_wyslij->setDefault(true);
    QPushButton *anuluj = przyciski->addButton(PrintingTexts::SAnuluj, QDialogButtonBox::RejectRole);
    anuluj->setObjectName(QStringLiteral("btnAnuluj"));
    // Sending runs through RunGuarded, so an exception from it does not escape the click handler.
    connect(m_wyslij, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { Wyslij(); }); });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(wiadomosc);
    uklad->addWidget(konto);
    uklad->addWidget(przyciski);
    resize(560, 560);
}

// Collects the raw texts; trimming and address splitting are left to the sending.
TWydrukPocztaWiadomosc TfWydrukiPoczta::Wiadomosc() const
{
    TWydrukPocztaWiadomosc wiadomosc;
    TWydrukPocztaUstawienia &ustawienia = wiadomosc.Ustawienia;
    ustawienia.Adresat = m_adresat->text();
    ustawienia.Temat = m_temat->text();
    ustawienia.Zalacznik = m_zalacznik->currentText();
    ustawienia.Serwer = m_serwer->text();
    ustawienia.Port = m_port->value();
    ustawienia.LimitCzasu = m_limitCzasu->value();
    ustawienia.NadawcaAdres = m_nadawcaAdres->text();
    ustawienia.NadawcaNazwa = m_nadawcaNazwa->text();
    ustawienia.Uzytkownik = m_uzytkownik->text();
    wiadomosc.Haslo = m_haslo->text();
    wiadomosc.Tresc = m_tresc->toPlainText();
    return wiadomosc;
}

void TfWydrukiPoczta::Wyslij()
{
    const TWydrukPocztaWiadomosc wiadomosc = Wiadomosc();
    // Saved before sending, so the typed settings are kept even when the sending fails; the
    // password is not among them.
    WydrukPocztaZapisz(wiadomosc.Ustawienia, WydrukiUstawieniaPlik());
    // Modal over the dialog while the sending lasts: the dialog takes no
    // keys or clicks that could send again, and the user may stop it. Keys
    // that reach the dialog once the window has gone send nothing either.
    m_wyslij->setEnabled(false);
    // The guard enables Send again on every exit from this method, a throw included.
    const auto odblokuj = qScopeGuard([this] { m_wyslij->setEnabled(true); });
    // A range of 0 to 0 makes the progress window a busy indicator, titled with the trimmed server
    // name.
    QProgressDialog postep(PrintingTexts::SPocztaWysylanie.arg(wiadomosc.Ustawienia.Serwer.trimmed()), QString(), 0, 0,
                           this);
    postep.setObjectName(QStringLiteral("fWydrukiPocztaPostep"));
    postep.setWindowTitle(PrintingTexts::SPocztaTytul);
    postep.setWindowModality(Qt::WindowModal);
    // Stopped by a click or Esc only: the button never takes the focus, so
    // Return, Enter or Space pressed while the sending lasts do not press it.
    auto *przerwij = new QPushButton(PrintingTexts::SPocztaPrzerwij);
    przerwij->setFocusPolicy(Qt::NoFocus);
    przerwij->setAutoDefault(false);
    // The progress window takes ownership of the button.
    postep.setCancelButton(przerwij);
    postep.show();
    // The stop callback is polled from the sending loop, whose event processing lets the click on
    // the stop button register.
    WydrukPocztaWyslij(wiadomosc, m_podglad.Formats(), m_podglad.Report(), [&postep] { return postep.wasCanceled(); });
    accept();
}

void WydrukWyslijPoczta(ReportPreview &APodglad)
{
    // Modal, so exec returns only after a successful sending or when the user cancels.
    TfWydrukiPoczta okno(APodglad);
    okno.exec();
}
