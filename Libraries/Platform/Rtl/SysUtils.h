#pragma once

#include "Rtl/DateTime.h"

#include <QString>

// The original runtime's text conversions, with the Polish settings the
// program always used fixed in code: "," as decimal separator, a
// non-breaking space as thousands separator, dates as "yyyy-mm-dd".

// The shortest text of a double with "," as decimal separator and at most
// fifteen significant digits ("1,5", "1E20", "-2,5E-7").
QString FloatToStr(double value);
// Text to double: optional sign, digits, "," as decimal separator,
// optional exponent; spaces around ignored.
bool TryStrToFloat(const QString &text, double &value);
double StrToFloat(const QString &text);
bool TryStrToInt(const QString &text, int &value);
int StrToInt(const QString &text);
bool TryStrToInt64(const QString &text, qint64 &value);
qint64 StrToInt64(const QString &text);
// Accepts "Tak"/"True"/"Nie"/"False" in any case and numbers (non-zero is True).
bool TryStrToBool(const QString &text, bool &value);
bool StrToBool(const QString &text);
QString BoolToStr(bool value);

// "yyyy-mm-dd", followed by " hh:nn:ss" when there is a time of day.
QString DateTimeToStr(TDateTime value);
