#pragma once

// Registers ICodeSiteLoggerManager and IPmLogger, each a singleton for the
// program's life; shut-down frees them.
void PmCodeSiteFactoriesInitialize();
void PmCodeSiteFactoriesFinalize();
