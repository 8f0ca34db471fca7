/*
 * Gives the start-up the printing modules as named pairs of register and unregister functions. One
 * pair adds and removes the railway and conversion report function groups. The other keeps the
 * factories of the printing service and of the parameters window in a static list, which
 * unregistering empties.
 */
#include "Printing/PrintingModules.h"

#include "Printing/PrintingTexts.h"
#include "Printing/uPmFunkcjeKolejowe.h"
#include "Printing/uPmFunkcjeKonwersja.h"
#include "Printing/udmWydruki.h"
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
    // Groups are removed by name, so SGrupaKonwersja and SGrupaKolejowe must equal the names the
    // two group objects are added under.
    ReportFunctionRegistry::Instance().RemoveGroup(PrintingTexts::SGrupaKonwersja);
    ReportFunctionRegistry::Instance().RemoveGroup(PrintingTexts::SGrupaKolejowe);
    // Unregistering also gives the railway functions' parameters an empty supplier.
    TPmFunkcjeKolejoweParametry::Instance().SetDostawca({});
}

// The printing service of the main data module and the print-parameters
// window it asks.
void WydrukiRejestruj()
{
    auto fabryki = std::make_unique<TPmFactoriesList>();
    fabryki->Add(new TPmMethodFactory<IFRQDrukowanieObsluga>(
        [](QObject *AOwner) { return IntfPtr<IFRQDrukowanieObsluga>(new TdmWydruki(AOwner)); }));
    fabryki->Add(new TPmMethodFactory<IFRQ_WydrukiParametry>(
        [](QObject *) { return IntfPtr<IFRQ_WydrukiParametry>(new TWydrukiParametry()); }));
    // Assigning to the static list destroys any list held before; the unregister lambda resets it
    // to empty.
    FabrykiWydrukow() = std::move(fabryki);
}

} // namespace

TPmModuleGroup PrintingModules()
{
    return {QStringLiteral("Printing"),
            {{QStringLiteral("uFunkcjeRaportow"), FunkcjeRaportowRejestruj, FunkcjeRaportowWyrejestruj},
             {QStringLiteral("udmWydruki"), WydrukiRejestruj, [] { FabrykiWydrukow().reset(); }}}};
}
