#pragma once

#include "engine/uStawkiLHS.h"

// The rate set of the 2006-02 edition: read and copied as the first one.
class TStawkiLHS200602 : public TStawkiLHS
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiLHS200602() = default;
};
