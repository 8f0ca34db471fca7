#pragma once

#include "engine/uStawkiCargo.h"

// The rate set of the 2007 Cargo editions: that of 2006-02.
class TStawkiCargo200701 : public TStawkiCargo200602
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo200701() = default;
};
