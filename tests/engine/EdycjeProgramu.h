#pragma once

#include "engine/uManagerTaryf.h"

#include "Rtl/DateTime.h"

#include <QString>

#include <vector>

// The editions of the program's table, for tests over the shipped data.

// The class of the kind of tariff with the edition symbol; nullptr when the
// table has none.
TCalculClass KlasaEdycji(TRodzajTaryfy ARodzaj, const QString &ASymbol);

// Copies the rate files of every edition of the kind under the program
// folder AZrodlo into the same places under AProgram, without settings files.
void PlikiStawekEdycjiKopiuj(const QString &AZrodlo, const QString &AProgram, TRodzajTaryfy ARodzaj);

// An edition of the program's table as the tariffs publish it.
struct OkresEdycji
{
    TRodzajTaryfy rodzaj;
    const char *symbol;
    const char *klasa;
    TDate od;
    TDate doDnia;
};

// Every edition in table order: the Cargo editions, then the LHS ones.
const std::vector<OkresEdycji> &OkresyEdycji();
// The editions of one kind, in table order.
std::vector<OkresEdycji> OkresyEdycji(TRodzajTaryfy ARodzaj);
