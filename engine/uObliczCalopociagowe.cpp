#include "engine/uObliczCalopociagowe.h"

#include "engine/EngineTexts.h"

namespace {

// The band of the mass: the last band whose threshold the mass reaches; -1
// below the first threshold.
int PasmoMasy(const TStawkiCalopociagowe &AStawki, int AMasa)
{
    int pasmo = -1;
    for (int i = 0; i < AStawki.CLPMasa.size() && AStawki.CLPMasa[i] <= AMasa; ++i)
        pasmo = i;
    return pasmo;
}

} // namespace

QString TCalculCalopociagowe::PrzesylkaCalopocZnizka(int AMasa, int AIloscOsi)
{
    if (!PrzesylkaCalopocDostepna(-1))
        return QString();
    const TStawkiCalopociagowe &stawki = *StawkiCalopociagowe();
    int pasmo = PasmoMasy(stawki, AMasa);
    // A train lighter than the first band earns it by its axles alone.
    if (pasmo < 0 && AIloscOsi > stawki.CLPIloscOsi && !stawki.CLPMasa.isEmpty())
        pasmo = 0;
    if (pasmo < 0)
        return QString();
    const Currency procent = (Currency(1) - stawki.CLPZnizka[pasmo]) * Currency(100);
    return QLatin1Char('-') + procent.ToString() + QLatin1Char('%');
}

void TCalculCalopociagowe::PrzesylkaCalopocDostepnosc(int, bool &ADostepna, bool &ADostepnaWagonami) const
{
    ADostepna = true;
    ADostepnaWagonami = false;
}

void TCalculCalopociagowe::StawkiUtworz()
{
    if (!StawkiKlasa()->inherits(&TStawkiCalopociagowe::staticMetaObject))
        throw EConvertError(EngineTexts::SCalopocStawkiBezPasm.arg(QString::fromLatin1(StawkiKlasa()->className())));
    TCalcul::StawkiUtworz();
}

TStawkiCalopociagowe *TCalculCalopociagowe::StawkiCalopociagowe() const
{
    return static_cast<TStawkiCalopociagowe *>(Stawki());
}
