#include "Settings/ApplicationExecutors.h"

#include "Rtl/ClassRegistry.h"
#include "Rtl/Lists.h"

namespace {

QString ClassName()
{
    return QString::fromLatin1(TWykonawcaObliczOdleglosc::staticMetaObject.className());
}

} // namespace

void ApplicationExecutorsRegister()
{
    RegisterClass<TWykonawcaObliczOdleglosc>();
    WykonawcyKlasy()->Add(ClassName());
}

void ApplicationExecutorsUnregister()
{
    TStringList *executors = WykonawcyKlasy();
    if (const int index = executors ? executors->IndexOf(ClassName()) : -1; index >= 0)
        executors->Delete(index);
    UnregisterClass(&TWykonawcaObliczOdleglosc::staticMetaObject);
}
