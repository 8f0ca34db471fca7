/*
 * Builds the start-up for the program. The App group lists six modules, each with one step run at
 * install and one run at uninstall. ProgramModulyDodaj hands this group and six library groups to
 * the start-up object in the order shown, with App last.
 */
#include "app/AppModules.h"

#include "app/Calculation/ufObliczenia.h"
#include "Rtl/ClassRegistry.h"

#include "app/ProgramObslugi.h"
#include "app/uDMMain.h"
#include "Browse/BrowseModules.h"
#include "app/uObliczeniaFabryki.h"
#include "Stations/uObliczeniaKorektyOdleglosc.h"
#include "Core/PmCoreModules.h"
#include "Data/PmDataModules.h"
#include "engine/EngineModules.h"
#include "Goods/GoodsModules.h"
#include "Goods/uDMTowary.h"
#include "Ui/PmUiModules.h"

TPmModuleGroup AppModules()
{
    // The container drops the services itself at the end; nothing to undo.
    const auto nicDoCofniecia = [] {};
    // The uDMTowary step installs a function, not a connection. DMMain is looked up on each call,
    // so the function gives nullptr while DMMain does not exist. Uninstalling sets an empty
    // function.
    return {QStringLiteral("App"),
            {{QStringLiteral("ProgramObslugi"), ProgramObslugiInstaluj, ProgramObslugiOdinstaluj},
             {QStringLiteral("uDMMain"), DMMainRejestruj, nicDoCofniecia},
             {QStringLiteral("uDMTowary"),
              [] { TowaryPolaczenieZrodloUstaw([] { return DMMain ? DMMain->PrepareConnectionDbTowary() : nullptr; }); },
              [] { TowaryPolaczenieZrodloUstaw({}); }},
             {QStringLiteral("uObliczeniaFabryki"), TObliczeniaFabryki::Prepare, nicDoCofniecia},
             {QStringLiteral("ufObliczenia"), [] { RegisterClass<TfObliczenia>(); },
              [] { UnregisterClass(&TfObliczenia::staticMetaObject); }},
             {QStringLiteral("uObliczeniaKorektyOdleglosc"), ObliczeniaKorektyOdlegloscRejestruj,
              ObliczeniaKorektyOdlegloscWyrejestruj}}};
}

void ProgramModulyDodaj(TPmStartUp &AStartUp)
{
    AStartUp.AddGroup(PmCoreModules());
    AStartUp.AddGroup(PmDataModules());
    AStartUp.AddGroup(EngineModules());
    AStartUp.AddGroup(PmUiModules());
    AStartUp.AddGroup(BrowseModules());
    AStartUp.AddGroup(GoodsModules());
    AStartUp.AddGroup(AppModules());
}
