/*
 * Registers a gtest global environment that adds the core, data, UI and engine start-up groups and
 * initializes them before any test of the binary runs, then finalizes them after the last one.
 */
#include "engine/EngineModules.h"

#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmDataModules.h"
#include "Ui/PmUiModules.h"

#include <gtest/gtest.h>

namespace {

// The start-up registrations of the libraries the dialogs stand on.
class ContractsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_startUp.AddGroup(PmCoreModules());
        m_startUp.AddGroup(PmDataModules());
        m_startUp.AddGroup(PmUiModules());
        m_startUp.AddGroup(EngineModules());
        m_startUp.Initialize();
    }
    void TearDown() override { m_startUp.Finalize(); }

private:
    TPmStartUp m_startUp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ContractsEnvironment);

} // namespace
