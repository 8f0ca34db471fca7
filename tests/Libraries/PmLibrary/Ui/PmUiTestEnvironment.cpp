#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Ui/PmUiModules.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program's start-up registrations of the core and user-interface
// libraries, which the library's tests rely on.
class PmUiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_startUp = std::make_unique<TPmStartUp>();
        m_startUp->AddGroup(PmCoreModules());
        m_startUp->AddGroup(PmUiModules());
        m_startUp->Initialize();
    }
    void TearDown() override { m_startUp.reset(); }

private:
    std::unique_ptr<TPmStartUp> m_startUp;
};

const auto *const UiEnvironment = ::testing::AddGlobalTestEnvironment(new PmUiEnvironment);

} // namespace
