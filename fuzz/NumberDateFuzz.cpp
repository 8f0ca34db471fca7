// Texts of numbers, money and dates, as users type them and files hold them.

#include "FuzzSupport.h"

#include "Rtl/Currency.h"
#include "Rtl/SysUtils.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    double number = 0;
    int integer = 0;
    qint64 big = 0;
    bool flag = false;
    Currency money;
    TDateTime date;
    // The Try forms report bad text by their return value. Formatting happens only on success, so
    // the formatters see only values parsed from the text.
    if (TryStrToFloat(text, number))
        FloatToStr(number);
    TryStrToInt(text, integer);
    TryStrToInt64(text, big);
    TryStrToBool(text, flag);
    if (TryStrToCurr(text, money))
        money.ToString();
    if (TryStrToDate(text, date))
        DateToStr(date);
    if (TryStrToDateTime(text, date))
        DateTimeToStr(date);
    // These forms throw the program's exception on bad text. Each has its own FuzzRun, so one
    // throw does not skip the others.
    FuzzRun([&] { StrToFloat(text); });
    FuzzRun([&] { StrToCurr(text); });
    FuzzRun([&] { StrToDate(text); });
    FuzzRun([&] { StrToDateTime(text); });
    return 0;
}
