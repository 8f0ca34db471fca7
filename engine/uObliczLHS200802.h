#pragma once

#include "engine/uObliczLHS200702.h"
#include "engine/uStLHS200802.h"

// The LHS edition of 2008-02-01 to 2009-01-31: the rate files of the 2008 layout.
class TCalLHS200802 : public TCalLHS200702
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2008_02")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2008-02-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2009-01-31")

public:
    Q_INVOKABLE explicit TCalLHS200802(QObject *owner = nullptr) : TCalLHS200702(owner) {}

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS200802::staticMetaObject; }
};
