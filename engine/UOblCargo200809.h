#pragma once

#include "engine/uOblCargo200801.h"

// The Cargo edition of 2008-09: a whole train entered where the kind has
// none is switched off before it counts by wagons.
class TCalCargo200809 : public TCalCargo200801
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2008_09")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2008-09-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2008-12-31")

public:
    Q_INVOKABLE explicit TCalCargo200809(QObject *owner = nullptr) : TCalCargo200801(owner) {}

protected:
    void KorektyPredefiniowaneDodaj() override;
};
