/*
 * Builds the "Goods" start-up group. It has two modules, each a pair of a registering and an
 * unregistering function. Registering "uTowary" does three things: it registers the window and
 * data-module classes by meta-object, adds the RID and TWR services to the global container as
 * singletons and builds it, and publishes a list of factories for the NHM and RID selections and
 * the TWR data. Unregistering drops the factories first and then the classes. The NHM services are
 * registered separately, into a container the caller passes in.
 */
#include "Goods/GoodsModules.h"

#include "Core/PmContainer.h"
#include "Core/PmObjectFactory.h"
#include "Goods/uDMTowaryNHM.h"
#include "Goods/uDMTowaryRID.h"
#include "Goods/uDMTowaryTWR.h"
#include "Goods/uFTowaryNHM.h"
#include "Goods/uFTowaryRID.h"
#include "Goods/uFTowaryTWR.h"
#include "Goods/uTowaryWyrazenia.h"
#include "Goods/uWyborTowarow.h"
#include "Rtl/ClassRegistry.h"

#include <memory>

namespace {

// One static list serves both registering and unregistering, so the two always cover the same
// classes. TdmTowaryTWR is among them, and the TWR data factory below creates that class by its
// name.
const QList<const QMetaObject *> &KlasyTowarow()
{
    static const QList<const QMetaObject *> klasy = {
        &TdmTowaryTWR::staticMetaObject,          &TfTowaryNHM::staticMetaObject,
        &TfTowaryRID::staticMetaObject,           &TfTowaryRIDAlfabetyczne::staticMetaObject,
        &TfTowaryRIDNumeryczne::staticMetaObject, &TfTowaryTWR::staticMetaObject};
    return klasy;
}

// Holds null before registration and after unregistration; assigning a new list destroys the
// previous one.
std::unique_ptr<TPmFactoriesList> &FabrykiTowarow()
{
    static std::unique_ptr<TPmFactoriesList> fabryki;
    return fabryki;
}

template <class I, class C>
TPmAbstractFactory *FabrykaNowych()
{
    return new TPmMethodFactory<I>([](QObject *) { return IntfPtr<I>(new C()); });
}

void TowaryRejestruj()
{
    for (const QMetaObject *klasa : KlasyTowarow())
        RegisterClass(klasa);

    TPmContainer &container = GlobalContainer();
    container.RegisterType<IFRQ_DaneTowaryRID, TFRQDaneTowaryRID>(TPmServiceLifetime::Singleton);
    container.RegisterType<IFRQ_TowaryTWR, TFRQ_TowaryTWR>(TPmServiceLifetime::Singleton);
    // Build is called after both registrations.
    container.Build();

    auto fabryki = std::make_unique<TPmFactoriesList>();
    fabryki->Add(FabrykaNowych<IFRQ_OknoWyboruNHM, TOknoWyboruNHM>());
    fabryki->Add(FabrykaNowych<IFRQ_KlientWyboruNHM, TKlientWyboruNHM>());
    fabryki->Add(FabrykaNowych<IFRQ_OknoWyboruRID, TOknoWyboruRID>());
    fabryki->Add(FabrykaNowych<IFRQ_KlientWyboruRID, TKlientWyboruRIDAlfa>());
    // The TWR data service is made by the package manager factory from the class name
    // "TdmTowaryTWR", and the singleton decorator makes every request share one instance.
    fabryki->Add(new TPmSingletonFactoryDecorator(
        new TPmPackageManagerFactory(InterfaceId<IFRQ_DaneTowaryTWR>(), false, QStringLiteral("TdmTowaryTWR")), true));
    // The list is published only once it is complete; if an Add throws, the local list is
    // destroyed and the stored one stays as it was.
    FabrykiTowarow() = std::move(fabryki);
}

void TowaryWyrejestruj()
{
    // Undoes the registration in reverse order: factories first, then classes.
    FabrykiTowarow().reset();
    for (const QMetaObject *klasa : KlasyTowarow())
        UnregisterClass(klasa);
}

} // namespace

void TowaryNHMKontenerRejestruj(TPmContainer &AContainer)
{
    AContainer.RegisterType<IFRQ_DaneTowaryNHM, TFRQ_DaneTowaryNHM>(TPmServiceLifetime::Singleton);
    // Each resolve creates a new markings object. At that moment it resolves the NHM data from the
    // global container, which hands out the one shared list service.
    AContainer.RegisterDelegate<IFRQ_TowaryNHMOznaczenia>([] {
        return IntfPtr<IFRQ_TowaryNHMOznaczenia>(
            new TFRQ_TowaryNHMOznaczenia(GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>()));
    });
}

void TowaryNHMZwolnij()
{
    TPmContainer &container = GlobalContainer();
    // The check keeps Resolve from being called for a type that was never registered.
    // TFRQ_DaneTowaryNHM::Release frees its data module, and a later call recreates it.
    if (container.IsRegistered(InterfaceId<IFRQ_DaneTowaryNHM>()))
        container.Resolve<IFRQ_DaneTowaryNHM>()->Release();
}

TPmModuleGroup GoodsModules()
{
    return {QStringLiteral("Goods"),
            {{QStringLiteral("uTowary"), TowaryRejestruj, TowaryWyrejestruj},
             {QStringLiteral("uTowaryWyrazenia"), TowaryWyrazeniaRejestruj, TowaryWyrazeniaWyrejestruj}}};
}
