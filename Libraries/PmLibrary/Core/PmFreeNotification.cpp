#include "Core/PmFreeNotification.h"

namespace {

IntfPtr<IPmFreeNotifyManager> &DefaultManager()
{
    static IntfPtr<IPmFreeNotifyManager> manager;
    return manager;
}

} // namespace

IntfPtr<IPmFreeNotifyManager> DefaultFreeNotifyManager()
{
    return DefaultManager();
}

void SetDefaultFreeNotifyManager(const IntfPtr<IPmFreeNotifyManager> &manager)
{
    DefaultManager() = manager;
}
