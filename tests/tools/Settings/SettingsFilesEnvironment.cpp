#include "SilnikAplikacji.h"

#include "Settings/ApplicationExecutors.h"

namespace {

// The settings files name the application's distance correction: its
// stand-in takes its place.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SilnikAplikacji(
    {QStringLiteral("Settings"),
     {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister, ApplicationExecutorsUnregister}}}));

} // namespace
