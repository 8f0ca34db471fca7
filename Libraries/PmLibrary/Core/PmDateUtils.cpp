/*
 * Date helpers: minimum, maximum, truncation of the time of day, railway time formatting, and the
 * system clock.
 */
#include "Core/PmDateUtils.h"

#include "Rtl/FormatUtils.h"

TDateTime DateTimeMin(TDateTime a, TDateTime b)
{
    // On equal values, a is returned.
    return b < a ? b : a;
}

TDateTime DateTimeMax(TDateTime a, TDateTime b)
{
    return b > a ? b : a;
}

TDateTime DateTimeTruncate(int precision, TDateTime value)
{
    if (precision <= dtpKeepAll)
        return value;
    const QTime time = value.ToTime();
    // Each field is zeroed once the precision reaches its level, and QTime is built without
    // milliseconds. Precision 1 drops only the milliseconds; precision 3 turns 13:25:40.5 into
    // 13:00:00.
    const int hour = precision >= dtpHours ? 0 : time.hour();
    const int minute = precision >= dtpMinutes ? 0 : time.minute();
    const int second = precision >= dtpSeconds ? 0 : time.second();
    return TDateTime::Combine(value.ToDate(), QTime(hour, minute, second));
}

QString FormatRailTime(const QString &format, TDateTime value)
{
    return FormatDateTime(format, value, [](const TimeOfDay &time, bool amPmMarkerFollows) {
        // With no marker following, the hour is raised by one and the rest zeroed, so 13:25 shows
        // as 14:00.
        return amPmMarkerFollows ? time : TimeOfDay{time.Hour + 1, 0, 0, 0};
    });
}

TDateTime TPmGenericCurrentDateTime::Date()
{
    return Now().DateOf();
}

TDateTime TPmGenericCurrentDateTime::Now()
{
    return TDateTime::FromDateTime(QDateTime::currentDateTime());
}
