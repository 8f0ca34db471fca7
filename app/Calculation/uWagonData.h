#pragma once

#include "engine/uDaneWagonu.h"

// The position an automation client reads and writes: the position's bag
// with the wagon kind id ("Wagony") as well, so that a client's choice of
// wagons travels with the other values.
class TWagonData : public TDaneWagonu
{
public:
    TWagonData();
};
