/*
 * Tests FormatFloat, FormatCurr and FormatDateTime against tables of pattern, value and expected
 * text. The expected texts use a comma as the decimal separator and Polish month and weekday
 * names. shown swaps "_" for FormatSettings::ThousandSeparator so the tables stay readable. The
 * date tests also pass a TimeOfDayAdjustment and check it is called once per format and that its
 * result replaces the time shown.
 */
#include "Rtl/FormatUtils.h"

#include <gtest/gtest.h>

namespace {

// Expected texts write the non-breaking thousands separator as "_".
QString shown(const char *expected)
{
    // Every "_" is replaced, so an expected text cannot hold a literal underscore.
    return QString::fromUtf8(expected).replace(QLatin1Char('_'), FormatSettings::ThousandSeparator);
}

struct FloatCase
{
    const char *format;
    double value;
    const char *expected;
};

// Each case is checked on its own, and the streamed pattern and value name the case that failed.
TEST(FormatFloat, PatternFamilies)
{
    // 2.675 as a double lies just below 2.675, yet formats as 2,68, so rounding works on the
    // decimal digits; -0.004 rounds to zero and loses its minus. A "," anywhere turns on grouping
    // by three. With "0.00;(0.00)", -0.001 rounds to zero and shows 0,00. An empty second section
    // falls back to the first, with a minus. "E+" always shows the exponent sign, while "E-" shows
    // only a minus. 1e20 needs more than eighteen integer digits and falls back to general text.
    const FloatCase cases[] = {
        // Fixed decimals: rounding half away from zero on the decimal the user wrote.
        {"0.00", 2.675, "2,68"},
        {"0.00", -2.675, "-2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 0, "0,00"},
        {"0.00", -0.004, "0,00"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        // Grouping, wherever the "," stands.
        {"#,##0.00", 1234567.891, "1_234_567,89"},
        {"#,##0.00", -1234.5, "-1_234,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", 999.995, "1_000,00"},
        {",0", 1234567, "1_234_567"},
        {",0", -0.5, "-1"},
        {",0", 0.49, "0"},
        {",0.00", 1000, "1_000,00"},
        {"0,000", 5, "0_005"},
        // Optional digits and padding.
        {"0.##", 1.5, "1,5"},
        {"0.##", 2, "2"},
        {"0.##", 1.999, "2"},
        {"#.##", 0.5, ",5"},
        {"#0", 7, "7"},
        {"00000", 42, "00042"},
        {"00-00", 1234, "12-34"},
        // Sections: positive; negative without its minus; zero, also for what rounds to zero.
        {"0.00;(0.00)", 1.5, "1,50"},
        {"0.00;(0.00)", -1.5, "(1,50)"},
        {"0.00;(0.00)", -0.001, "0,00"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00;(0.00);\"zero\"", 0.001, "zero"},
        {"0.00;;\"zero\"", -3, "-3,00"},
        {"#,##0.00;-#,##0.00 'DR'", -1234.5, "-1_234,50 DR"},
        // Quoted and plain text around the digits.
        {"0.00 'zł'", 5, "5,00 zł"},
        {"\"Kwota: \"#,##0.00", -12.3, "-Kwota: 12,30"},
        {"\"a;b\"0", 7, "a;b7"},
        // Scientific notation.
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E+00", -1234.5, "-1,23E+03"},
        {"0.00E+00", 0.00012345, "1,23E-04"},
        {"0.00E-00", 1234.5, "1,23E03"},
        {"0.00E+00", 9.999, "1,00E+01"},
        {"0.00E+00", 0, "0,00E+00"},
        {"#.###E-0", 1234, "1,234E3"},
        {"#.###E-0", 0.5, "5E-1"},
        {"#.###E-0", 0, "0E0"},
        {"#,##0.00;;Zero", 0, "Zero"},
        // General text: empty pattern, empty first section, beyond eighteen integer digits.
        {"", 1.5, "1,5"},
        {";(0)", 2.5, "2,5"},
        {"0.00", 1e20, "1E20"},
    };
    for (const FloatCase &c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), shown(c.expected)) << c.format << " " << c.value;
}

// raw is the amount in ten-thousandths, as FromRaw takes it: 26750 is 2.675 and 125000 is 12.5.
struct CurrCase
{
    const char *format;
    qint64 raw;
    const char *expected;
};

// Amounts are formatted from their exact digits: a tie at the shown digit
// is a real tie and goes away from zero.
TEST(FormatCurr, ExactAmounts)
{
    // Since raw digits are exact, 26750 is a true tie and rounds away from zero to 2,68, while
    // 26749 gives 2,67. 9999999 is 999.9999, which ",0" rounds to 1_000. INT64_MAX and INT64_MIN
    // format without overflow.
    const CurrCase cases[] = {
        {"0.00", 26750, "2,68"},
        {"0.00", -26750, "-2,68"},
        {"0.00", 26749, "2,67"},
        {"0.00", 10050, "1,01"},
        {"0.00", 50, "0,01"},
        {"0.00", -49, "0,00"},
        {"0.0000", 1, "0,0001"},
        {"#,##0.00", INT64_MAX, "922_337_203_685_477,58"},
        {"#,##0.00", INT64_MIN, "-922_337_203_685_477,58"},
        {",0", 9999999, "1_000"},
        {"0.00;(0.00);-", 0, "-"},
        {"0.00;(0.00);-", -12345, "(1,23)"},
        {"", 125000, "12,5"},
        {"", -1, "-0,0001"},
    };
    for (const CurrCase &c : cases)
        EXPECT_EQ(FormatCurr(QString::fromUtf8(c.format), Currency::FromRaw(c.raw)), shown(c.expected)) << c.format << " " << c.raw;
}

struct DateTimeCase
{
    const char *format;
    TDateTime value;
    const char *expected;
};

TEST(FormatDateTime, PatternLetters)
{
    // Encode takes milliseconds as its seventh argument, so this is 18:05:07.089.
    const TDateTime leapEvening = TDateTime::Encode(2020, 2, 29, 18, 5, 7, 89); // a Saturday
    const TDateTime leapMidnight = TDateTime::Encode(2020, 2, 29);
    const TDateTime earlyMorning = TDateTime::Encode(2019, 5, 6, 0, 30); // a Monday
    // "mm" right after an hour letter means minutes and otherwise month, as "hh:mm mm" giving
    // "18:05 02" shows. "z" is unpadded milliseconds and "zzz" is padded to three digits. "c"
    // drops the time at midnight. An AM/PM marker turns hours to a 12-hour clock, so 00:30 shows
    // as 12 AM. Quoted text is copied literally. Around the epoch, -0.5 is noon of 1899-12-30,
    // because the fraction counts forward from that day's midnight.
    const DateTimeCase cases[] = {
        {"yyyy-mm-dd hh:nn:ss", leapEvening, "2020-02-29 18:05:07"},
        {"dd.mm.yyyy", leapEvening, "29.02.2020"},
        {"hh:nn", leapEvening, "18:05"},
        {"YYYY-MM-DD HH:NN", leapEvening, "2020-02-29 18:05"},
        {"yy/m/d", leapEvening, "20-2-29"},
        {"h:n:s.zzz z", leapEvening, "18:5:7.089 89"},
        {"hh:mm mm", leapEvening, "18:05 02"},
        {"ddd dddd, mmm mmmm", leapEvening, "Sob Sobota, Lut Luty"},
        {"aaa aaaa", earlyMorning, "Pon Poniedziałek"},
        {"ddddd | dddddd", leapEvening, "2020-02-29 | 29 Luty 2020"},
        {"t | tt", leapEvening, "18:05 | 18:05:07"},
        {"c", leapEvening, "2020-02-29 18:05:07"},
        {"c", leapMidnight, "2020-02-29"},
        {"", leapEvening, "2020-02-29 18:05:07"},
        {"h:nn AM/PM", leapEvening, "6:05 PM"},
        {"h:nn am/pm", leapEvening, "6:05 pm"},
        {"h a/p", leapEvening, "6 p"},
        {"hh AMPM", leapEvening, "06 PM"},
        {"h AM/PM", earlyMorning, "12 AM"},
        {"hh 'h' \"AM/PM\"", leapEvening, "18 h AM/PM"},
        {"\"dnia\" d mmmm", leapEvening, "dnia 29 Luty"},
        // Around the epoch: the fraction counts forward from midnight either side.
        {"yyyy-mm-dd hh:nn", TDateTime(0), "1899-12-30 00:00"},
        {"yyyy-mm-dd hh:nn", TDateTime(-1.25), "1899-12-29 06:00"},
        {"yyyy-mm-dd hh:nn", TDateTime(-0.5), "1899-12-30 12:00"},
        {"yyyy-mm-dd hh:nn:ss.zzz", TDateTime(43891 - 1e-10), "2020-03-01 00:00:00.000"},
        {"yyyy-mm-dd", TDateTime(-693593), "0001-01-01"},
    };
    for (const DateTimeCase &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected)) << c.format;
}

// The adjustment sees the time once, when the first time letter comes, and
// learns whether an AM/PM marker follows; what it returns is shown.
TEST(FormatDateTime, TimeOfDayAdjustmentServesTheRestOfTheFormat)
{
    // Counts calls so each case can check the adjustment ran exactly once.
    int calls = 0;
    // Without an AM/PM marker it moves to the next full hour; with one it returns the time
    // unchanged. Hour + 1 can reach 24, and the formatter shows 24:00 as given.
    const TimeOfDayAdjustment nextFullHour = [&calls](const TimeOfDay &time, bool amPmMarkerFollows) {
        ++calls;
        return amPmMarkerFollows ? time : TimeOfDay{time.Hour + 1, 0, 0, 0};
    };
    const struct
    {
        const char *format;
        TDateTime value;
        const char *expected;
    } cases[] = {
        {"hh:nn", TDateTime::Encode(2019, 5, 6, 13, 25), "14:00"},
        {"hh:nn", TDateTime::Encode(2019, 5, 6, 23, 10), "24:00"},
        {"hh:nn", TDateTime::Encode(2019, 5, 6, 7, 0), "08:00"},
        {"yyyy-mm-dd hh:nn", TDateTime::Encode(2019, 5, 6, 23, 10), "2019-05-06 24:00"},
        {"hh:nn AM/PM", TDateTime::Encode(2019, 5, 6, 13, 25), "01:25 PM"},
        {"c", TDateTime::Encode(2019, 5, 6, 13, 25), "2019-05-06 14:00:00"},
    };
    for (const auto &c : cases) {
        calls = 0;
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.value, nextFullHour), QString::fromUtf8(c.expected)) << c.format;
        // Exactly one call per format, even when several time letters appear or the format is "c".
        EXPECT_EQ(calls, 1) << c.format;
    }
}

} // namespace
