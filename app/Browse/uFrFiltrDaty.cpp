/*
 * Input frame for a date filter: a label plus a date edit whose lowest date is shown blank and
 * stands for no date, which the frame exchanges with the filter as a TDateTime of 0. The filter is
 * refreshed under a wait cursor in two cases: when focus leaves the edit with a date different
 * from the one it had on entry, and when Enter is released after a change.
 */
#include "Browse/uFrFiltrDaty.h"

#include "Browse/BrowseTexts.h"
#include "CoreGui/PmScreenCursor.h"
#include "DbWidgets/DateEdit.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>

namespace {

// The edit's lowest date stands for no date.
const QDate &BrakDaty()
{
    static const QDate data(1899, 12, 30);
    return data;
}

} // namespace

TfrFiltrDaty::TfrFiltrDaty(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner))
    , m_etykieta(new QLabel(BrowseTexts::SStanNaDzien, this))
    , m_deData(new DateEdit(this))
{
    setObjectName(QStringLiteral("frFiltrDaty"));
    m_deData->setObjectName(QStringLiteral("deData"));
    m_deData->setMinimumDate(BrakDaty());
    // Qt shows the special value text whenever the date equals the minimum, so no date appears as
    // a blank field.
    m_deData->setSpecialValueText(QStringLiteral(" "));
    m_deData->setCalendarPopup(true);
    m_deData->setDate(BrakDaty());
    m_etykieta->setBuddy(m_deData);
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(7, 0, 7, 0);
    uklad->addWidget(m_etykieta);
    uklad->addWidget(m_deData);
    uklad->addStretch(1);
    setFocusProxy(m_deData);
    m_deData->installEventFilter(this);
}

TfrFiltrDaty::~TfrFiltrDaty()
{
    IntfPtr<IFRQ_FiltrKontrolka> filtr;
    if (Supports(m_filtr, filtr))
        filtr->SetKontrolka(nullptr);
}

TDateTime TfrFiltrDaty::Wartosc() const
{
    const QDate data = m_deData->date();
    // The floor drops any time part, so the value is a whole day.
    return data == BrakDaty() ? TDateTime() : TDateTime(std::floor(TDateTime::FromDate(data).Value));
}

void TfrFiltrDaty::SetWartosc(const TDateTime &wartosc)
{
    m_deData->setDate(wartosc.Value == 0 ? BrakDaty() : wartosc.ToDate());
}

void TfrFiltrDaty::SetFiltr(const IntfPtr<IFRQ_Filtr> &filtr)
{
    m_filtr = filtr;
}

void TfrFiltrDaty::Odswiez()
{
    if (!m_filtr)
        return;
    // The wait cursor lasts only for the scope of the refresh.
    TPmWaitCursor kursor;
    m_filtr->Odswiez();
}

bool TfrFiltrDaty::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_deData)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        m_zapamietana = Wartosc();
        break;
    case QEvent::FocusOut:
        if (Wartosc().Value != m_zapamietana.Value)
            Odswiez();
        break;
    case QEvent::KeyPress: {
        const auto *klawisz = static_cast<QKeyEvent *>(event);
        // Alt+Delete is swallowed before it reaches the edit.
        if (klawisz->key() == Qt::Key_Delete && klawisz->modifiers() == Qt::AltModifier)
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        const auto *klawisz = static_cast<QKeyEvent *>(event);
        const bool enter = klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter;
        if (enter && Wartosc().Value != m_zapamietana.Value) {
            Odswiez();
            // The remembered date is reset after the refresh, so a later focus-out with the same
            // date does not refresh again.
            m_zapamietana = Wartosc();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
