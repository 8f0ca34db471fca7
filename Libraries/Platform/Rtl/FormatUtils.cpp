/*
 * Implements the pattern formatting declared in the header, with the fixed FormatSettings
 * separators. Numbers go through formatNumber: it picks a section with patternSections, parses it
 * into a NumberPattern, rounds a sign-less copy of the value and renders it item by item. Dates go
 * through a DateTimeFormatter, which walks the pattern once, appending to its own text, and
 * recurses for c, t, ddddd and dddddd up to MaxNesting. The time of day is read lazily: the first
 * letter that needs it calls Time, which applies the optional adjustment once and keeps the result
 * for every later letter. Quoted text is handled the same way everywhere by closingQuote and
 * quotedText.
 */
#include "Rtl/FormatUtils.h"

#include "Rtl/DecimalNumber.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace {

bool isAsciiLetter(QChar c)
{
    // Characters beyond Latin-1 become 0 and accented Latin-1 letters fall outside both ranges, so
    // only the 52 ASCII letters count as pattern letters.
    const char latin = c.toLatin1();
    return (latin >= 'a' && latin <= 'z') || (latin >= 'A' && latin <= 'Z');
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The end of the quoted text opened at `open` (the closing quote, or the
// end of the pattern when it is missing).
qsizetype closingQuote(QStringView pattern, qsizetype open)
{
    // Only the quote character that opened can close, so in 'it"s' the double quote is plain text.
    const qsizetype close = pattern.indexOf(pattern[open], open + 1);
    return close < 0 ? pattern.size() : close;
}

QString quotedText(QStringView pattern, qsizetype open)
{
    // For a'bc'd with open 1 the close is 4 and the text is bc; an unclosed quote takes the rest
    // of the pattern.
    return pattern.mid(open + 1, closingQuote(pattern, open) - open - 1).toString();
}

QString zeroPadded(int value, int width)
{
    // Only pads, never cuts: zeroPadded(2024, 2) gives 2024 and zeroPadded(5, 0) gives 5.
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

const QString &MonthName(int month, bool shortName)
{
    // month is QDate's 1-based month, so January reads entry 0.
    return shortName ? RtlTexts::ShortMonthNames[month - 1] : RtlTexts::LongMonthNames[month - 1];
}

// Qt numbers the days from Monday = 1; the names start with Sunday.
const QString &DayName(int qtDayOfWeek, bool shortName)
{
    // Sunday is 7 in Qt and 7 % 7 picks entry 0; Monday, 1, stays 1.
    const int index = qtDayOfWeek % 7;
    return shortName ? RtlTexts::ShortDayNames[index] : RtlTexts::LongDayNames[index];
}

// ---- numbers --------------------------------------------------------------

struct NumberPattern
{
    enum class Kind { Literal, IntegerDigit, DecimalPoint, FractionDigit, Exponent };
    struct Item
    {
        Kind kind;
        QString text;
    };

    // The pattern's pieces in order; Render walks them once, and each placeholder knows its
    // position only by counting during that walk.
    std::vector<Item> items;
    bool grouping = false;
    int integerDigits = 0;
    // Integer placeholders from the first "0" on, whether "0" or "#": "#0" gives 1, "0#" gives 2,
    // "##" gives 0.
    int minIntegerDigits = 0;
    int fractionDigits = 0;
    // The position of the last "0" after the point, so in "0.#0" the "#" is forced too and the
    // minimum is 2.
    int minFractionDigits = 0;
    // Once set, later "0", "#" and "E+" are taken as literal text and a later "." is dropped.
    bool scientific = false;
    bool exponentSignAlways = false;
    int minExponentDigits = 0;

    static NumberPattern Parse(QStringView section);
    bool HasDigits() const { return integerDigits + fractionDigits > 0; }
    void RoundForDisplay(DecimalNumber &value) const;
    QString Render(const DecimalNumber &value) const;

private:
    static bool IsExponent(QStringView section, qsizetype at);
    qsizetype AddExponent(QStringView section, qsizetype at);
    void AddIntegerDigit(bool zero);
    void AppendInteger(QString &text, const DecimalNumber &mantissa, int placeholder) const;
    QString ExponentText(const Item &item, int exponent) const;
};

NumberPattern NumberPattern::Parse(QStringView section)
{
    NumberPattern pattern;
    bool afterPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (isQuote(c)) {
            pattern.items.push_back({Kind::Literal, quotedText(section, i)});
            i = closingQuote(section, i);
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !pattern.scientific) {
            if (afterPoint) {
                ++pattern.fractionDigits;
                if (c == QLatin1Char('0'))
                    pattern.minFractionDigits = pattern.fractionDigits;
                pattern.items.push_back({Kind::FractionDigit, QString()});
            } else {
                pattern.AddIntegerDigit(c == QLatin1Char('0'));
            }
        } else if (c == QLatin1Char('.') && !afterPoint && !pattern.scientific) {
            afterPoint = true;
            // A pattern starting with "." gets one "#" integer placeholder, so the integer digits
            // still have a place to go.
            if (pattern.integerDigits == 0)
                pattern.AddIntegerDigit(false);
            pattern.items.push_back({Kind::DecimalPoint, QString()});
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            pattern.grouping = pattern.grouping || c == QLatin1Char(',');
        } else if (IsExponent(section, i) && !pattern.scientific) {
            i = pattern.AddExponent(section, i);
        } else {
            pattern.items.push_back({Kind::Literal, QString(c)});
        }
    }
    return pattern;
}

bool NumberPattern::IsExponent(QStringView section, qsizetype at)
{
    // The check ignores case, so "e+00" is an exponent too; AddExponent keeps the letter as
    // written.
    const QChar c = section[at].toUpper();
    return c == QLatin1Char('E') && at + 1 < section.size()
        && (section[at + 1] == QLatin1Char('+') || section[at + 1] == QLatin1Char('-'));
}

// "E+" or "E-" and the "0"s after it; returns the position of its last character.
qsizetype NumberPattern::AddExponent(QStringView section, qsizetype at)
{
    // An exponent with no integer placeholder before it gets one, so the mantissa always has a
    // digit place.
    if (integerDigits == 0)
        AddIntegerDigit(false);
    scientific = true;
    exponentSignAlways = section[at + 1] == QLatin1Char('+');
    qsizetype last = at + 1;
    while (last + 1 < section.size() && section[last + 1] == QLatin1Char('0'))
        ++last;
    // "E+000" stops last at at + 4, giving three digits; zeros past the fourth are still consumed
    // but add no width.
    minExponentDigits = int(std::min<qsizetype>(last - at - 1, 4));
    items.push_back({Kind::Exponent, QString(section[at])});
    return last;
}

void NumberPattern::AddIntegerDigit(bool zero)
{
    ++integerDigits;
    // The first "0" starts the minimum at 1, and every placeholder after it, "#" included, adds
    // one.
    if (zero && minIntegerDigits == 0)
        minIntegerDigits = 1;
    else if (minIntegerDigits > 0)
        ++minIntegerDigits;
    items.push_back({Kind::IntegerDigit, QString()});
}

void NumberPattern::RoundForDisplay(DecimalNumber &value) const
{
    // Scientific patterns round to the total placeholder count in significant digits ("0.00E+00"
    // keeps 3); others round to the number of fraction placeholders.
    if (scientific)
        value.RoundToSignificant(std::max(1, integerDigits + fractionDigits), DecimalNumber::Tie::AwayFromZero);
    else
        value.RoundToDecimals(fractionDigits, DecimalNumber::Tie::AwayFromZero);
}

// The digits that the integer placeholder number `placeholder` shows: its
// own digit, with grouping; the first placeholder also shows every digit
// that has no placeholder of its own. A mantissa always shows a digit.
void NumberPattern::AppendInteger(QString &text, const DecimalNumber &mantissa, int placeholder) const
{
    // q below is a power of ten; digits at or above shownDigits are left out, which blanks the
    // leading "#" places.
    const int shownDigits = std::max({mantissa.PointPosition, minIntegerDigits, scientific ? 1 : 0});
    const int power = integerDigits - 1 - placeholder;
    const int top = placeholder == 0 ? shownDigits - 1 : power;
    // With 1234567 and "#,##0", placeholder 0 writes powers 6 to 3 as 1, separator, 234,
    // separator, and the other three placeholders write 5, 6 and 7.
    for (int q = top; q >= power; --q) {
        if (q >= shownDigits)
            continue;
        text += QChar(u'0' + mantissa.DigitAt(q));
        // A separator follows the digit of each power divisible by three except the units, and
        // never in scientific form.
        if (grouping && !scientific && q > 0 && q % 3 == 0)
            text += FormatSettings::ThousandSeparator;
    }
}

QString NumberPattern::ExponentText(const Item &item, int exponent) const
{
    QString sign;
    if (exponent < 0)
        sign = QStringLiteral("-");
    else if (exponentSignAlways)
        sign = QStringLiteral("+");
    // Exponent -3 with "E+00" gives E-03; exponent 5 with "E-0" gives E5.
    return item.text + sign + zeroPadded(std::abs(exponent), minExponentDigits);
}

// `value` is rounded for this pattern and not negative.
QString NumberPattern::Render(const DecimalNumber &value) const
{
    DecimalNumber mantissa = value;
    int exponent = 0;
    if (scientific && !value.IsZero()) {
        // 12345 rounded for "0.00E+00" is 12300 with five integer digits: the exponent is 5 - 1 =
        // 4 and the mantissa 1.23, shown as 1,23E+04. Zero keeps exponent 0.
        exponent = value.PointPosition - integerDigits;
        mantissa.PointPosition = integerDigits;
    }
    // Rounding already bounded the fraction by the placeholders, so only trailing "#" places stay
    // empty: 1.5 with "0.0##" shows 1,5.
    const int shownFraction = std::max(minFractionDigits, mantissa.FractionDigits());
    QString text;
    int integerPlaceholder = 0;
    int fractionPlaceholder = 0;
    for (const Item &item : items) {
        switch (item.kind) {
        case Kind::Literal:
            text += item.text;
            break;
        case Kind::IntegerDigit:
            AppendInteger(text, mantissa, integerPlaceholder++);
            break;
        case Kind::DecimalPoint:
            // With no fraction digit to show the point is left out too: 2 with "0.##" shows 2.
            if (shownFraction > 0)
                text += FormatSettings::DecimalSeparator;
            break;
        case Kind::FractionDigit:
            // Fraction placeholders are counted from 1, and DigitAt(-1) is the first digit after
            // the point.
            if (++fractionPlaceholder <= shownFraction)
                text += QChar(u'0' + mantissa.DigitAt(-fractionPlaceholder));
            break;
        case Kind::Exponent:
            text += ExponentText(item, exponent);
            break;
        }
    }
    return text;
}

// The sections of a pattern, split at ";" outside quotes.
QStringList patternSections(const QString &format)
{
    QStringList sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (isQuote(format[i])) {
            // A ";" inside quotes does not split.
            i = closingQuote(format, i);
        } else if (format[i] == QLatin1Char(';')) {
            sections << format.mid(start, i - start);
            start = i + 1;
        }
    }
    // The last section is always added, so the list is never empty and sections[0] can be read;
    // ";" alone gives two empty sections.
    sections << format.mid(start);
    return sections;
}

// Beyond this many integer digits a pattern is not applied: the value is
// shown in the general format.
constexpr int MaxPatternIntegerDigits = 18;

QString formatNumber(const QString &format, const DecimalNumber &value, const QString &generalText)
{
    const QStringList sections = patternSections(format);
    // A missing or empty section falls back to section 0.
    const auto sectionOrFirst = [&](int index) {
        return index < sections.size() && !sections[index].isEmpty() ? index : 0;
    };
    // Zero takes section 2, a negative value section 1, anything else section 0: "0;(0)" with -5
    // takes "(0)" and shows (5).
    int section = sectionOrFirst(value.IsZero() ? 2 : (value.Negative ? 1 : 0));
    // Only section 0 can be empty here, as every fallback lands on it.
    if (sections[section].isEmpty())
        return generalText;
    NumberPattern pattern = NumberPattern::Parse(sections[section]);
    DecimalNumber shown = value;
    // The pattern renders the magnitude; the sign is decided below.
    shown.Negative = false;
    pattern.RoundForDisplay(shown);
    // Tested after rounding, so the digit count is that of the value as shown.
    if (!pattern.scientific && shown.PointPosition > MaxPatternIntegerDigits)
        return generalText;
    // A nonzero value that rounds to zero moves to the zero section: 0.04 with "0.0;;none" rounds
    // to 0,0 and shows none. Shown is already zero, so the new pattern needs no rounding.
    if (shown.IsZero() && !value.IsZero() && sectionOrFirst(2) != section) {
        section = sectionOrFirst(2);
        if (sections[section].isEmpty())
            return generalText;
        pattern = NumberPattern::Parse(sections[section]);
    }
    // The minus is written only when section 0 serves a negative value, the shown value is not
    // zero and the pattern has digit places; a text-only pattern gets none.
    const bool minus = value.Negative && section == 0 && !shown.IsZero() && pattern.HasDigits();
    return (minus ? QStringLiteral("-") : QString()) + pattern.Render(shown);
}

// ---- dates ----------------------------------------------------------------

bool startsWithText(QStringView text, qsizetype at, QLatin1StringView word)
{
    return text.mid(at).startsWith(word, Qt::CaseInsensitive);
}

// Whether the first "a" or "h" outside quotes from `from` on begins an AM/PM
// marker: such a marker turns the hours before it to the 12-hour clock.
bool amPmMarkerFollows(QStringView format, qsizetype from)
{
    for (qsizetype i = from; i < format.size(); ++i) {
        const QChar c = format[i].toUpper();
        // Quoted text is skipped, so an "a" inside quotes cannot count.
        if (isQuote(format[i]))
            i = closingQuote(format, i);
        else if (c == QLatin1Char('A'))
            return startsWithText(format, i, QLatin1StringView("AM/PM")) || startsWithText(format, i, QLatin1StringView("A/P"))
                || startsWithText(format, i, QLatin1StringView("AMPM"));
        else if (c == QLatin1Char('H'))
            return false;
    }
    return false;
}

// Formats one value once: m_text grows across nested Append calls, and m_time becomes the adjusted
// time the first time Time runs.
class DateTimeFormatter
{
public:
    DateTimeFormatter(TDateTime value, const TimeOfDayAdjustment *adjustment);
    QString Format(const QString &format);

private:
    // The deepest level of expanded c, t, ddddd and dddddd.
    static constexpr int MaxNesting = 2;

    void Append(QStringView format, int level);
    void Expand(QStringView format, int level);
    // Handles the letters at `at` (a run of `count`); returns where the next token starts.
    qsizetype AppendLetters(QStringView format, qsizetype at, qsizetype count, QChar token, int level);
    qsizetype AppendLettersA(QStringView format, qsizetype at);
    const TimeOfDay &Time(QStringView format, qsizetype after);
    int Hour12() const;

    QDate m_date;
    TimeOfDay m_time;
    // Guards the adjustment so it runs at most once per formatting, however many letters need the
    // time.
    bool m_timeTaken = false;
    // Not owned; null when no adjustment was given.
    const TimeOfDayAdjustment *m_adjustment;
    QString m_text;
};

DateTimeFormatter::DateTimeFormatter(TDateTime value, const TimeOfDayAdjustment *adjustment)
    : m_date(value.ToDate()), m_adjustment(adjustment)
{
    const QTime time = value.ToTime();
    // Held as plain ints so an adjustment can set Hour to 24, which QTime cannot hold.
    m_time = {time.hour(), time.minute(), time.second(), time.msec()};
}

QString DateTimeFormatter::Format(const QString &format)
{
    // An empty pattern means "c"; the top level is level 0.
    Append(format.isEmpty() ? QStringView(u"c") : QStringView(format), 0);
    return m_text;
}

const TimeOfDay &DateTimeFormatter::Time(QStringView format, qsizetype after)
{
    if (!m_timeTaken) {
        m_timeTaken = true;
        // The second test skips an empty std::function; the lookahead starts after the letter that
        // first needed the time.
        if (m_adjustment && *m_adjustment)
            m_time = (*m_adjustment)(m_time, amPmMarkerFollows(format, after));
    }
    return m_time;
}

int DateTimeFormatter::Hour12() const
{
    // Hour 0 and an adjusted 24 both show 12; 13 shows 1.
    const int hour = m_time.Hour % 12;
    return hour == 0 ? 12 : hour;
}

void DateTimeFormatter::Expand(QStringView format, int level)
{
    // Level 0 expands at 1 and level 1 at 2; at level 2 a nested c, t, ddddd or dddddd adds
    // nothing.
    if (level < MaxNesting)
        Append(format, level + 1);
}

void DateTimeFormatter::Append(QStringView format, int level)
{
    // Separators and other characters do not reset it, so in "hh:mm" the m follows an hour and
    // means minutes; each nested Append starts afresh.
    QChar lastLetter;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (isQuote(c)) {
            m_text += quotedText(format, i);
            // Steps past the closing quote; an unclosed quote puts i past the end, which ends the
            // loop.
            i = closingQuote(format, i) + 1;
            continue;
        }
        if (c == QLatin1Char('/') || c == QLatin1Char(':')) {
            m_text += c == QLatin1Char('/') ? FormatSettings::DateSeparator : FormatSettings::TimeSeparator;
            ++i;
            continue;
        }
        if (!isAsciiLetter(c)) {
            m_text += c;
            ++i;
            continue;
        }
        QChar token = c.toUpper();
        if (token == QLatin1Char('M') && lastLetter == QLatin1Char('H'))
            token = QLatin1Char('N');
        lastLetter = token;
        qsizetype count = 1;
        // The run is of the letter as written, in any case, so "mM" after an hour is one run of
        // minutes.
        while (i + count < format.size() && format[i + count].toUpper() == c.toUpper())
            ++count;
        // The returned position may lie beyond the run (AM/PM takes five characters) or inside it
        // (an unknown letter takes one).
        i = AppendLetters(format, i, count, token, level);
    }
}

