#pragma once

#include "engine/uObliczLHS.h"
#include "engine/uStLHS200602.h"

// The LHS edition of 2006-02-01 to 2007-01-31: no whole trains, the
// paragraphs of the per-km kinds renumbered.
class TCalLHS200602 : public TCalculLHS
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2006_02")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2006-02-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2007-01-31")

public:
    Q_INVOKABLE explicit TCalLHS200602(QObject *owner = nullptr) : TCalculLHS(owner) {}

    // A whole train is no longer charged as one: the wagons count.
    void OplataWagonZLadunkiem() override;

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS200602::staticMetaObject; }
    void PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const override;
    const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const override;
};
