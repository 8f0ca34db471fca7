#pragma once

class TPmStartUp;

// The start-up groups that the settings files name classes of: the core's,
// the engine's and the application's distance executor.
void SettingsEngineGroups(TPmStartUp &startUp);

// The engine as the settings files need it without the application: those
// groups started, the expression functions (the mass rounding among them),
// the discount corrector and the LHS line. Finish undoes it.
void SettingsEngineStart(TPmStartUp &startUp);
void SettingsEngineFinish(TPmStartUp &startUp);
