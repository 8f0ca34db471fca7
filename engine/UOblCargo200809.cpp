#include "engine/UOblCargo200809.h"

// The switch-off of an unavailable whole train runs before the correction for counting by wagons.
void TCalCargo200809::KorektyPredefiniowaneDodaj()
{
    KorektaDostepnoscCalopocDodaj(0, 1);
    KorektaWylaczenieCalopocDodaj();
    KorektaCalopocWagonamiDodaj();
    KorektaZnizkaCalopocDodaj();
}
