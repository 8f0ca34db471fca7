/*
 * Converts between text and integers, doubles, booleans and dates, using "," as the decimal point.
 * Each Try function writes its output only on success and returns false otherwise; the matching
 * StrTo function goes through convertOrRaise, which turns false into EConvertError carrying the
 * original text. Number reading first tries ReadShortDecimal, a fast path with no allocation for
 * up to 15 digits, and only then falls back to isPlainNumber together with Qt's own parser. Dates
 * and times are matched by regular expressions and checked by QDate and QTime.
 */
#include "Rtl/SysUtils.h"

#include "Rtl/DecimalNumber.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/RtlTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Index 0 of each list is what BoolToStr writes; TryStrToBool matches every entry without regard
// to case.
const QString TrueWords[] = {QStringLiteral("Tak"), QStringLiteral("True")};
const QString FalseWords[] = {QStringLiteral("Nie"), QStringLiteral("False")};

// Only ASCII digits, one optional sign, one ","; an exponent with its own sign.
bool isPlainNumber(const QString &s, bool allowFraction)
{
    // Example: "-12,5e+3" passes; so do ",5" and "5,", since only the count of digits matters and
    // the comma may sit at either end.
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
    // An exponent is allowed only with allowFraction set, so "1e3" fails as an integer.
    if (!allowFraction || (s[pos] != QLatin1Char('e') && s[pos] != QLatin1Char('E')))
        return false;
    ++pos;
    if (pos < s.size() && (s[pos] == QLatin1Char('+') || s[pos] == QLatin1Char('-')))
        ++pos;
    const int exponentStart = pos;
    while (pos < s.size() && s[pos] >= QLatin1Char('0') && s[pos] <= QLatin1Char('9'))
        ++pos;
    // The exponent needs at least one digit and must end the text: "1e" and "1e+" fail.
    return pos > exponentStart && pos == s.size();
}

// At most 15 digits fit a double exactly and at most 22 fraction digits
// make an exact power of ten, so one division rounds the value correctly:
// it is the one the general conversion gives.
bool ShortFloat(QStringView s, double &value)
{
    // ReadShortDecimal caps the digits at 15, so fractionDigits never exceeds 15 and always
    // indexes this table.
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15};
    qint64 mantissa = 0;
    int fractionDigits = 0;
    if (!ReadShortDecimal(s, u",", mantissa, fractionDigits))
        return false;
    // Example: "12,5" gives mantissa 125 and 1 fraction digit, and 125 / 10 = 12.5.
    const double magnitude = double(mantissa < 0 ? -mantissa : mantissa) / PowersOfTen[fractionDigits];
    // The sign comes from the text, not from the mantissa, so "-0,0" still yields -0.0.
    value = s[0] == QLatin1Char('-') ? -magnitude : magnitude;
    return true;
}

// The value `tryConvert` reads from the text, or EConvertError with the message.
template <typename T>
T convertOrRaise(const QString &text, bool (*tryConvert)(const QString &, T &), const QString &message)
{
    // On failure the message receives the caller's untrimmed text.
    T value{};
    if (!tryConvert(text, value))
        throw EConvertError(message.arg(text));
    return value;
}

} // namespace

bool ReadShortDecimal(QStringView text, QStringView separators, qint64 &mantissa, int &fractionDigits)
{
    // Leading zeros count toward the limit, so "0000000000000001" (16 digits) is left to the
    // slower readers.
    constexpr int MaxDigits = 15;
    const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
    qint64 digits = 0;
    int count = 0;
    int fraction = -1;
    // A "-" alone gives count 0 and fails; a leading "+" is not accepted here.
    for (qsizetype pos = negative ? 1 : 0; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (++count > MaxDigits)
                return false;
            digits = digits * 10 + (c.unicode() - u'0');
            if (fraction >= 0)
                ++fraction;
        } else if (fraction < 0 && count > 0 && separators.contains(c)) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || fraction == 0)
        return false;
    mantissa = negative ? -digits : digits;
    // A fraction of -1 means no separator was seen, so it reports 0.
    fractionDigits = std::max(fraction, 0);
    return true;
}

