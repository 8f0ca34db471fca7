#pragma once

#include "Stations/uDMWOT.h"

#include <memory>

namespace StationsTest {

// The distance module of the program on a database file, connected.
std::unique_ptr<TDMWOT> ModulNaBazie(const QString &APlik);
// The module on the shipped sample network, once per test process.
std::unique_ptr<TDMWOT> ModulNaProbce();
// The id of the station of the loaded date with that name.
int Id(TDMWOT &AModul, const char *ANazwa);

TDateTime Dzien(int ARok, int AMiesiac, int ADzien);

} // namespace StationsTest
