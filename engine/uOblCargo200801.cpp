/*
 * Gives this Cargo edition its own list of carriage kinds and its own charge for a loaded wagon: a
 * base rate from Tara123 times a coefficient from Tara4, charged once for a whole train or per
 * wagon otherwise.
 */
#include "engine/uOblCargo200801.h"

#include "Core/PmCurrUtils.h"

const QList<TRodzajePrzewozuDane> &TCalCargo200801::RodzajePrzewozu() const
{
    // Built once and shared by every object of the class.
    static const QList<TRodzajePrzewozuDane> rodzaje = RodzajePrzenumerowane(
        TCalculCargo::RodzajePrzewozu(), {{19, QStringLiteral("§24")},
                                          {20, QStringLiteral("§24")},
                                          {15, QStringLiteral("§25")},
                                          {16, QStringLiteral("§25")},
                                          {17, QStringLiteral("§27")},
                                          {18, QStringLiteral("§27")}});
    return rodzaje;
}

void TCalCargo200801::OplataWagonZLadunkiem()
{
    const TStawkiCargo &stawki = *StawkiCargo();
    const bool pociag = PrzesylkaCalopoc() && !PrzesylkaCalopocLiczWagon();
    SetOplataPodstawowa(StawkaTabeli(stawki.Tara123, RodzajPrzewozu() + 1));
    const int masa = MasaTaryfowa();
    Currency wspolczynnik;
    if (masa > 0) {
        wspolczynnik = pociag ? stawki.Tara4.OdczytajWskaznik(stawki.CLPMasaMin, 2)
                              : stawki.Tara4.OdczytajWskaznik(masa, IloscOsi() == 2 ? 1 : 2);
    }
    // For a train, or above a mass of 65, the value read is a per-unit rate: a mass of 70 with a
    // rate of 0.5 gives a coefficient of 35.
    if (pociag || masa > 65)
        wspolczynnik = Currency(masa) * wspolczynnik;
    WspolczynnikUstaw(wspolczynnik);
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa() * wspolczynnik));
    OplataZakoncz(pociag ? 1 : IlWagon());
}
