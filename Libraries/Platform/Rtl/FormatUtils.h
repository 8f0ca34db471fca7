#pragma once

#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"

#include <QChar>
#include <QString>

#include <functional>

// The runtime's pattern formatting of numbers and dates, with the
// Polish settings the program always ran with fixed in code, whatever the
// machine's locale.
namespace FormatSettings {

inline constexpr QChar DecimalSeparator{u','};
inline constexpr QChar ThousandSeparator{u'\u00A0'};
inline constexpr QChar DateSeparator{u'-'};
inline constexpr QChar TimeSeparator{u':'};
inline const QString ShortDateFormat = QStringLiteral("yyyy-mm-dd");
inline const QString LongDateFormat = QStringLiteral("d mmmm yyyy");
inline const QString ShortTimeFormat = QStringLiteral("hh:nn");
inline const QString LongTimeFormat = QStringLiteral("hh:nn:ss");
inline const QString TimeAMString = QStringLiteral("AM");
inline const QString TimePMString = QStringLiteral("PM");

} // namespace FormatSettings

// Number patterns: "0" a digit always shown, "#" a digit shown when
// significant, the first "." the decimal separator, "," anywhere asks for
// thousands separators, "E+"/"E-" followed by up to four "0" scientific
// notation (the sign always, respectively only when negative), text in
// double or single quotes and any other character copied. Up to three
// sections separated by ";": positive, negative (shown without the minus
// sign, which the section writes itself), zero; an empty or missing
// negative or zero section falls back to the first. A value that rounds to
// zero at the shown digits takes the zero section. An empty pattern (or
// first section) gives the general text of FloatToStr / Currency::ToString.
//
// Values are rounded half away from zero at the last shown digit, as
// decimals: a double is taken by its shortest round-trip digits, so 2.675
// with "0.00" shows "2,68" although the stored double lies below 2.675.
QString FormatFloat(const QString &format, double value);
// The same patterns on an exact amount: no detour through double.
QString FormatCurr(const QString &format, Currency value);

// The time of day as date patterns see it; an adjustment may push Hour to 24.
struct TimeOfDay
{
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
};

// Called once, the first time a pattern letter needs the time of day, with
// that time and whether an AM/PM marker is the next "a"/"h" after the
// letter; the time returned serves the rest of the formatting.
using TimeOfDayAdjustment = std::function<TimeOfDay(const TimeOfDay &time, bool amPmMarkerFollows)>;

// Date patterns (letters in any case): yy, yyyy; m, mm, mmm, mmmm (minutes
// when the previous letter was an hour); d, dd, ddd, dddd (day names),
// ddddd / dddddd (short / long date); aaa, aaaa (day names); e, ee (year);
// g, gg (era); h, hh (12-hour when AM/PM follows), n, nn, s, ss, z, zzz;
// t / tt (short / long time); c (short date, then the long time unless
// midnight); AM/PM, A/P (shown in the pattern's own letters), AMPM; "/" and
// ":" the date and time separators ("-" and ":"); quoted text and other
// characters copied. Nested c, t, ddddd, dddddd expand at most two levels
// deep. An empty pattern means "c".
QString FormatDateTime(const QString &format, TDateTime value);
QString FormatDateTime(const QString &format, TDateTime value, const TimeOfDayAdjustment &adjustment);
