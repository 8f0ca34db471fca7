#include "Settings/ApplicationExecutors.h"

#include "engine/EngineModules.h"
#include "engine/uKorektorZnizek.h"

#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Db/ExprFunctions.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The application's mass rounding that the settings files use: the whole
// tonnes, one more when the first decimal is above 5 (12.5 gives 12, 12.6
// gives 13, -12.6 gives -12); no value counts as 0.
Variant MasaRound(Expr::FunctionArgs AArgs)
{
    const double masa = AArgs[0].IsNull() ? 0 : AArgs[0].ToDouble();
    const auto calkowita = qint64(std::trunc(masa));
    return calkowita + (qint64(std::trunc(masa * 10)) % 10 > 5 ? 1 : 0);
}

// The engine's start-up with what the application adds to it for the
// settings files: the distance executor, the mass rounding, the discount
// corrector.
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
        Expr::FunctionRegistry::Instance().Register({QStringLiteral("MasaRound"), 1, 1, false, MasaRound});
        GlobalContainer().RegisterType<IFRQ_KorektorZnizek, TFRQ_KorektorZnizek>();
        GlobalContainer().Build();
    }
    void TearDown() override
    {
        Expr::FunctionRegistry::Instance().Unregister(QStringLiteral("MasaRound"));
        m_startUp.Finalize();
    }

private:
    TPmStartUp m_startUp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SettingsFilesEnvironment);

} // namespace
