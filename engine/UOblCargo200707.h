#pragma once

#include "engine/UOblCargo200701.h"

// The Cargo edition of 2007-07: new values in the files of 2007-01.
class TCalCargo200707 : public TCalCargo200701
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "CGO_2007_07")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2007-07-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2007-12-31")

public:
    Q_INVOKABLE explicit TCalCargo200707(QObject *owner = nullptr) : TCalCargo200701(owner) {}
};
