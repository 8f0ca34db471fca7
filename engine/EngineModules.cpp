/*
 * Builds the engine's start-up group, named Engine, from five modules, each given as a name with
 * its register and unregister functions; the benchmark's main adds this group after the core
 * library's group.
 */
#include "engine/EngineModules.h"

#include "engine/uKorekty.h"
#include "engine/uKorektyWykonawcy.h"
#include "engine/uManagerTaryf.h"
#include "engine/uOblicz.h"
#include "engine/UObliczCargo.h"

TPmModuleGroup EngineModules()
{
    return {QStringLiteral("Engine"),
            {{QStringLiteral("uKorekty"), KorektyRejestruj, KorektyWyrejestruj},
             {QStringLiteral("uOblicz"), ObliczRejestruj, ObliczWyrejestruj},
             {QStringLiteral("uKorektyWykonawcy"), KorektyWykonawcyRejestruj, KorektyWykonawcyWyrejestruj},
             {QStringLiteral("UObliczCargo"), ObliczCargoRejestruj, ObliczCargoWyrejestruj},
             {QStringLiteral("uManagerTaryf"), ManagerTaryfRejestruj, ManagerTaryfWyrejestruj}}};
}
