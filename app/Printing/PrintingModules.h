#pragma once

#include "Core/PmStartUp.h"

// The start-up registrations of the printouts: the report function groups
// and the print-parameters dialog.
TPmModuleGroup PrintingModules();
