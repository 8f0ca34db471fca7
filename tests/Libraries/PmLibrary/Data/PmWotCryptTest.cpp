#include "Data/PmWotCrypt.h"

#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct IntCase
{
    const char *name;
    qint32 plain;
    qint32 id1;
    qint32 id2;
};

class WotScrambledInts : public ::testing::TestWithParam<IntCase>
{
};

// A number comes back from its scrambled form only with the key of the
// record it was scrambled with.
TEST_P(WotScrambledInts, ComeBackWithTheirKeyAndOnlyWithIt)
{
    const IntCase &c = GetParam();
    const qint64 key = WotRecordKey(c.id1, c.id2);
    const qint32 scrambled = WotScrambledInt(c.plain, key);
    EXPECT_EQ(WotPlainInt(scrambled, key), c.plain);
    EXPECT_NE(scrambled, c.plain);
    EXPECT_NE(WotPlainInt(scrambled, WotRecordKey(c.id2, c.id1)), c.plain) << "the order of the ids is part of the key";
    EXPECT_NE(WotPlainInt(scrambled, WotRecordKey(c.id1, c.id2 + 1)), c.plain);
}

const IntCase IntCases[] = {
    {"StationNumber", 65904, 5, 105},
    {"NumberOfSixDigitsBeginningWithZero", 33209, 1, 2},
    {"DistanceOfARecord", 535, 12, 5},
    {"Zero", 0, 7, 19},
    {"Negative", -1, 3, 4},
    {"Largest", std::numeric_limits<qint32>::max(), 100000, 2},
    {"Smallest", std::numeric_limits<qint32>::min(), -5, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, WotScrambledInts, ::testing::ValuesIn(IntCases),
                         [](const auto &info) { return std::string(info.param.name); });

class WotScrambledTexts : public ::testing::TestWithParam<const char *>
{
};

// A scrambled text is plain ASCII that shows nothing of the name, and comes
// back whole, Polish letters included.
TEST_P(WotScrambledTexts, AreAsciiAndComeBackWhole)
{
    const QString plain = QString::fromUtf8(GetParam());
    const QString scrambled = WotScrambledText(plain);
    for (const QChar c : scrambled)
        EXPECT_LT(c.unicode(), 128) << scrambled.toStdString();
    if (plain.size() > 2) {
        EXPECT_FALSE(scrambled.contains(plain.left(3)));
    }
    EXPECT_EQ(WotPlainText(scrambled), plain);
}

INSTANTIATE_TEST_SUITE_P(Names, WotScrambledTexts,
                         ::testing::Values("", "A", "Katowice Towarowa", "Łódź Olechów", "Hrubieszów Towarowy LHS/Izow",
                                           "Zażółć gęślą jaźń 'ŹŻĆŃĄŚŁĘÓ'", "całą dobę"));

// Texts that share their beginning do not share it scrambled.
TEST(WotScrambledText, DependsOnTheWholeText)
{
    EXPECT_NE(WotScrambledText(QStringLiteral("Kraków Prokocim")).left(8),
              WotScrambledText(QStringLiteral("Kraków Prokocim Towarowy")).left(8));
}

// What is stored in a database must stay readable: these values were
// written by the routine and are read back as they were.
TEST(WotScrambled, ReadsWhatWasStored)
{
    EXPECT_EQ(WotPlainText(QStringLiteral("UzWqlxmRHfIClit/hmdX7g==")), QStringLiteral("Łódź Olechów"));
    EXPECT_EQ(WotPlainInt(1964251159, WotRecordKey(3, 3)), 40303);
}

class WotDamagedTexts : public ::testing::TestWithParam<const char *>
{
};

TEST_P(WotDamagedTexts, RaiseAConversionErrorNamingTheText)
{
    const QString damaged = QString::fromUtf8(GetParam());
    try {
        WotPlainText(damaged);
        FAIL() << "no error for " << GetParam();
    } catch (const EConvertError &e) {
        EXPECT_TRUE(e.Message().contains(damaged)) << e.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, WotDamagedTexts, ::testing::Values("Łódź Olechów", "abc$def", "QUJD\nRA==", "A"));

} // namespace
