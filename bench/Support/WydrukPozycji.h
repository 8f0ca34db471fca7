#pragma once

#include "SilnikObliczen.h"

#include "Calculation/uDMWagonyDane.h"
#include "Printing/PrintingModules.h"
#include "Printing/udmWydruki.h"

#include "engine/EngineFolders.h"

#include "Db/Field.h"
#include "Db/MemTable.h"

#include <benchmark/benchmark.h>

#include <memory>

// A calculation of LHS positions of 2020, of varying masses and routes,
// with its printing service on the shipped template.
struct WydrukPozycji
{
    explicit WydrukPozycji(int APozycje)
    {
        manager.TaryfaWybierz(TDate(TDateTime::Encode(2020, 1, 1)), rtLHS);
        dane = std::make_unique<TDMWagonyDane>(nullptr, &manager);
        manager.SetTaryfaUwagi(dane->ObliczeniaUwagi());
        for (int pozycja = 1; pozycja <= APozycje; ++pozycja) {
            if (pozycja > 1)
                dane->DaneDodaj(1);
            MemTable *edycja = dane->admDaneEdycja();
            edycja->Edit();
            const auto pole = [edycja](const char *nazwa) { return edycja->FieldByName(QLatin1String(nazwa)); };
            pole("RodzajPrzewozu")->SetAsInteger(100);
            pole("Wagony")->SetAsString(QStringLiteral("FRQ_WR_PRYWATNE"));
            pole("Osie")->SetAsInteger(pozycja % 2 ? 6 : 4);
            pole("Ilosc")->SetAsInteger(1 + pozycja % 3);
            pole("Masa")->SetAsFloat(20 + pozycja % 40);
            pole("DrogaUstalona")->SetAsInteger(1);
            pole("DrogaKm")->SetAsInteger(100 + pozycja % 300);
            edycja->Post();
        }
        wydruki.SetDrukowanieDane(dane->WydrukiDane());
        wydruki.SetPlikRaportu(QStringLiteral("Wydruki\\Wyniki.xml"));
    }

    TManagerTaryf manager;
    std::unique_ptr<TDMWagonyDane> dane;
    TdmWydruki wydruki;
};

// Runs the benchmarks asked for on the program's engine, with what the
// application adds to it and the printing service's report functions, and
// the shipped data (SHIPPED_DATA, the benchmark's own definition).
inline void WydrukiBenchmarkiUruchom(int &argc, char **argv)
{
    TPmStartUp startUp;
    SilnikObliczenUruchom(startUp, {PrintingModules()});
    SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetEngineProgramFolder(QString());
}
