// An edition's settings file (corrections, wagon kinds, formulas) read
// while the edition is created.

#include "FuzzEditions.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzEngineStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzCreateEdition(data, size, true);
    return 0;
}
