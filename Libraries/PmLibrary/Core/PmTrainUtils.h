#pragma once

#include "Rtl/DateTime.h"

#include <QObject>
#include <QString>

namespace PmTrainUtils {
Q_NAMESPACE

// The display format of a wagon number.
enum TTruckNumKind { nkPKP, nkCIM1, nkCIM2, nkUser };
Q_ENUM_NS(TTruckNumKind)

// Hours counted 0 to 23, or 1 to 24.
enum TPmTrainTimeKind { rc0do23, rc1do24 };
Q_ENUM_NS(TPmTrainTimeKind)

} // namespace PmTrainUtils

using PmTrainUtils::TTruckNumKind;
using PmTrainUtils::TPmTrainTimeKind;
using enum PmTrainUtils::TTruckNumKind;
using enum PmTrainUtils::TPmTrainTimeKind;

// The UIC check digit 0..9 of a text of decimal digits.
int UicCheckDigit(const QString &digits);
// The check digit of the first 11 digits of a wagon number in any notation
// (only its digits count); -1 unless it has 11 or 12 digits.
int WagonNumberCheckDigit(const QString &number);
// True only for a number of exactly 12 digits whose last one is wrong.
bool WagonCheckDigitWrong(const QString &number);
// True when the seven characters from the fifth on are digits, once
// everything but digits and blanks is removed.
bool WagonSerialPresent(const QString &number);
// The number through the mask of its kind (nkUser: userMask); with
// clearText only its digits are used. Raises Exception for an unknown kind.
QString FormatWagonNumber(const QString &number, TTruckNumKind kind, const QString &userMask, bool clearText);
// A goods-nomenclature number grouped with non-breaking spaces: 8471 30 00.
QString FormatNhmCode(const QString &code);
// The separator before the last character when the text has at least minLength characters.
QString InsertCheckDigitSeparator(const QString &text, int minLength, const QString &separator);

int RailHourOf(TPmTrainTimeKind kind, TDateTime value);
// Empty for a date-time of 0 or less; with nextFullHour the railway's
// next-full-hour formatting (FormatRailTime), else the ordinary one.
QString FormatRailDateTime(bool nextFullHour, const QString &format, TDateTime value);
// One minute earlier, truncated to the full hour: 14:00 gives 13:00, 14:30 gives 14:00.
TDateTime FullHourBefore(TDateTime value);
