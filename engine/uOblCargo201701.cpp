/*
 * Builds the 2017 kinds once, on the first call, from the 2016 list, with kinds 19 and 20 under
 * §18 and kinds 17 and 18 under §20.
 */
#include "engine/uOblCargo201701.h"

const QList<TRodzajePrzewozuDane> &TCalCargo201701::RodzajePrzewozu() const
{
    static const QList<TRodzajePrzewozuDane> rodzaje = RodzajePrzenumerowane(
        TCalCargo201601::RodzajePrzewozu(), {{19, QStringLiteral("§18")},
                                             {20, QStringLiteral("§18")},
                                             {17, QStringLiteral("§20")},
                                             {18, QStringLiteral("§20")}});
    return rodzaje;
}
