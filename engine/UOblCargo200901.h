#pragma once

#include "engine/UOblCargo200809.h"
#include "engine/UStCargo200901.h"

// The Cargo edition of 2009: no whole-train consignment any more; one
// entered is switched off.
class TCalCargo200901 : public TCalCargo200809
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2009_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2009-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2009-12-31")

public:
    Q_INVOKABLE explicit TCalCargo200901(QObject *owner = nullptr) : TCalCargo200809(owner) {}

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo200901::staticMetaObject; }
    void KorektyPredefiniowaneDodaj() override;
    void PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const override;
};
