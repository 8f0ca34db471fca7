#pragma once

#include "Rtl/DateTime.h"
#include "Rtl/Interfaces.h"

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

// The replaceable clock of the program: code that needs "today" asks the
// service registry for it, so that tests can put another clock in its place.
class IPmCurrentDateTime : public virtual IInterface
{
public:
    // Today: the whole days of Now.
    virtual TDateTime Date() = 0;
    // The local date and time.
    virtual TDateTime Now() = 0;
};
Q_DECLARE_INTERFACE(IPmCurrentDateTime, "{72AADCC3-C325-4A55-BF94-E253D01FDC37}")

class IPmGetDateTime : public virtual IInterface
{
public:
    virtual TDateTime Date() = 0;
    virtual TDateTime Now() = 0;
};
Q_DECLARE_INTERFACE(IPmGetDateTime, "{1FFF582B-FD86-457C-8572-CD78A8590E9E}")

// The system clock.
class TPmGenericCurrentDateTime : public TInterfacedObject, public IPmCurrentDateTime, public IPmGetDateTime
{
    Q_OBJECT
    Q_INTERFACES(IPmCurrentDateTime IPmGetDateTime)

public:
    TDateTime Date() override;
    TDateTime Now() override;
};
