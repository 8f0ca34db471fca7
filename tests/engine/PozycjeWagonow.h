#pragma once

#include "Db/MemTable.h"

#include <memory>

class TCalcul;

// A positions table with the fields of the application's positions that the
// editions, their corrections and the settings files read and write, open
// with one record in edit: a carrier's four-axle wagon, one of it, no
// formulas.
std::unique_ptr<MemTable> PozycjeWagonow();

// Hands the current position to the edition as the application does before
// a calculation: the position as Dane, its inputs as the edition's inputs
// (a whole train by wagons counted by wagons, with the position's own mass
// as that of the kind's positions; the unit code as its 1-based place among
// the edition's codes when the kind takes units, 1 when it requires one the
// list lacks).
void PozycjaDoTaryfy(TCalcul &ATaryfa, DataSet *APozycje);
