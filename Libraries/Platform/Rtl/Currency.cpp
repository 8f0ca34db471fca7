/*
 * Fixed-point money held as a raw 64-bit count of 1/Scale parts of a unit. Every operation works
 * in 128-bit integers and passes its result through checkedRaw, which raises EOverflow outside the
 * 64-bit range. Multiplication and division of amounts round half to even through divideHalfEven;
 * double factors go through long double and nearbyintl. Text goes out with a comma and at most
 * four decimals, and comes in through TryStrToCurr.
 */
#include "Rtl/Currency.h"

#include "Rtl/DecimalNumber.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

[[noreturn]] void raiseOverflow()
{
    throw EOverflow(RtlTexts::SCurrencyOverflow);
}

qint64 checkedRaw(__int128 value)
{
    if (value > INT64_MAX || value < INT64_MIN)
        raiseOverflow();
    return qint64(value);
}

// numerator / denominator rounded half to even.
__int128 divideHalfEven(__int128 numerator, __int128 denominator)
{
    if (denominator == 0)
        throw EZeroDivide(RtlTexts::SDivByZero);
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 quotient = 0;
    __int128 remainder = 0;
    // Most operands fit 64 bits, which the processor divides itself; the
    // quotient and remainder are the same.
    if (numerator >= std::numeric_limits<qint64>::min() && numerator <= std::numeric_limits<qint64>::max()
        && denominator <= std::numeric_limits<qint64>::max()) {
        quotient = qint64(numerator) / qint64(denominator);
        remainder = qint64(numerator) % qint64(denominator);
    } else {
        quotient = numerator / denominator;
        remainder = numerator % denominator;
    }
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    // For example, 7/2 gives quotient 3 and remainder 1. Twice the remainder equals 2, a tie, and
    // 3 is odd, so the result becomes 4. 5/2 stays 2, and -7/2 goes from -3 to -4.
    if (twice > denominator || (twice == denominator && (quotient & 1) != 0))
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

qint64 rawFromLongDouble(long double scaled)
{
    // Values of 2^63 and beyond, below -2^63, NaN and infinities cannot become a qint64.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0L || scaled < -9223372036854775808.0L)
        raiseOverflow();
    // The default rounding mode rounds ties to even.
    return qint64(std::nearbyintl(scaled));
}

} // namespace

Currency Currency::FromInt64(qint64 units)
{
    return FromRaw(checkedRaw(__int128(units) * Scale));
}

Currency Currency::FromDouble(double value)
{
    return FromRaw(rawFromLongDouble(static_cast<long double>(value) * Scale));
}

Currency Currency::FromFraction(__int128 numerator, __int128 denominator)
{
    return FromRaw(checkedRaw(divideHalfEven(numerator, denominator)));
}

QString Currency::ToString() const
{
    const bool negative = m_raw < 0;
    // Negating in 128 bits keeps INT64_MIN's magnitude, which 64 bits cannot hold.
    const unsigned __int128 magnitude = negative ? -__int128(m_raw) : __int128(m_raw);
    const quint64 whole = quint64(magnitude / Scale);
    quint64 fraction = quint64(magnitude % Scale);
    QString text = QString::number(whole);
    if (fraction != 0) {
        // Padding keeps the fraction's leading zeros. Raw 10050 gives whole 1 and fraction 50,
        // padded to "0050" and chopped to "005", so the text is "1,005".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char(',') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

Currency Currency::operator-() const
{
    return FromRaw(checkedRaw(-__int128(m_raw)));
}

Currency &Currency::operator+=(Currency other)
{
    m_raw = checkedRaw(__int128(m_raw) + other.m_raw);
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    m_raw = checkedRaw(__int128(m_raw) - other.m_raw);
    return *this;
}

Currency &Currency::operator*=(Currency other)
{
    // Both operands carry the scale, so their product carries it twice and is divided by Scale
    // once, rounding the dropped digits half to even.
    m_raw = checkedRaw(divideHalfEven(__int128(m_raw) * other.m_raw, Scale));
    return *this;
}

Currency &Currency::operator/=(Currency other)
{
    // The dividend is scaled once more so the quotient keeps the scale. A zero divisor raises
    // EZeroDivide in divideHalfEven.
    m_raw = checkedRaw(divideHalfEven(__int128(m_raw) * Scale, other.m_raw));
    return *this;
}

Currency operator*(Currency a, double factor)
{
    return Currency::FromRaw(rawFromLongDouble(static_cast<long double>(a.m_raw) * factor));
}

Currency operator/(Currency a, double divisor)
{
    if (divisor == 0)
        throw EZeroDivide(RtlTexts::SDivByZero);
    return Currency::FromRaw(rawFromLongDouble(static_cast<long double>(a.m_raw) / divisor));
}

bool TryStrToCurr(QStringView text, Currency &value)
{
    // Up to four decimals the amount is its digits, scaled: nothing to round.
    constexpr int Decimals = 4;
    constexpr qint64 Scales[] = {10000, 1000, 100, 10, 1};
    qint64 mantissa = 0;
    int fractionDigits = 0;
    if (ReadShortDecimal(text.trimmed(), u",.", mantissa, fractionDigits) && fractionDigits <= Decimals
        && std::abs(mantissa) <= std::numeric_limits<qint64>::max() / Scales[fractionDigits]) {
        value = Currency::FromRaw(mantissa * Scales[fractionDigits]);
        return true;
    }
    // Longer fractions or larger numbers go through DecimalNumber, rounded to four decimals half
    // to even. When ToScaled gives no value, the text is refused.
    std::optional<DecimalNumber> number = DecimalNumber::Parse(text.trimmed(), u",.");
    if (!number)
        return false;
    number->RoundToDecimals(4, DecimalNumber::Tie::ToEven);
    const std::optional<qint64> raw = number->ToScaled(4);
    if (!raw)
        return false;
    value = Currency::FromRaw(*raw);
    return true;
}

Currency StrToCurr(const QString &text)
{
    Currency value;
    if (!TryStrToCurr(text, value))
        throw EConvertError(RtlTexts::SInvalidCurrency.arg(text));
    return value;
}
