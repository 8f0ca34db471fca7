#include "RouteFinders.h"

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
