#pragma once

#include "Core/PmStartUp.h"

#include <functional>

// The start-up registrations of the calculation templates: the templates
// service of every calculation and the template chooser's window class.
TPmModuleGroup TemplatesModules();

class TPmContainer;

// The template operations and the questions of reading a template, which
// the main window's factory registers at start-up (a new object per request).
void SzablonyKontenerRejestruj(TPmContainer &AContainer);

class DataSet;

// How the stored templates take a changed template: the contracts module
// applies the change to the database. The program sets it at start-up;
// without one saving a template raises.
using TSzablonyZmianyZapisz = std::function<void(DataSet &ASzablony)>;
void SzablonyZmianyZapiszUstaw(TSzablonyZmianyZapisz AZapisz);
