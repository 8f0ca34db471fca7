#pragma once

#include "Core/PmStartUp.h"

// The application's start-up registrations, in their order.
TPmModuleGroup AppModules();

// Every library's start-up registrations and the application's, in the
// modules' dependency order.
void ProgramModulyDodaj(TPmStartUp &AStartUp);
