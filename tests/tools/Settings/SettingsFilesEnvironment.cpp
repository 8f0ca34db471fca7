#include "Settings/SettingsEngine.h"

#include "Core/PmStartUp.h"

#include <gtest/gtest.h>

namespace {

// The engine's start-up with what the application adds to it for the
// settings files: the distance executor, the expression functions (the mass
// rounding among them), the discount corrector and the LHS line.
class SettingsFilesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { SettingsEngineStart(m_startUp); }
    void TearDown() override { SettingsEngineFinish(m_startUp); }

private:
    TPmStartUp m_startUp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SettingsFilesEnvironment);

} // namespace
