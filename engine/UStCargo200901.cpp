/*
 * Reads the 2008 layout first, then the four loaded-wagon minima by axles.
 */
#include "engine/UStCargo200901.h"

void TStawkiCargo200901::WartosciUstaw()
{
    TStawkiCargo200809::WartosciUstaw();
    OgTabA12Os = Wartosc(30);
    OgTabA14Os = Wartosc(31);
    OgTabA22Os = Wartosc(32);
    OgTabA24Os = Wartosc(33);
}
