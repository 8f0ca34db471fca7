#pragma once

#include "engine/UStCargo201001.h"

// The rate set of the Cargo edition of 2011: the files and layout of 2009.
class TStawkiCargo201101 : public TStawkiCargo201001
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo201101() = default;
};
