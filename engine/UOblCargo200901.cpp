#include "engine/UOblCargo200901.h"

void TCalCargo200901::KorektyPredefiniowaneDodaj()
{
    // Both availability fields default to 0, so the switch-off correction clears any whole train
    // entered.
    KorektaDostepnoscCalopocDodaj(0, 0);
    KorektaWylaczenieCalopocDodaj();
}

void TCalCargo200901::PrzesylkaCalopocDostepnosc(int, bool &ADostepna, bool &ADostepnaWagonami) const
{
    ADostepna = false;
    ADostepnaWagonami = false;
}
