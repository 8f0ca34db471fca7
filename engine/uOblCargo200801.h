#pragma once

#include "engine/UOblCargo200707.h"
#include "engine/UStCargo200801.h"

// The Cargo edition of 2008-01: the 2008 layout of the rate files, the
// tariff's paragraphs renumbered, and a whole train not counted by wagons
// charged once at the coefficient of the minimum whole-train mass.
class TCalCargo200801 : public TCalCargo200707
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2008_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2008-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2008-08-31")

public:
    Q_INVOKABLE explicit TCalCargo200801(QObject *owner = nullptr) : TCalCargo200707(owner) {}

    void OplataWagonZLadunkiem() override;

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo200801::staticMetaObject; }
    const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const override;
};
