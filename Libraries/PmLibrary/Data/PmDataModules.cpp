/*
 * Builds the "PmData" start-up group, in which each entry pairs a name with an initialization and
 * a finalization routine for one part of the data-access library. The entries are listed in a
 * fixed order, and most of them hand over a module's own Initialize/Finalize pair.
 */
#include "Data/PmDataModules.h"

#include "Data/PmADDataSetCreators.h"
#include "Data/PmADExprFuncs.h"
#include "Data/PmDBUtils.h"
#include "Data/PmDataSetRefresh.h"
#include "Data/PmDbProcesses.h"
#include "Data/PmRailDbDelegates.h"
#include "Db/ExprDataSet.h"
#include "Db/FilterHook.h"

TPmModuleGroup PmDataModules()
{
    return {QStringLiteral("PmData"),
            {
                {QStringLiteral("PmADExprFuncs"),
                 [] {
                     // The expression filter is installed before the functions are registered;
                     // finalization unregisters the functions and then clears the filter compiler.
                     Expr::InstallExpressionFilter();
                     PmADExprFuncsRegister();
                 },
                 [] {
                     PmADExprFuncsUnregister();
                     SetFilterCompiler(nullptr);
                 }},
                {QStringLiteral("PmDBUtils"), PmDBUtilsInitialize, PmDBUtilsFinalize},
                {QStringLiteral("PmADDataSetCreators"), PmADDataSetCreatorsInitialize, PmADDataSetCreatorsFinalize},
                {QStringLiteral("PmDbProcesses"), PmDbProcessesInitialize, PmDbProcessesFinalize},
                {QStringLiteral("PmRailDbDelegates"), PmRailDbDelegatesInitialize, PmRailDbDelegatesFinalize},
                {QStringLiteral("PmDataSetRefresh"), PmDataSetRefreshInitialize, PmDataSetRefreshFinalize},
            }};
}
