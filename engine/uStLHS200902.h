#pragma once

#include "engine/uStLHS200802.h"

// The rate set of the editions 2009-02 to 2017: as that of 2008-02.
class TStawkiLHS_2009_02 : public TStawkiLHS200802
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiLHS_2009_02() = default;
};
