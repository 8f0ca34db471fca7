/*
 * Checks and formats wagon numbers and formats NHM codes and railway times. The number checks
 * first reduce the text to its decimal digits with KeepCharsOf, then compute the UIC check digit
 * over the first 11 of them. Formatting picks a mask by kind and fills it with FillMask. The time
 * helpers read only the clock part of a TDateTime.
 */
#include "Core/PmTrainUtils.h"

#include "Core/PmCoreTexts.h"
#include "Core/PmDateUtils.h"
#include "Core/PmStrUtils.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"

#include <QMetaEnum>

namespace {

constexpr int WagonDigits = 12;
constexpr QChar NoBreakSpace(0x00A0);

QString kindName(TTruckNumKind kind)
{
    // valueToKey gives null for a value that names no enumerator; the number is shown then.
    const char *key = QMetaEnum::fromType<TTruckNumKind>().valueToKey(kind);
    return key ? QString::fromLatin1(key) : QString::number(int(kind));
}

QString maskOf(TTruckNumKind kind, const QString &userMask)
{
    switch (kind) {
    case nkPKP:
        return QStringLiteral("##-##-#######-#");
    case nkCIM1:
        return QStringLiteral("####-###-####-#");
    case nkCIM2:
        return QStringLiteral("####-#######-#");
    case nkUser:
        return userMask;
    }
    // Reached only for a value outside the four enumerators, because every named kind returns
    // inside the switch.
    throw Exception(PmCoreTexts::SWagonFormatNotSupported.arg(kindName(kind)));
}

} // namespace

int UicCheckDigit(const QString &digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Digits at even positions are doubled; a two-digit product counts as its digit sum
        // (product - 9). For "12": 1*2 = 2, 2*1 = 2, sum 4, check digit 6.
        const int product = digits[i].digitValue() * (i % 2 == 0 ? 2 : 1);
        sum += product >= 10 ? product - 9 : product;
    }
    // The outer % 10 turns a sum that is a multiple of 10 into 0 rather than 10.
    return (10 - sum % 10) % 10;
}

int WagonNumberCheckDigit(const QString &number)
{
    const QString digits = KeepCharsOf(number, DecimalDigits());
    // With 11 digits the check digit is absent, with 12 it is ignored; both give the digit
    // computed from the first 11.
    if (digits.size() != WagonDigits - 1 && digits.size() != WagonDigits)
        return -1;
    return UicCheckDigit(digits.left(WagonDigits - 1));
}

bool WagonCheckDigitWrong(const QString &number)
{
    const QString digits = KeepCharsOf(number, DecimalDigits());
    return digits.size() == WagonDigits && digits.back().digitValue() != UicCheckDigit(digits.left(WagonDigits - 1));
}

bool WagonSerialPresent(const QString &number)
{
    // Blanks are kept so that a blank inside the serial leaves fewer than seven digits in the
    // window.
    const QString serial = KeepCharsOf(number, DecimalDigits() + QLatin1Char(' ')).mid(4, 7);
    return serial.size() == 7 && CountDigitChars(serial) == 7;
}

QString FormatWagonNumber(const QString &number, TTruckNumKind kind, const QString &userMask, bool clearText)
{
    const QString mask = maskOf(kind, userMask);
    const QString text = clearText ? KeepCharsOf(number, DecimalDigits()) : number;
    return FillMask(text, mask);
}

QString FormatNhmCode(const QString &code)
{
    QString result = code;
    // Inserting at 6 before 4 keeps the second position unshifted: "84713000" becomes "847130 00",
    // then "8471 30 00".
    if (result.size() > 6)
        result.insert(6, NoBreakSpace);
    if (result.size() > 4)
        result.insert(4, NoBreakSpace);
    return result;
}

QString InsertCheckDigitSeparator(const QString &text, int minLength, const QString &separator)
{
    if (text.isEmpty() || text.size() < minLength)
        return text;
    // "12345" with separator "-" gives "1234-5".
    return text.left(text.size() - 1) + separator + text.back();
}

int RailHourOf(TPmTrainTimeKind kind, TDateTime value)
{
    // With rc1do24, 13:xx gives 14 and 23:xx gives 24.
    return value.ToTime().hour() + (kind == rc1do24 ? 1 : 0);
}

TDateTime FullHourBefore(TDateTime value)
{
    // Counted on the clock alone: no time zone may shift the hour.
    QDate date = value.ToDate();
    qint64 msecs = value.ToTime().msecsSinceStartOfDay() - 60 * 1000;
    // At 00:00 the minute back is negative: the date goes back a day and 23:59 gives 23:00.
    if (msecs < 0) {
        date = date.addDays(-1);
        msecs += MSecsPerDay;
    }
    return TDateTime::Combine(date, QTime(int(msecs / (3600 * 1000)), 0));
}

QString FormatRailDateTime(bool nextFullHour, const QString &format, TDateTime value)
{
    if (value.Value <= 0)
        return QString();
    return nextFullHour ? FormatRailTime(format, value) : FormatDateTime(format, value);
}
