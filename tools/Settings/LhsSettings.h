#pragma once

class TCalcul;
struct EditionRates;

// The rules of an LHS edition that the tariff's code leaves to its settings
// file. The kinds that offer intermodal units and the discount of private
// wagons come from the edition itself, the published figures from the
// edition's parameters of the rate-file tool; the rest is given here.
struct LhsSettingsRules
{
    // The minimum tariff mass of a loaded wagon in tonnes, for the editions
    // whose code does not fix it (none: the code does).
    int minimumMass = 0;
    // The kinds of carriage are the settings' own (the code has none).
    bool kindsOfCarriage = false;
    // Whole trains are offered, with their tariff mass and the discount of
    // the rate set's bands.
    bool wholeTrains = false;
    // The private-wagon discount is the settings' (the code sets no such field).
    bool privateWagonDiscount = true;
    // The unit fields follow the kind (the code does not switch them itself).
    bool unitAvailability = true;
};

// Fills the edition's settings (which must be empty) with the LHS rules.
void BuildLhsSettings(TCalcul &edition, const EditionRates &figures, const LhsSettingsRules &rules);
