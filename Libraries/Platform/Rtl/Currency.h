#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>

// Money: a signed 64-bit count of 1/10000 units, as the stored amounts are
// kept. Every operation that leaves the range raises EOverflow.
//
// Rounding to the fourth decimal (from double, in products and quotients)
// is half to even, the floating-point unit's default, so that amounts come
// out as those already stored. Rounding to
// 0.01 or 0.1 for display or charges is a separate, explicit step.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int units) : m_raw(qint64(units) * Scale) {}

    static constexpr Currency FromRaw(qint64 raw) { Currency c; c.m_raw = raw; return c; }
    static Currency FromInt64(qint64 units);
    static Currency FromDouble(double value);
    // numerator / denominator units of 1/10000, rounded half to even: an
    // amount of several terms computed exactly and rounded once, as a whole
    // expression is rounded on assignment.
    static Currency FromFraction(__int128 numerator, __int128 denominator);
    static Currency MaxValue() { return FromRaw(INT64_MAX); }
    static Currency MinValue() { return FromRaw(INT64_MIN); }

    constexpr qint64 Raw() const { return m_raw; }
    double ToDouble() const { return double(m_raw) / Scale; }
    // Whole units, the fraction dropped (toward zero).
    qint64 Trunc() const { return m_raw / Scale; }
    bool IsZero() const { return m_raw == 0; }

    // The shortest text with "," as decimal separator: "12,5", "-0,0001", "3".
    QString ToString() const;

    Currency operator-() const;
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);
    Currency &operator*=(Currency other);
    Currency &operator/=(Currency other);

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, Currency b) { return a *= b; }
    friend Currency operator/(Currency a, Currency b) { return a /= b; }
    friend Currency operator*(Currency a, double factor);
    friend Currency operator*(double factor, Currency a) { return a * factor; }
    friend Currency operator/(Currency a, double divisor);

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    qint64 m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)

// Text to money: optional sign, digits, "," or "." as decimal separator,
// optional exponent ("1,5E3"); digits beyond the fourth decimal round half
// to even, as the conversion from double does; spaces around are ignored.
// Nothing else is accepted.
bool TryStrToCurr(QStringView text, Currency &value);
// As TryStrToCurr, raising EConvertError on bad text.
Currency StrToCurr(const QString &text);
