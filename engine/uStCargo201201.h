#pragma once

#include "engine/uStCargo201101.h"

// The rate set of the Cargo edition of 2012: the files and layout of 2009.
class TStawkiCargo201201 : public TStawkiCargo201101
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo201201() = default;
};
