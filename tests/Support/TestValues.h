#pragma once

#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Exceptions.h"

// Amounts and days as the tests write them.
inline Currency C(double value)
{
    return Currency::FromDouble(value);
}

inline TDate Dzien(int rok, int miesiac, int dzien)
{
    return TDate(TDateTime::Encode(rok, miesiac, dzien));
}

// The message of the error the action raises; empty when it raises none.
template <class F>
QString Komunikat(F &&ADzialanie)
{
    try {
        ADzialanie();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}
