/*
 * Builds the "Browse" start-up group, in which each unit pairs a register action with an
 * unregister action.
 */
#include "Browse/BrowseModules.h"

#include "Browse/uFiltry.h"
#include "Browse/uFSzablonEdycja.h"
#include "Browse/uFrDaneDetaleMemo.h"
#include "Rtl/ClassRegistry.h"

TPmModuleGroup BrowseModules()
{
    // The two window units register their class by type and unregister it by its meta-object.
    return {QStringLiteral("Browse"),
            {
                {QStringLiteral("uFiltry"), FiltryRejestruj, FiltryWyrejestruj},
                {QStringLiteral("uFrDaneDetaleMemo"), [] { RegisterClass<TfrDaneDetaleMemo>(); },
                 [] { UnregisterClass(&TfrDaneDetaleMemo::staticMetaObject); }},
                {QStringLiteral("uFSzablonEdycja"), [] { RegisterClass<TfSzablonEdycja>(); },
                 [] { UnregisterClass(&TfSzablonEdycja::staticMetaObject); }},
            }};
}
