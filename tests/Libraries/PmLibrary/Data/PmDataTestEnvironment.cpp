#include "ControlerTestClasses.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmDataModules.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program's start-up registrations of the core and data libraries,
// which the library's tests rely on.
class PmDataEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_startUp = std::make_unique<TPmStartUp>();
        m_startUp->AddGroup(PmCoreModules());
        m_startUp->AddGroup(PmDataModules());
        m_startUp->Initialize();
        RegisterControlerTestClasses();
    }
    void TearDown() override { m_startUp.reset(); }

private:
    std::unique_ptr<TPmStartUp> m_startUp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PmDataEnvironment);

} // namespace
