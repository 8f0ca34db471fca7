/*
 * Registers the templates module at start-up. Its register step adds the chooser window's class
 * and a factory list whose single factory builds a new TDaneSzablony for each request of the
 * templates service; the unregister step destroys that list. The container registration binds the
 * save and read operations and both reading questions.
 */
#include "Templates/TemplatesModules.h"

#include "Templates/uDaneSzablony.h"
#include "Templates/uFDaneSzablonyWybor.h"
#include "Templates/uFSzablonyPytania.h"

#include "Core/PmContainer.h"
#include "Core/PmObjectFactory.h"
#include "Rtl/ClassRegistry.h"

#include <memory>

namespace {

// The list lives here between the module's register and unregister steps, and is empty before the
// first and after the second.
std::unique_ptr<TPmFactoriesList> &FabrykiSzablonow()
{
    static std::unique_ptr<TPmFactoriesList> fabryki;
    return fabryki;
}

void SzablonyRejestruj()
{
    RegisterClass<TfDaneSzablonyWybor>();
    auto fabryki = std::make_unique<TPmFactoriesList>();
    fabryki->Add(new TPmMethodFactory<IFRQ_DaneSzablonyObsluga>(
        [](QObject *) { return IntfPtr<IFRQ_DaneSzablonyObsluga>(new TDaneSzablony()); }));
    FabrykiSzablonow() = std::move(fabryki);
}

void SzablonyWyrejestruj()
{
    FabrykiSzablonow().reset();
    UnregisterClass(&TfDaneSzablonyWybor::staticMetaObject);
}

} // namespace

void SzablonyKontenerRejestruj(TPmContainer &AContainer)
{
    AContainer.RegisterType<IFRQ_DaneSzablonyZapis, TDaneSzablonyZapis>();
    AContainer.RegisterDelegate<IFRQ_DaneSzablonyOdczyt>([] {
        return IntfPtr<IFRQ_DaneSzablonyOdczyt>(
            new TDaneSzablonyOdczyt(GlobalContainer().Resolve<IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja>()));
    });
    AContainer.RegisterType<IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja, TSzablonRodzajPrzewozuWylaczonyAkcja>();
    AContainer.RegisterType<IFRQ_SzablonOdczytAkcja, TSzablonOdczytOperacja>();
}

TPmModuleGroup TemplatesModules()
{
    return {QStringLiteral("Templates"), {{QStringLiteral("uDaneSzablony"), SzablonyRejestruj, SzablonyWyrejestruj}}};
}
