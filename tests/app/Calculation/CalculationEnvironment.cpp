#include "Calculation/uDMWagonyDane.h"
#include "Calculation/uObliczeniaFabryki.h"
#include "Calculation/uUmowyObliczeniaWybor.h"
#include "Calculation/ufListaUwag.h"
#include "SilnikAplikacji.h"
#include "Settings/ApplicationExecutors.h"

#include "Core/PmContainer.h"
#include "Db/ExprDataSet.h"

namespace {

// The application's engine with the stand-in of the distance executor, the
// remarks list for creation by name, the filter expressions, and the
// calculation's services as the program registers them: its auxiliary
// services with the contract chooser, and the holder of the calculation's
// edit record. Nobody answers a contract dialog here: the chooser takes the
// cheapest contract position, as the program does when no user can answer.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SilnikAplikacji(
    {QStringLiteral("Settings"),
     {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister, ApplicationExecutorsUnregister},
      {QStringLiteral("ufListaUwag"), ListaUwagRejestruj, ListaUwagWyrejestruj}}},
    [] {
        Expr::InstallExpressionFilter();
        TObliczeniaFabryki::Prepare();
        ObliczeniaDaneEdycjaRejestruj(GlobalContainer());
        TUmowyObliczeniaWybor::SetPytanieDozwolone([] { return false; });
    }));

} // namespace
