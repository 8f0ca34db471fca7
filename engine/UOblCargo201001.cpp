#include "engine/UOblCargo201001.h"

#include <QHash>

namespace {

using namespace KategorieCargo;

const QList<TRodzajePrzewozuDane> Rodzaje2010 = {
    {QStringLiteral("A-1"), QStringLiteral("wagon z ładunkiem"), wlPLN, TabeleKraj, 0},
    {QStringLiteral("A-2"), QStringLiteral("wagon z ładunkiem"), wlEUR, TabeleTranzyt, 1},
    {QStringLiteral("B"), QStringLiteral("wagon z samochodami"), wlEUR, TabeleKraj, 2},
    {QStringLiteral("Bpr"), QStringLiteral("wagon próżny po samochodach"), wlEUR, TabeleKraj, 3},
    {QStringLiteral("C"), QStringLiteral("wagon z ładunkiem do YSTAD"), wlEUR, TabeleKraj, 4},
    {QStringLiteral("D-1"), QStringLiteral("UTI"), wlPLN, TabeleKraj, 5},
    {QStringLiteral("D-2"), QStringLiteral("UTI"), wlEUR, TabeleTranzyt, 6},
    {QStringLiteral("E-1"), QStringLiteral("wagon próżny"), wlPLN, TabeleKraj, 9},
    {QStringLiteral("E-2"), QStringLiteral("wagon próżny"), wlEUR, TabeleTranzyt, 10},
    {QStringLiteral("§12"), QStringLiteral("Lokomotywy i wagony motorowe"), wlPLN, KmKraj, 11},
    {QStringLiteral("§12"), QStringLiteral("Lokomotywy i wagony motorowe"), wlEUR, KmTranzyt, 12},
    {QStringLiteral("§12"), QStringLiteral("Tabor toczący się na własnych kołach"), wlPLN, KmKraj, 13},
    {QStringLiteral("§12"), QStringLiteral("Tabor toczący się na własnych kołach"), wlEUR, KmTranzyt, 14},
    {QStringLiteral("§21"), QStringLiteral("Wagon z agregatem chłodniczym."), wlPLN, KmKraj, 19},
    {QStringLiteral("§21"), QStringLiteral("Wagon z agregatem chłodniczym."), wlEUR, KmTranzyt, 20},
    {QStringLiteral("§24"), QStringLiteral("Wagon sprzęgowy"), wlPLN, KmKraj, 17},
    {QStringLiteral("§24"), QStringLiteral("Wagon sprzęgowy."), wlEUR, KmTranzyt, 18},
};

const QHash<int, int> RodzajeZastepcze = {{7, 9}, {8, 10}, {15, 13}, {16, 14}};

} // namespace

const QList<TRodzajePrzewozuDane> &TCalCargo201001::RodzajePrzewozu() const
{
    return Rodzaje2010;
}

int TCalCargo201001::RodzajPrzewozuPoprawny(int AValue) const
{
    return RodzajeZastepcze.value(AValue, TCalCargo200901::RodzajPrzewozuPoprawny(AValue));
}

QString TCalCargo201001::WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj)
{
    const bool ladowny = ARodzajPrzesylki == 0 || ARodzajPrzesylki == 1;
    return ladowny && WagonPrywatny(ARodzaj) ? ZnizkaWagonuPrywatnego() : QString();
}
