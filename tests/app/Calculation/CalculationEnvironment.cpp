#include "UmowyWyborTestowy.h"

#include "Calculation/uDMWagonyDane.h"
#include "SilnikAplikacji.h"
#include "Settings/ApplicationExecutors.h"

#include "Core/PmContainer.h"
#include "Db/ExprDataSet.h"

namespace {

// The application's engine with the stand-in of the distance executor, the
// filter expressions, the intermodal requirement, the holder of the
// calculation's edit record and the contract chooser of the tests.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SilnikAplikacji(
    {QStringLiteral("Settings"),
     {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister, ApplicationExecutorsUnregister}}},
    [] {
        Expr::InstallExpressionFilter();
        TPmContainer &container = GlobalContainer();
        container.RegisterType<IFRQ_TaryfaRodzajPrzewozuUTI, TFRQ_TaryfaRodzajPrzewozuUTI>(TPmServiceLifetime::Singleton);
        container.RegisterType<IFRQ_DaneObliczeniaEdycja, TObliczeniaDaneEdycja>(TPmServiceLifetime::Singleton);
        container.RegisterType<IFRQ_UmowyObliczeniaWybor, TUmowyObliczeniaWyborTestowy>(TPmServiceLifetime::Singleton);
    }));

} // namespace
