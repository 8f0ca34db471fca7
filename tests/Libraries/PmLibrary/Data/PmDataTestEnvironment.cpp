#include "Data/PmADExprFuncs.h"

#include <gtest/gtest.h>

namespace {

// The start-up registrations of the library that its tests rely on.
class PmDataEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { PmADExprFuncsRegister(); }
    void TearDown() override { PmADExprFuncsUnregister(); }
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PmDataEnvironment);

} // namespace
