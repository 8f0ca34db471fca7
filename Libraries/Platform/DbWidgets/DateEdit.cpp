#include "DbWidgets/DateEdit.h"

#include "DbWidgets/DbControlSupport.h"
#include "Rtl/RtlTexts.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include <utility>

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    connect(this, &QDateEdit::editingFinished, this, [this] { m_dateBefore.reset(); });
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

} // namespace

QString DateEdit::MissingDate(const QString &text)
{
    static const QRegularExpression Pattern(QStringLiteral("^(\\d{4})-(\\d{1,2}|0\\d\\d)-(\\d{1,2}|0\\d\\d)$"));
    const QRegularExpressionMatch match = Pattern.match(text);
    if (!match.hasMatch())
        return {};
    const int year = match.captured(1).toInt();
    const TypedPart month = PartOf(match.captured(2), 1);
    const TypedPart day = PartOf(match.captured(3), 3);
    const bool missing = (month.Complete && (month.Number < 1 || month.Number > 12))
                         || (day.Complete && (day.Number < 1 || day.Number > 31))
                         || (month.Complete && day.Complete && !QDate(year, month.Number, day.Number).isValid());
    if (!missing)
        return {};
    const QLatin1Char zero('0');
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, zero)
        .arg(month.Number, 2, 10, zero)
        .arg(day.Number, 2, 10, zero);
}

QValidator::State DateEdit::validate(QString &text, int &pos) const
{
    if (const QString missing = MissingDate(text); !missing.isEmpty()) {
        m_refused = missing;
        return QValidator::Invalid;
    }
    return QDateEdit::validate(text, pos);
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    m_dateBefore = date();
    QDateEdit::focusInEvent(event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_dateBefore)
        m_dateBefore = date();
    m_refused.clear();
    QDateEdit::keyPressEvent(event);
    if (m_refused.isEmpty())
        return;
    const QString refused = std::exchange(m_refused, QString());
    setDate(*m_dateBefore);
    DbControl::ShowRefusal(*this, RtlTexts::SInvalidDate.arg(refused));
}
