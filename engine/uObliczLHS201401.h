/*
 * Adds only its tariff class info to TCalLHS201301; its kinds and charges are inherited unchanged.
 */
#pragma once

#include "engine/uObliczLHS201301.h"

// The LHS edition of 2014.
class TCalcLHS201401 : public TCalLHS201301
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2014_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2014-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2014-12-31")

public:
    Q_INVOKABLE explicit TCalcLHS201401(QObject *owner = nullptr) : TCalLHS201301(owner) {}

protected:
    // Restates the parent's rate-set class, TStawkiLHS_2009_02.
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS_2009_02::staticMetaObject; }
};
