/*
 * Declares an edition whose calculation is the previous one unchanged. It differs only by the
 * class that StawkiKlasa returns, into which its rate files are read.
 */
#pragma once

#include "engine/UOblCargo201101.h"
#include "engine/uStCargo201201.h"

// The Cargo edition of 2012: new values in the files of 2010.
class TCalCargo201201 : public TCalCargo201101
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2012_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2012-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2012-12-31")

public:
    Q_INVOKABLE explicit TCalCargo201201(QObject *owner = nullptr) : TCalCargo201101(owner) {}

protected:
    // The only override: it names the rate class of this edition.
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo201201::staticMetaObject; }
};
