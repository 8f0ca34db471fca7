/*
 * Adjusts the inherited Cargo routines for this edition. Availability of a whole train is copied
 * into counting by wagons, and a special private wagon kind is registered that earns the private
 * discount. A loaded wagon's factor column depends only on its axles, and empty wagons take a
 * factor from their axle count. Each charge routine sets the base rate from a table row by tariff
 * distance, sets the factor, rounds the product to two places and finishes per wagon through
 * OplataZakoncz.
 */
#include "engine/UOblCargo200701.h"

#include "engine/EngineTexts.h"

#include "Core/PmCurrUtils.h"

void TCalCargo200701::KorektyPredefiniowaneDodaj()
{
    // Whole trains are available and counted by wagons by default. Neither the base's own
    // corrections nor the switch-off of an unavailable whole train are added here.
    KorektaDostepnoscCalopocDodaj(0, 1);
    KorektaCalopocWagonamiDodaj();
    KorektaZnizkaCalopocDodaj();
}

void TCalCargo200701::PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const
{
    TCalCargo200602::PrzesylkaCalopocDostepnosc(ARodzPrzes, ADostepna, ADostepnaWagonami);
    // A kind that allows a whole train also allows it by wagons.
    ADostepnaWagonami = ADostepna;
}

void TCalCargo200701::WagonyRodzajeRejestruj()
{
    TCalCargo200602::WagonyRodzajeRejestruj();
    WagonyRodzajeOpisy()->AddOrUpdate(QStringLiteral("FRQ_WR_INTERFRIGO"), EngineTexts::SWagonySpecjalnePrywatne);
}

QString TCalCargo200701::WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj)
{
    return RodzajZeZnizkaWagonu(ARodzajPrzesylki) && WagonPrywatny(ARodzaj) ? ZnizkaWagonuPrywatnego() : QString();
}

// A wagon is charged by the row of its tariff mass; a row per tonne (above
// 65 t) is counted by the net mass of the wagon. A whole train is charged
// wagon by wagon.
void TCalCargo200701::OplataWagonZLadunkiem()
{
    SetOplataPodstawowa(StawkaTabeli(StawkiCargo()->Tara123, RodzajPrzewozu() + 1));
    const int masaTaryfowa = MasaTaryfowa();
    Currency wspolczynnik;
    if (masaTaryfowa > 0)
        wspolczynnik = StawkiCargo()->Tara4.OdczytajWskaznik(masaTaryfowa, IloscOsi() == 2 ? 1 : 2);
    // The factor read is per tonne. For example, 0.02 with a net mass of 70 gives 1.40.
    if (masaTaryfowa > 65)
        wspolczynnik = Masa() * wspolczynnik;
    WspolczynnikUstaw(wspolczynnik);
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa() * wspolczynnik));
    OplataZakoncz(IlWagon());
}

void TCalCargo200701::OplataWagonProznyE2()
{
    OplataWagonProzny(RodzajPrzewozu() == 10 ? StawkiCargo()->Tare2B : StawkiCargo()->Tare2A);
}

void TCalCargo200701::OplataWagonProznyE1()
{
    OplataWagonProzny(RodzajPrzewozu() == 8 ? StawkiCargo()->Tare1B : StawkiCargo()->Tare1A);
}

void TCalCargo200701::OplataWagonProzny(const TLTabela &ATabela)
{
    const int osie = IloscOsi();
    // With fewer than two axles, the base rate keeps its previous value.
    if (osie >= 2)
        SetOplataPodstawowa(StawkaTabeli(ATabela, osie == 2 ? 1 : 2));
    const Currency wspolczynnik = WspolczynnikOsi(osie);
    WspolczynnikUstaw(wspolczynnik);
    SetOplataTaryfowa(CurrRoundTo2(wspolczynnik * OplataPodstawowa()));
    OplataZakoncz(IlWagon());
}

Currency TCalCargo200701::WspolczynnikOsi(int AIloscOsi)
{
    // Examples: 4 axles give 1, 8 give 1.5, 16 give 4, and 24 give 6.
    if (AIloscOsi < 5)
        return Currency(1);
    if (AIloscOsi <= 12)
        return Currency::FromDouble(1.5);
    if (AIloscOsi <= 20)
        return Currency(4);
    return Currency(6);
}
