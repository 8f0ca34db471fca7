#pragma once

#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"

// Amounts and days as the tests write them.
inline Currency C(double value)
{
    return Currency::FromDouble(value);
}

inline TDate Dzien(int rok, int miesiac, int dzien)
{
    return TDate(TDateTime::Encode(rok, miesiac, dzien));
}
