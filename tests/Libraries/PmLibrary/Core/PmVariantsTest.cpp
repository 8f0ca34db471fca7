/*
 * Tests the lenient variant conversions. Empty or unreadable values give 0, a default or an empty
 * string instead of raising, but a byte array raises EVariantTypeCastError. DeleteAllAndCount is
 * tested as well.
 */
#include "Core/PmVariants.h"
#include "TestTexts.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(Variants, IntOrZero)
{
    const struct { Variant value; int expected; } cases[] = {
        {Variant(), 0}, {Variant::Null(), 0}, {Variant(u(" 42 ")), 42}, {Variant(u("-7")), -7},
        {Variant(u("4,5")), 0}, {Variant(u("$1F")), 0}, {Variant(u("")), 0},
        {Variant(17), 17}, {Variant(true), -1}, {Variant(Currency::FromRaw(25000)), 2},
    };
    // Text is trimmed but must be a plain decimal integer, so "4,5" and "$1F" give 0. true gives
    // -1, and Currency raw 25000, which is 2.5 at four decimal places, gives 2.
    for (const auto &c : cases)
        EXPECT_EQ(VarToIntOrZero(c.value), c.expected) << c.value.ToQVariant().toString().toStdString();
    EXPECT_THROW(VarToIntOrZero(Variant(QByteArray("x"))), EVariantTypeCastError);
}

TEST(Variants, FloatDefWithSeparator)
{
    const struct { Variant value; char separator; double expected; } cases[] = {
        {Variant(), 0, -1}, {Variant::Null(), '.', -1},
        {Variant(u("1,5")), 0, 1.5}, {Variant(u("1.5")), 0, -1},
        {Variant(u("1.5")), '.', 1.5}, {Variant(u("1,5")), '.', -1},
        {Variant(u("2,25")), ',', 2.25}, {Variant(u("abc")), 0, -1},
        {Variant(3), '.', 3}, {Variant(2.5), 0, 2.5},
    };
    // With no separator given, only a comma is accepted as the decimal point; a given separator is
    // the only one accepted. Numbers pass through unchanged.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(VarToFloatDef(c.value, QChar(char16_t(c.separator)), -1), c.expected) << c.value.ToQVariant().toString().toStdString();
    EXPECT_THROW(VarToFloatDef(Variant(QByteArray("x")), QChar(), 0), EVariantTypeCastError);
    EXPECT_EQ(VarToStrOrEmpty(Variant::Null()), QString());
}

TEST(Variants, DeleteAllAndCountRestartsFromTheBeginning)
{
    const struct { const char *sub; const char *text; int expected; } cases[] = {
        {"E+", "EE++", 2}, {"#", "#,##0.00", 3}, {"0", "#,##0.00", 3}, {"E+", "0.00E+00", 1},
        {"x", "", 0}, {"", "abc", 0},
    };
    // "EE++" shows the restart: deleting "E+" from the middle leaves "E+", which is found and
    // deleted again, for a count of 2.
    for (const auto &c : cases)
        EXPECT_EQ(DeleteAllAndCount(u(c.sub), u(c.text)), c.expected) << c.sub << " in " << c.text;
}

} // namespace
