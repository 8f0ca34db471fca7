/*
 * Declares an edition whose calculation is the previous one unchanged. It differs only by the
 * class that StawkiKlasa returns, into which its rate files are read.
 */
#pragma once

#include "engine/UOblCargo201001.h"
#include "engine/uStCargo201101.h"

// The Cargo edition of 2011: new values in the files of 2010.
class TCalCargo201101 : public TCalCargo201001
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2011_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2011-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2011-12-31")

public:
    Q_INVOKABLE explicit TCalCargo201101(QObject *owner = nullptr) : TCalCargo201001(owner) {}

protected:
    // The only override: it names the rate class of this edition.
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo201101::staticMetaObject; }
};
