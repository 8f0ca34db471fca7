#pragma once

#include "Core/PmStartUp.h"

// The start-up registrations of the goods services, windows and
// selections, and of the dataset expression functions.
TPmModuleGroup GoodsModules();

class TPmContainer;

// The NHM goods services the main window's factory registers at start-up
// (the list, one for the program, and the markings' descriptions, one per
// request); the program's end releases the list's module.
void TowaryNHMKontenerRejestruj(TPmContainer &AContainer);
void TowaryNHMZwolnij();
