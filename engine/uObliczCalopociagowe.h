#pragma once

#include "engine/uOblicz.h"
#include "engine/uStawki.h"

// The whole-train layer that both carriers' tariffs share: a whole train is
// available for every kind of carriage (counting by wagons never), and its
// discount follows the mass bands of the edition's rate set.
class TCalculCalopociagowe : public TCalcul
{
    Q_OBJECT

public:
    // The discount formula text ("-5%") of a whole train of AMasa tonnes
    // with AIloscOsi axles in all; empty when the row's kind has no whole
    // train or the train earns no band.
    QString PrzesylkaCalopocZnizka(int AMasa, int AIloscOsi) override;

protected:
    explicit TCalculCalopociagowe(QObject *owner = nullptr) : TCalcul(owner) {}

    void PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const override;
    // The edition's rate set, which must have the whole-train bands.
    void StawkiUtworz() override;
    TStawkiCalopociagowe *StawkiCalopociagowe() const;
};
