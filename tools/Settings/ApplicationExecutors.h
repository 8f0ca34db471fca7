#pragma once

#include "engine/uKorekty.h"

// The executor that computes a position's route kilometres belongs to the
// application (it reads the tariff-distance database), and the settings
// files name it among their edit-time corrections. This class stands for it
// wherever settings are written or read without the application: it has the
// application executor's name and its settings (none), and leaves the
// position as it is.
class TWykonawcaObliczOdleglosc : public TModyfikacjaWykonawca
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TWykonawcaObliczOdleglosc(QObject *owner = nullptr) : TModyfikacjaWykonawca(owner) {}

    void Wykonaj(TKorektaDane &) override {}
};

// Start-up (after the engine's): the class for creation by name and among
// the executors a modification may name. Shut-down: undone.
void ApplicationExecutorsRegister();
void ApplicationExecutorsUnregister();
