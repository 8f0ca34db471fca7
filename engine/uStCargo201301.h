#pragma once

#include "engine/uStCargo201201.h"

// The rate set of the Cargo editions of 2013 and 2015: the files and layout of 2009.
class TStawkiCargo201301 : public TStawkiCargo201201
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo201301() = default;
};
