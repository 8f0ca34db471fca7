#pragma once

#include "Core/PmStartUp.h"

// The core library's start-up registrations, in their order.
TPmModuleGroup PmCoreModules();
