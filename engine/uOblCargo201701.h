#pragma once

#include "engine/uOblCargo201601.h"
#include "engine/uStCargo201701.h"

// The Cargo edition of 2017: the paragraphs of the refrigerated and the
// coupling wagons renumbered.
class TCalCargo201701 : public TCalCargo201601
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2017_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2017-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2017-12-31")

public:
    Q_INVOKABLE explicit TCalCargo201701(QObject *owner = nullptr) : TCalCargo201601(owner) {}

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo201701::staticMetaObject; }
    const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const override;
};
