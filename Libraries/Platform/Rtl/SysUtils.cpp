#include "Rtl/SysUtils.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <cmath>

namespace {

const QString TrueWords[] = {QStringLiteral("Tak"), QStringLiteral("True")};
const QString FalseWords[] = {QStringLiteral("Nie"), QStringLiteral("False")};

// Only ASCII digits, one optional sign, one ","; an exponent with its own sign.
bool isPlainNumber(const QString &s, bool allowFraction)
{
    int pos = 0;
    if (pos < s.size() && (s[pos] == QLatin1Char('+') || s[pos] == QLatin1Char('-')))
        ++pos;
    int mantissaDigits = 0;
    bool separator = false;
    for (; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++mantissaDigits;
        } else if (c == QLatin1Char(',') && allowFraction && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (pos == s.size())
        return true;
    if (!allowFraction || (s[pos] != QLatin1Char('e') && s[pos] != QLatin1Char('E')))
        return false;
    ++pos;
    if (pos < s.size() && (s[pos] == QLatin1Char('+') || s[pos] == QLatin1Char('-')))
        ++pos;
    const int exponentStart = pos;
    while (pos < s.size() && s[pos] >= QLatin1Char('0') && s[pos] <= QLatin1Char('9'))
        ++pos;
    return pos > exponentStart && pos == s.size();
}

} // namespace

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const bool negativeExponent = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = mantissa + QLatin1Char('E') + (negativeExponent ? QStringLiteral("-") : QString()) + exponent;
    }
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

bool TryStrToFloat(const QString &text, double &value)
{
    const QString s = text.trimmed();
    if (!isPlainNumber(s, true))
        return false;
    QString c = s;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double result = c.toDouble(&ok);
    if (!ok || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

double StrToFloat(const QString &text)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(RtlTexts::SInvalidFloat.arg(text));
    return value;
}

bool TryStrToInt64(const QString &text, qint64 &value)
{
    const QString s = text.trimmed();
    bool ok = false;
    qint64 result = 0;
    if (s.startsWith(QLatin1Char('$')))
        result = s.mid(1).toLongLong(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        result = s.mid(2).toLongLong(&ok, 16);
    else if (isPlainNumber(s, false))
        result = s.toLongLong(&ok, 10);
    if (!ok)
        return false;
    value = result;
    return true;
}

qint64 StrToInt64(const QString &text)
{
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        throw EConvertError(RtlTexts::SInvalidInteger.arg(text));
    return value;
}

bool TryStrToInt(const QString &text, int &value)
{
    qint64 wide = 0;
    if (!TryStrToInt64(text, wide) || wide < INT_MIN || wide > INT_MAX)
        return false;
    value = int(wide);
    return true;
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(RtlTexts::SInvalidInteger.arg(text));
    return value;
}

bool TryStrToBool(const QString &text, bool &value)
{
    const QString s = text.trimmed();
    for (const QString &word : TrueWords) {
        if (s.compare(word, Qt::CaseInsensitive) == 0) {
            value = true;
            return true;
        }
    }
    for (const QString &word : FalseWords) {
        if (s.compare(word, Qt::CaseInsensitive) == 0) {
            value = false;
            return true;
        }
    }
    double number = 0;
    if (!TryStrToFloat(s, number))
        return false;
    value = number != 0;
    return true;
}

bool StrToBool(const QString &text)
{
    bool value = false;
    if (!TryStrToBool(text, value))
        throw EConvertError(RtlTexts::SInvalidBoolean.arg(text));
    return value;
}

QString BoolToStr(bool value)
{
    return value ? TrueWords[0] : FalseWords[0];
}

QString DateTimeToStr(TDateTime value)
{
    const QDate date = value.ToDate();
    const QTime time = value.ToTime();
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString timeText = time.toString(QStringLiteral("HH:mm:ss"));
    if (time.msecsSinceStartOfDay() == 0)
        return dateText;
    return dateText + QLatin1Char(' ') + timeText;
}
