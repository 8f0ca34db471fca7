#pragma once

#include "engine/UOblCargo201201.h"
#include "engine/uStCargo201301.h"

// The Cargo edition of 2013, in force for two years: new values in the files of 2010.
class TCalCargo201301 : public TCalCargo201201
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2013_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2013-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2014-12-31")

public:
    Q_INVOKABLE explicit TCalCargo201301(QObject *owner = nullptr) : TCalCargo201201(owner) {}

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo201301::staticMetaObject; }
};
