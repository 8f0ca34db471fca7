/*
 * Declares the 2016 Cargo edition: the 2015 calculation unchanged, with its own dates and
 * TStawkiCargo201601 as its rate class, so only the rates read differ.
 */
#pragma once

#include "engine/uOblCargo201501.h"
#include "engine/uStCargo201601.h"

// The Cargo edition of 2016: new values in the files of 2010.
class TCalCargo201601 : public TCalCargo201501
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2016_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2016-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2016-12-31")

public:
    Q_INVOKABLE explicit TCalCargo201601(QObject *owner = nullptr) : TCalCargo201501(owner) {}

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo201601::staticMetaObject; }
};
