// A rate file (".VAL") in each of its forms: named values with one or two
// values, distance bands, indicator rows. The first byte picks the form.

#include "FuzzSupport.h"

#include "engine/uStawki.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString file = FuzzScratchFolder() + QStringLiteral("/RATE.VAL");
    FuzzWriteFile(file, FuzzBytes(data + 1, size - 1));
    FuzzRun([&] {
        switch (data[0] % 4) {
        case 0: TLDane().OdczytajZPliku(file, false); break;
        case 1: TLDane().OdczytajZPliku(file, true); break;
        case 2: {
            TLTabela tabela;
            tabela.OdczytajZPliku(file);
            tabela.OdczytajStawke(int(size), 1 + data[0] / 4 % 4);
            break;
        }
        default: {
            TLWskazniki wskazniki;
            wskazniki.OdczytajZPliku(file);
            wskazniki.OdczytajWskaznik(int(size), 1 + data[0] / 4 % 3);
        }
        }
    });
    return 0;
}
