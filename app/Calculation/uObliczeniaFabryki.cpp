/*
 * Fills the global container with the calculation services and then builds it, so every
 * registration has to come before the Build call. The intermodal unit lengths are not a plain
 * type: a delegate creates that object and fills it from a fixed table.
 */
#include "Calculation/uObliczeniaFabryki.h"

#include "Calculation/uDMWagonyDane.h"
#include "Calculation/uUmowyObliczeniaWybor.h"

#include "Core/PmContainer.h"
#include "engine/uKorektorZnizek.h"
#include "engine/uManagerTaryf.h"
#include "engine/uOblicz.h"
#include "engine/uObliczLHS.h"

namespace {

// One row of the unit length table: a unit code and its length.
struct TDlugoscUTI
{
    const char *Jednostka;
    int Dlugosc;
};

// The lengths of the intermodal units; other codes have none.
constexpr TDlugoscUTI DlugosciUTI[] = {{"10 20ft", 20}, {"20 25ft", 25}, {"30 30ft", 30},
                                       {"50 40ft", 40}, {"60 >45ft", 46}, {"70 naczepa", 45}};

// Builds the unit lengths object by adding each table entry in order. Strings pass through
// fromUtf8 because the codes are narrow literals.
IntfPtr<IObliczeniaUTI> ObliczeniaUTIUtworz()
{
    auto *obliczenia = new TObliczeniaUTI;
    for (const TDlugoscUTI &dlugosc : DlugosciUTI)
        obliczenia->Dodaj(QString::fromUtf8(dlugosc.Jednostka), dlugosc.Dlugosc);
    return IntfPtr<IObliczeniaUTI>(obliczenia);
}

} // namespace

void TObliczeniaFabryki::Prepare()
{
    TPmContainer &container = GlobalContainer();
    container.RegisterType<ILiniaLHS, TLiniaLHS>(TPmServiceLifetime::Singleton);
    container.RegisterType<IFRQ_TaryfaRodzajPrzewozuUTI, TFRQ_TaryfaRodzajPrzewozuUTI>(TPmServiceLifetime::Singleton);
    container.RegisterDelegate<IObliczeniaUTI>(ObliczeniaUTIUtworz, TPmServiceLifetime::Singleton);
    container.RegisterType<IFRQ_KorektorZnizek, TFRQ_KorektorZnizek>(TPmServiceLifetime::Singleton);
    // No lifetime is given here, unlike the registrations above.
    container.RegisterType<IFRQ_UmowyObliczeniaWybor, TUmowyObliczeniaWybor>();
    container.Build();
}
