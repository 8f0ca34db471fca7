#pragma once

#include "Core/PmStartUp.h"

// The engine's start-up registrations, in their order (after the core
// library's).
TPmModuleGroup EngineModules();
