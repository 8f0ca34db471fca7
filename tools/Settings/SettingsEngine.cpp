/*
 * Starts the engine for settings work without the application: the core, engine and
 * distance-executor groups, then the expression functions and two container types.
 * SettingsEngineFinish undoes this in reverse, unregistering the expression functions before
 * start-up finalizes.
 */
#include "Settings/SettingsEngine.h"

#include "Settings/ApplicationExecutors.h"

#include "engine/EngineModules.h"
#include "engine/uKorektorZnizek.h"
#include "engine/uObliczLHS.h"

#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmADExprFuncs.h"

void SettingsEngineGroups(TPmStartUp &startUp)
{
    startUp.AddGroup(PmCoreModules());
    startUp.AddGroup(EngineModules());
    startUp.AddGroup({QStringLiteral("Settings"),
                      {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister,
                        ApplicationExecutorsUnregister}}});
}

void SettingsEngineStart(TPmStartUp &startUp)
{
    SettingsEngineGroups(startUp);
    startUp.Initialize();
    PmADExprFuncsRegister();
    // Both types are registered before Build is called.
    GlobalContainer().RegisterType<IFRQ_KorektorZnizek, TFRQ_KorektorZnizek>();
    GlobalContainer().RegisterType<ILiniaLHS, TLiniaLHS>();
    GlobalContainer().Build();
}

void SettingsEngineFinish(TPmStartUp &startUp)
{
    PmADExprFuncsUnregister();
    startUp.Finalize();
}
