#include "Core/PmDateUtils.h"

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

} // namespace