qsizetype DateTimeFormatter::AppendLetters(QStringView format, qsizetype at, qsizetype count, QChar token, int level)
{
    const qsizetype next = at + count;
    const int year = m_date.year();
    switch (token.toLatin1()) {
    case 'Y':
        // yy writes the year modulo 100; three or more y write all four digits.
        m_text += count <= 2 ? zeroPadded(year % 100, 2) : zeroPadded(year, 4);
        break;
    case 'E':
        // e writes the year unpadded, ee and more pad it to at least two digits.
        m_text += zeroPadded(year, count == 1 ? 1 : 2);
        break;
    case 'G':
        m_text += QStringLiteral("n.e.");
        break;
    case 'M':
        // m and mm are the month padded to the count; mmm is the short name and four or more the
        // long name.
        if (count <= 2)
            m_text += zeroPadded(m_date.month(), int(count));
        else
            m_text += MonthName(m_date.month(), count == 3);
        break;
    case 'D':
        // d and dd are the day, ddd and dddd day names, ddddd the short date and six or more the
        // long date.
        if (count <= 2)
            m_text += zeroPadded(m_date.day(), int(count));
        else if (count <= 4)
            m_text += DayName(m_date.dayOfWeek(), count == 3);
        else
            Expand(count == 5 ? FormatSettings::ShortDateFormat : FormatSettings::LongDateFormat, level);
        break;
    case 'H':
        // Taking the time first makes the adjustment apply before Hour is read.
        Time(format, next);
        m_text += zeroPadded(amPmMarkerFollows(format, next) ? Hour12() : m_time.Hour, count == 1 ? 1 : 2);
        break;
    case 'N':
        m_text += zeroPadded(Time(format, next).Minute, count == 1 ? 1 : 2);
        break;
    case 'S':
        m_text += zeroPadded(Time(format, next).Second, count == 1 ? 1 : 2);
        break;
    case 'Z':
        // z and zz write milliseconds unpadded; zzz and more pad them to three digits.
        m_text += zeroPadded(Time(format, next).MSec, count < 3 ? 1 : 3);
        break;
    case 'T':
        Expand(count == 1 ? FormatSettings::ShortTimeFormat : FormatSettings::LongTimeFormat, level);
        break;
    case 'C':
        Expand(FormatSettings::ShortDateFormat, level);
        // A time of exactly 00:00:00.000 shows the short date alone.
        if (m_time.Hour != 0 || m_time.Minute != 0 || m_time.Second != 0 || m_time.MSec != 0) {
            m_text += QLatin1Char(' ');
            Expand(FormatSettings::LongTimeFormat, level);
        }
        break;
    case 'A':
        return AppendLettersA(format, at);
    default:
        // A letter with no meaning is copied and only it is consumed, so each letter of the run
        // comes back here in turn.
        m_text += format[at];
        return at + 1;
    }
    return next;
}

