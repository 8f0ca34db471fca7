/*
 * Fills the old factory registry and the program's container with the core services. The registry
 * entries for the observer manager and the clock build nothing themselves: they forward to
 * DefaultObserverManager and to the container. The registry clock is therefore whatever the
 * container holds. The container registrations become resolvable only after the container is
 * built.
 */
#include "Core/PmCoreFactories.h"

#include "Core/PmClasses.h"
#include "Core/PmContainer.h"
#include "Core/PmDateUtils.h"
#include "Core/PmFreeNotification.h"
#include "Core/PmObserver.h"

void TPmCoreOldFactoriesPreparator::Prepare()
{
    Factories().Add(
        new TPmObjectFactory(InterfaceId<IPmInterfaceContainer>(), &TPmInterfaceContainer::staticMetaObject));
    Factories().Add(new TPmMethodFactory<IPmObserverManager>([](QObject *) { return DefaultObserverManager(); }));
    // Resolved on every call. The container registers the clock as transient, so each request gets
    // a new object.
    Factories().Add(new TPmMethodFactory<IPmCurrentDateTime>(
        [](QObject *) { return GlobalContainer().Resolve<IPmCurrentDateTime>(); }));
}

namespace {

void RegisterContainerServices()
{
    TPmContainer &container = GlobalContainer();
    container.RegisterType<IPmCurrentDateTime, TPmGenericCurrentDateTime>();
    container.RegisterType<IPmGetDateTime, TPmGenericCurrentDateTime>();
    container.RegisterType<IPmInterfaceContainer, TPmInterfaceContainer>();
    container.RegisterDelegate<IPmObserverManager>(DefaultObserverManager);
    container.RegisterDelegate<IPmFreeNotifyManager>(DefaultFreeNotifyManager);
}

} // namespace

void PmCoreFactoriesInitialize()
{
    TPmFactoriesPreparator::PrepareFactories<TPmCoreOldFactoriesPreparator>();
    RegisterContainerServices();
}

void PmCoreFactoriesFinalize()
{
    TPmFactoriesPreparator::UnprepareFactories<TPmCoreOldFactoriesPreparator>();
}
