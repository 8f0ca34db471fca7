#pragma once

#include "engine/uStCargo201701.h"

// The rate set of the Cargo edition of 2018: the files and layout of 2009.
class TStawkiCargo201801 : public TStawkiCargo201701
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo201801() = default;
};
