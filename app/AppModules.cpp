#include "app/AppModules.h"

#include "app/ProgramObslugi.h"
#include "app/uDMMain.h"
#include "Browse/BrowseModules.h"
#include "app/uObliczeniaFabryki.h"
#include "Core/PmCoreModules.h"
#include "Data/PmDataModules.h"
#include "engine/EngineModules.h"
#include "Ui/PmUiModules.h"

TPmModuleGroup AppModules()
{
    // The container drops the services itself at the end; nothing to undo.
    const auto nicDoCofniecia = [] {};
    return {QStringLiteral("App"),
            {{QStringLiteral("ProgramObslugi"), ProgramObslugiInstaluj, ProgramObslugiOdinstaluj},
             {QStringLiteral("uDMMain"), DMMainRejestruj, nicDoCofniecia},
             {QStringLiteral("uObliczeniaFabryki"), TObliczeniaFabryki::Prepare, nicDoCofniecia}}};
}

void ProgramModulyDodaj(TPmStartUp &AStartUp)
{
    AStartUp.AddGroup(PmCoreModules());
    AStartUp.AddGroup(PmDataModules());
    AStartUp.AddGroup(EngineModules());
    AStartUp.AddGroup(PmUiModules());
    AStartUp.AddGroup(BrowseModules());
    AStartUp.AddGroup(AppModules());
}
