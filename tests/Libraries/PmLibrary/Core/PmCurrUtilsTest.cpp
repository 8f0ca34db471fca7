/*
 * Checks CurrRoundTo2 and CurrRoundTo1 on Currency raw values in units of 1/10000, with ties
 * rounded away from zero. Rounding to 2 decimals works on blocks of 100 raw units: 12350 has
 * remainder 50, a tie, and goes up to 12400; -12349 has magnitude remainder 49 and goes to -12300.
 * CurrRoundTo1 works the same way on blocks of 1000.
 */
#include "Core/PmCurrUtils.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase
{
    const char *name;
    Currency (*round)(Currency);
    qint64 input; // units of 1/10000
    qint64 expected;
};

class CurrRound : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(CurrRound, HalfAwayFromZero)
{
    EXPECT_EQ(GetParam().round(Currency::FromRaw(GetParam().input)).Raw(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrRound,
    ::testing::Values(
        RoundCase{"To2TieUp", CurrRoundTo2, 12350, 12400},
        RoundCase{"To2BelowTie", CurrRoundTo2, 12349, 12300},
        RoundCase{"To2NegativeTie", CurrRoundTo2, -12350, -12400},
        RoundCase{"To2NegativeBelowTie", CurrRoundTo2, -12349, -12300},
        RoundCase{"To2SmallTie", CurrRoundTo2, 50, 100},
        RoundCase{"To2SmallNegativeTie", CurrRoundTo2, -50, -100},
        RoundCase{"To2SmallBelowTie", CurrRoundTo2, 49, 0},
        RoundCase{"To2Exact", CurrRoundTo2, -700, -700},
        RoundCase{"To2Remainder99", CurrRoundTo2, 199, 200},
        RoundCase{"To1TieUp", CurrRoundTo1, 12500, 13000},
        RoundCase{"To1NegativeTie", CurrRoundTo1, -12500, -13000},
        RoundCase{"To1BelowTie", CurrRoundTo1, 12499, 12000},
        RoundCase{"To1SmallTie", CurrRoundTo1, 500, 1000},
        RoundCase{"To1SmallNegativeBelowTie", CurrRoundTo1, -499, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// INT64_MAX ends in 807. Its remainder modulo 100 is 7, below the tie, so rounding to 2 goes down
// by 7. Its remainder modulo 1000 is 807, which would round up past the range, and the minimum's
// 808 would round down past it, so both must throw EOverflow.
TEST(CurrRound, EndsOfTheRangeRaiseInsteadOfWrapping)
{
    EXPECT_EQ(CurrRoundTo2(Currency::MaxValue()).Raw(), INT64_MAX - 7);
    EXPECT_THROW(CurrRoundTo1(Currency::MaxValue()), EOverflow);
    EXPECT_THROW(CurrRoundTo1(Currency::MinValue()), EOverflow);
}

} // namespace
