#include "engine/uObliczLHS.h"

// TLiniaLHS

TLHSKierunek TLiniaLHS::KierunekRelacji(const QString &AStacjaNadaniaNr, const QString &AStacjaPrzeznaczeniaNr)
{
    const qsizetype nadanie = FStacjeLHS.indexOf(AStacjaNadaniaNr.rightJustified(6, QLatin1Char('0')));
    const qsizetype przeznaczenie = FStacjeLHS.indexOf(AStacjaPrzeznaczeniaNr.rightJustified(6, QLatin1Char('0')));
    if (nadanie < 0 || przeznaczenie < 0)
        return lkNieokreslony;
    return nadanie < przeznaczenie ? lkOdGranicy : lkDoGranicy;
}
