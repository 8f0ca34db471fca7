#pragma once

#include "engine/UStCargo200809.h"

// The rate set of 2009 and later: the 2008 layout and the minimum charges
// of loaded wagons by axles in PLN and EUR ("DANE.VAL" 30 to 33).
class TStawkiCargo200901 : public TStawkiCargo200809
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo200901() = default;

    Currency OgTabA12Os;
    Currency OgTabA14Os;
    Currency OgTabA22Os;
    Currency OgTabA24Os;

protected:
    void WartosciUstaw() override;
};
