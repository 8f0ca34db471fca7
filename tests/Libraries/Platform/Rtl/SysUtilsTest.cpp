/*
 * Checks the date, time and number conversions against tables of texts and expected results. Each
 * Try function returns false on bad input and leaves its output as it was, while the matching
 * throwing function raises EConvertError; most tables check both on the same text. A TDateTime is
 * a double counting days from 1899-12-30, with the time of day as the fraction, and numbers use a
 * comma as the decimal separator.
 */
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// An empty date marks a text that must be rejected.
struct DateTextCase
{
    const char *text;
    std::optional<QDate> date;
};

TEST(SysUtils, DateTextsInBothPolishOrders)
{
    // Year-first texts take -, . or / and day-first texts take . or -; spaces around the text are
    // allowed. Two-digit years read 20 as 2020 and 99 as 1999. Rejected are days that do not exist
    // (2019 and 1900 have no 29 February), year zero, missing or mixed separators, trailing text
    // or a time, a non-ASCII digit and the empty text.
    const DateTextCase cases[] = {
        {"2020-02-29", QDate(2020, 2, 29)},
        {"29.02.2020", QDate(2020, 2, 29)},
        {"29-02-2020", QDate(2020, 2, 29)},
        {"2020.02.29", QDate(2020, 2, 29)},
        {"2020/2/9", QDate(2020, 2, 9)},
        {" 1.5.2019 ", QDate(2019, 5, 1)},
        {"29.02.20", QDate(2020, 2, 29)},
        {"01.05.99", QDate(1999, 5, 1)},
        {"1899-12-30", QDate(1899, 12, 30)},
        {"1899-12-29", QDate(1899, 12, 29)},
        {"0001-01-01", QDate(1, 1, 1)},
        {"9999-12-31", QDate(9999, 12, 31)},
        {"2019-02-29", std::nullopt},
        {"29.02.19", std::nullopt},
        {"1900-02-29", std::nullopt},
        {"2020-13-01", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2020-02", std::nullopt},
        {"2020-02.29", std::nullopt},
        {"2020-02-29x", std::nullopt},
        {"2020-02-29 10:00", std::nullopt},
        {"2020-02-2٩", std::nullopt},
        {"", std::nullopt},
    };
    for (const DateTextCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // -7 is a marker: a failed parse must leave it unchanged.
        TDateTime value(-7);
        EXPECT_EQ(TryStrToDate(text, value), c.date.has_value()) << c.text;
        if (c.date) {
            EXPECT_EQ(value, TDateTime::FromDate(*c.date)) << c.text;
            // The throwing form must give the same value as the Try form.
            EXPECT_EQ(StrToDate(text), value);
        } else {
            EXPECT_EQ(value, TDateTime(-7)) << c.text;
            EXPECT_THROW(StrToDate(text), EConvertError);
        }
    }
}

struct DateTimeTextCase
{
    const char *text;
    std::optional<double> value;
};

TEST(SysUtils, DateTimeTexts)
{
    // 2020-02-29 is day 43890, so 18:00 adds 0.75 and 06:00 adds 0.25. Before day zero the time
    // still counts by its size: 1899-12-29 is day -1, and 06:00 makes it -1.25. A time alone falls
    // on day 0, so 12:00 is 0.5. Milliseconds may follow either '.' or ':'. Hour 24, minute 60, an
    // hour with no minutes and trailing text are rejected.
    const DateTimeTextCase cases[] = {
        {"2020-02-29 18:00", 43890.75},
        {"29.02.2020  06:00:00", 43890.25},
        {"2020-02-29 18:00:00.000", 43890.75},
        {"2020-02-29 18:00:00:000", 43890.75},
        {"1899-12-29 06:00", -1.25},
        {"1899-12-30", 0},
        {"12:00", 0.5},
        {"2020-02-29 24:00", std::nullopt},
        {"2020-02-29 18", std::nullopt},
        {"2020-02-29 18:00 x", std::nullopt},
        {"18:60", std::nullopt},
    };
    for (const DateTimeTextCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        TDateTime value;
        // ASSERT stops at the first wrong verdict, before the value is read.
        ASSERT_EQ(TryStrToDateTime(text, value), c.value.has_value()) << c.text;
        if (c.value)
            EXPECT_DOUBLE_EQ(value.Value, *c.value) << c.text;
        else
            EXPECT_THROW(StrToDateTime(text), EConvertError);
    }
}

TEST(SysUtils, DateToTextAndBack)
{
    // DateToStr keeps only the date, so its round trip is compared with DateOf; DateTimeToStr
    // keeps the time as well, as the -1.25 case shows.
    for (const double value : {-693593.0, -1.25, 0.0, 36585.0, 43890.75, 2958465.0}) {
        const TDateTime dateTime(value);
        EXPECT_EQ(StrToDate(DateToStr(dateTime)), dateTime.DateOf()) << value;
        EXPECT_EQ(StrToDateTime(DateTimeToStr(dateTime)), dateTime) << value;
    }
    EXPECT_EQ(DateToStr(TDateTime(-1.25)), QStringLiteral("1899-12-29"));
    EXPECT_EQ(DateTimeToStr(TDateTime(-1.25)), QStringLiteral("1899-12-29 06:00:00"));
    // try with FAIL lets the test check the message text, which EXPECT_THROW cannot.
    try {
        StrToDate(QStringLiteral("31.02.2020"));
        FAIL();
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("'31.02.2020' nie jest prawidłową wartością daty"));
    }
}

