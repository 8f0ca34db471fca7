#include "Templates/TemplatesModules.h"

#include "Templates/uDaneSzablony.h"
#include "Templates/uFDaneSzablonyWybor.h"

#include "Core/PmObjectFactory.h"
#include "Rtl/ClassRegistry.h"

#include <memory>

namespace {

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
    fabryki->Add(new TPmMethodFactory<IFRQ_SzablonyWybor>(
        [](QObject *) { return IntfPtr<IFRQ_SzablonyWybor>(new TSzablonyWybor()); }));
    FabrykiSzablonow() = std::move(fabryki);
}

void SzablonyWyrejestruj()
{
    FabrykiSzablonow().reset();
    UnregisterClass(&TfDaneSzablonyWybor::staticMetaObject);
}

} // namespace

TPmModuleGroup TemplatesModules()
{
    return {QStringLiteral("Templates"), {{QStringLiteral("uDaneSzablony"), SzablonyRejestruj, SzablonyWyrejestruj}}};
}
