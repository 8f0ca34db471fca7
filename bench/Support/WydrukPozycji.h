#pragma once

#include "Calculation/uDMWagonyDane.h"
#include "Printing/udmWydruki.h"

#include "Db/Field.h"
#include "Db/MemTable.h"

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
