/*
 * Input frame for a text filter: a label plus a line edit whose text is the filter's value, with a
 * clear action and a field-choice action inside the edit. Each change of the text shows or hides
 * the clear action and refreshes the filter. The field menu is rebuilt from the filter's field
 * list every time it opens. Toggling an entry checks or unchecks that field, refreshes the filter
 * and updates the fields icon. On destruction the frame tells its filter to forget it.
 */
#include "Browse/uFrFiltrDanych.h"

#include "Browse/BrowseTexts.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTimer>

namespace {

// The tag of a field's menu item: its position + 1.
const char *const TagPola = "pmTag";

} // namespace

TfrFiltrDanych::TfrFiltrDanych(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner))
    , m_etykieta(new QLabel(BrowseTexts::SFiltr, this))
    , m_beFiltr(new QLineEdit(this))
    , m_pmFiltr(new QMenu(this))
{
    setObjectName(QStringLiteral("frFiltrDanych"));
    m_beFiltr->setObjectName(QStringLiteral("beFiltr"));
    m_pmFiltr->setObjectName(QStringLiteral("pmFiltr"));
    m_beFiltr->setPlaceholderText(BrowseTexts::SFiltrPodpowiedz);
    m_etykieta->setBuddy(m_beFiltr);
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(7, 0, 7, 5);
    uklad->addWidget(m_etykieta);
    uklad->addWidget(m_beFiltr, 1);
    // Focus given to the frame goes to the edit, and the event filter below decides there between
    // selecting all the text and putting the caret at the end.
    setFocusProxy(m_beFiltr);

    m_pola = m_beFiltr->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::LeadingPosition);
    m_czysc = m_beFiltr->addAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    m_czysc->setVisible(false);
    connect(m_czysc, &QAction::triggered, m_beFiltr, &QLineEdit::clear);
    connect(m_pola, &QAction::triggered, this, &TfrFiltrDanych::PokazMenuPol);
    connect(m_pmFiltr, &QMenu::aboutToShow, this, &TfrFiltrDanych::MenuPolPrzygotuj);
    connect(m_beFiltr, &QLineEdit::textChanged, this, &TfrFiltrDanych::TekstZmieniony);
    m_beFiltr->installEventFilter(this);
    // The frame stays hidden until SetFiltr gives it a filter.
    setVisible(false);
}

TfrFiltrDanych::~TfrFiltrDanych()
{
    IntfPtr<IFRQ_FiltrKontrolka> filtr;
    if (Supports(m_filtr, filtr))
        filtr->SetKontrolka(nullptr);
}

QString TfrFiltrDanych::Wartosc() const
{
    return m_beFiltr->text();
}

void TfrFiltrDanych::SetWartosc(const QString &wartosc)
{
    // Setting the same text again is skipped, so no change signal and no filter refresh follow.
    if (wartosc != m_beFiltr->text())
        m_beFiltr->setText(wartosc);
}

TFilterFields *TfrFiltrDanych::Pola() const
{
    IntfPtr<IFRQ_FiltrPola> pola;
    return Supports(m_filtr, pola) ? pola->Pola() : nullptr;
}

void TfrFiltrDanych::SetFiltr(const IntfPtr<IFRQ_Filtr> &filtr)
{
    m_filtr = filtr;
    setVisible(m_filtr != nullptr);
    const TFilterFields *pola = Pola();
    // The fields button is hidden only when the filter has a field list with at most one entry.
    // For example, with one field it is hidden, and with no field interface at all it is shown.
    m_pola->setVisible(!pola || pola->Count() > 1);
    UaktualnijPrzyciskPol();
}

void TfrFiltrDanych::TekstZmieniony()
{
    m_czysc->setVisible(!m_beFiltr->text().isEmpty());
    if (m_filtr)
        m_filtr->Odswiez();
}

void TfrFiltrDanych::PokazMenuPol()
{
    m_pmFiltr->popup(m_beFiltr->mapToGlobal(QPoint(0, m_beFiltr->height())));
}

void TfrFiltrDanych::MenuPolPrzygotuj()
{
    for (QAction *akcja : m_pmFiltr->actions()) {
        // Entries added by this method carry a tag of position + 1, so any entry without the
        // property reads as 0 and is kept.
        if (akcja->property(TagPola).toInt() > 0) {
            m_pmFiltr->removeAction(akcja);
            delete akcja;
        }
    }
    const TFilterFields *pola = Pola();
    if (!pola)
        return;
    // The field entries go before the first kept entry. With no kept entries, value(0) gives null
    // and insertAction appends them.
    QAction *przed = m_pmFiltr->actions().value(0);
    for (int pozycja = 0; pozycja < pola->Count(); ++pozycja) {
        const TFilterField *pole = pola->Items(pozycja);
        auto *akcja = new QAction(pole->Caption(), m_pmFiltr);
        akcja->setCheckable(true);
        akcja->setChecked(pole->Checked());
        akcja->setProperty(TagPola, pozycja + 1);
        connect(akcja, &QAction::toggled, this, [this, pozycja](bool zaznaczone) { PoleZaznaczone(pozycja, zaznaczone); });
        m_pmFiltr->insertAction(przed, akcja);
    }
}

void TfrFiltrDanych::PoleZaznaczone(int pozycja, bool zaznaczone)
{
    TFilterFields *pola = Pola();
    // The position is checked because the field list may have shrunk since the menu was built.
    if (!pola || pozycja >= pola->Count())
        return;
    pola->Items(pozycja)->SetChecked(zaznaczone);
    if (m_filtr)
        m_filtr->Odswiez();
    UaktualnijPrzyciskPol();
}

void TfrFiltrDanych::UaktualnijPrzyciskPol()
{
    const TFilterFields *pola = Pola();
    bool wszystkie = true;
    for (int pozycja = 0; pola && pozycja < pola->Count(); ++pozycja)
        wszystkie = wszystkie && pola->Items(pozycja)->Checked();
    // The image is 0 when every field is checked, including when there is no field list, and 2
    // otherwise.
    m_obrazPol = wszystkie ? 0 : 2;
    m_pola->setIcon(style()->standardIcon(wszystkie ? QStyle::SP_FileDialogDetailedView
                                                    : QStyle::SP_FileDialogListView));
}

bool TfrFiltrDanych::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_beFiltr && event->type() == QEvent::FocusIn) {
        // Focusing the frame through its filter selects the whole text; the
        // user entering the edit finds the caret at the end.
        const bool calosc = static_cast<QFocusEvent *>(event)->reason() == Qt::OtherFocusReason;
        // The action is deferred until after the edit has handled the focus-in event itself, so
        // the edit's own handling does not override the selection or caret set here.
        QTimer::singleShot(0, m_beFiltr, [edit = m_beFiltr, calosc] {
            if (calosc)
                edit->selectAll();
            else
                edit->setCursorPosition(int(edit->text().size()));
        });
    }
    return QWidget::eventFilter(watched, event);
}
