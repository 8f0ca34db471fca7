/*
 * Adds the distance executor's class to the engine's executor registry, and removes it again.
 */
#include "Settings/ApplicationExecutors.h"

void ApplicationExecutorsRegister()
{
    WykonawcaRejestruj(&TWykonawcaObliczOdleglosc::staticMetaObject);
}

void ApplicationExecutorsUnregister()
{
    WykonawcaWyrejestruj(&TWykonawcaObliczOdleglosc::staticMetaObject);
}
