#pragma once

#include "Core/PmStartUp.h"

#include <functional>

// The start-up registrations of the calculation templates: the templates
// service of every calculation, the template chooser's window class and
// the chooser as the positions grid's service.
TPmModuleGroup TemplatesModules();

class DataSet;

// How the stored templates take a changed template: the contracts module
// applies the change to the database. The program sets it at start-up;
// without one saving a template raises.
using TSzablonyZmianyZapisz = std::function<void(DataSet &ASzablony)>;
void SzablonyZmianyZapiszUstaw(TSzablonyZmianyZapisz AZapisz);
