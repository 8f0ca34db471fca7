#pragma once

class TPmStartUp;

// The engine as the settings files need it without the application: the
// core's and the engine's start-up with the application's distance executor,
// the expression functions (the mass rounding among them), the discount
// corrector and the LHS line. Finish undoes it.
void SettingsEngineStart(TPmStartUp &startUp);
void SettingsEngineFinish(TPmStartUp &startUp);
