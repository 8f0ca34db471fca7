#pragma once

#include "engine/UOblCargo201301.h"

// The Cargo edition of 2015: new values in the files of 2010, read by the rate set of 2013.
class TCalCargo201501 : public TCalCargo201301
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2015_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2015-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2015-12-31")

public:
    Q_INVOKABLE explicit TCalCargo201501(QObject *owner = nullptr) : TCalCargo201301(owner) {}
};
