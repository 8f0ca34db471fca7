#pragma once

#include "engine/UStCargo200801.h"

// A rate set of 2008-09 that no edition names: the 2008-09 edition keeps that of 2008-01.
class TStawkiCargo200809 : public TStawkiCargo200801
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo200809() = default;
};
