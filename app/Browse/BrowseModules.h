#pragma once

#include "Core/PmStartUp.h"

// The start-up registrations of the browse windows, their filters and
// detail windows.
TPmModuleGroup BrowseModules();