// AM/PM and A/P show the pattern's own letters, so their case is the user's.
qsizetype DateTimeFormatter::AppendLettersA(QStringView format, qsizetype at)
{
    if (startsWithText(format, at, QLatin1StringView("AM/PM"))) {
        // The lookahead for the adjustment starts after the marker, which is already consumed.
        const bool pm = Time(format, at + 5).Hour >= 12;
        // Characters 0-1 or 3-4 of the pattern itself, so am/pm at 15:00 shows pm.
        m_text += format.mid(at + (pm ? 3 : 0), 2);
        return at + 5;
    }
    if (startsWithText(format, at, QLatin1StringView("A/P"))) {
        const bool pm = Time(format, at + 3).Hour >= 12;
        m_text += format[at + (pm ? 2 : 0)];
        return at + 3;
    }
    if (startsWithText(format, at, QLatin1StringView("AMPM"))) {
        const bool pm = Time(format, at + 4).Hour >= 12;
        m_text += pm ? FormatSettings::TimePMString : FormatSettings::TimeAMString;
        return at + 4;
    }
    // AAAA is tried before AAA, or aaaa would give the short name followed by a stray a.
    if (startsWithText(format, at, QLatin1StringView("AAAA"))) {
        m_text += DayName(m_date.dayOfWeek(), false);
        return at + 4;
    }
    if (startsWithText(format, at, QLatin1StringView("AAA"))) {
        m_text += DayName(m_date.dayOfWeek(), true);
        return at + 3;
    }
    m_text += format[at];
    return at + 1;
}

} // namespace

QString FormatFloat(const QString &format, double value)
{
    // NaN and the infinities skip the patterns and get the general text.
    if (!std::isfinite(value))
        return FloatToStr(value);
    return formatNumber(format, DecimalNumber::FromDouble(value), FloatToStr(value));
}

QString FormatCurr(const QString &format, Currency value)
{
    // The raw integer goes in with a scale of four decimal places, so no double is involved.
    return formatNumber(format, DecimalNumber::FromScaled(value.Raw(), 4), value.ToString());
}

QString FormatDateTime(const QString &format, TDateTime value)
{
    // Without an adjustment the time of day is used as stored.
    return DateTimeFormatter(value, nullptr).Format(format);
}

QString FormatDateTime(const QString &format, TDateTime value, const TimeOfDayAdjustment &adjustment)
{
    return DateTimeFormatter(value, &adjustment).Format(format);
}
