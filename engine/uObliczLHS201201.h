/*
 * Adds only its tariff class info to TCalLHS201101; its kinds and charges are inherited unchanged.
 */
#pragma once

#include "engine/uObliczLHS201101.h"

// The LHS edition of 2012.
class TCalLHS201201 : public TCalLHS201101
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2012_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2012-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2012-12-31")

public:
    Q_INVOKABLE explicit TCalLHS201201(QObject *owner = nullptr) : TCalLHS201101(owner) {}

protected:
    // Restates the parent's rate-set class, TStawkiLHS_2009_02.
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS_2009_02::staticMetaObject; }
};
