#include "Data/PmADExprFuncs.h"
#include "Data/PmDBUtils.h"
#include "Db/ExprDataSet.h"
#include "Db/FilterHook.h"

#include <gtest/gtest.h>

namespace {

// The start-up registrations of the library that its tests rely on.
class PmDataEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Expr::InstallExpressionFilter();
        PmADExprFuncsRegister();
        PmDBUtilsInitialize();
    }
    void TearDown() override
    {
        PmDBUtilsFinalize();
        PmADExprFuncsUnregister();
        SetFilterCompiler(nullptr);
    }
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PmDataEnvironment);

} // namespace
