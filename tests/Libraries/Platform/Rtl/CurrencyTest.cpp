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
// representable value decides, as it did on the original's x87 unit.
TEST_P(CurrencyFromDouble, RoundsToTheNearestTenThousandth)
{
    EXPECT_EQ(Currency::FromDouble(GetParam().input).Raw(), GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrencyFromDouble,
    ::testing::Values(DoubleCase{1.23456, 12346}, DoubleCase{-1.23456, -12346},
                      DoubleCase{0.00005, 1}, DoubleCase{0.00015, 1}, DoubleCase{-0.00025, -3},
                      DoubleCase{2.5, 25000}, DoubleCase{1e-5, 0}, DoubleCase{0, 0}, DoubleCase{922337203685477.0, 9223372036854770000}),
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
    };
    for (const auto &c : cases) {
        Currency value;
        ASSERT_TRUE(TryStrToCurr(QString::fromUtf8(c.text), value)) << c.text;
        EXPECT_EQ(value.Raw(), c.raw) << c.text;
        EXPECT_EQ(value.ToString(), QString::fromUtf8(c.shown));
    }
    for (const char *bad : {"", "1,23456", "1,2,3", "abc", "1e5", "922337203685477,5808", "-"}) {
        Currency value;
        EXPECT_FALSE(TryStrToCurr(QString::fromUtf8(bad), value)) << bad;
    }
    EXPECT_THROW(StrToCurr(QStringLiteral("x")), EConvertError);
}

} // namespace