QString FloatToStr(double value)
{
    return FloatToStrGeneral(value, 15);
}

QString FloatToStrGeneral(double value, int precision)
{
    // NaN and infinities get fixed texts because DecimalNumber has no digits for them.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    DecimalNumber number = DecimalNumber::FromDouble(value);
    // A tie rounds away from zero: 0.5 kept to 0 places past the 15 significant digits rises in
    // magnitude, never to even.
    number.RoundToSignificant(precision, DecimalNumber::Tie::AwayFromZero);
    if (number.IsZero())
        return QStringLiteral("0");
    const QString digits = QString::fromLatin1(number.Digits);
    const int point = number.PointPosition;
    QString text;
    // PointPosition counts how many digits precede the decimal point. Examples: 1e20 has digits
    // "1" and point 21 > 15, giving "1E20"; 1e-5 has point -4 and prints "0,00001"; 1e-6 has point
    // -5 and becomes "1E-6"; 100 has digits "1" and point 3, padded to "100".
    if (point > precision || point < -4) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += FormatSettings::DecimalSeparator + digits.mid(1);
        text += QLatin1Char('E') + QString::number(point - 1);
    } else if (point <= 0) {
        text = QStringLiteral("0") + FormatSettings::DecimalSeparator + QString(-point, QLatin1Char('0')) + digits;
    } else {
        text = digits.left(point).leftJustified(point, QLatin1Char('0'));
        if (digits.size() > point)
            text += FormatSettings::DecimalSeparator + digits.mid(point);
    }
    return number.Negative ? QLatin1Char('-') + text : text;
}

