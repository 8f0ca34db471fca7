/*
 * Declares the 2018 Cargo edition: the 2017 calculation unchanged, with its own dates and
 * TStawkiCargo201801 as its rate class, so only the values read differ.
 */
#pragma once

#include "engine/uOblCargo201701.h"
#include "engine/uStCargo201801.h"

// The Cargo edition of 2018: new values in the files of 2017.
class TCalCargo201801 : public TCalCargo201701
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2018_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2018-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2018-12-31")

public:
    Q_INVOKABLE explicit TCalCargo201801(QObject *owner = nullptr) : TCalCargo201701(owner) {}

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo201801::staticMetaObject; }
};
