#pragma once

#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"

#include <QString>

class TFrWagonyGrid;

// What the automation server reads and writes in the calculation window: the
// relation, the working date and the euro rate as its controls show them, and
// its positions grid. A write takes effect at once, as a committed edit would;
// a value its control cannot hold is refused (raises) and the old one stays.
class IOknoObliczen
{
public:
    virtual ~IOknoObliczen() = default;

    virtual QString StacjaNadaniaNr() const = 0;
    virtual QString StacjaNadaniaNazwa() const = 0;
    virtual QString StacjaPrzeznNr() const = 0;
    virtual QString StacjaPrzeznNazwa() const = 0;
    virtual bool DrogaUstalona() const = 0;
    virtual void SetDrogaUstalona(bool AValue) = 0;
    virtual int DrogaKm() const = 0;
    virtual void SetDrogaKm(int AValue) = 0;
    // The working date without its time of day; setting one without an
    // edition raises as the date edit does.
    virtual TDate DataPrzewozu() const = 0;
    virtual void SetDataPrzewozu(TDate AValue) = 0;
    virtual Currency KursEuro() const = 0;
    virtual void SetKursEuro(Currency AValue) = 0;
    virtual TFrWagonyGrid *GrupyWagonow() const = 0;
    // What the user typed and did not commit yet goes into the positions, as
    // leaving the control puts it; raises when they refuse it, and the
    // typing stays.
    virtual void WpisZatwierdz() = 0;
};
