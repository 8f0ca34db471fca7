/*
 * Checks the date helpers. DateTimeTruncate drops the time parts below a precision from 0 to 4.
 * DateTimeMin and DateTimeMax are tested both ways round. FormatRailTime is table-driven, and the
 * system clock is checked through both of its interfaces.
 */
#include "Core/PmDateUtils.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(DateUtils, TruncateDropsTimePartsByPrecision)
{
    const TDateTime value = TDateTime::Encode(2019, 5, 6, 13, 45, 10, 999);
    const TDateTime expected[] = {
        value,
        TDateTime::Encode(2019, 5, 6, 13, 45, 10),
        TDateTime::Encode(2019, 5, 6, 13, 45),
        TDateTime::Encode(2019, 5, 6, 13, 0),
        TDateTime::Encode(2019, 5, 6),
    };
    // Precision 0 keeps the value; each step up drops the next part: milliseconds, seconds,
    // minutes, then the whole time of day.
    for (int precision = 0; precision <= 4; ++precision)
        EXPECT_EQ(DateTimeTruncate(precision, value), expected[precision]) << precision;
    // Before the epoch the day still counts and the time still runs forward.
    const TDateTime early = TDateTime::Encode(1899, 12, 29, 6, 30);
    EXPECT_EQ(DateTimeTruncate(dtpMinutes, early), TDateTime::Encode(1899, 12, 29, 6, 0));
}

TEST(DateUtils, MinAndMax)
{
    const TDateTime a = TDateTime::Encode(2019, 5, 6);
    const TDateTime b = TDateTime::Encode(2019, 5, 6, 0, 0, 1);
    EXPECT_EQ(DateTimeMin(a, b), a);
    EXPECT_EQ(DateTimeMin(b, a), a);
    EXPECT_EQ(DateTimeMax(a, b), b);
    EXPECT_EQ(DateTimeMax(b, a), b);
}

struct RailTimeCase
{
    const char *format;
    int hour, minute, second;
    const char *expected;
};

class FormatRailTimeCases : public ::testing::TestWithParam<RailTimeCase>
{
};

// Without an AM/PM marker the expected text shows the next full hour with zero minutes, even from
// an exact hour: 07:00 becomes 08:00, and 23:10 becomes 24:00 on the same date instead of rolling
// over.
TEST_P(FormatRailTimeCases, ShowsTheNextFullHourUnlessAnAmPmMarkerFollows)
{
    const RailTimeCase &c = GetParam();
    const TDateTime value = TDateTime::Encode(2019, 5, 6, c.hour, c.minute, c.second);
    EXPECT_EQ(FormatRailTime(QString::fromUtf8(c.format), value), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatRailTimeCases,
    ::testing::Values(
        RailTimeCase{"hh:nn", 13, 25, 0, "14:00"},
        RailTimeCase{"hh:nn", 23, 10, 0, "24:00"},
        RailTimeCase{"hh:nn", 7, 0, 0, "08:00"},
        RailTimeCase{"yyyy-mm-dd hh:nn", 23, 10, 0, "2019-05-06 24:00"},   // the date stays
        RailTimeCase{"hh:nn AM/PM", 13, 25, 0, "01:25 PM"},
        RailTimeCase{"h:nn:ss a/p", 9, 5, 30, "9:05:30 a"},
        RailTimeCase{"hh'h' a", 9, 5, 0, "10h a"},           // a plain "a" is no marker
        RailTimeCase{"hh \"AM/PM\" hh", 9, 5, 0, "10 AM/PM 10"}, // quoted text is no marker
        RailTimeCase{"d mmmm yyyy, dddd", 9, 5, 0, "6 Maj 2019, Poniedziałek"},
        RailTimeCase{"t", 9, 5, 0, "10:00"},
        RailTimeCase{"", 9, 5, 0, "2019-05-06 10:00:00"}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

} // namespace

namespace {

// A day boundary may pass between the two readings, so each result may match the date taken before
// or the one taken after; Date() must carry no time part.
TEST(DateUtils, TheSystemClockAnswersThroughBothInterfaces)
{
    IntfPtr<IPmCurrentDateTime> clock(new TPmGenericCurrentDateTime);
    IntfPtr<IPmGetDateTime> other;
    ASSERT_TRUE(Supports(clock, other));
    const QDate before = QDate::currentDate();
    const TDateTime now = clock->Now();
    const TDateTime today = other->Date();
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(now.ToDate() == before || now.ToDate() == after);
    EXPECT_TRUE(today.ToDate() == before || today.ToDate() == after);
    EXPECT_EQ(today, today.DateOf());
}

} // namespace
