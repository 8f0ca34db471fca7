#pragma once

#include "engine/uOblCargo201801.h"
#include "engine/uStCargo201901.h"

// The Cargo edition of 2019: kind C (wagons to Ystad) withdrawn, and the
// surcharge of intermodal units and the private-wagon discount among the
// edition's automatic discount fields.
class TCalCargo201901 : public TCalCargo201801
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2019_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2019-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2019-12-31")

public:
    Q_INVOKABLE explicit TCalCargo201901(QObject *owner = nullptr) : TCalCargo201801(owner) {}

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo201901::staticMetaObject; }
    const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const override;
    // A settings file's own list of automatic fields replaces the edition's,
    // so the edition's fields are added after it is read, each unless listed.
    void AfterConstruction() override;
};

// The Cargo edition of 2020: new values in the files of 2019.
class TCalCargo202001 : public TCalCargo201901
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2020_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2020-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2020-12-31")

public:
    Q_INVOKABLE explicit TCalCargo202001(QObject *owner = nullptr) : TCalCargo201901(owner) {}
};
