#include "DbWidgets/DateEdit.h"

#include "DbWidgets/DbControlSupport.h"
#include "Rtl/RtlTexts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <utility>

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    connect(this, &QDateEdit::editingFinished, this, [this] {
        m_typing.reset();
        m_movedOnTo = NoSection;
    });
}

namespace {

// A month or day of the text: its number, and whether it is complete. One
// digit waits for a second unless no number starting with it would do
// (above AWaiting); a digit typed after one the edit completed with a zero
// ("3" of February shows as "03") is that number's second digit.
struct TypedPart
{
    int Number;
    bool Complete;
};

TypedPart PartOf(const QString &ADigits, int AWaiting)
{
    const int number = ADigits.right(2).toInt();
    return {number, ADigits.size() > 1 || number > AWaiting};
}

// A text naming a date that does not exist: the date as "yyyy-mm-dd", and
// whether only its day is one the month (in its year) lacks.
struct MissingDate
{
    QString Named;
    bool DayBeyondMonth;
};

std::optional<MissingDate> Missing(const QString &text)
{
    static const QRegularExpression Pattern(QStringLiteral("^(\\d{4})-(\\d{1,2}|0\\d\\d)-(\\d{1,2}|0\\d\\d)$"));
    const QRegularExpressionMatch match = Pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1).toInt();
    const TypedPart month = PartOf(match.captured(2), 1);
    const TypedPart day = PartOf(match.captured(3), 3);
    const bool impossible = (month.Complete && (month.Number < 1 || month.Number > 12))
                            || (day.Complete && (day.Number < 1 || day.Number > 31));
    const bool beyondMonth = !impossible && month.Complete && day.Complete
                             && !QDate(year, month.Number, day.Number).isValid();
    if (!impossible && !beyondMonth)
        return std::nullopt;
    const QLatin1Char zero('0');
    return MissingDate{QStringLiteral("%1-%2-%3")
                           .arg(year, 4, 10, zero)
                           .arg(month.Number, 2, 10, zero)
                           .arg(day.Number, 2, 10, zero),
                       beyondMonth};
}

} // namespace

QValidator::State DateEdit::validate(QString &text, int &pos) const
{
    const std::optional<MissingDate> missing = Missing(text);
    if (!missing)
        return QDateEdit::validate(text, pos);
    // The day kept from before may yet be typed over; Qt's own check would
    // move it to the month's last one.
    if (missing->DayBeyondMonth && !(m_typing && m_typing->DayTyped))
        return QValidator::Intermediate;
    m_refused = missing->Named;
    return QValidator::Invalid;
}

// Qt asks here when a typing ends in the month or the day on a text that is
// no date, which is where a month over a day it lacks leaves the cursor
// (ended in the year, Qt takes the edit's date back without asking: the
// date from before the typing all the same).
void DateEdit::fixup(QString &text) const
{
    const std::optional<MissingDate> missing = Missing(text);
    if (!missing) {
        QDateEdit::fixup(text);
        return;
    }
    Refuse(missing->Named);
    text = textFromDateTime((m_typing ? m_typing->Before : date()).startOfDay());
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    m_typing = Typing{date()};
    m_movedOnTo = NoSection;
    QDateEdit::focusInEvent(event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // Qt takes a separator for a move to the next section, also right after
    // it moved there by itself, which would put the month typed into the day.
    const Section movedOnTo = std::exchange(m_movedOnTo, NoSection);
    if (movedOnTo != NoSection && movedOnTo == currentSection() && IsSeparator(*event)) {
        event->accept();
        return;
    }
    if (!m_typing)
        m_typing = Typing{date()};
    const QDate before = m_typing->Before;
    const bool digit = event->text().size() == 1 && event->text().front().isDigit();
    // Qt would put the digit in place of the whole text and refuse it.
    if (digit && lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text())
        setSelectedSection(sectionAt(0));
    const Section typedInto = currentSection();
    if (typedInto == DaySection && digit)
        m_typing->DayTyped = true;
    m_refused.clear();
    QDateEdit::keyPressEvent(event);
    if (!m_refused.isEmpty()) {
        const QString refused = std::exchange(m_refused, QString());
        m_typing = Typing{before};
        setDate(before);
        Refuse(refused);
        return;
    }
    if (m_typing && Missing(text()))
        AwaitNextSection();
    if (digit && currentSection() != typedInto)
        m_movedOnTo = currentSection();
}

bool DateEdit::IsSeparator(const QKeyEvent &event) const
{
    const QString typed = event.text();
    return typed.size() == 1 && !typed.front().isLetterOrNumber() && displayFormat().contains(typed);
}

// Qt moves on to the next section only after a date; a month over a day it
// lacks moves on all the same, for the day to be typed. The edit holds the
// date from before the typing meanwhile, which the typing ended here keeps:
// the date a year typed first made is set back under the text as typed.
// Moving the cursor to another section would end the typing, so the text
// comes back with the last section current, and the next one is selected.
void DateEdit::AwaitNextSection()
{
    const QString typed = lineEdit()->text();
    const int next = typed.indexOf(u'-', lineEdit()->cursorPosition()) + 1;
    if (date() != m_typing->Before) {
        setDate(m_typing->Before);
        setSelectedSection(sectionAt(sectionCount() - 1));
        lineEdit()->setText(typed);
    }
    if (next > 0) {
        const int end = typed.indexOf(u'-', next);
        lineEdit()->setSelection(next, (end < 0 ? typed.size() : end) - next);
    }
}

void DateEdit::Refuse(const QString &date) const
{
    // Qt asks fixup() of a const edit; the message is the edit's own all the same.
    DbControl::ShowRefusal(const_cast<DateEdit &>(*this), RtlTexts::SInvalidDate.arg(date));
}
