#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QTime>

#include <compare>

// Dates as the stored data keeps them: days since 1899-12-30 as a double,
// the fraction being the time of day (for days before the epoch the fraction
// still counts forward from midnight: -1.25 is 1899-12-29 06:00). 0 is the
// empty date. Values carry no time zone and are never converted to one.
//
// TDate, TTime and TDateTime are distinct types so that readers of published
// properties can tell which text form a value takes.
struct TDateTime
{
    double Value = 0;

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double value) : Value(value) {}

    static TDateTime FromDate(const QDate &date);
    static TDateTime FromDateTime(const QDateTime &dateTime);
    static TDateTime FromTime(const QTime &time);
    static TDateTime Combine(const QDate &date, const QTime &time);
    // Raises EConvertError on a date outside 0001-01-01 .. 9999-12-31 or a bad time.
    static TDateTime Encode(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);

    bool IsEmpty() const { return Value == 0; }
    QDate ToDate() const;
    QTime ToTime() const;
    // Local-clock date and time with no zone conversion.
    QDateTime ToDateTime() const;

    // Whole days (the fraction dropped toward zero) and the time of day alone.
    TDateTime DateOf() const;
    TDateTime TimeOf() const;

    friend constexpr bool operator==(TDateTime a, TDateTime b) = default;
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) = default;
};

struct TDate
{
    double Value = 0;

    constexpr TDate() = default;
    constexpr explicit TDate(double value) : Value(value) {}
    TDate(TDateTime value) : Value(value.Value) {}
    static TDate FromDate(const QDate &date) { return TDate(TDateTime::FromDate(date)); }

    operator TDateTime() const { return TDateTime(Value); }
    bool IsEmpty() const { return Value == 0; }
    QDate ToDate() const { return TDateTime(Value).ToDate(); }

    friend constexpr bool operator==(TDate a, TDate b) = default;
    friend constexpr auto operator<=>(TDate a, TDate b) = default;
};

struct TTime
{
    double Value = 0;

    constexpr TTime() = default;
    constexpr explicit TTime(double value) : Value(value) {}
    TTime(TDateTime value) : Value(value.Value) {}
    static TTime FromTime(const QTime &time) { return TTime(TDateTime::FromTime(time)); }

    operator TDateTime() const { return TDateTime(Value); }
    QTime ToTime() const { return TDateTime(Value).ToTime(); }

    friend constexpr bool operator==(TTime a, TTime b) = default;
    friend constexpr auto operator<=>(TTime a, TTime b) = default;
};

Q_DECLARE_METATYPE(TDateTime)
Q_DECLARE_METATYPE(TDate)
Q_DECLARE_METATYPE(TTime)

// The open end of a validity period: 5000-01-01.
TDateTime OpenEndDate();

// Number of milliseconds in a day, and the epoch of the day count.
inline constexpr qint64 MSecsPerDay = 86400000;
QDate DateTimeEpoch();
