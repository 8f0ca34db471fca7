#pragma once

#include "engine/uStCargo201601.h"

// The rate set of the Cargo edition of 2017: the files and layout of 2009.
class TStawkiCargo201701 : public TStawkiCargo201601
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo201701() = default;
};
