#pragma once

#include "engine/UOblCargo200602.h"
#include "engine/UStCargo200701.h"

// The Cargo edition of 2007-01: whole trains counted by wagons, private
// wagons of the special kind, the loaded wagon charged by its net mass and
// empty wagons by a factor of their axles.
class TCalCargo200701 : public TCalCargo200602
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2007_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2007-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2007-06-30")

public:
    Q_INVOKABLE explicit TCalCargo200701(QObject *owner = nullptr) : TCalCargo200602(owner) {}

    // The private-wagon discount for private and special private wagons.
    QString WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj) override;
    void OplataWagonZLadunkiem() override;
    void OplataWagonProznyE2() override;
    void OplataWagonProznyE1() override;

    // The factor of an empty wagon's charge by its axles.
    static Currency WspolczynnikOsi(int AIloscOsi);
    // Private and special private wagons earn the private-wagon discount.
    static bool WagonPrywatny(TWagonyRodzaje ARodzaj) { return ARodzaj == wrPrywatne || ARodzaj == wrInterfrigo; }

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo200701::staticMetaObject; }
    void KorektyPredefiniowaneDodaj() override;
    void PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const override;
    void WagonyRodzajeRejestruj() override;

private:
    void OplataWagonProzny(const TLTabela &ATabela);
};
