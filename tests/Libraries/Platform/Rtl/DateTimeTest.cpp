/*
 * Tests TDateTime, a day count held in a double with day 0 at 1899-12-30 and the time of day as
 * the fraction. The cases check conversion both ways with QDate, QTime and QDateTime, and the
 * refusal of impossible dates. They also check that before day 0 the fraction still counts forward
 * from midnight, so it takes the sign of the day: 06:00 on 1899-12-29 is -1.25.
 */
#include "Rtl/DateTime.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(DateTime, DaysCountFromTheEpoch)
{
    EXPECT_EQ(TDateTime::FromDate(QDate(1899, 12, 30)).Value, 0);
    EXPECT_EQ(TDateTime::FromDate(QDate(1900, 1, 1)).Value, 2);
    EXPECT_EQ(TDateTime::FromDate(QDate(1899, 12, 29)).Value, -1);
    // 2000 is a leap year, so 29 February exists and 1 March is the next day number.
    EXPECT_EQ(TDateTime::FromDate(QDate(2000, 2, 29)).Value, 36585);
    EXPECT_EQ(TDateTime::FromDate(QDate(2000, 3, 1)).Value, 36586);
    EXPECT_EQ(OpenEndDate().ToDate(), QDate(5000, 1, 1));
}

TEST(DateTime, TimeFractionBeforeAndAfterTheEpoch)
{
    // 18:00 is three quarters of a day, so the value is 43890 + 0.75.
    const TDateTime after = TDateTime::Encode(2020, 2, 29, 18, 0);
    EXPECT_DOUBLE_EQ(after.Value, 43890.75);
    EXPECT_EQ(after.ToDateTime(), QDateTime(QDate(2020, 2, 29), QTime(18, 0)));
    // Day -1 plus a quarter day going away from zero gives -1.25. DateOf keeps -1, and TimeOf
    // returns the positive 0.25.
    const TDateTime before = TDateTime::Encode(1899, 12, 29, 6, 0);
    EXPECT_DOUBLE_EQ(before.Value, -1.25);
    EXPECT_EQ(before.ToDate(), QDate(1899, 12, 29));
    EXPECT_EQ(before.ToTime(), QTime(6, 0));
    EXPECT_DOUBLE_EQ(before.DateOf().Value, -1);
    EXPECT_DOUBLE_EQ(before.TimeOf().Value, 0.25);
}

TEST(DateTime, EncodeRejectsImpossibleDates)
{
    EXPECT_THROW(TDateTime::Encode(2019, 2, 29), EConvertError);
    // Hour 24 is refused instead of rolling over to the next day.
    EXPECT_THROW(TDateTime::Encode(2020, 1, 1, 24, 0), EConvertError);
    EXPECT_NO_THROW(TDateTime::Encode(2020, 2, 29));
}

// 1900-02-28 is day 60 and 1900-03-01 is day 61, so no 29 February 1900 exists in this count.
TEST(DateTime, DayNumbersAcrossTheEpochAndLeapDays)
{
    const struct
    {
        QDate date;
        double value;
    } cases[] = {
        {QDate(1, 1, 1), -693593},        {QDate(1600, 2, 29), -109512},    {QDate(1899, 12, 29), -1},
        {QDate(1899, 12, 30), 0},         {QDate(1899, 12, 31), 1},         {QDate(1900, 2, 28), 60},
        {QDate(1900, 3, 1), 61},          {QDate(2000, 2, 29), 36585},      {QDate(2020, 2, 29), 43890},
        {QDate(2020, 3, 1), 43891},       {QDate(5000, 1, 1), 1132254},     {QDate(9999, 12, 31), 2958465},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TDateTime::FromDate(c.date).Value, c.value) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(TDateTime(c.value).ToDate(), c.date) << c.value;
        const TDateTime evening = TDateTime::Combine(c.date, QTime(18, 0));
        // For negative days the 0.75 is added away from zero, so 18:00 on day -1 is -1.75.
        EXPECT_EQ(evening.Value, c.value < 0 ? c.value - 0.75 : c.value + 0.75) << c.value;
        EXPECT_EQ(evening.ToDateTime(), QDateTime(c.date, QTime(18, 0))) << c.value;
    }
}

// A value a hair below midnight is that midnight, date and time alike.
TEST(DateTime, RoundsToTheMillisecondAsAWhole)
{
    // The whole value is rounded to the millisecond before being split. 1 - 1e-10 therefore
    // becomes midnight of day 1, not 23:59:59.999 of day 0, and the same holds below the epoch.
    EXPECT_EQ(TDateTime(1 - 1e-10).ToDateTime(), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    EXPECT_EQ(TDateTime(-1 - 1e-10).ToDateTime(), QDateTime(QDate(1899, 12, 29), QTime(0, 0)));
    // Four tenths of a millisecond past noon rounds down to exactly 12:00.
    EXPECT_EQ(TDateTime(43890.5 + 0.4 / MSecsPerDay).ToTime(), QTime(12, 0));
    // A value far out of range gives an invalid QDate instead of throwing.
    EXPECT_FALSE(TDateTime(1e300).ToDate().isValid());
}
