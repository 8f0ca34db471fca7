#include "UmowyWyborTestowy.h"

#include "Calculation/uDMWagonyDane.h"
#include "Settings/ApplicationExecutors.h"

#include "engine/EngineModules.h"
#include "engine/uKorektorZnizek.h"
#include "engine/uObliczLHS.h"

#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmDataModules.h"

#include <gtest/gtest.h>

namespace {

// The library's and the engine's start-up with what the application adds to
// it: the distance executor (its stand-in until the distance database is
// there), the discount corrector, the LHS line, the
// intermodal requirement, the holder of the calculation's edit record and
// the contract chooser of the tests.
class CalculationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_startUp.AddGroup(PmCoreModules());
        m_startUp.AddGroup(PmDataModules());
        m_startUp.AddGroup(EngineModules());
        m_startUp.AddGroup({QStringLiteral("Settings"),
                            {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister,
                              ApplicationExecutorsUnregister}}});
        m_startUp.Initialize();
        TPmContainer &container = GlobalContainer();
        container.RegisterType<IFRQ_KorektorZnizek, TFRQ_KorektorZnizek>();
        container.RegisterType<ILiniaLHS, TLiniaLHS>();
        container.RegisterType<IFRQ_TaryfaRodzajPrzewozuUTI, TFRQ_TaryfaRodzajPrzewozuUTI>(TPmServiceLifetime::Singleton);
        container.RegisterType<IFRQ_DaneObliczeniaEdycja, TObliczeniaDaneEdycja>(TPmServiceLifetime::Singleton);
        container.RegisterType<IFRQ_UmowyObliczeniaWybor, TUmowyObliczeniaWyborTestowy>(TPmServiceLifetime::Singleton);
        container.Build();
    }
    void TearDown() override
    {
        m_startUp.Finalize();
    }

private:
    TPmStartUp m_startUp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new CalculationEnvironment);

} // namespace
