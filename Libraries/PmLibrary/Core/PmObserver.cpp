#include "Core/PmObserver.h"

namespace {

IntfPtr<IPmObserverManager> &ObserverManager()
{
    static IntfPtr<IPmObserverManager> manager;
    return manager;
}

} // namespace

IntfPtr<IPmObserverManager> DefaultObserverManager()
{
    return ObserverManager();
}

void SetDefaultObserverManager(const IntfPtr<IPmObserverManager> &manager)
{
    ObserverManager() = manager;
}
