/*
 * Builds decimal numbers from doubles, scaled integers and text, each ending in Normalize so that
 * no leading or trailing zeros remain. The numbers are then rounded by cutting the digit string
 * and carrying. They are read back as scaled 64-bit integers through DigitAt.
 */
#include "Rtl/DecimalNumber.h"

#include <charconv>
#include <cstdlib>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Exponents beyond this make no number the program can hold; they are
// clamped so that the arithmetic on them cannot overflow.
constexpr int ExponentLimit = 100000;

} // namespace

DecimalNumber DecimalNumber::FromDouble(double value)
{
    char buffer[64];
    // With no precision given, scientific to_chars writes the shortest digits that read back as
    // the same double, so 2.675 gives "2.675e+00". The loop copies the digits before "e", skipping
    // the point, and the exponent plus one becomes the point position, giving digits 2675 with
    // point 1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    DecimalNumber number;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        number.Negative = true;
        ++pos;
    }
    const std::size_t exponentAt = text.find('e');
    for (; pos < exponentAt; ++pos) {
        if (text[pos] != '.')
            number.Digits += text[pos];
    }
    number.PointPosition = std::atoi(text.c_str() + exponentAt + 1) + 1;
    number.Normalize();
    return number;
}

DecimalNumber DecimalNumber::FromScaled(qint64 raw, int decimals)
{
    DecimalNumber number;
    number.Negative = raw < 0;
    // Negated in 128 bits so that INT64_MIN, whose magnitude no qint64 holds, still yields its
    // digits as an unsigned 64-bit value.
    const unsigned __int128 magnitude = raw < 0 ? -__int128(raw) : __int128(raw);
    number.Digits = std::to_string(quint64(magnitude));
    number.PointPosition = int(number.Digits.size()) - decimals;
    number.Normalize();
    return number;
}

std::optional<DecimalNumber> DecimalNumber::Parse(QStringView text, QStringView separators)
{
    DecimalNumber number;
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        number.Negative = text[pos++] == QLatin1Char('-');
    // Counts leading zeros too; Normalize strips them and moves the point, so "007,5" becomes
    // digits 75 with point 1, that is 7.5.
    int integerDigits = 0;
    bool separatorSeen = false;
    bool anyDigit = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (isAsciiDigit(c)) {
            number.Digits += char(c.unicode());
            anyDigit = true;
            if (!separatorSeen)
                ++integerDigits;
        } else if (!separatorSeen && separators.contains(c)) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    // Whatever stops the digit loop must begin an exponent; a second separator or any other
    // character refuses the text.
    if (pos < text.size()) {
        if (text[pos] != QLatin1Char('e') && text[pos] != QLatin1Char('E'))
            return std::nullopt;
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
            negativeExponent = text[pos++] == QLatin1Char('-');
        if (pos == text.size())
            return std::nullopt;
        for (; pos < text.size(); ++pos) {
            if (!isAsciiDigit(text[pos]))
                return std::nullopt;
            exponent = std::min(exponent * 10 + (text[pos].unicode() - '0'), ExponentLimit);
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    number.PointPosition = integerDigits + exponent;
    number.Normalize();
    return number;
}

// All-zero digits become the default value, so zero carries no sign or point. Each leading zero
// removed moves the point one place left, while trailing zeros go without moving it.
void DecimalNumber::Normalize()
{
    const std::size_t first = Digits.find_first_not_of('0');
    if (first == std::string::npos) {
        *this = DecimalNumber();
        return;
    }
    Digits.erase(0, first);
    PointPosition -= int(first);
    Digits.erase(Digits.find_last_not_of('0') + 1);
}

void DecimalNumber::RoundToDecimals(int decimals, Tie tie)
{
    const int kept = PointPosition + decimals;
    if (kept >= int(Digits.size()))
        return;
    // The cut falls before the first digit, so the value is below a tenth of the kept place and
    // rounds to zero.
    if (kept < 0) {
        *this = DecimalNumber();
        return;
    }
    const char first = Digits[kept];
    const bool beyondHalf = first > '5' || (first == '5' && Digits.find_first_not_of('0', kept + 1) != std::string::npos);
    const bool lastKeptOdd = kept > 0 && (Digits[kept - 1] - '0') % 2 != 0;
    // With ToEven, 2.675 to two decimals keeps 267, sees a bare 5 after an odd 7 and rounds up to
    // 2.68. By the same rule 2.665 stays 2.66.
    const bool up = tie == Tie::AwayFromZero ? first >= '5' : beyondHalf || (first == '5' && lastKeptOdd);
    Digits.erase(kept);
    if (up) {
        // The carry turns trailing nines into zeros. When all the kept digits were nines, a
        // leading 1 is inserted and the point moves right, so 9.96 to one decimal gives 10.
        int i = kept - 1;
        while (i >= 0 && Digits[i] == '9')
            Digits[i--] = '0';
        if (i >= 0) {
            ++Digits[i];
        } else {
            Digits.insert(Digits.begin(), '1');
            ++PointPosition;
        }
    }
    Normalize();
}

void DecimalNumber::RoundToSignificant(int digits, Tie tie)
{
    // With 12345 (point 5), 2 significant digits means -3 decimals, giving 12000.
    RoundToDecimals(digits - PointPosition, tie);
}

int DecimalNumber::DigitAt(int power) const
{
    const int index = PointPosition - 1 - power;
    return index >= 0 && index < int(Digits.size()) ? Digits[index] - '0' : 0;
}

int DecimalNumber::FractionDigits() const
{
    return std::max(0, int(Digits.size()) - PointPosition);
}

std::optional<qint64> DecimalNumber::ToScaled(int decimals) const
{
    if (FractionDigits() > decimals)
        return std::nullopt;
    const int wholeDigits = PointPosition + decimals;
    if (wholeDigits > 19)
        return std::nullopt;
    __int128 magnitude = 0;
    // Reads each place of the scaled value from the top. For 12.5 with 4 decimals it reads 1, 2,
    // 5, 0, 0, 0 into 125000.
    for (int power = wholeDigits - 1; power >= 0; --power)
        magnitude = magnitude * 10 + DigitAt(power - decimals);
    const __int128 value = Negative ? -magnitude : magnitude;
    if (value > INT64_MAX || value < INT64_MIN)
        return std::nullopt;
    return qint64(value);
}
