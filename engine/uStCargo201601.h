#pragma once

#include "engine/uStCargo201501.h"

// The rate set of the Cargo edition of 2016: the files and layout of 2009.
class TStawkiCargo201601 : public TStawkiCargo201501
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo201601() = default;
};
