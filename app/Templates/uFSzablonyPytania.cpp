/*
 * Builds the choice dialogs asked while a template is read, and the two action objects that show
 * them over the active window. TfPytanieWyboru lays out a wrapped text label above one
 * command-link button per description; a button's click stores its index and accepts the dialog.
 * Zapytaj runs the dialog modally and turns any other way of closing it into the last index. The
 * two subclasses only supply the texts and the button list, and each action object builds one on
 * the stack per question and returns its answer.
 */
#include "Templates/uFSzablonyPytania.h"

#include "Contracts/ContractsTexts.h"
#include "Templates/TemplatesTexts.h"

#include "CoreGui/PmScreenCursor.h"
#include "Rtl/ScopeCleanup.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QLabel>
#include <QVBoxLayout>

TfPytanieWyboru::TfPytanieWyboru(QWidget *AParent, const QString &ATytul, const QString &ATekst,
                                 const QList<TPrzycisk> &APrzyciski)
    : QDialog(AParent), m_lblTekst(new QLabel(ATekst, this)), m_odpowiedz(int(APrzyciski.size()) - 1)
{
    setWindowTitle(ATytul);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *uklad = new QVBoxLayout(this);
    m_lblTekst->setObjectName(QStringLiteral("lblTekst"));
    m_lblTekst->setWordWrap(true);
    uklad->addWidget(m_lblTekst);
    for (const TPrzycisk &opis : APrzyciski) {
        auto *przycisk = new QCommandLinkButton(opis.Tytul, opis.Opis, this);
        // The index is taken before the append, so the first button gets 0 and each next one its
        // place in m_przyciski; the lambda captures that number by value.
        const int indeks = int(m_przyciski.size());
        connect(przycisk, &QPushButton::clicked, this, [this, indeks] {
            m_odpowiedz = indeks;
            accept();
        });
        m_przyciski.append(przycisk);
        uklad->addWidget(przycisk);
    }
    // The window takes the layout's size and cannot be resized by the user.
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    // Gives the word-wrapped label a width of at least 420 pixels, so the fixed-size window is
    // laid out at that width or wider.
    m_lblTekst->setMinimumWidth(420);
}

int TfPytanieWyboru::Zapytaj()
{
    // The normal cursor is pushed for the time of the question, and the ScopeCleanup pops it again
    // when the method is left.
    PushScreenCursorLevel(crDefault);
    const auto przywroc = ScopeCleanup([] { PopScreenCursorLevel(); });
    // A click has already set the index and accepted the dialog, so only Esc or the close button
    // get here; they give the last button, the one that gives up.
    if (exec() != QDialog::Accepted)
        m_odpowiedz = int(m_przyciski.size()) - 1;
    return m_odpowiedz;
}

TfSzablonOdczytAkcja::TfSzablonOdczytAkcja(QWidget *AParent, int APozycjeIlosc, bool APozycjeDodaj)
    : TfPytanieWyboru(AParent, TemplatesTexts::SSzablonOdczytAkcjaTytul, TemplatesTexts::SSzablonOdczytAkcjaTekst,
                      {{TemplatesTexts::SZmienTaryfe, TemplatesTexts::SZmienTaryfeOpis},
                       {TemplatesTexts::SZmienTaryfeUsunPozycje, TemplatesTexts::SZmienTaryfeUsunPozycjeOpis},
                       {TemplatesTexts::SDodajSzablonDoPozycji, TemplatesTexts::SDodajSzablonDoPozycjiOpis},
                       {ContractsTexts::SAnuluj, TemplatesTexts::SOdczytPrzerwanyOpis}})
{
    // The 'change tariff and remove positions' button stays enabled only when there are positions
    // and they are to be added to; for example, 0 positions disables it.
    Przycisk(soZmienTaryfeUsunPozycje)->setEnabled(APozycjeIlosc > 0 && APozycjeDodaj);
}

// Cancel is the last of the three buttons, so closing the window answers with it.
TfSzablonRodzajPrzewozuWylaczonyAkcja::TfSzablonRodzajPrzewozuWylaczonyAkcja(QWidget *AParent, int AIlosc,
                                                                             const QString &AOpis)
    : TfPytanieWyboru(AParent, TemplatesTexts::SRodzajWylaczonyTytul,
                      TemplatesTexts::SRodzajWylaczonyTekst.arg(AIlosc).arg(AOpis),
                      {{TemplatesTexts::SUstawDomyslnyRodzaj, TemplatesTexts::SUstawDomyslnyRodzajOpis},
                       {TemplatesTexts::SPominWylaczone, TemplatesTexts::SPominWylaczoneOpis},
                       {ContractsTexts::SAnuluj, TemplatesTexts::SOdczytPrzerwanyOpis}})
{
}

// The two ids are not used; only the count and the description reach the question's text.
int TSzablonRodzajPrzewozuWylaczonyAkcja::Wykonaj(int, int, const QString &AOpis, int AIlosc)
{
    TfSzablonRodzajPrzewozuWylaczonyAkcja pytanie(QApplication::activeWindow(), AIlosc, AOpis);
    return pytanie.Zapytaj();
}

int TSzablonOdczytOperacja::Wybor()
{
    // The count and the flag are the ones the caller set through the setters before asking.
    TfSzablonOdczytAkcja pytanie(QApplication::activeWindow(), m_pozycjeIlosc, m_pozycjeDodaj);
    return pytanie.Zapytaj();
}
