/*
 * Adds only its tariff class info to TCalLHS201001; its kinds and charges are inherited unchanged.
 */
#pragma once

#include "engine/uObliczLHS201001.h"

// The LHS edition of 2011.
class TCalLHS201101 : public TCalLHS201001
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2011_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2011-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2011-12-31")

public:
    Q_INVOKABLE explicit TCalLHS201101(QObject *owner = nullptr) : TCalLHS201001(owner) {}

protected:
    // Restates the parent's rate-set class, TStawkiLHS_2009_02.
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS_2009_02::staticMetaObject; }
};
