#pragma once

#include "engine/uObliczLHS200802.h"
#include "engine/uStLHS200902.h"

// The LHS edition of 2009-02-01 to 2009-12-31: the unit codes 1 and 2 are
// the smallest size class, 3 to 6 the middle one.
class TCalLHS200902 : public TCalLHS200802
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2009_02")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2009-02-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2009-12-31")

public:
    Q_INVOKABLE explicit TCalLHS200902(QObject *owner = nullptr) : TCalLHS200802(owner) {}

    Currency WspolczynnikUTI() override { return WspolczynnikUTIKlas(2, 6); }

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS_2009_02::staticMetaObject; }
};
