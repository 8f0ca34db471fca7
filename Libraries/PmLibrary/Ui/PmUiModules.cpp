#include "Ui/PmUiModules.h"

#include "Rtl/ClassRegistry.h"
#include "Ui/PmErrorForm.h"

TPmModuleGroup PmUiModules()
{
    return {QStringLiteral("PmUi"),
            {
                {QStringLiteral("PmErrorForm"), [] { RegisterClass<TPmExceptionControl>(); },
                 [] { UnregisterClass(&TPmExceptionControl::staticMetaObject); }},
            }};
}
