#pragma once

#include "engine/uStCargo201301.h"

// A rate set of 2015 that no edition names: the 2015 edition keeps that of 2013.
class TStawkiCargo201501 : public TStawkiCargo201301
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo201501() = default;
};
