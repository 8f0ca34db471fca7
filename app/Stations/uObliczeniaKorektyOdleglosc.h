#pragma once

#include "engine/uKorekty.h"

// The correction that gives a position its route kilometres from the
// tariff-distance database (the program's DMWOT): the types of the two
// stations and, unless the route is fixed with the carrier, the distance of
// the shortest route between them. Editions name it in their settings files.
class TWykonawcaObliczOdleglosc : public TModyfikacjaWykonawca
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TWykonawcaObliczOdleglosc(QObject *owner = nullptr);

    void Wykonaj(TKorektaDane &ADane) override;
};

// Start-up (after the engine's): the class for creation by name and among
// the executors a modification may name. Shut-down: undone.
void ObliczeniaKorektyOdlegloscRejestruj();
void ObliczeniaKorektyOdlegloscWyrejestruj();
