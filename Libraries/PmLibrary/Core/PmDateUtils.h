#pragma once

#include "Rtl/DateTime.h"

// OpenEndDate(), the open end of validity periods, is the runtime's.

TDateTime DateTimeMin(TDateTime a, TDateTime b);
TDateTime DateTimeMax(TDateTime a, TDateTime b);

// How much of the time of day DateTimeTruncate drops.
enum TDateTimePrecision { dtpKeepAll, dtpMSeconds, dtpSeconds, dtpMinutes, dtpHours };
// 0 keeps the value; 1 drops the milliseconds, 2 the seconds too, 3 the
// minutes too, 4 the hours too (only the date remains).
TDateTime DateTimeTruncate(int precision, TDateTime value);
