/*
 * Tests the railway helpers: check digits of wagon numbers, where only digits count and eleven or
 * twelve are needed, and masks for each wagon number kind. Further tests cover spotting a written
 * serial, grouping NHM codes, placing the check-digit separator, and rail hours, in which the hour
 * that ends at midnight is hour 24.
 */
#include "Core/PmTrainUtils.h"
#include "TestTexts.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct CheckDigitCase
{
    const char *number;
    int checkDigit;     // WagonNumberCheckDigit
    bool wrong;         // WagonCheckDigitWrong
};

class WagonCheckDigit : public ::testing::TestWithParam<CheckDigitCase>
{
};

TEST_P(WagonCheckDigit, OnlyDigitsCount)
{
    EXPECT_EQ(WagonNumberCheckDigit(u(GetParam().number)), GetParam().checkDigit);
    EXPECT_EQ(WagonCheckDigitWrong(u(GetParam().number)), GetParam().wrong);
}

// Non-digits are dropped before counting, so the dashed form gives the same 3. With eleven digits
// there is no twelfth digit to compare, and any other count of digits gives -1.
INSTANTIATE_TEST_SUITE_P(Cases, WagonCheckDigit,
    ::testing::Values(
        CheckDigitCase{"31513320045", 3, false},     // eleven digits: never "wrong"
        CheckDigitCase{"315133200453", 3, false},
        CheckDigitCase{"315133200454", 3, true},
        CheckDigitCase{"31-51-332 0045-3", 3, false},
        CheckDigitCase{"31513320046", 1, false},
        CheckDigitCase{"215178900019", 9, false},
        CheckDigitCase{"215178900010", 9, true},
        CheckDigitCase{"3151332004", -1, false},     // ten digits
        CheckDigitCase{"3151332004531", -1, false},  // thirteen digits
        CheckDigitCase{"", -1, false}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST(UicCheckDigit, ExamplesAndTheZeroCase)
{
    // The expected values match doubling every other digit from the right and adding the digits of
    // each product. For 3 1 5 1 3 3 2 0 0 4 5 that gives 6+1+1+1+6+3+4+0+0+4+1 = 27, and 30 - 27 =
    // 3.
    EXPECT_EQ(UicCheckDigit(u("31513320045")), 3);
    EXPECT_EQ(UicCheckDigit(u("31513320046")), 1);
    EXPECT_EQ(UicCheckDigit(u("21517890001")), 9);
    EXPECT_EQ(UicCheckDigit(u("00000000000")), 0); // 10 - 0 gives 10, which is 0
    EXPECT_EQ(UicCheckDigit(u("5")), 9);           // 5 * 2 = 10 contributes 1
}

TEST(FormatWagonNumber, MasksOfEachKind)
{
    // PKP, CIM1 and CIM2 use built-in masks. nkUser uses the given mask, and an empty mask leaves
    // the number as it is. With clear set, blanks and dashes are removed first, so the spaced PKP
    // number formats like the plain one.
    const struct { const char *number; TTruckNumKind kind; const char *userMask; bool clear; const char *expected; } cases[] = {
        {"315133200453", nkPKP, "", false, "31-51-3320045-3"},
        {"315133200453", nkCIM1, "", false, "3151-332-0045-3"},
        {"315133200453", nkCIM2, "", false, "3151-3320045-3"},
        {"315133200453", nkUser, "## ## ######## #", false, "31 51 33200453"},
        {"315133200453", nkUser, "", false, "315133200453"},
        {"31 51-3320045 3", nkPKP, "", true, "31-51-3320045-3"},
        {"31 51", nkPKP, "", false, "31- 5-1"},   // without clearing, blanks are characters too
        {"3151", nkCIM2, "", false, "3151-"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatWagonNumber(u(c.number), c.kind, u(c.userMask), c.clear), u(c.expected)) << c.number << " " << c.kind;
}

TEST(FormatWagonNumber, UnknownKindNamesItself)
{
    try {
        // Kind 7 has no mask; the exception message carries the number of the kind.
        FormatWagonNumber(u("315133200453"), TTruckNumKind(7), QString(), false);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u("Funkcja nie obsługuje formatu wagonu oznaczonego symbolem: 7"));
    }
}

TEST(TrainUtils, SerialNhmAndSeparator)
{
    EXPECT_TRUE(WagonSerialPresent(u("31-51-3320045-3")));
    EXPECT_TRUE(WagonSerialPresent(u("3151-3320045-3")));
    EXPECT_FALSE(WagonSerialPresent(u("31 51 3320045 3"))); // blanks stay and shift the serial
    EXPECT_FALSE(WagonSerialPresent(u("3151 332-0045")));
    EXPECT_FALSE(WagonSerialPresent(u("3151332")));        // too short for seven
    const QString nbsp(QChar(0x00A0));
    // Eight digits are grouped 4, 2, 2 with no-break spaces. A shorter code gets only the groups
    // it fills, and four digits get no space at all.
    EXPECT_EQ(FormatNhmCode(u("84713000")), u("8471") + nbsp + u("30") + nbsp + u("00"));
    EXPECT_EQ(FormatNhmCode(u("84713")), u("8471") + nbsp + u("3"));
    EXPECT_EQ(FormatNhmCode(u("8471")), u("8471"));
    // With 11 digits and a length of 11, the separator goes before the last digit; a shorter
    // number is left as it is.
    EXPECT_EQ(InsertCheckDigitSeparator(u("31513320045"), 11, u("-")), u("3151332004-5"));
    EXPECT_EQ(InsertCheckDigitSeparator(u("3151"), 11, u("-")), u("3151"));
    EXPECT_EQ(InsertCheckDigitSeparator(QString(), 0, u("-")), QString());
}

TEST(TrainUtils, RailHours)
{
    // 23:30 lies in the hour that ends at midnight.
    const TDateTime late = TDateTime::Encode(2019, 5, 6, 23, 30);
    // Counting hours 1 to 24, that hour is 24; counting 0 to 23, it is 23.
    EXPECT_EQ(RailHourOf(rc1do24, late), 24);
    EXPECT_EQ(RailHourOf(rc0do23, late), 23);
    // A time on the full hour steps back a whole hour, any other time goes back to the start of
    // its hour, and midnight crosses into the previous day.
    EXPECT_EQ(FullHourBefore(TDateTime::Encode(2019, 5, 6, 14, 0)), TDateTime::Encode(2019, 5, 6, 13, 0));
    EXPECT_EQ(FullHourBefore(TDateTime::Encode(2019, 5, 6, 14, 30)), TDateTime::Encode(2019, 5, 6, 14, 0));
    EXPECT_EQ(FullHourBefore(TDateTime::Encode(2019, 5, 6, 0, 0)), TDateTime::Encode(2019, 5, 5, 23, 0));
    // A default date-time and a negative one both give an empty text.
    EXPECT_EQ(FormatRailDateTime(true, u("hh:nn"), TDateTime()), QString());
    EXPECT_EQ(FormatRailDateTime(false, u("hh:nn"), TDateTime(-1.5)), QString());
    // In rail form, 23:30 is shown as 24:00 of the same day.
    EXPECT_EQ(FormatRailDateTime(true, u("dd.mm hh:nn"), late), u("06.05 24:00"));
    EXPECT_EQ(FormatRailDateTime(false, u("dd.mm hh:nn"), late), u("06.05 23:30"));
}

} // namespace
