/*
 * Checks Variant's two empty states, its conversions between booleans, texts, numbers, currency
 * and dates, and how it compares values of different types. Failed conversions raise
 * EVariantTypeCastError.
 */
#include "Rtl/Exceptions.h"
#include "Rtl/Variant.h"

#include <gtest/gtest.h>

TEST(Variant, NullAndUnassignedAreDistinct)
{
    // An unassigned Variant converts to 0 and to empty text, while Null throws on conversion;
    // VarToStr turns Null into empty text.
    const Variant unassigned;
    const Variant null = Variant::Null();
    EXPECT_TRUE(unassigned.IsUnassigned());
    EXPECT_FALSE(unassigned.IsNull());
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(null.IsUnassigned());
    EXPECT_TRUE(null == Variant::Null());
    EXPECT_FALSE(null == unassigned);
    EXPECT_FALSE(null == Variant(0));
    EXPECT_EQ(unassigned.ToInt(), 0);
    EXPECT_EQ(unassigned.ToString(), QString());
    EXPECT_THROW(null.ToInt(), EVariantTypeCastError);
    EXPECT_THROW(null.ToString(), EVariantTypeCastError);
    EXPECT_EQ(VarToStr(null), QString());
}

TEST(Variant, ConversionsOfBooleansTextsAndNumbers)
{
    // true shows as the text "Tak" and converts to the integer -1.
    EXPECT_EQ(Variant(true).ToString(), QStringLiteral("Tak"));
    EXPECT_EQ(Variant(true).ToInt(), -1);
    EXPECT_TRUE(Variant(QStringLiteral("true")).ToBool());
    EXPECT_FALSE(Variant(QStringLiteral("nie")).ToBool());
    EXPECT_EQ(Variant(QStringLiteral("12")).ToInt(), 12);
    EXPECT_DOUBLE_EQ(Variant(QStringLiteral("1,5")).ToDouble(), 1.5);
    EXPECT_EQ(Variant(1.5).ToString(), QStringLiteral("1,5"));
    EXPECT_EQ(Variant(2.5).ToInt(), 2);
    // A raw currency value counts ten-thousandths: raw 12345 is 1,2345, and 1.23456 rounds to raw
    // 12346.
    EXPECT_EQ(Variant(Currency::FromRaw(12345)).ToString(), QStringLiteral("1,2345"));
    EXPECT_EQ(Variant(1.23456).ToCurrency().Raw(), 12346);
    EXPECT_EQ(Variant(TDateTime::Encode(2020, 5, 1)).ToString(), QStringLiteral("2020-05-01"));
    EXPECT_EQ(Variant(QStringLiteral("2020-05-01 10:00")).ToDateTime(), TDateTime::Encode(2020, 5, 1, 10));
    EXPECT_THROW(Variant(QStringLiteral("abc")).ToInt(), EVariantTypeCastError);
    // 2 to the power 40 does not fit an int, so ToInt throws rather than truncating.
    EXPECT_THROW(Variant(qint64(1) << 40).ToInt(), EVariantTypeCastError);
}

TEST(Variant, ComparesNumbersAcrossTypes)
{
    // Numbers compare by value whatever their type, and a numeric text equals its number. Null
    // sorts below any number, even -100. Case-sensitive order puts lowercase "a" after "B".
    EXPECT_TRUE(Variant(2) == Variant(2.0));
    EXPECT_TRUE(Variant(Currency(2)) == Variant(qint64(2)));
    EXPECT_TRUE(Variant(QStringLiteral("2")) == Variant(2));
    EXPECT_FALSE(Variant(QStringLiteral("x")) == Variant(2));
    EXPECT_EQ(Variant::Compare(Variant(1), Variant(2.5)), -1);
    EXPECT_EQ(Variant::Compare(Variant::Null(), Variant(-100)), -1);
    EXPECT_EQ(Variant::Compare(Variant(QStringLiteral("a")), Variant(QStringLiteral("B")), Qt::CaseInsensitive), -1);
    EXPECT_EQ(Variant::Compare(Variant(QStringLiteral("a")), Variant(QStringLiteral("B"))), 1);
}
