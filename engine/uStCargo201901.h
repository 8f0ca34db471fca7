#pragma once

#include "engine/uStCargo201801.h"

// The rate set of the Cargo editions of 2019 and 2020: the files and layout of 2009.
class TStawkiCargo201901 : public TStawkiCargo201801
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo201901() = default;
};
