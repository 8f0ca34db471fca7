/*
 * Builds a position's property bag from a fixed table of names and value kinds, then gives some of
 * those properties starting values. MakeComputes keeps the per-wagon mass, the total mass and the
 * axle sum consistent with each other. It reads OstZmianaMasy to tell which mass was entered last:
 * 1 means the per-wagon mass, and any other value means the total.
 */
#include "engine/uDaneWagonu.h"

namespace {

struct PropertyDefinition
{
    const char *name;
    TPmPropertyKind kind;
};

// In the order of the positions dataset.
constexpr PropertyDefinition Definitions[] = {
    {"Obliczenia", pkInteger}, {"RodzajPrzewozu", pkInteger}, {"StawkaVAT", pkCurrency},
    {"Ilosc", pkInteger}, {"Masa", pkFloat}, {"RazemMasa", pkFloat}, {"Osie", pkInteger},
    {"Dlugosc", pkFloat}, {"KodUTI", pkString}, {"BruttoUTI", pkFloat}, {"IloscUTI", pkInteger},
    {"SumaOsi", pkInteger}, {"OstZmianaMasy", pkInteger}, {"PrzesylkaCalopoc", pkInteger},
    {"PrzesylkaCalopocWagonami", pkBoolean},
    {"ZnizkaPodstawowa", pkString}, {"ZnizkaSprzedaz", pkString}, {"ZnizkaAkwizycyjna", pkString},
    {"OplatyDodatkowe", pkString},
    {"StawkaNaTonePrzewUzyt", pkCurrency}, {"StawkaNaToneNalezUzyt", pkCurrency},
    {"StawkaAkwizycyjna", pkCurrency}, {"StawkaSprzedazna", pkCurrency}, {"StawkaTaryfowa", pkCurrency},
    {"NaleznoscAkwizycyjna", pkCurrency}, {"NaleznoscSprzedazna", pkCurrency},
    {"NaleznoscTaryfowa", pkCurrency}, {"PrzewozneAkwizycyjne", pkCurrency},
    {"PrzewozneSprzedazne", pkCurrency}, {"PrzewozneTaryfowe", pkCurrency},
    {"Waluta", pkInteger},
    {"VATAkwizycyjny", pkCurrency}, {"NaleznoscAkwizycyjnaBr", pkCurrency},
    {"VATSprzedazny", pkCurrency}, {"NaleznoscSprzedaznaBr", pkCurrency},
    {"ZnizkaCalopoc", pkString},
};

// The properties that start with a value; the others start empty.
const struct
{
    const char *name;
    int value;
} InitialIntegers[] = {
    {"Obliczenia", 0}, {"RodzajPrzewozu", 0}, {"Ilosc", 1}, {"Osie", 4},
    {"OstZmianaMasy", 0}, {"PrzesylkaCalopoc", 0}, {"PrzesylkaCalopocWagonami", 0},
};
// The starting VAT rate is kept apart from the integer table because StawkaVAT is a currency
// property.
constexpr int InitialStawkaVAT = 22;

} // namespace

TDaneWagonu::TDaneWagonu()
{
    // Every property is added, in the table's order, before any starting value is set.
    for (const PropertyDefinition &definition : Definitions)
        Add(QLatin1String(definition.name), QString(), false, definition.kind);
    for (const auto &initial : InitialIntegers)
        Values(QLatin1String(initial.name)).SetAsInteger(initial.value);
    Values(QStringLiteral("StawkaVAT")).SetAsCurrency(Currency(InitialStawkaVAT));
}

void TDaneWagonu::MakeComputes()
{
    TPmProperty &masa = Values(QStringLiteral("Masa"));
    TPmProperty &razemMasa = Values(QStringLiteral("RazemMasa"));
    const int ilosc = Values(QStringLiteral("Ilosc")).AsInteger();
    // With OstZmianaMasy 1 the per-wagon mass was entered and the total follows, e.g. 20.5 × 3
    // wagons gives 61.5. Otherwise the total is split over the wagons; zero wagons leaves Masa as
    // it was instead of dividing by zero.
    if (Values(QStringLiteral("OstZmianaMasy")).AsInteger() == 1)
        razemMasa.SetAsFloat(masa.AsFloat() * ilosc);
    else if (ilosc != 0)
        masa.SetAsFloat(razemMasa.AsFloat() / ilosc);
    // The axle sum is recomputed on every call, e.g. 3 wagons of 4 axles give 12.
    Values(QStringLiteral("SumaOsi")).SetAsInteger(ilosc * Values(QStringLiteral("Osie")).AsInteger());
}
