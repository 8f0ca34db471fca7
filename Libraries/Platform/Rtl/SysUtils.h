#pragma once

#include "Rtl/DateTime.h"

#include <QString>
#include <QStringList>

// The runtime's text conversions, with the Polish settings the
// program always used fixed in code (FormatSettings in Rtl/FormatUtils.h):
// "," as decimal separator, a non-breaking space as thousands separator,
// dates as "yyyy-mm-dd".

// The shortest text of a double with "," as decimal separator and at most
// fifteen significant digits ("1,5", "1E20", "-2,5E-7"); plain digits from
// 0,00001 up to fifteen integer digits.
QString FloatToStr(double value);
// The same with the given number of significant digits (FloatToStrF's
// general format): plain digits while the integer part has
// no more digits than that and the value is at least 0,00001.
QString FloatToStrGeneral(double value, int precision);
// Text to double: optional sign, digits, "," as decimal separator,
// optional exponent; spaces around ignored.
bool TryStrToFloat(const QString &text, double &value);
double StrToFloat(const QString &text);
bool TryStrToInt(const QString &text, int &value);
// The common short form of a number, read without building texts: an
// optional "-" and at most 15 ASCII digits, with at most one of the
// separators between digits. Its digits as an integer (negative after a
// "-") and how many follow the separator; false for any other text.
bool ReadShortDecimal(QStringView text, QStringView separators, qint64 &mantissa, int &fractionDigits);
int StrToInt(const QString &text);
bool TryStrToInt64(const QString &text, qint64 &value);
qint64 StrToInt64(const QString &text);
// Accepts "Tak"/"True"/"Nie"/"False" in any case and numbers (non-zero is True).
bool TryStrToBool(const QString &text, bool &value);
bool StrToBool(const QString &text);
QString BoolToStr(bool value);

// The text in apostrophes, an apostrophe inside doubled: one literal of an
// expression or a statement whatever the text holds.
QString QuotedStr(const QString &text);
// What a message quotes of a text of any length someone else gave (an
// expression, a name a client sent): its first 100 characters, and "…"
// when there are more; a character of two halves is quoted whole or not
// at all.
QString QuotedText(const QString &text);

// "yyyy-mm-dd", followed by " hh:nn:ss" when there is a time of day.
QString DateTimeToStr(TDateTime value);
// "yyyy-mm-dd".
QString DateToStr(TDateTime value);

// Text to date: day, month and year separated by "-", "." or "/" (the same
// both times). A year of three or four digits first reads year-month-day
// ("2020-02-29"), last reads day-month-year ("29.02.2020"); with only short
// numbers "." means day-month-year and the others year-month-day. A
// two-digit year is 2000-2049 below 50, else 1950-1999. Spaces around are
// ignored; anything else fails.
bool TryStrToDate(const QString &text, TDateTime &value);
TDateTime StrToDate(const QString &text);
// A date as TryStrToDate, a time "h:n", "h:n:s" or "h:n:s.zzz" (also ","
// or ":" before the milliseconds), or a date and a time separated by spaces.
bool TryStrToDateTime(const QString &text, TDateTime &value);
TDateTime StrToDateTime(const QString &text);

// Whether the program's arguments (those after its name) hold the switch:
// the name after "-" or "/", letters in any case.
bool FindCmdLineSwitch(const QString &name, const QStringList &arguments);
// The same over QCoreApplication's arguments.
bool FindCmdLineSwitch(const QString &name);
