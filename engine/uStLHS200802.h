#pragma once

#include "engine/uStLHS200702.h"

// The rate set of the 2008-02 edition: "DANELHS.VAL" holds the minimum mass
// first and the six rates from position 2 on; the whole-train values are no
// longer read.
class TStawkiLHS200802 : public TStawkiLHS200702
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiLHS200802() = default;

protected:
    void WartosciUstaw() override;
    // The minimum mass and the six rates of the 2008 layout.
    void StawkiUstaw2008();
};
