// A whole edition created from its folder, one of its rate files replaced
// by the input.

#include "FuzzEditions.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzEngineStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzCreateEdition(data, size, false);
    return 0;
}
