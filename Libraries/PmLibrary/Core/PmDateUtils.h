#pragma once

#include "Rtl/DateTime.h"

#include <QString>

// OpenEndDate(), the open end of validity periods, is the runtime's.

TDateTime DateTimeMin(TDateTime a, TDateTime b);
TDateTime DateTimeMax(TDateTime a, TDateTime b);

// How much of the time of day DateTimeTruncate drops.
enum TDateTimePrecision { dtpKeepAll, dtpMSeconds, dtpSeconds, dtpMinutes, dtpHours };
// 0 keeps the value; 1 drops the milliseconds, 2 the seconds too, 3 the
// minutes too, 4 the hours too (only the date remains).
TDateTime DateTimeTruncate(int precision, TDateTime value);

// The date-time formatting with the railway's next-full-hour rule: unless
// an AM/PM marker follows the first letter that needs the time of day, the
// time shown is the next full hour (13:25 and 13:00 both show as 14:00,
// 23:10 as 24:00 of the same day). An empty format means "c".
QString FormatRailTime(const QString &format, TDateTime value);
