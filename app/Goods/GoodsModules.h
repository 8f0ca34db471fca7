#pragma once

#include "Core/PmStartUp.h"

// The start-up registrations of the goods services, windows and
// selections, and of the dataset expression functions.
TPmModuleGroup GoodsModules();
