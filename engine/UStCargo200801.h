#pragma once

#include "engine/UStCargo200701.h"

// The rate set of 2008: the same files, but "DANE.VAL" of the 2008 layout,
// which holds the minimum charges per wagon itself (a "DANE1.VAL" is read
// when present and not used) and the minimum masses of a wagon.
class TStawkiCargo200801 : public TStawkiCargo200701
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo200801() = default;

    // Minimum masses of a two-axle wagon and of any other.
    Currency MinMasa2Os;
    Currency MinMasa4Os;

protected:
    void WartosciUstaw() override;
};
