#include "app/AppModules.h"

#include "app/Contracts/ContractsTexts.h"
#include "app/Contracts/uFPrzewoznicy.h"
#include "app/Contracts/uFSzablony.h"
#include "app/Contracts/uFTaryfy.h"
#include "app/Contracts/uFUmowy.h"
#include "app/Contracts/udmUmowy.h"
#include "app/Calculation/ufObliczenia.h"
#include "app/ProgramObslugi.h"
#include "app/uDMMain.h"
#include "Contracts/ContractsModules.h"
#include "Core/PmExcept.h"
#include "Firebird/Query.h"
#include "Rtl/ClassRegistry.h"
#include "Browse/BrowseModules.h"
#include "app/uObliczeniaFabryki.h"
#include "Stations/uObliczeniaKorektyOdleglosc.h"
#include "Core/PmCoreModules.h"
#include "Data/PmDataModules.h"
#include "engine/EngineModules.h"
#include "Goods/GoodsModules.h"
#include "Goods/uDMTowary.h"
#include "Printing/PrintingModules.h"
#include "Ui/PmUiModules.h"

namespace {

// The contracts, carriers and tariffs windows, created by name.
const QList<const QMetaObject *> &OknaUmow()
{
    static const QList<const QMetaObject *> okna = {&TfUmowy::staticMetaObject, &TfPrzewoznicy::staticMetaObject,
                                                    &TfTaryfy::staticMetaObject};
    return okna;
}

void OknaUmowRejestruj()
{
    for (const QMetaObject *okno : OknaUmow())
        RegisterClass(okno);
}

void OknaUmowWyrejestruj()
{
    for (const QMetaObject *okno : OknaUmow())
        UnregisterClass(okno);
}

// The template windows, and templates saved through the contracts module.
void SzablonyRejestruj()
{
    RegisterClass<TfSzablony>();
    RegisterClass<TfSzablonyEdycja>();
    SzablonyZmianyZapiszUstaw([](DataSet &ASzablony) {
        auto *zapytanie = qobject_cast<Fb::Query *>(&ASzablony);
        if (!dmUmowy || !zapytanie)
            throw PmException(ContractsTexts::SSzablonyBrakDanych);
        dmUmowy->EdycjaZapiszZmiany(zapytanie);
    });
}

void SzablonyWyrejestruj()
{
    SzablonyZmianyZapiszUstaw({});
    UnregisterClass(&TfSzablonyEdycja::staticMetaObject);
    UnregisterClass(&TfSzablony::staticMetaObject);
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
             {QStringLiteral("uFUmowy"), OknaUmowRejestruj, OknaUmowWyrejestruj},
             {QStringLiteral("uFSzablony"), SzablonyRejestruj, SzablonyWyrejestruj},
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
    AStartUp.AddGroup(PrintingModules());
    AStartUp.AddGroup(ContractsModules());
    AStartUp.AddGroup(AppModules());
}
