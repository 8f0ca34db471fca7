#pragma once

#include "engine/UOblCargo200901.h"
#include "engine/UStCargo201001.h"

// The Cargo edition of 2010: a new table of kinds without the empty wagons
// E-1A and E-1B and the construction wagons, whose ids stand for the kinds
// that replace them; the private-wagon discount for loaded wagons only.
class TCalCargo201001 : public TCalCargo200901
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2010_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2010-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2010-12-31")

public:
    Q_INVOKABLE explicit TCalCargo201001(QObject *owner = nullptr) : TCalCargo200901(owner) {}

    bool MasaPodpowiedz() const override { return true; }
    // A withdrawn kind gives the kind that replaces it (7, 8, 15, 16 give
    // 9, 10, 13, 14); any other id as for every edition.
    int RodzajPrzewozuPoprawny(int AValue) const override;
    QString WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj) override;

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiCargo201001::staticMetaObject; }
    const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const override;
};
