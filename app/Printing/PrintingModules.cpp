#include "Printing/PrintingModules.h"

#include "Printing/PrintingTexts.h"
#include "Printing/uPmFunkcjeKolejowe.h"
#include "Printing/uPmFunkcjeKonwersja.h"
#include "Printing/uWydrukiParametry.h"

#include "Core/PmObjectFactory.h"
#include "Report/ReportFunctions.h"

#include <memory>

namespace {

std::unique_ptr<TPmFactoriesList> &FabrykiWydrukow()
{
    static std::unique_ptr<TPmFactoriesList> fabryki;
    return fabryki;
}

void FunkcjeRaportowRejestruj()
{
    ReportFunctionRegistry::Instance().AddGroup(std::make_shared<TPmFunkcjeKolejowe>());
    ReportFunctionRegistry::Instance().AddGroup(std::make_shared<TPmFunkcjeKonwersja>());
}

void FunkcjeRaportowWyrejestruj()
{
    ReportFunctionRegistry::Instance().RemoveGroup(PrintingTexts::SGrupaKonwersja);
    ReportFunctionRegistry::Instance().RemoveGroup(PrintingTexts::SGrupaKolejowe);
    TPmFunkcjeKolejoweParametry::Instance().SetDostawca({});
}

void WydrukiParametryRejestruj()
{
    auto fabryki = std::make_unique<TPmFactoriesList>();
    fabryki->Add(new TPmMethodFactory<IFRQ_WydrukiParametry>(
        [](QObject *) { return IntfPtr<IFRQ_WydrukiParametry>(new TWydrukiParametry()); }));
    FabrykiWydrukow() = std::move(fabryki);
}

} // namespace

TPmModuleGroup PrintingModules()
{
    return {QStringLiteral("Printing"),
            {{QStringLiteral("uFunkcjeRaportow"), FunkcjeRaportowRejestruj, FunkcjeRaportowWyrejestruj},
             {QStringLiteral("uWydrukiParametry"), WydrukiParametryRejestruj, [] { FabrykiWydrukow().reset(); }}}};
}
