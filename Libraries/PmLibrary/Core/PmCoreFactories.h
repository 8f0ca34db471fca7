#pragma once

#include "Core/PmObjectFactory.h"

// The core library's services in the factory registry.
class TPmCoreOldFactoriesPreparator : public TPmFactoriesPreparator
{
public:
    void Prepare() override;
};

// Prepares the core factories and registers the core services in the
// program's container; shut-down unprepares the factories.
void PmCoreFactoriesInitialize();
void PmCoreFactoriesFinalize();
