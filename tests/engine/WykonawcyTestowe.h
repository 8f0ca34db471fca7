#pragma once

#include "engine/uOblicz.h"

#include "Db/MemTable.h"

#include <memory>

// An edition for the executors' tests: kinds 1 "A" and 5 "D-1", the unit
// codes "10 20ft" and "20 25ft" (a code required for kind 5 only), and a
// whole-train discount text that shows the mass and axles it was given
// ("-<mass>t<axles>o").
class TTaryfaWykonawcow : public TCalcul
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "TEST_WYK")
    Q_CLASSINFO("TaryfaNazwa", "Taryfa wykonawców")

public:
    Q_INVOKABLE explicit TTaryfaWykonawcow(QObject *owner = nullptr) : TCalcul(owner) {}

    QString PrzesylkaCalopocZnizka(int AMasa, int AIloscOsi) override;
    QString WagonyRodzajeZnizka(int, TWagonyRodzaje) override { return QString(); }

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawki::staticMetaObject; }
    void Utworz() override;
    void PrzesylkaUTIKodWymaganyUstal(int ARodzPrzes, bool &AWymagany) const override { AWymagany = ARodzPrzes == 5; }
};

// A positions table with the fields of the position bag (its flags as
// numbers, as the positions table keeps them) and the fields the executors
// read besides ("RodzajPrzewozuSymbol", "UmowaZnizka", and "ZnizkaAuto" for
// remembered parts), open with one record in edit that holds the bag's
// first values.
std::unique_ptr<MemTable> PozycjeWorka();
