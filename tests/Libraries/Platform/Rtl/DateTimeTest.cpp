#include "Rtl/DateTime.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(DateTime, DaysCountFromTheEpoch)
{
    EXPECT_EQ(TDateTime::FromDate(QDate(1899, 12, 30)).Value, 0);
    EXPECT_EQ(TDateTime::FromDate(QDate(1900, 1, 1)).Value, 2);
    EXPECT_EQ(TDateTime::FromDate(QDate(1899, 12, 29)).Value, -1);
    EXPECT_EQ(TDateTime::FromDate(QDate(2000, 2, 29)).Value, 36585);
    EXPECT_EQ(TDateTime::FromDate(QDate(2000, 3, 1)).Value, 36586);
    EXPECT_EQ(OpenEndDate().ToDate(), QDate(5000, 1, 1));
}

TEST(DateTime, TimeFractionBeforeAndAfterTheEpoch)
{
    const TDateTime after = TDateTime::Encode(2020, 2, 29, 18, 0);
    EXPECT_DOUBLE_EQ(after.Value, 43890.75);
    EXPECT_EQ(after.ToDateTime(), QDateTime(QDate(2020, 2, 29), QTime(18, 0)));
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
    EXPECT_THROW(TDateTime::Encode(2020, 1, 1, 24, 0), EConvertError);
    EXPECT_NO_THROW(TDateTime::Encode(2020, 2, 29));
}
