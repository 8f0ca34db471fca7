/*
 * Names the user-interface library's start-up modules, each with its initialize and finalize
 * functions, gathered under the group name PmUi. The error-form entry registers
 * TPmExceptionControl in the class registry and unregisters it through its meta-object. Every
 * other entry hands over functions defined by its own module.
 */
#include "Ui/PmUiModules.h"

#include "Rtl/ClassRegistry.h"
#include "Ui/Grid/PmADDatasetFeaturesEh.h"
#include "Ui/Actions/PmActionIdleUpdate.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmInputPolicy.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"
#include "Ui/Grid/PmDBGridEhDecoratorsAD.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/ErrorReport/PmErrorForm.h"
#include "Ui/Controls/PmGraphics.h"
#include "Ui/Notepad/PmNotepad.h"
#include "Ui/Notepad/PmNotepadData.h"
#include "Ui/Controls/PmPanel.h"
#include "Ui/Inspector/PmRTTICollectionEditor.h"
#include "Ui/Inspector/fObjectEditor.h"
#include "Ui/Inspector/fObjectTree.h"

TPmModuleGroup PmUiModules()
{
    // Moving an entry changes when its initializer runs relative to the others. For example,
    // PmNotepadData is listed before PmNotepad, and the grid modules come before both.
    return {QStringLiteral("PmUi"),
            {
                {QStringLiteral("PmErrorForm"), [] { RegisterClass<TPmExceptionControl>(); },
                 [] { UnregisterClass(&TPmExceptionControl::staticMetaObject); }},
                {QStringLiteral("PmGraphics"), PmGraphicsInitialize, PmGraphicsFinalize},
                {QStringLiteral("PmPanel"), PmPanelInitialize, PmPanelFinalize},
                {QStringLiteral("PmActions"), PmActionsInitialize, PmActionsFinalize},
                {QStringLiteral("PmActionIdleUpdate"), PmActionIdleUpdateInitialize, PmActionIdleUpdateFinalize},
                {QStringLiteral("PmInputPolicy"), PmInputPolicyInitialize, PmInputPolicyFinalize},
                {QStringLiteral("PmDBGridEh"), PmDBGridEhInitialize, PmDBGridEhFinalize},
                {QStringLiteral("PmDBGridEhDecorators"), PmDBGridEhDecoratorsInitialize,
                 PmDBGridEhDecoratorsFinalize},
                {QStringLiteral("PmDBGridEhDecoratorsAD"), PmDBGridEhDecoratorsADInitialize,
                 PmDBGridEhDecoratorsADFinalize},
                {QStringLiteral("PmADDatasetFeaturesEh"), PmADDatasetFeaturesEhInitialize,
                 PmADDatasetFeaturesEhFinalize},
                {QStringLiteral("PmDBGridEhLayoutStores"), PmDBGridEhLayoutStoresRegister,
                 PmDBGridEhLayoutStoresUnregister},
                {QStringLiteral("PmNotepadData"), PmNotepadDataInitialize, PmNotepadDataFinalize},
                {QStringLiteral("PmNotepad"), PmNotepadInitialize, PmNotepadFinalize},
                {QStringLiteral("fObjectEditor"), ObjectEditorRegister, ObjectEditorUnregister},
                {QStringLiteral("fObjectTree"), ObjectTreeRegister, ObjectTreeUnregister},
                {QStringLiteral("PmRTTICollectionEditor"), PmRTTICollectionEditorRegister,
                 PmRTTICollectionEditorUnregister},
            }};
}
