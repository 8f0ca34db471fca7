#pragma once

class TPmAppIniFileStorage;

// Makes the settings storage the program's while it lives (the start-up of
// the application registers its own source).
class ProgramSettingsScope
{
public:
    explicit ProgramSettingsScope(TPmAppIniFileStorage *settings);
    ~ProgramSettingsScope();
};
