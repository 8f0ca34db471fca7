#include "app/AppModules.h"

#include "app/ProgramObslugi.h"
#include "app/Contracts/uFPrzewoznicy.h"
#include "app/Contracts/uFTaryfy.h"
#include "app/Contracts/uFUmowy.h"
#include "app/uDMMain.h"
#include "Browse/BrowseModules.h"
#include "app/uObliczeniaFabryki.h"
#include "Stations/uObliczeniaKorektyOdleglosc.h"
#include "Core/PmCoreModules.h"
#include "Data/PmDataModules.h"
#include "engine/EngineModules.h"
#include "Goods/GoodsModules.h"
#include "Goods/uDMTowary.h"
#include "Rtl/ClassRegistry.h"
#include "Ui/PmUiModules.h"

namespace {

const QList<const QMetaObject *> &OknaUmow()
{
    static const QList<const QMetaObject *> okna = {&TfUmowy::staticMetaObject, &TfPrzewoznicy::staticMetaObject,
                                                    &TfTaryfy::staticMetaObject};
    return okna;
}

} // namespace

TPmModuleGroup AppModules()
{
    // The container drops the services itself at the end; nothing to undo.
    const auto nicDoCofniecia = [] {};
    return {QStringLiteral("App"),
            {{QStringLiteral("ProgramObslugi"), ProgramObslugiInstaluj, ProgramObslugiOdinstaluj},
             {QStringLiteral("uDMMain"), DMMainRejestruj, nicDoCofniecia},
             {QStringLiteral("uDMTowary"),
              [] { TowaryPolaczenieZrodloUstaw([] { return DMMain ? DMMain->PrepareConnectionDbTowary() : nullptr; }); },
              [] { TowaryPolaczenieZrodloUstaw({}); }},
             {QStringLiteral("uObliczeniaFabryki"), TObliczeniaFabryki::Prepare, nicDoCofniecia},
             {QStringLiteral("uFUmowy"),
              [] {
                  for (const QMetaObject *okno : OknaUmow())
                      RegisterClass(okno);
              },
              [] {
                  for (const QMetaObject *okno : OknaUmow())
                      UnregisterClass(okno);
              }},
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
