/*
 * Registers the route fixture classes for creation by name. The process variant first registers
 * the core library's classes and the route classes, then offers two processes in the
 * persistent-process list with display names and registers the delegate classes by name only.
 */
#include "RouteFinders.h"
#include "RouteProcesses.h"

void RegisterRouteClasses()
{
    RegisterClass<TRouteFinder>();
    RegisterClass<TShortestRouteFinder>();
    RegisterClass<TCheapestRouteFinder>();
    RegisterClass<TTariffNote>();
    RegisterClass<TRoutePlanner>();
    RegisterClass<TCargoRoutePlanner>();
    RegisterClass<TRouteBoard>();
    RegisterClass<TRouteCache>();
    RegisterClass<TRouteLog>();
    RegisterClass<TRouteSignal>();
}

void RegisterRouteProcessClasses()
{
    RegisterPmCoreClasses();
    RegisterRouteClasses();
    // These two go into the list under PM_PERSISTENT_PROCESS_ID with a display name; everything
    // else here is registered by name alone.
    RegisterSelectableClass<TRouteCheckProcess>(PM_PERSISTENT_PROCESS_ID, QStringLiteral("Sprawdzenie trasy"));
    RegisterSelectableClass<TRouteReportProcess>(PM_PERSISTENT_PROCESS_ID, QStringLiteral("Raport trasy"));
    RegisterClass<TRouteDelegate>();
    RegisterClass<TRouteColourDelegate>();
    RegisterClass<TStationDelegate>();
    RegisterClass<TRouteDelegateItem>();
}
