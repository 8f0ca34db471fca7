/*
 * Adds only its tariff class info to TCalcLHS201501; with no override here, even the rate-set
 * class comes from the parent.
 */
#pragma once

#include "engine/uObliczLHS201501.h"

// The LHS edition of 2016.
class TCalcLHS201601 : public TCalcLHS201501
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2016_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2016-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2016-12-31")

public:
    Q_INVOKABLE explicit TCalcLHS201601(QObject *owner = nullptr) : TCalcLHS201501(owner) {}
};
