#include "Rtl/Currency.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct DoubleCase
{
    double input;
    qint64 raw;
};

class CurrencyFromDouble : public ::testing::TestWithParam<DoubleCase>
{
};

// A double is rarely an exact tie at the fourth decimal: the nearest
// representable value decides, as it does on the floating-point unit.
TEST_P(CurrencyFromDouble, RoundsToTheNearestTenThousandth)
{
    EXPECT_EQ(Currency::FromDouble(GetParam().input).Raw(), GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrencyFromDouble,
    ::testing::Values(DoubleCase{1.23456, 12346}, DoubleCase{-1.23456, -12346},
                      DoubleCase{0.00005, 1}, DoubleCase{0.00015, 1}, DoubleCase{-0.00025, -3},
                      DoubleCase{2.5, 25000}, DoubleCase{1e-5, 0}, DoubleCase{0, 0}, DoubleCase{922337203685477.0, 9223372036854770000},
                      // Exact ties (binary fractions): to the even neighbour.
                      DoubleCase{0.03125, 312}, DoubleCase{0.09375, 938}, DoubleCase{-0.03125, -312}, DoubleCase{1.03125, 10312}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

// Products and quotients of two amounts are exact before rounding, so ties
// do occur: they go to the even neighbour.
TEST(Currency, ArithmeticIsExactAndRoundsProductsHalfToEven)
{
    EXPECT_EQ((Currency::FromRaw(1) * Currency::FromRaw(5000)).Raw(), 0);   // 0.00005 -> 0
    EXPECT_EQ((Currency::FromRaw(3) * Currency::FromRaw(5000)).Raw(), 2);   // 0.00015 -> 0.0002
    EXPECT_EQ((Currency(10) / Currency(3)).Raw(), 33333);
    EXPECT_EQ((Currency(-10) / Currency(3)).Raw(), -33333);
    EXPECT_EQ((Currency::FromRaw(1) + Currency::FromRaw(2)).Raw(), 3);
    EXPECT_EQ((Currency(1) * 0.15).Raw(), 1500);
    EXPECT_THROW(Currency(1) / Currency(0), EZeroDivide);
}

TEST(Currency, ArithmeticTable)
{
    const struct
    {
        char op;
        qint64 a;
        qint64 b;
        qint64 expected;
    } cases[] = {
        {'*', -3, 5000, -2},       // -0.00015 -> -0.0002 (tie, even)
        {'*', -1, 5000, 0},        // -0.00005 -> 0 (tie, even)
        {'*', 15000, -15000, -22500},
        {'*', INT64_MAX, 10000, INT64_MAX},
        {'/', INT64_MAX, 10000, INT64_MAX},
        {'/', INT64_MIN, 10000, INT64_MIN},
        {'/', 10000, 30000, 3333},
        {'/', 20000, 30000, 6667},
        {'/', -20000, 30000, -6667},
        {'/', 1, 20000, 0},        // 0.00005 -> 0 (tie, even)
        {'/', 3, 20000, 2},        // 0.00015 -> 0.0002 (tie, even)
        {'+', INT64_MAX, INT64_MIN, -1},
        {'-', INT64_MIN, -1, INT64_MIN + 1},
        {'-', INT64_MAX, INT64_MAX, 0},
    };
    for (const auto &c : cases) {
        const Currency a = Currency::FromRaw(c.a);
        const Currency b = Currency::FromRaw(c.b);
        const Currency result = c.op == '*' ? a * b : c.op == '/' ? a / b : c.op == '+' ? a + b : a - b;
        EXPECT_EQ(result.Raw(), c.expected) << c.a << c.op << c.b;
    }
    EXPECT_THROW(Currency::MinValue() / Currency(-1), EOverflow);
    EXPECT_THROW(Currency::MaxValue() * 1.0001, EOverflow);
}

// A fraction of units is rounded once, ties to the even neighbour: 3/2
// and 5/2 both give 2.
TEST(Currency, FractionRoundsTheExactValueOnceHalfToEven)
{
    const struct
    {
        __int128 numerator;
        __int128 denominator;
        qint64 raw;
    } cases[] = {
        {3, 2, 2}, {1, 2, 0}, {5, 2, 2}, {-3, 2, -2}, {-1, 2, 0}, {3, -2, -2}, {7, 3, 2}, {-7, 3, -2}, {0, 5, 0},
        {__int128(INT64_MAX) * 4, 4, INT64_MAX},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::FromFraction(c.numerator, c.denominator).Raw(), c.raw)
            << qint64(c.numerator) << "/" << qint64(c.denominator);
    EXPECT_THROW(Currency::FromFraction(__int128(INT64_MAX) * 2, 1), EOverflow);
    EXPECT_THROW(Currency::FromFraction(1, 0), EZeroDivide);
}

TEST(Currency, OverflowRaises)
{
    EXPECT_THROW(Currency::MaxValue() + Currency::FromRaw(1), EOverflow);
    EXPECT_THROW(Currency::MinValue() - Currency::FromRaw(1), EOverflow);
    EXPECT_THROW(-Currency::MinValue(), EOverflow);
    EXPECT_THROW(Currency::MaxValue() * Currency(2), EOverflow);
    EXPECT_THROW(Currency::FromDouble(1e15), EOverflow);
    EXPECT_THROW(Currency::FromInt64(922337203685478), EOverflow);
    EXPECT_EQ(Currency::FromInt64(922337203685477).Raw(), 9223372036854770000);
}

TEST(Currency, TextRoundTrip)
{
    const struct { const char *text; qint64 raw; const char *shown; } cases[] = {
        {"12,5", 125000, "12,5"}, {"-0,0001", -1, "-0,0001"}, {"3", 30000, "3"},
        {" 7.25 ", 72500, "7,25"}, {"922337203685477,5807", INT64_MAX, "922337203685477,5807"},
        {"-922337203685477,5808", INT64_MIN, "-922337203685477,5808"},
        // Beyond four decimals the text is rounded half to even, as a double would be.
        {"1,23456", 12346, "1,2346"}, {"1,23455", 12346, "1,2346"}, {"1,23445", 12344, "1,2344"},
        {"-1,23445", -12344, "-1,2344"}, {"0,00005", 0, "0"}, {"0,00015", 2, "0,0002"},
        {"922337203685477,58074", INT64_MAX, "922337203685477,5807"}, {"1e5", 1000000000, "100000"},
        {"1,5E3", 15000000, "1500"}, {"-25E-5", -2, "-0,0002"},
    };
    for (const auto &c : cases) {
        Currency value;
        ASSERT_TRUE(TryStrToCurr(QString::fromUtf8(c.text), value)) << c.text;
        EXPECT_EQ(value.Raw(), c.raw) << c.text;
        EXPECT_EQ(value.ToString(), QString::fromUtf8(c.shown));
    }
    for (const char *bad : {"", "1,2,3", "abc", "1e", "1 000", "922337203685477,5808", "922337203685477,58075", "-", "1e99999"}) {
        Currency value;
        EXPECT_FALSE(TryStrToCurr(QString::fromUtf8(bad), value)) << bad;
    }
    EXPECT_THROW(StrToCurr(QStringLiteral("x")), EConvertError);
}

// An amount of at most four decimals and 15 digits is read by its digits;
// the same amount with zeros added beyond four decimals takes the general
// rounding path: both give the same value, and so do the two separators.
TEST(Currency, ShortTextsReadAsTheGeneralPathReadsThem)
{
    quint64 seed = 777;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int digits = 1 + int((seed >> 33) % 15);
        const int decimals = std::min(int((seed >> 40) % 5), digits - 1);
        QString text = QString::number((seed >> 8) % 1000000000000000ULL).rightJustified(digits, QLatin1Char('0')).right(digits);
        if (decimals > 0)
            text.insert(digits - decimals, (seed & 2) ? QLatin1Char(',') : QLatin1Char('.'));
        if (seed & 1)
            text.prepend(QLatin1Char('-'));
        const QString padded = text + (decimals > 0 ? QStringLiteral("00000") : QStringLiteral(",00000"));
        SCOPED_TRACE(text.toStdString());
        Currency shortRead;
        Currency generalRead;
        const bool readShort = TryStrToCurr(text, shortRead);
        ASSERT_EQ(readShort, TryStrToCurr(padded, generalRead));
        if (readShort) {
            EXPECT_EQ(shortRead.Raw(), generalRead.Raw());
        }
    }
}

} // namespace
