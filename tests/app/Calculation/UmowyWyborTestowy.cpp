/*
 * Watches the program's contract chooser by wrapping it: every call is passed on to a
 * TUmowyObliczeniaWybor. On the way, PozycjaZnaleziona records each position found as a TKandydat,
 * Wybierz first runs the test's hook, and Wybrana hides the program's choice when WybierzTaryfe is
 * set. Inicjalizuj must come first: it keeps the data that PozycjaZnaleziona reads and empties the
 * list of candidates. Rejestruj makes the global container build this chooser; Wyrejestruj
 * prepares the program's factories again.
 */
#include "UmowyWyborTestowy.h"

#include "Calculation/uObliczeniaFabryki.h"
#include "Calculation/uUmowyObliczeniaWybor.h"

#include "Core/PmContainer.h"
#include "Db/DataSet.h"
#include "Db/Field.h"

namespace {

// The contract position's fields in the order the chooser prepares them.
enum TPolePozycji { ppId, ppStawka, ppSymbol, ppWaluta, ppZnizka, ppObowiazujeOd };

} // namespace

TUmowyObliczeniaWyborTestowy::TUmowyObliczeniaWyborTestowy() : m_program(new TUmowyObliczeniaWybor)
{
    // Ostatni gives the object made most recently. The destructor clears it only if it still
    // points at this object, so the end of an older chooser does not hide a newer one.
    s_ostatni = this;
}

TUmowyObliczeniaWyborTestowy::~TUmowyObliczeniaWyborTestowy()
{
    if (s_ostatni == this)
        s_ostatni = nullptr;
}

void TUmowyObliczeniaWyborTestowy::Rejestruj()
{
    GlobalContainer().RegisterDelegate<IFRQ_UmowyObliczeniaWybor>(
        [] { return IntfPtr<IFRQ_UmowyObliczeniaWybor>(new TUmowyObliczeniaWyborTestowy); });
    GlobalContainer().Build();
}

void TUmowyObliczeniaWyborTestowy::Wyrejestruj()
{
    TObliczeniaFabryki::Prepare();
}

IntfPtr<IFRQ_UmowyObliczeniaWybrana> TUmowyObliczeniaWyborTestowy::Wybrana()
{
    // A null choice stands for choosing no contract, that is, the tariff.
    return WybierzTaryfe ? nullptr : m_program->Wybrana();
}

void TUmowyObliczeniaWyborTestowy::Inicjalizuj(const IntfPtr<IFRQ_UmowyObliczeniaDane> &ADane)
{
    m_dane = ADane;
    Kandydaci.clear();
    m_program->Inicjalizuj(ADane);
}

void TUmowyObliczeniaWyborTestowy::PozycjaZnaleziona()
{
    const DataSet &pozycje = *m_dane->Pozycje();
    // The indices are those of TPolePozycji, which follow the order of the names in m_polaPozycji.
    const auto pole = [this, &pozycje](int AIndeks) { return m_polaPozycji.At(pozycje, AIndeks); };
    TKandydat kandydat;
    kandydat.IdPozycji = pole(ppId)->AsInteger();
    kandydat.Oplata = m_dane->Oplata();
    kandydat.Stawka = pole(ppStawka)->AsCurrency();
    // Index 0 is the only prepared contract field, u_nazwa, read from the current contract record.
    kandydat.Umowa = m_polaUmowy.At(*m_dane->Umowy(), 0)->AsString();
    kandydat.Pozycja = pole(ppSymbol)->AsString();
    kandydat.Waluta = pole(ppWaluta)->AsString();
    kandydat.ZnizkaTaryfowa = pole(ppZnizka)->AsString();
    kandydat.ObowiazujeOd = pole(ppObowiazujeOd)->AsDateTime();
    Kandydaci.append(kandydat);
    // The candidate is recorded before the program handles the position, so it holds the records
    // as they were when the position was found.
    m_program->PozycjaZnaleziona();
}

bool TUmowyObliczeniaWyborTestowy::Wybierz()
{
    if (PodczasWyboru)
        PodczasWyboru();
    return m_program->Wybierz();
}