// At most 15 significant digits are shown, rounded: 0.1 + 0.2 prints as 0,3, and 1234567890123456
// has 16 digits, so it rounds to 1,23456789012346E15. Numbers below 0,00001 and large ones such as
// 1E20 take the exponent form. Negative zero prints as 0.
TEST(SysUtils, FloatToStrGeneralForm)
{
    const struct
    {
        double value;
        const char *expected;
    } cases[] = {
        {1.5, "1,5"}, {-2.5e-7, "-2,5E-7"}, {1e20, "1E20"}, {0.1 + 0.2, "0,3"}, {0.00001, "0,00001"},
        {0.000001, "1E-6"}, {123456789012345.0, "123456789012345"}, {1234567890123456.0, "1,23456789012346E15"},
        {0, "0"}, {-0.0, "0"}, {100, "100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected)) << c.value;
}

// The precision caps the significant digits: double(0.1f) holds noise past the seventh digit,
// which rounding removes, and 12345678 needs eight digits, so at 7 it switches to the exponent
// form.
TEST(SysUtils, FloatToStrGeneralWithPrecision)
{
    const struct
    {
        double value;
        int precision;
        const char *expected;
    } cases[] = {
        {double(0.1f), 7, "0,1"}, {1234567.0, 7, "1234567"}, {12345678.0, 7, "1,234568E7"},
        {1.0 / 3, 7, "0,3333333"}, {0.00001, 7, "0,00001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStrGeneral(c.value, c.precision), QString::fromUtf8(c.expected)) << c.value << " " << c.precision;
}

} // namespace

// Decimal texts of up to 17 digits, short and long, read by the program's
// conversion and by Qt's: the same double to the last bit.
TEST(SysUtils, StrToFloatAgreesWithQtConversion)
{
    // Fixed texts cover signs, zero, spaces, an exponent and the longest digit runs.
    QStringList texts = {"0", "-0", "0,5", "-0,5", "+5", " 12,25 ", "1,5e3", "999999999999999",
                         "9999999999999999", "0,000000000000001", "123456789,012345", "1234567890,123456"};
    // A fixed seed gives the same 3000 texts on every run.
    quint64 seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // From 1 to 17 digits; a point position of 0 means the text gets no comma.
        const int digits = 1 + int((seed >> 33) % 17);
        const int point = int((seed >> 40) % digits);
        // Padding with zeros and keeping the last digits gives exactly that many digits: 42 at
        // three digits becomes 042, and 12345 at three becomes 345.
        QString text = QString::number((seed >> 8) % 100000000000000000ULL).rightJustified(digits, QLatin1Char('0')).right(digits);
        if (point > 0)
            text.insert(point, QLatin1Char(','));
        texts.append((seed & 1) ? QLatin1Char('-') + text : text);
    }
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        double value = 0;
        ASSERT_TRUE(TryStrToFloat(text, value));
        QString dotted = text.trimmed();
        bool ok = false;
        // Qt reads a dot, so commas become dots after trimming. memcmp then compares the bits,
        // which tells -0 from 0 where == would not.
        const double expected = dotted.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << value << " " << expected;
    }
    // Overflow, two commas, a lone sign, the empty text, an inner space, a trailing comma and a
    // non-ASCII digit must all fail and leave 42 in place.
    for (const char *text : {"1e999", "12,3,4", "-", "", "12 3", "1,2,", "٣"}) {
        double value = 42;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(text), value)) << text;
        EXPECT_EQ(value, 42);
    }
}

// A sign, surrounding spaces, leading zeros and hex written with $ or 0x are accepted. INT64_MIN
// reads, but its positive counterpart overflows. A decimal comma or an exponent is rejected, and
// the output keeps its old value.
TEST(SysUtils, StrToInt64ShortAndLongForms)
{
    const struct
    {
        const char *text;
        bool read;
        qint64 value;
    } cases[] = {
        {"0", true, 0}, {"-0", true, 0}, {" 42 ", true, 42}, {"-007", true, -7}, {"+5", true, 5},
        {"999999999999999", true, 999999999999999}, {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0}, {"$1F", true, 31}, {"0x10", true, 16}, {"1,5", false, 0},
        {"-", false, 0}, {"", false, 0}, {"1e3", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        qint64 value = 42;
        EXPECT_EQ(TryStrToInt64(QString::fromLatin1(c.text), value), c.read);
        EXPECT_EQ(value, c.read ? c.value : 42);
    }
}
