#pragma once

#include <QList>

class TCalcul;

// The rules of a Cargo edition that the tariff's code leaves to its
// settings file. The kinds that offer intermodal units and the private-wagon
// discount come from the edition itself; the rest is given here.
struct CargoSettingsRules
{
    // Minimum charged mass per wagon: a two-axle wagon, any other.
    int minimumMassTwoAxles = 15;
    int minimumMassOtherAxles = 30;
    // The kinds charged by the tariff mass of a loaded wagon.
    QList<int> loadedWagonKinds = {0, 1};
};

// Fills the edition's settings (which must be empty) with the Cargo rules.
void BuildCargoSettings(TCalcul &edition, const CargoSettingsRules &rules = {});
