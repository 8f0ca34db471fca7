/*
 * Builds this edition's kinds from the previous edition's list by dropping the withdrawn ids and
 * giving new symbols to some of the rest. A withdrawn id read back is mapped to its replacement.
 */
#include "engine/UOblCargo201001.h"

#include <QHash>

namespace {

// The withdrawn kinds and the kinds that replace them.
const QHash<int, int> RodzajeZastepcze = {{7, 9}, {8, 10}, {15, 13}, {16, 14}};

} // namespace

// The kinds of 2009 without the withdrawn ones, under the symbols of 2010.
const QList<TRodzajePrzewozuDane> &TCalCargo201001::RodzajePrzewozu() const
{
    // The list is built once, on first call. Ids 9 and 10 become E-1 and E-2, 19 and 20 share one
    // symbol, and 17 and 18 share another.
    static const QList<TRodzajePrzewozuDane> rodzaje =
        RodzajePrzenumerowane(RodzajeBez(TCalCargo200901::RodzajePrzewozu(), RodzajeZastepcze.keys()),
                              {{9, QStringLiteral("E-1")}, {10, QStringLiteral("E-2")}, {19, QStringLiteral("§21")},
                               {20, QStringLiteral("§21")}, {17, QStringLiteral("§24")}, {18, QStringLiteral("§24")}});
    return rodzaje;
}

int TCalCargo201001::RodzajPrzewozuPoprawny(int AValue) const
{
    return RodzajeZastepcze.value(AValue, TCalCargo200901::RodzajPrzewozuPoprawny(AValue));
}

QString TCalCargo201001::WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj)
{
    // Only kinds 0 and 1 qualify, whatever discount the base gives the others.
    const bool ladowny = ARodzajPrzesylki == 0 || ARodzajPrzesylki == 1;
    return ladowny && WagonPrywatny(ARodzaj) ? ZnizkaWagonuPrywatnego() : QString();
}
