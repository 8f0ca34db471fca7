#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <string>

// A number as decimal digits, the common ground of number texts and number
// formatting: the value is 0.<Digits> times 10 to the power PointPosition.
// Digits hold no leading or trailing zeros, so zero has none (and is never
// negative).
struct DecimalNumber
{
    bool Negative = false;
    std::string Digits;
    int PointPosition = 0;

    // The shortest digits that read back as the same double. A double is
    // rarely the decimal it was written as (2.675 is stored a little below
    // 2.675); its shortest digits are that decimal again, so rounding them
    // rounds what the user sees. `value` must be finite.
    static DecimalNumber FromDouble(double value);
    // raw times 10 to the power -decimals, exactly.
    static DecimalNumber FromScaled(qint64 raw, int decimals);
    // Optional sign, digits with at most one of `separators` among them,
    // optional exponent ("E", "e", optional sign, digits). Nothing else.
    static std::optional<DecimalNumber> Parse(QStringView text, QStringView separators);

    enum class Tie { AwayFromZero, ToEven };
    // Keeps `decimals` digits after the point (negative: rounds to tens ...).
    void RoundToDecimals(int decimals, Tie tie);
    void RoundToSignificant(int digits, Tie tie);

    bool IsZero() const { return Digits.empty(); }
    // The digit standing for 10 to the power `power`, 0 outside the digits.
    int DigitAt(int power) const;
    // Digits after the point up to the last non-zero one.
    int FractionDigits() const;
    // The value times 10 to the power `decimals` when it is a whole number
    // that fits in 64 bits.
    std::optional<qint64> ToScaled(int decimals) const;

private:
    void Normalize();
};
