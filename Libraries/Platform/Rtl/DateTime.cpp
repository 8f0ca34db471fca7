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

QDate TDateTime::ToDate() const
{
    return DateTimeEpoch().addDays(qint64(std::trunc(Value)));
}

QTime TDateTime::ToTime() const
{
    const double fraction = std::fabs(Value - std::trunc(Value));
    qint64 msecs = qint64(std::llround(fraction * MSecsPerDay));
    if (msecs >= MSecsPerDay)
        msecs = MSecsPerDay - 1;
    return QTime::fromMSecsSinceStartOfDay(int(msecs));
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
