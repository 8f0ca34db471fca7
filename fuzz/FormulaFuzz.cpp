// A tariff formula, as the correction settings hold them.

#include "FuzzSupport.h"

#include "engine/uParserTaryfowy.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRun([&] {
        TParserTaryfowy parser;
        parser.SetParseString(FuzzText(data, size));
        parser.Parse();
    });
    return 0;
}
