#pragma once

#include "engine/UObliczCargo.h"

// The Cargo edition of 2006-02: five whole-train bands, and a minimum
// charge per wagon for the kinds charged by the kilometre.
class TCalCargo200602 : public TCalculCargo
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2006_02")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2006-02-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2006-12-31")

public:
    Q_INVOKABLE explicit TCalCargo200602(QObject *owner = nullptr) : TCalculCargo(owner) {}

    void Lokomotywy() override;
    void OsioKilometry() override;
    void WagonSprzegowy() override;

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo200602::staticMetaObject; }

private:
    // The minimum charge per wagon of the row's kind; 0 for a kind without one.
    Currency OplataMinimalna() const;
    // A wagon charged below the minimum of its kind is charged the minimum.
    void OplataMinimalnaZastosuj();
};
