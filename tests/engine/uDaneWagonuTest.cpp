/*
 * Tests the position bag: its properties in order, with their kinds and first values, and the
 * masses and axle sum that MakeComputes derives. The parameterised test sets the marker of the
 * last entered mass, optional masses, wagon count and axles on a fresh bag. It then runs the
 * computation once and checks the mass, the total mass and the axle sum.
 */
#include "engine/uDaneWagonu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PositionBag, HoldsThePositionFieldsWithTheirKindsAndFirstValues)
{
    const TDaneWagonu dane;
    // Items are compared by index, so this order must match the bag's own order. An empty text
    // means the property starts clear.
    const struct { const char *name; TPmPropertyKind kind; const char *text; } expected[] = {
        {"Obliczenia", pkInteger, "0"}, {"RodzajPrzewozu", pkInteger, "0"}, {"StawkaVAT", pkCurrency, "22"},
        {"Ilosc", pkInteger, "1"}, {"Masa", pkFloat, ""}, {"RazemMasa", pkFloat, ""}, {"Osie", pkInteger, "4"},
        {"Dlugosc", pkFloat, ""}, {"KodUTI", pkString, ""}, {"BruttoUTI", pkFloat, ""}, {"IloscUTI", pkInteger, ""},
        {"SumaOsi", pkInteger, ""}, {"OstZmianaMasy", pkInteger, "0"}, {"PrzesylkaCalopoc", pkInteger, "0"},
        {"PrzesylkaCalopocWagonami", pkBoolean, "Nie"},
        {"ZnizkaPodstawowa", pkString, ""}, {"ZnizkaSprzedaz", pkString, ""}, {"ZnizkaAkwizycyjna", pkString, ""},
        {"OplatyDodatkowe", pkString, ""},
        {"StawkaNaTonePrzewUzyt", pkCurrency, ""}, {"StawkaNaToneNalezUzyt", pkCurrency, ""},
        {"StawkaAkwizycyjna", pkCurrency, ""}, {"StawkaSprzedazna", pkCurrency, ""}, {"StawkaTaryfowa", pkCurrency, ""},
        {"NaleznoscAkwizycyjna", pkCurrency, ""}, {"NaleznoscSprzedazna", pkCurrency, ""},
        {"NaleznoscTaryfowa", pkCurrency, ""}, {"PrzewozneAkwizycyjne", pkCurrency, ""},
        {"PrzewozneSprzedazne", pkCurrency, ""}, {"PrzewozneTaryfowe", pkCurrency, ""},
        {"Waluta", pkInteger, ""},
        {"VATAkwizycyjny", pkCurrency, ""}, {"NaleznoscAkwizycyjnaBr", pkCurrency, ""},
        {"VATSprzedazny", pkCurrency, ""}, {"NaleznoscSprzedaznaBr", pkCurrency, ""},
        {"ZnizkaCalopoc", pkString, ""},
    };
    // ASSERT stops the test when the counts differ, so the loop below never reads past the end of
    // expected.
    ASSERT_EQ(dane.Count(), int(std::size(expected)));
    for (int i = 0; i < dane.Count(); ++i) {
        const TPmProperty &property = dane.Items(i);
        EXPECT_EQ(property.Name(), QLatin1String(expected[i].name));
        EXPECT_EQ(property.Kind(), expected[i].kind) << expected[i].name;
        EXPECT_EQ(property.AsString(), QLatin1String(expected[i].text)) << expected[i].name;
        EXPECT_FALSE(property.ReadOnly()) << expected[i].name;
        EXPECT_FALSE(property.HasFieldName()) << expected[i].name;
    }
    // StawkaVAT is also read as currency, not only as text, so the first value 22 keeps its
    // numeric kind.
    EXPECT_EQ(dane.Values(QStringLiteral("StawkaVAT")).AsCurrency(), Currency(22));
}

struct ComputeCase
{
    const char *name;
    int ostZmianaMasy;
    double masa;      // NAN: left empty
    double razemMasa; // NAN: left empty
    int ilosc;
    int osie;
    double expectedMasa;
    double expectedRazemMasa;
    int expectedSumaOsi;
};

// Makes gtest print only the case name in messages instead of the raw bytes of the struct.
void PrintTo(const ComputeCase &c, std::ostream *os)
{
    *os << c.name;
}

class PositionBagComputes : public ::testing::TestWithParam<ComputeCase>
{
};

TEST_P(PositionBagComputes, DeriveMassesFromTheLastEnteredAndTheAxleSum)
{
    const ComputeCase &c = GetParam();
    // The bag is not const here because the test writes values and then runs MakeComputes on it.
    TDaneWagonu dane;
    dane.Values(QStringLiteral("OstZmianaMasy")).SetAsInteger(c.ostZmianaMasy);
    // Masses given as NAN are not written, so those properties stay clear, as in a new bag.
    if (!std::isnan(c.masa))
        dane.Values(QStringLiteral("Masa")).SetAsFloat(c.masa);
    if (!std::isnan(c.razemMasa))
        dane.Values(QStringLiteral("RazemMasa")).SetAsFloat(c.razemMasa);
    dane.Values(QStringLiteral("Ilosc")).SetAsInteger(c.ilosc);
    dane.Values(QStringLiteral("Osie")).SetAsInteger(c.osie);

    dane.MakeComputes();

    EXPECT_DOUBLE_EQ(dane.Values(QStringLiteral("Masa")).AsFloat(), c.expectedMasa);
    EXPECT_DOUBLE_EQ(dane.Values(QStringLiteral("RazemMasa")).AsFloat(), c.expectedRazemMasa);
    EXPECT_EQ(dane.Values(QStringLiteral("SumaOsi")).AsInteger(), c.expectedSumaOsi);
}

// TotalEnteredLast: marker 0, total 60 and 3 wagons give a mass of 60/3 = 20 and an axle sum of
// 3*4 = 12. WagonMassEnteredLast: marker 1 gives a total of 25.5*2 = 51. With 0 wagons both masses
// stay as given and the axle sum is 0. With marker 2 the masses 10 and 30 both stay, and the axle
// sum is 3*2 = 6. The last lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(Cases, PositionBagComputes,
    ::testing::Values(
        ComputeCase{"NewBag", 0, NAN, NAN, 1, 4, 0, 0, 4},
        ComputeCase{"TotalEnteredLast", 0, NAN, 60, 3, 4, 20, 60, 12},
        ComputeCase{"WagonMassEnteredLast", 1, 25.5, 10, 2, 6, 25.5, 51, 12},
        ComputeCase{"NoWagonsKeepsMasses", 0, 7, 60, 0, 4, 7, 60, 0},
        ComputeCase{"OtherMarkerTakesTheTotal", 2, 10, 30, 3, 2, 10, 30, 6}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
