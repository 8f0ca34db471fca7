#pragma once

#include "Calculation/uDMWagonyDane.h"
#include "Calculation/uObliczeniaFabryki.h"
#include "Calculation/uUmowyObliczeniaWybor.h"
#include "Settings/ApplicationExecutors.h"

#include "engine/EngineModules.h"

#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmDataModules.h"

#include <initializer_list>

// Starts the program's engine with what the application adds to it, and
// the groups given after them; then registers the calculation's services as
// the program does. Nobody answers a contract dialog, so the cheapest
// contract position is taken.
inline void SilnikObliczenUruchom(TPmStartUp &AStart, std::initializer_list<TPmModuleGroup> AGrupy = {})
{
    AStart.AddGroup(PmCoreModules());
    AStart.AddGroup(PmDataModules());
    AStart.AddGroup(EngineModules());
    AStart.AddGroup({QStringLiteral("Settings"),
                     {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister,
                       ApplicationExecutorsUnregister}}});
    for (const TPmModuleGroup &grupa : AGrupy)
        AStart.AddGroup(grupa);
    AStart.Initialize();
    TObliczeniaFabryki::Prepare();
    ObliczeniaDaneEdycjaRejestruj(GlobalContainer());
    GlobalContainer().Build();
    TUmowyObliczeniaWybor::SetPytanieDozwolone([] { return false; });
}
