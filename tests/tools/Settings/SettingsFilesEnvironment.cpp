#include "Settings/ApplicationExecutors.h"

#include "engine/EngineModules.h"
#include "engine/uKorektorZnizek.h"
#include "engine/uObliczLHS.h"

#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmADExprFuncs.h"

#include <gtest/gtest.h>

namespace {

// The engine's start-up with what the application adds to it for the
// settings files: the distance executor, the expression functions (the mass
// rounding among them), the discount corrector and the LHS line.
class SettingsFilesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_startUp.AddGroup(PmCoreModules());
        m_startUp.AddGroup(EngineModules());
        m_startUp.AddGroup({QStringLiteral("Settings"),
                            {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister,
                              ApplicationExecutorsUnregister}}});
        m_startUp.Initialize();
        PmADExprFuncsRegister();
        GlobalContainer().RegisterType<IFRQ_KorektorZnizek, TFRQ_KorektorZnizek>();
        GlobalContainer().RegisterType<ILiniaLHS, TLiniaLHS>();
        GlobalContainer().Build();
    }
    void TearDown() override
    {
        PmADExprFuncsUnregister();
        m_startUp.Finalize();
    }

private:
    TPmStartUp m_startUp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SettingsFilesEnvironment);

} // namespace
