/*
 * Fills the 2008-02 values: minimum mass from entry 0, rates from entry 2, then SamUstaw and
 * UtiUstaw.
 */
#include "engine/uStLHS200802.h"

void TStawkiLHS200802::WartosciUstaw()
{
    StawkiUstaw2008();
    SamUstaw();
    UtiUstaw();
}

void TStawkiLHS200802::StawkiUstaw2008()
{
    MinMasaLHS = Wartosc(0);
    StawkiUstaw(2);
}
