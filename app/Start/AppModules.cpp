/*
 * Builds the application's group of start-up entries and adds all the groups to a TPmStartUp in a
 * fixed order. Each entry pairs a name with an install function and an uninstall function. Window
 * classes are registered by their meta-objects so they can be created by name. Template saving is
 * routed through dmUmowy by a hook set on install and cleared on uninstall.
 */
#include "Start/AppModules.h"

#include "Templates/TemplatesTexts.h"
#include "Contracts/uFPrzewoznicy.h"
#include "Templates/uFSzablony.h"
#include "Contracts/uFTaryfy.h"
#include "Contracts/uFUmowy.h"
#include "Contracts/udmUmowy.h"
#include "Calculation/ufListaUwag.h"
#include "Calculation/ufObliczenia.h"
#include "Start/ProgramObslugi.h"
#include "Start/uFrachtomatKontener.h"
#include "ProgramSettings/uDMMain.h"
#include "Templates/TemplatesModules.h"
#include "Core/PmExcept.h"
#include "Firebird/Query.h"
#include "Rtl/ClassRegistry.h"
#include "Browse/BrowseModules.h"
#include "Calculation/uObliczeniaFabryki.h"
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
    // One static list serves both registration and unregistration, so the two always cover the
    // same three windows.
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
    // The hook accepts only an Fb::Query. A non-query dataset, or a moment when dmUmowy does not
    // exist, throws PmException instead of saving.
    SzablonyZmianyZapiszUstaw([](DataSet &ASzablony) {
        auto *zapytanie = qobject_cast<Fb::Query *>(&ASzablony);
        if (!dmUmowy || !zapytanie)
            throw PmException(TemplatesTexts::SSzablonyBrakDanych);
        dmUmowy->EdycjaZapiszZmiany(zapytanie);
    });
}

void SzablonyWyrejestruj()
{
    // The hook is cleared first, so no save can reach dmUmowy once the template windows are going
    // away.
    SzablonyZmianyZapiszUstaw({});
    // Unregisters in the reverse of the order SzablonyRejestruj used.
    UnregisterClass(&TfSzablonyEdycja::staticMetaObject);
    UnregisterClass(&TfSzablony::staticMetaObject);
}

} // namespace

TPmModuleGroup AppModules()
{
    // The container drops the services itself at the end; nothing to undo.
    const auto nicDoCofniecia = [] {};
    // The list order is the install order; an entry whose services the container drops itself uses
    // the empty nicDoCofniecia.
    return {QStringLiteral("App"),
            {{QStringLiteral("ProgramObslugi"), ProgramObslugiInstaluj, ProgramObslugiOdinstaluj},
             {QStringLiteral("uDMMain"), DMMainRejestruj, nicDoCofniecia},
             {QStringLiteral("uDMTowary"),
              [] { TowaryPolaczenieZrodloUstaw([] { return DMMain ? DMMain->PrepareConnectionDbTowary() : nullptr; }); },
              [] { TowaryPolaczenieZrodloUstaw({}); }},
             {QStringLiteral("uObliczeniaFabryki"), TObliczeniaFabryki::Prepare, nicDoCofniecia},
             {QStringLiteral("uFrachtomatFabryka"), KontenerRejestruj, KontenerZwolnij},
             {QStringLiteral("uFUmowy"), OknaUmowRejestruj, OknaUmowWyrejestruj},
             {QStringLiteral("uFSzablony"), SzablonyRejestruj, SzablonyWyrejestruj},
             {QStringLiteral("ufListaUwag"), ListaUwagRejestruj, ListaUwagWyrejestruj},
             {QStringLiteral("ufObliczenia"), [] { RegisterClass<TfObliczenia>(); },
              [] { UnregisterClass(&TfObliczenia::staticMetaObject); }},
             {QStringLiteral("uObliczeniaKorektyOdleglosc"), ObliczeniaKorektyOdlegloscRejestruj,
              ObliczeniaKorektyOdlegloscWyrejestruj}}};
}

void ProgramModulyDodaj(TPmStartUp &AStartUp)
{
    // The core and data groups come first and the application's group last, after every library
    // group its entries call into.
    AStartUp.AddGroup(PmCoreModules());
    AStartUp.AddGroup(PmDataModules());
    AStartUp.AddGroup(EngineModules());
    AStartUp.AddGroup(PmUiModules());
    AStartUp.AddGroup(BrowseModules());
    AStartUp.AddGroup(GoodsModules());
    AStartUp.AddGroup(PrintingModules());
    AStartUp.AddGroup(TemplatesModules());
    AStartUp.AddGroup(AppModules());
}
