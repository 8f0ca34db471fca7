#pragma once

#include "engine/uStLHS200602.h"

// The rate set of the 2007-02 edition: read and copied as the first one.
class TStawkiLHS200702 : public TStawkiLHS200602
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiLHS200702() = default;
};
