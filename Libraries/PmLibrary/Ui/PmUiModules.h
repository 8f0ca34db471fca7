#pragma once

#include "Core/PmStartUp.h"

// The user-interface library's start-up registrations, in their order.
TPmModuleGroup PmUiModules();
