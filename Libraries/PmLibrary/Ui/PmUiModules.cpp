#include "Ui/PmUiModules.h"

#include "Rtl/ClassRegistry.h"
#include "Ui/PmADDatasetFeaturesEh.h"
#include "Ui/PmActionIdleUpdate.h"
#include "Ui/PmActions.h"
#include "Ui/PmDBGridEh.h"
#include "Ui/PmDBGridEhDecorators.h"
#include "Ui/PmDBGridEhDecoratorsAD.h"
#include "Ui/PmDBGridEhLayoutStores.h"
#include "Ui/PmErrorForm.h"
#include "Ui/PmGraphics.h"
#include "Ui/PmNotepadData.h"
#include "Ui/PmPanel.h"
#include "Ui/PmRTTICollectionEditor.h"
#include "Ui/fObjectEditor.h"
#include "Ui/fObjectTree.h"

TPmModuleGroup PmUiModules()
{
    return {QStringLiteral("PmUi"),
            {
                {QStringLiteral("PmErrorForm"), [] { RegisterClass<TPmExceptionControl>(); },
                 [] { UnregisterClass(&TPmExceptionControl::staticMetaObject); }},
                {QStringLiteral("PmGraphics"), PmGraphicsInitialize, PmGraphicsFinalize},
                {QStringLiteral("PmPanel"), PmPanelInitialize, PmPanelFinalize},
                {QStringLiteral("PmActions"), PmActionsInitialize, PmActionsFinalize},
                {QStringLiteral("PmActionIdleUpdate"), PmActionIdleUpdateInitialize, PmActionIdleUpdateFinalize},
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
                {QStringLiteral("fObjectEditor"), ObjectEditorRegister, ObjectEditorUnregister},
                {QStringLiteral("fObjectTree"), ObjectTreeRegister, ObjectTreeUnregister},
                {QStringLiteral("PmRTTICollectionEditor"), PmRTTICollectionEditorRegister,
                 PmRTTICollectionEditorUnregister},
            }};
}
