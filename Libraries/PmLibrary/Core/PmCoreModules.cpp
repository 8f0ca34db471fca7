/*
 * Lists the core library's start-up modules by name, each with an initialize and a finalize
 * function, in their start-up order. The classes module needs no finalization, hence the empty
 * lambda. The code-site factories come last, after the object factory module they register into.
 */
#include "Core/PmCoreModules.h"

#include "Core/PmClasses.h"
#include "Core/PmCodeSiteFactories.h"
#include "Core/PmCoreFactories.h"
#include "Core/PmFreeNotification.h"
#include "Core/PmObjectFactory.h"
#include "Core/PmObserver.h"

TPmModuleGroup PmCoreModules()
{
    return {QStringLiteral("PmCore"),
            {
                {QStringLiteral("PmClasses"), RegisterPmCoreClasses, [] {}},
                {QStringLiteral("PmObjectFactory"), PmObjectFactoryInitialize, PmObjectFactoryFinalize},
                {QStringLiteral("PmFreeNotification"), PmFreeNotificationInitialize, PmFreeNotificationFinalize},
                {QStringLiteral("PmObserver"), PmObserverInitialize, PmObserverFinalize},
                {QStringLiteral("PmCoreFactories"), PmCoreFactoriesInitialize, PmCoreFactoriesFinalize},
                {QStringLiteral("PmCodeSiteFactories"), PmCodeSiteFactoriesInitialize, PmCodeSiteFactoriesFinalize},
            }};
}
