#pragma once

#include "engine/UStCargo200901.h"

// The rate set of the Cargo edition of 2010: the files and layout of 2009.
class TStawkiCargo201001 : public TStawkiCargo200901
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo201001() = default;
};
