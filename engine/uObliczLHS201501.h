/*
 * Adds only its tariff class info to TCalcLHS201401; with no override here, even the rate-set
 * class comes from the parent.
 */
#pragma once

#include "engine/uObliczLHS201401.h"

// The LHS edition of 2015.
class TCalcLHS201501 : public TCalcLHS201401
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2015_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2015-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2015-12-31")

public:
    Q_INVOKABLE explicit TCalcLHS201501(QObject *owner = nullptr) : TCalcLHS201401(owner) {}
};
