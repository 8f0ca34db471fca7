#pragma once

#include "Stations/uDMWOT.h"

#include <memory>

namespace StationsTest {

// The distance module of the program on a database file, connected.
std::unique_ptr<TDMWOT> ModulNaBazie(const QString &APlik);
// The module on the shipped sample network, once per test process.
std::unique_ptr<TDMWOT> ModulNaProbce();
// A copy of the sample network that begins in 2010: the first period, and
// what is valid only in it, are gone.
QString SiecOd2010();
// The id of the station of the loaded date with that name.
int Id(TDMWOT &AModul, const char *ANazwa);

TDateTime Dzien(int ARok, int AMiesiac, int ADzien);

} // namespace StationsTest
