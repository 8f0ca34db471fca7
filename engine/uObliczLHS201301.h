/*
 * Adds only its tariff class info to TCalLHS201201; its kinds and charges are inherited unchanged.
 */
#pragma once

#include "engine/uObliczLHS201201.h"

// The LHS edition of 2013.
class TCalLHS201301 : public TCalLHS201201
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2013_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2013-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2013-12-31")

public:
    Q_INVOKABLE explicit TCalLHS201301(QObject *owner = nullptr) : TCalLHS201201(owner) {}

protected:
    // Restates the parent's rate-set class, TStawkiLHS_2009_02.
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS_2009_02::staticMetaObject; }
};