bool TryStrToFloat(const QString &text, double &value)
{
    if (ShortFloat(QStringView(text).trimmed(), value))
        return true;
    const QString s = text.trimmed();
    if (!isPlainNumber(s, true))
        return false;
    QString c = s;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double result = c.toDouble(&ok);
    // An exponent too large for a double, such as "1e400", fails here instead of becoming
    // infinity.
    if (!ok || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

double StrToFloat(const QString &text)
{
    return convertOrRaise(text, TryStrToFloat, RtlTexts::SInvalidFloat);
}

bool TryStrToInt64(const QString &text, qint64 &value)
{
    int fractionDigits = 0;
    // Empty separators leave no way to read a fraction, so "2,0" goes on to the checks below and
    // fails; fractionDigits is discarded.
    if (ReadShortDecimal(QStringView(text).trimmed(), QStringView(), value, fractionDigits))
        return true;
    const QString s = text.trimmed();
    bool ok = false;
    qint64 result = 0;
    // "$FF" and "0xff" both read as hexadecimal 255; the decimal form is first vetted by
    // isPlainNumber.
    if (s.startsWith(QLatin1Char('$')))
        result = s.mid(1).toLongLong(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        result = s.mid(2).toLongLong(&ok, 16);
    else if (isPlainNumber(s, false))
        result = s.toLongLong(&ok, 10);
    // ok stays false when none of the three forms matched.
    if (!ok)
        return false;
    value = result;
    return true;
}

qint64 StrToInt64(const QString &text)
{
    return convertOrRaise(text, TryStrToInt64, RtlTexts::SInvalidInteger);
}

bool TryStrToInt(const QString &text, int &value)
{
    qint64 wide = 0;
    // Example: "3000000000" reads as Int64 but lies above INT_MAX, so this fails.
    if (!TryStrToInt64(text, wide) || wide < INT_MIN || wide > INT_MAX)
        return false;
    value = int(wide);
    return true;
}

int StrToInt(const QString &text)
{
    return convertOrRaise(text, TryStrToInt, RtlTexts::SInvalidInteger);
}

bool TryStrToBool(const QString &text, bool &value)
{
    const QString s = text.trimmed();
    // The words are tried first and numbers second, so "0" gives false and "2,5" gives true.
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
    return convertOrRaise(text, TryStrToBool, RtlTexts::SInvalidBoolean);
}

QString BoolToStr(bool value)
{
    return value ? TrueWords[0] : FalseWords[0];
}

QString QuotedStr(const QString &text)
{
    QString quoted = text;
    // Example: O'Brien becomes 'O''Brien'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString QuotedText(const QString &text)
{
    constexpr qsizetype MaxQuoted = 100;
    if (text.size() <= MaxQuoted)
        return text;
    // When index 99 holds the first half of a surrogate pair, the cut falls at 99 so the pair is
    // not split; the result is then 99 characters plus "…".
    const qsizetype length = text[MaxQuoted - 1].isHighSurrogate() ? MaxQuoted - 1 : MaxQuoted;
    return text.left(length) + QStringLiteral("…");
}

QString DateTimeToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime(FormatSettings::ShortDateFormat, value);
}

namespace {

int expandTwoDigitYear(const QString &digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    // Only one or two digits count as a short year: "49" gives 2049, "50" gives 1950, and "049"
    // stays year 49.
    return year < 50 ? 2000 + year : 1900 + year;
}

bool parseDate(QStringView text, QDate &date)
{
    // The back-reference \2 forces the second separator to equal the first, so "2020-02/29" fails.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,4})([-./])([0-9]{1,2})\\2([0-9]{1,4})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const QString first = match.captured(1);
    const QString last = match.captured(4);
    // Two long numbers leave no way to tell the day from the year, so the text is rejected.
    if (first.size() > 2 && last.size() > 2)
        return false;
    // "29.02.2020" is day-first because its last part is long. "20.02.29" is day-first because of
    // the dot, giving 2029-02-20. "20-02-29" is year-first, giving 2020-02-29, and so is
    // "2020.02.29", because its first part is long.
    const bool dayFirst = last.size() > 2 || (first.size() <= 2 && match.captured(2) == QLatin1String("."));
    const int year = expandTwoDigitYear(dayFirst ? last : first);
    date = QDate(year, match.captured(3).toInt(), (dayFirst ? first : last).toInt());
    // QDate rejects impossible days such as "2021-02-29"; the year check rejects "0000-01-01".
    return date.isValid() && year >= 1;
}

bool parseTime(QStringView text, QTime &time)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2})(?:[.,:]([0-9]{3}))?)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    // A missing group captures an empty string, which reads as 0: "7:05" gives 07:05:00.000. The
    // milliseconds need exactly three digits, and QTime rejects values such as 24:00 or 7:60.
    time = QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    return time.isValid();
}

} // namespace

bool TryStrToDate(const QString &text, TDateTime &value)
{
    QDate date;
    if (!parseDate(text.trimmed(), date))
        return false;
    value = TDateTime::FromDate(date);
    return true;
}

TDateTime StrToDate(const QString &text)
{
    return convertOrRaise(text, TryStrToDate, RtlTexts::SInvalidDate);
}

bool TryStrToDateTime(const QString &text, TDateTime &value)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList parts = text.trimmed().split(spaces, Qt::SkipEmptyParts);
    QDate date;
    QTime time;
    bool valid = false;
    if (parts.size() == 1)
        valid = parseDate(parts[0], date) || parseTime(parts[0], time);
    else if (parts.size() == 2)
        valid = parseDate(parts[0], date) && parseTime(parts[1], time);
    if (!valid)
        return false;
    // A date alone is combined with midnight; a time alone goes through FromTime.
    value = date.isValid() ? TDateTime::Combine(date, time.isValid() ? time : QTime(0, 0)) : TDateTime::FromTime(time);
    return true;
}

TDateTime StrToDateTime(const QString &text)
{
    return convertOrRaise(text, TryStrToDateTime, RtlTexts::SInvalidDateTime);
}

bool FindCmdLineSwitch(const QString &name, const QStringList &arguments)
{
    // Index 0, the program name, is skipped. Only one leading character is dropped, so "--verbose"
    // does not match "verbose".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if ((argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/')))
            && QStringView(argument).mid(1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool FindCmdLineSwitch(const QString &name)
{
    return FindCmdLineSwitch(name, QCoreApplication::arguments());
}
