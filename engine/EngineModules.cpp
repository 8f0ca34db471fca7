#include "engine/EngineModules.h"

#include "engine/uKorekty.h"

TPmModuleGroup EngineModules()
{
    return {QStringLiteral("Engine"), {{QStringLiteral("uKorekty"), KorektyRejestruj, KorektyWyrejestruj}}};
}
