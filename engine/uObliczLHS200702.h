#pragma once

#include "engine/UObliczLHS200602.h"
#include "engine/uStLHS200702.h"

// The LHS edition of 2007-02-01 to 2008-01-31: the special wagons are the
// client's special ones.
class TCalLHS200702 : public TCalLHS200602
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2007_02")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2007-02-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2008-01-31")

public:
    Q_INVOKABLE explicit TCalLHS200702(QObject *owner = nullptr) : TCalLHS200602(owner) {}

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS200702::staticMetaObject; }
    void WagonyRodzajeRejestruj() override;
};
