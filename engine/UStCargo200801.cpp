#include "engine/UStCargo200801.h"

// The 2008 layout of "DANE.VAL" keeps no values of intermodal units; its
// minimum charges follow the per-km rates with a reserve after the
// locomotives, in PLN (59-64) and in EUR (96-101).
void TStawkiCargo200801::WartosciUstaw()
{
    DoplatyUstaw();
    MinMasa2Os = Wartosc(28);
    MinMasa4Os = Wartosc(29);
    MycieWag = Wartosc(34);
    Odkazanie = Wartosc(36);
    StawkiZaKmUstaw(53, 90);
    MinimaUstaw(Dane, {62, 63, 59, 60, 64, 99, 100, 96, 97, 101});
    CalopociagoweUstaw();
    SamUstaw();
    UtiUstaw();
}
