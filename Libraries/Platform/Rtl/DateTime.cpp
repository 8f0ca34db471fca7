#include "Rtl/DateTime.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <cmath>

QDate DateTimeEpoch()
{
    return QDate(1899, 12, 30);
}

TDateTime TDateTime::FromDate(const QDate &date)
{
    if (!date.isValid())
        return TDateTime();
    return TDateTime(double(DateTimeEpoch().daysTo(date)));
}

TDateTime TDateTime::FromTime(const QTime &time)
{
    if (!time.isValid())
        return TDateTime();
    return TDateTime(double(time.msecsSinceStartOfDay()) / MSecsPerDay);
}

TDateTime TDateTime::FromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return TDateTime();
    return Combine(dateTime.date(), dateTime.time());
}

TDateTime TDateTime::Combine(const QDate &date, const QTime &time)
{
    const double days = FromDate(date).Value;
    const double fraction = FromTime(time).Value;
    return TDateTime(days < 0 ? days - fraction : days + fraction);
}

TDateTime TDateTime::Encode(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || year < 1 || year > 9999 || !time.isValid())
        throw EConvertError(RtlTexts::SDateEncodeError);
    return Combine(date, time);
}

namespace {

// Beyond this many days from the epoch no date is valid (9999-12-31 is
// 2958465); the limit keeps the millisecond count inside 64 bits.
constexpr double MaxDays = 1e8;

// Whole days from the epoch (toward zero) and milliseconds into the day.
// The value is rounded to the millisecond as a whole first, so that a
// value a hair below midnight reads as that midnight, date included.
bool splitValue(double value, qint64 &days, int &msecs)
{
    if (!(std::fabs(value) < MaxDays))
        return false;
    const qint64 total = std::llround(value * MSecsPerDay);
    days = total / MSecsPerDay;
    msecs = int(std::abs(total % MSecsPerDay));
    return true;
}

} // namespace

QDate TDateTime::ToDate() const
{
    qint64 days = 0;
    int msecs = 0;
    return splitValue(Value, days, msecs) ? DateTimeEpoch().addDays(days) : QDate();
}

QTime TDateTime::ToTime() const
{
    qint64 days = 0;
    int msecs = 0;
    return splitValue(Value, days, msecs) ? QTime::fromMSecsSinceStartOfDay(msecs) : QTime();
}

QDateTime TDateTime::ToDateTime() const
{
    return QDateTime(ToDate(), ToTime());
}

TDateTime TDateTime::DateOf() const
{
    return TDateTime(std::trunc(Value));
}

TDateTime TDateTime::TimeOf() const
{
    return TDateTime(std::fabs(Value - std::trunc(Value)));
}

TDateTime OpenEndDate()
{
    return TDateTime::FromDate(QDate(5000, 1, 1));
}
