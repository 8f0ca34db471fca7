#pragma once

#include "Core/PmStartUp.h"

// The data-access library's start-up registrations, in their order.
TPmModuleGroup PmDataModules();
