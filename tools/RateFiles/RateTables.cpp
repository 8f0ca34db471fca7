/*
 * Defines every edition's parameters and builds, for each rate family, the file specifications
 * that the writer turns into bytes. Each edition pairs a symbol with a family, a yearly factor in
 * permille, published figures for named entries and settings percentages. FamilyRateFiles maps a
 * family to its builders. The C families share CargoTables and differ only in where DANE.VAL
 * places its groups (CargoLayout), while the L families use separate builder sets. Builders give
 * values at factor 1000; all scaling happens in the writer.
 */
#include "RateFiles/RateTables.h"

#include <optional>

namespace {

// ---------------------------------------------------------------------------
// Editions: the yearly factor makes each edition's charges differ; figures of
// a published tariff replace sample values where they feed an entry.

const QString LhsDane = QStringLiteral("DANELHS.VAL");

// The dangerous-goods surcharges of the LHS tariff from 2017-03-28 on.
std::vector<SettingsFigure> DangerousGoods(const QString &source)
{
    // Percentages are whole numbers, and all three surcharges share one source text.
    return {{SettingsRule::DangerousGasSurcharge, 60, source},
            {SettingsRule::DangerousFlammableLiquidSurcharge, 30, source},
            {SettingsRule::DangerousOtherSurcharge, 25, source}};
}

// The discount goes in front, so the README lists it before the surcharges.
std::vector<SettingsFigure> WithPrivateWagonDiscount(std::vector<SettingsFigure> figures, int percent,
                                                     const QString &source)
{
    figures.insert(figures.begin(), {SettingsRule::PrivateWagonDiscount, percent, source});
    return figures;
}

const QString Announcement20171214 = QStringLiteral("carrier's announcement of 2017-12-14");

// This order is the order of writing when no symbols are given, and the order of the known-symbol
// list in errors. A factor of 1000 keeps table values as given, while 1290 multiplies charges by
// 1.29. A published entry names a file, a position, a value and a source. In the 1230 edition,
// Whole(35) at DANELHS.VAL position 0 replaces the family's minimum mass of 30.
const std::vector<EditionRates> Editions = {
    {QStringLiteral("CGO_2006_01"), RateFamily::C0, 1000, {}, {}},
    {QStringLiteral("CGO_2006_02"), RateFamily::C1, 1020, {}, {}},
    {QStringLiteral("CGO_2007_01"), RateFamily::C1, 1040, {}, {}},
    {QStringLiteral("CGO_2007_07"), RateFamily::C1, 1050, {}, {}},
    {QStringLiteral("CGO_2008_01"), RateFamily::C2, 1080, {}, {}},
    {QStringLiteral("CGO_2008_09"), RateFamily::C2, 1100, {}, {}},
    {QStringLiteral("CGO_2009_01"), RateFamily::C3, 1120, {}, {}},
    {QStringLiteral("CGO_2010_01"), RateFamily::C3, 1150, {}, {}},
    {QStringLiteral("CGO_2011_01"), RateFamily::C3, 1180, {}, {}},
    {QStringLiteral("CGO_2012_01"), RateFamily::C3, 1210, {}, {}},
    {QStringLiteral("CGO_2013_01"), RateFamily::C3, 1240, {}, {}},
    {QStringLiteral("CGO_2015_01"), RateFamily::C3, 1260, {}, {}},
    {QStringLiteral("CGO_2016_01"), RateFamily::C3, 1280, {}, {}},
    {QStringLiteral("CGO_2017_01"), RateFamily::C3, 1300, {}, {}},
    {QStringLiteral("CGO_2018_01"), RateFamily::C3, 1330, {}, {}},
    {QStringLiteral("CGO_2019_01"), RateFamily::C3, 1360, {}, {}},
    {QStringLiteral("CGO_2020_01"), RateFamily::C3, 1400, {}, {}},
    {QStringLiteral("LHS_2006_01"), RateFamily::L0, 1000, {}, {}},
    {QStringLiteral("LHS_2006_02"), RateFamily::L0, 1020, {}, {}},
    {QStringLiteral("LHS_2007_02"), RateFamily::L0, 1040, {}, {}},
    {QStringLiteral("LHS_2008_02"), RateFamily::L1, 1060, {}, {}},
    {QStringLiteral("LHS_2009_02"), RateFamily::L1, 1080, {}, {}},
    {QStringLiteral("LHS_2010_01"), RateFamily::L1, 1100, {}, {}},
    {QStringLiteral("LHS_2011_01"), RateFamily::L1, 1120, {}, {}},
    {QStringLiteral("LHS_2012_01"), RateFamily::L1, 1140, {}, {}},
    {QStringLiteral("LHS_2013_01"), RateFamily::L1, 1160, {}, {}},
    {QStringLiteral("LHS_2014_01"), RateFamily::L1, 1170, {}, {}},
    {QStringLiteral("LHS_2015_01"), RateFamily::L1, 1180, {}, {}},
    {QStringLiteral("LHS_2016_01"), RateFamily::L1, 1190, {}, {}},
    {QStringLiteral("LHS_2017_01"), RateFamily::L1, 1200, {},
     WithPrivateWagonDiscount(DangerousGoods(QStringLiteral("TT PKP LHS 2017, § 10 ust. 1 as amended on 2017-03-28")), 15,
                              QStringLiteral("TT PKP LHS 2017, the rate before 2018 named in the ") + Announcement20171214)},
    // The carrier announced its 2018 tables 2.5 % above those of 2017. The
    // dangerous-goods surcharges of 2017 are those of 2019 too.
    {QStringLiteral("LHS_2018_01"), RateFamily::L2, 1230,
     {{LhsDane, 0, Whole(35), QStringLiteral("TT PKP LHS 2018, ") + Announcement20171214}},
     WithPrivateWagonDiscount(
         DangerousGoods(QStringLiteral("TT PKP LHS 2017, § 10 ust. 1 as amended on 2017-03-28, unchanged in TT PKP LHS 2019")),
         17, QStringLiteral("TT PKP LHS 2018, ") + Announcement20171214)},
    {QStringLiteral("LHS_2019_01"), RateFamily::L2, 1260,
     {{LhsDane, 0, Whole(35), QStringLiteral("TT PKP LHS 2019, § 5 ust. 5")},
      {LhsDane, 2, Charge(2.20), QStringLiteral("TT PKP LHS 2019, § 11 ust. 2")}},
     WithPrivateWagonDiscount(DangerousGoods(QStringLiteral("TT PKP LHS 2019, § 10 ust. 1")), 17,
                              QStringLiteral("the rate from 2018 on of the ") + Announcement20171214
                                  + QStringLiteral("; § 17 of TT PKP LHS 2019 was not available"))},
    {QStringLiteral("LHS_2020_01"), RateFamily::L3, 1290, {}, {}},
};

// ---------------------------------------------------------------------------
// Shared pieces.

// Rows 1..threshold: intercept + slope x mass, the coefficient of the whole
// wagon; above the threshold a rate per tonne that falls band by band. The
// last row serves every mass beyond the table.
struct PerTonneBand
{
    // Highest mass row the band serves; a column's bands must ascend by lastCode.
    int lastCode;
    Rate perTonne;
};

struct MassColumn
{
    Rate intercept;
    Rate slope;
    std::vector<PerTonneBand> above;
};

std::vector<IndicatorRow> MassCoefficientRows(int threshold, const std::vector<MassColumn> &columns)
{
    std::vector<IndicatorRow> rows;
    for (int mass = 1; mass <= threshold; ++mass) {
        IndicatorRow row{mass, {}};
        for (const MassColumn &column : columns)
            row.values.push_back(column.intercept.Plus(column.slope, mass));
        rows.push_back(row);
    }
    // The table ends at the first column's last lastCode (100 for TARA4, 120 for the L mass
    // coefficients); every other column's last band must reach at least that far.
    const int lastCode = columns.front().above.back().lastCode;
    for (int mass = threshold + 1; mass <= lastCode; ++mass) {
        IndicatorRow row{mass, {}};
        for (const MassColumn &column : columns) {
            auto band = column.above.begin();
            // A linear scan that relies on ascending lastCode; a band list ending short of
            // lastCode would run past its end.
            while (band->lastCode < mass)
                ++band;
            row.values.push_back(band->perTonne);
        }
        rows.push_back(row);
    }
    return rows;
}

// Both parts are charges, so the first band and the per-band increment both follow the edition's
// factor.
BandColumn Band(double first, double step)
{
    return {Charge(first), Charge(step)};
}

// A column that no routine of the family reads.
const BandColumn UnreadColumn = Band(0, 0);

// A charge in PLN and in EUR, and the minimum charge per wagon in each.
struct PerKmRate
{
    const char *subject;
    const char *unit;
    double pln;
    double eur;
    // An absent minimum leaves a gap in AddMinimumsInRateOrder; CargoDane1 dereferences both
    // minimums, so it must only pick rates that have them.
    std::optional<double> minimumPln;
    std::optional<double> minimumEur;
};

// Gives names like "Lokomotywy - PLN za km".
QString PerKmName(const PerKmRate &rate, const char *currency)
{
    return QStringLiteral("%1 - %2 %3").arg(QString::fromUtf8(rate.subject), QLatin1String(currency), QString::fromUtf8(rate.unit));
}

QString MinimumName(const PerKmRate &rate, const char *currency)
{
    return QStringLiteral("Opłata minimalna - %1 %2").arg(QString::fromUtf8(rate.subject), QLatin1String(currency));
}

// Whole-train discount: axle threshold, minimum mass, and per band its mass
// threshold and multiplier.
struct WholeTrain
{
    int axles;
    int minimumMass;
    std::vector<std::pair<int, double>> bands;
};

// Three bands take 8 positions (2 + 2 × 3) and five bands take 12, which explains why C1 and later
// layouts start washing further on.
const WholeTrain WholeTrainThreeBands = {80, 1000, {{1000, 0.95}, {1500, 0.90}, {2000, 0.85}}};
const WholeTrain WholeTrainFiveBands = {80, 1000, {{1000, 0.95}, {1500, 0.90}, {2000, 0.85}, {2500, 0.80}, {3000, 0.75}}};

// From position p: the axle threshold, then the minimum mass at p+1, then all mass thresholds,
// then all multipliers. Five bands at 16 put the thresholds at 18–22 and the multipliers at 23–27;
// three bands at 26 fill 28–30 and 31–33.
void AddWholeTrain(std::vector<NamedEntry> &entries, int position, const WholeTrain &train)
{
    const QString prefix = QStringLiteral("Przesyłka całopociągowa - ");
    entries.push_back({position, prefix + QStringLiteral("próg liczby osi"), {Whole(train.axles)}, {}});
    entries.push_back({position + 1, prefix + QStringLiteral("masa minimalna"), {Whole(train.minimumMass)}, {}});
    const int count = int(train.bands.size());
    for (int i = 0; i < count; ++i) {
        entries.push_back({position + 2 + i, prefix + QStringLiteral("próg masy %1").arg(i + 1), {Whole(train.bands[i].first)}, {}});
        entries.push_back({position + 2 + count + i, prefix + QStringLiteral("mnożnik progu %1").arg(i + 1),
                           {Coefficient(train.bands[i].second)}, {}});
    }
}

// Positions follow the vector's order, one per rate, and the flag picks both the currency name and
// the amount.
void AddPerKmRates(std::vector<NamedEntry> &entries, int position, const std::vector<PerKmRate> &rates, bool eur)
{
    for (int i = 0; i < int(rates.size()); ++i)
        entries.push_back({position + i, PerKmName(rates[i], eur ? "EUR" : "PLN"), {Charge(eur ? rates[i].eur : rates[i].pln)}, {}});
}

// Minimum charges in the order of the per-km rates; a rate without a minimum
// keeps its place empty.
void AddMinimumsInRateOrder(std::vector<NamedEntry> &entries, int position, const std::vector<PerKmRate> &rates, bool eur)
{
    // Position + i keeps each minimum aligned with its rate even when a rate has none. With
    // minimumsPln at 59, own wheels take 59 and locomotives take 60, while 61 becomes a reserve.
    for (int i = 0; i < int(rates.size()); ++i) {
        const std::optional<double> minimum = eur ? rates[i].minimumEur : rates[i].minimumPln;
        if (minimum)
            entries.push_back({position + i, MinimumName(rates[i], eur ? "EUR" : "PLN"), {Charge(*minimum)}, {}});
    }
}

// Car-carrying wagons: the row's name and its two coefficients.
struct CarWagonRow
{
    // A null name leaves the row's position to a reserve line.
    const char *name;
    double first;
    double second;
};

// The count is the row count, so a skipped null row still occupies its position.
NamedValueFile CarWagonFile(const QString &name, const std::vector<CarWagonRow> &rows)
{
    NamedValueFile file{name, int(rows.size()), {}};
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[i].name)
            file.entries.push_back({i, QString::fromUtf8(rows[i].name), {Coefficient(rows[i].first), Coefficient(rows[i].second)}, {}});
    }
    return file;
}

// Codes run from 1, one row per inner list, and each row has as many values as its list.
IndicatorFile CoefficientRows(const QString &name, const std::vector<std::vector<double>> &rows)
{
    IndicatorFile file{name, {}};
    for (int i = 0; i < int(rows.size()); ++i) {
        IndicatorRow row{i + 1, {}};
        for (double value : rows[i])
            row.values.push_back(Coefficient(value));
        file.rows.push_back(row);
    }
    return file;
}

// ---------------------------------------------------------------------------
// Cargo: 20 bands of 50 km; the base charge of a loaded wagon is for 25 t.

constexpr int CargoBands = 20;

// The index of each rate is its offset within the per-km groups, and CargoDane1 picks rates by
// this index.
const std::vector<PerKmRate> CargoPerKm = {
    {"Tabor na własnych kołach", "za oś-km", 1.50, 0.40, 200.00, 50.00},
    {"Lokomotywy", "za km", 12.00, 3.00, 300.00, 75.00},
    {"Wagony tarowe", "za oś-km", 1.00, 0.25, std::nullopt, std::nullopt},
    {"Wagon z agregatem chłodniczym", "za oś-km", 1.60, 0.40, 200.00, 50.00},
    {"Wagon sprzęgowy", "za km", 2.50, 0.60, 150.00, 40.00},
    {"Wagon budowlano-montażowy", "za oś-km", 1.40, 0.35, 200.00, 50.00},
};

// Where each group of values sits in DANE.VAL of a Cargo family.
struct CargoLayout
{
    // Number of lines in DANE.VAL, reserves included; every position set below must be smaller.
    int count;
    WholeTrain wholeTrain;
    // Each optional group is absent in some layouts; the coefficient and minimum-mass groups take
    // two positions each, and table-A minimums take four.
    std::optional<int> utiCoefficients;
    std::optional<int> minimumMasses;
    std::optional<int> minimumsTableA;
    int washing;
    int disinfection;
    int perKmPln;
    int perKmEur;
    std::optional<int> minimumsPln;
    std::optional<int> minimumsEur;
};


// In C0, whole-train entries occupy 16–23, the per-km rates take 47–52 and 78–83, and the count is
// 84. C1 has two more bands, so the whole-train entries run to 27 and later groups shift. C3
// equals C2 plus the table-A minimums at 30–33.
const CargoLayout CargoLayoutC0 = {84, WholeTrainThreeBands, 14, {}, {}, 29, 31, 47, 78, {}, {}};
const CargoLayout CargoLayoutC1 = {88, WholeTrainFiveBands, 14, {}, {}, 32, 34, 51, 82, {}, {}};
const CargoLayout CargoLayoutC2 = {102, WholeTrainFiveBands, {}, 28, {}, 34, 36, 53, 90, 59, 96};
const CargoLayout CargoLayoutC3 = {102, WholeTrainFiveBands, {}, 28, 30, 34, 36, 53, 90, 59, 96};

// A source on a family entry behaves like a published figure: the README lists it and the writer
// leaves it unscaled.
const QString CargoMinimumMassSource = QStringLiteral("a carrier's undated note on minimum charged masses, not tied to an edition");

// Positions 0–5 are the same in every layout. Entries need not be listed in position order,
// because the writer sorts them.
NamedValueFile CargoDane(const CargoLayout &layout)
{
    std::vector<NamedEntry> entries = {
        {0, QStringLiteral("Towary RID - mnożnik 1"), {Coefficient(1.50)}, {}},
        {1, QStringLiteral("Towary RID - mnożnik 2"), {Coefficient(1.25)}, {}},
        {2, QStringLiteral("Towary RID - mnożnik 3"), {Coefficient(1.10)}, {}},
        {3, QStringLiteral("Upust PLN"), {Coefficient(0)}, {}},
        {4, QStringLiteral("Wagon prywatny - mnożnik"), {Coefficient(0.85)}, {}},
        {5, QStringLiteral("Wagon specjalny - mnożnik"), {Coefficient(1.20)}, {}},
        {layout.washing, QStringLiteral("Mycie wagonu"), {Charge(150.00)}, {}},
        {layout.disinfection, QStringLiteral("Odkażanie wagonu"), {Charge(250.00)}, {}},
    };
    if (layout.utiCoefficients) {
        entries.push_back({*layout.utiCoefficients, QStringLiteral("Współczynnik UTI 40"), {Coefficient(1.00)}, {}});
        entries.push_back({*layout.utiCoefficients + 1, QStringLiteral("Współczynnik UTI 60"), {Coefficient(1.50)}, {}});
    }
    // The whole-train group always starts at 16, right after the two coefficient positions 14–15
    // that C0 and C1 use.
    AddWholeTrain(entries, 16, layout.wholeTrain);
    if (layout.minimumMasses) {
        entries.push_back({*layout.minimumMasses, QStringLiteral("Masa minimalna wagonu 2-osiowego"), {Whole(15)}, CargoMinimumMassSource});
        entries.push_back({*layout.minimumMasses + 1, QStringLiteral("Masa minimalna wagonu wieloosiowego"), {Whole(30)}, CargoMinimumMassSource});
    }
    if (layout.minimumsTableA) {
        const int at = *layout.minimumsTableA;
        entries.push_back({at, QStringLiteral("Opłata minimalna A-1 - wagon 2-osiowy PLN"), {Charge(400.00)}, {}});
        entries.push_back({at + 1, QStringLiteral("Opłata minimalna A-1 - wagon 4-osiowy PLN"), {Charge(600.00)}, {}});
        entries.push_back({at + 2, QStringLiteral("Opłata minimalna A-2 - wagon 2-osiowy EUR"), {Charge(100.00)}, {}});
        entries.push_back({at + 3, QStringLiteral("Opłata minimalna A-2 - wagon 4-osiowy EUR"), {Charge(150.00)}, {}});
    }
    AddPerKmRates(entries, layout.perKmPln, CargoPerKm, false);
    AddPerKmRates(entries, layout.perKmEur, CargoPerKm, true);
    if (layout.minimumsPln)
        AddMinimumsInRateOrder(entries, *layout.minimumsPln, CargoPerKm, false);
    if (layout.minimumsEur)
        AddMinimumsInRateOrder(entries, *layout.minimumsEur, CargoPerKm, true);
    return {QStringLiteral("DANE.VAL"), layout.count, entries};
}

// The minimum charges of the 2006-02 and 2007 editions, in a file of their own.
NamedValueFile CargoDane1()
{
    // refrigerated, coupling, own wheels, locomotives, construction
    const int order[] = {3, 4, 0, 1, 5};
    // PLN minimums take positions 0–4 and EUR minimums 5–9, in the listed order; rate 2 is left
    // out because it has no minimums.
    NamedValueFile file{QStringLiteral("DANE1.VAL"), 10, {}};
    for (int i = 0; i < 5; ++i) {
        const PerKmRate &rate = CargoPerKm[order[i]];
        file.entries.push_back({i, MinimumName(rate, "PLN"), {Charge(*rate.minimumPln)}, {}});
        file.entries.push_back({i + 5, MinimumName(rate, "EUR"), {Charge(*rate.minimumEur)}, {}});
    }
    return file;
}

NamedValueFile CargoYstad()
{
    // Positions 0–3 are not named, so they are written as reserves.
    return {QStringLiteral("YSTAD.VAL"), 10, {
        {4, QStringLiteral("YSTAD - wagon 2-osiowy"), {Charge(30.00)}, {}},
        {5, QStringLiteral("YSTAD - wagon 4-osiowy"), {Charge(60.00)}, {}},
        {6, QStringLiteral("YSTAD - tabor 2-osiowy"), {Charge(20.00)}, {}},
        {7, QStringLiteral("YSTAD - tabor 4-osiowy"), {Charge(40.00)}, {}},
        {8, QStringLiteral("YSTAD - współczynnik wagonu 2-osiowego"), {Coefficient(0.60)}, {}},
        {9, QStringLiteral("YSTAD - współczynnik innych wagonów"), {Coefficient(1.00)}, {}},
    }};
}

// The files every Cargo family reads besides DANE.VAL (and DANE1.VAL).
std::vector<RateFileSpec> CargoTables()
{
    // The list order is the writing order after DANE.VAL. An UnreadColumn writes zeros in every
    // band, and zeros stay zero at any factor.
    return {
        // B (loaded) and Bpr (empty) by axles and length
        CarWagonFile(QStringLiteral("TARB2.VAL"), {
            {"Wagon 2-osiowy", 1.00, 0.50},
            {"Wagon 3-4-osiowy do 23,4 m", 1.50, 0.75},
            {"Wagon 3-4-osiowy ponad 23,4 m do 27 m", 1.80, 0.90},
            {"Wagon 3-4-osiowy od 27 m", 2.00, 1.00},
            {"Wagon 5-8-osiowy", 2.40, 1.20},
            {"Wagon o innej liczbie osi", 3.00, 1.50}}),
        CargoYstad(),
        // A-1 in PLN, A-2 in EUR
        BandFile{QStringLiteral("TARA123.VAL"), 50, CargoBands, {Band(300.00, 60.00), Band(75.00, 15.00)}},
        BandFile{QStringLiteral("TARB1.VAL"), 50, CargoBands, {UnreadColumn, Band(90.00, 18.00)}},
        BandFile{QStringLiteral("TARC.VAL"), 50, CargoBands, {UnreadColumn, Band(80.00, 16.00)}},
        // D-1 in PLN, D-2 in EUR
        BandFile{QStringLiteral("TARD1.VAL"), 50, CargoBands, {Band(200.00, 40.00), Band(50.00, 10.00)}},
        // 2 axles, 3 or 4 axles, more
        BandFile{QStringLiteral("TARE1A.VAL"), 50, CargoBands, {Band(60.00, 12.00), Band(100.00, 20.00), Band(150.00, 30.00)}},
        BandFile{QStringLiteral("TARE1B.VAL"), 50, CargoBands, {Band(15.00, 3.00), Band(25.00, 5.00), Band(37.50, 7.50)}},
        // 2 axles, more
        BandFile{QStringLiteral("TARE2A.VAL"), 50, CargoBands, {Band(50.00, 10.00), Band(80.00, 16.00)}},
        BandFile{QStringLiteral("TARE2B.VAL"), 50, CargoBands, {Band(12.50, 2.50), Band(20.00, 4.00)}},
        // Two-axle wagons; other wagons and whole trains. Per wagon up to
        // 65 t, per tonne above.
        IndicatorFile{QStringLiteral("TARA4.VAL"), MassCoefficientRows(65, {
            {Coefficient(0.400, 3), Coefficient(0.024, 3),
             {{70, Coefficient(0.030, 3)}, {80, Coefficient(0.029, 3)}, {90, Coefficient(0.028, 3)}, {100, Coefficient(0.027, 3)}}},
            {Coefficient(0.300, 3), Coefficient(0.028, 3),
             {{70, Coefficient(0.032, 3)}, {80, Coefficient(0.031, 3)}, {90, Coefficient(0.030, 3)}, {100, Coefficient(0.029, 3)}}}})},
        // Per unit code: laden up to 22 t, laden above 22 t, empty
        CoefficientRows(QStringLiteral("KONT.VAL"), {
            {0.60, 0.80, 0.30}, {0.70, 0.90, 0.35}, {0.80, 1.00, 0.40}, {0.90, 1.10, 0.45},
            {1.00, 1.20, 0.50}, {1.10, 1.30, 0.55}, {1.20, 1.40, 0.60}}),
    };
}

// DANE1.VAL, when present, comes before DANE.VAL, and the shared tables follow.
std::vector<RateFileSpec> CargoFiles(const CargoLayout &layout, bool withDane1)
{
    std::vector<RateFileSpec> files;
    if (withDane1)
        files.push_back(CargoDane1());
    files.push_back(CargoDane(layout));
    for (RateFileSpec &table : CargoTables())
        files.push_back(std::move(table));
    return files;
}

// ---------------------------------------------------------------------------
// LHS: 10 bands of 50 km.

constexpr int LhsBands = 10;

// The EUR amounts are zero and no minimums are given; the L builders only add these rates in PLN.
const std::vector<PerKmRate> LhsPerKm = {
    {"Tabor na własnych kołach", "za oś-km", 1.80, 0, {}, {}},
    {"Lokomotywy", "za km", 10.00, 0, {}, {}},
    {"Wagony tarowe i dźwigowe", "za oś-km", 1.20, 0, {}, {}},
    {"Wagon z agregatem chłodniczym", "za oś-km", 1.60, 0, {}, {}},
    {"Wagon sprzęgowy", "za km", 2.00, 0, {}, {}},
    {"Wagon budowlano-montażowy", "za oś-km", 1.40, 0, {}, {}},
};

// Position 0 and positions 7–25 stay reserves, the per-km rates fill 1–6 and the whole train fills
// 26–33, within a count of 34.
NamedValueFile LhsDaneWholeTrain()
{
    NamedValueFile file{QStringLiteral("DANELHS.VAL"), 34, {}};
    AddPerKmRates(file.entries, 1, LhsPerKm, false);
    AddWholeTrain(file.entries, 26, WholeTrainThreeBands);
    return file;
}

// Position 0 holds the minimum mass, 1 is a reserve, and the per-km rates fill 2–7. A published
// figure at position 2 therefore replaces the first per-km rate.
NamedValueFile LhsDaneMinimumMass(int minimumMass)
{
    NamedValueFile file{QStringLiteral("DANELHS.VAL"), 8, {
        {0, QStringLiteral("Minimalna masa taryfowa wagonu"), {Whole(minimumMass)}, {}}}};
    AddPerKmRates(file.entries, 2, LhsPerKm, false);
    return file;
}

// A loaded wagon's charge for 50 t: per wagon up to 80 t, per tonne above.
IndicatorFile LhsMassCoefficients(const QString &name)
{
    // Row 50 gives 0.400 + 50 × 0.012 = 1.000, so the band charge is that of a 50 t wagon; mass 95
    // falls in the band ending at 100 and gets 0.016.
    return {name, MassCoefficientRows(80, {
        {Coefficient(0.400, 3), Coefficient(0.012, 3),
         {{90, Coefficient(0.017, 3)}, {100, Coefficient(0.016, 3)}, {120, Coefficient(0.015, 3)}}}})};
}

// Rows 0-2 by length for 2 to 4 axles, row 4 for 5 to 8 axles, row 5 for
// the rest; row 3 is never read.
NamedValueFile LhsCarWagons()
{
    // The null row keeps position 3 as a reserve.
    return CarWagonFile(QStringLiteral("TARLHS2B.VAL"), {
        {"Wagon 2-4-osiowy do 23,4 m", 1.50, 0.75},
        {"Wagon 2-4-osiowy ponad 23,4 m do 27 m", 1.80, 0.90},
        {"Wagon 2-4-osiowy od 27 m", 2.00, 1.00},
        {nullptr, 0, 0},
        {"Wagon 5-8-osiowy", 2.40, 1.20},
        {"Wagon o innej liczbie osi", 3.00, 1.50}});
}

// Per size class: laden, empty.
IndicatorFile LhsUnitCoefficients()
{
    // Codes 1–3, each with a laden value and an empty value.
    return CoefficientRows(QStringLiteral("KONTLHS.VAL"), {{0.60, 0.30}, {1.00, 0.50}, {1.20, 0.60}});
}

// Ten bands of 50 km cover km 1–500.
BandFile LhsBandFile(const char *name, std::vector<BandColumn> columns)
{
    return {QLatin1String(name), 50, LhsBands, std::move(columns)};
}

// Up to 2017 a loaded wagon's base charge is per wagon of 50 t, weighed by
// the mass coefficient.
std::vector<RateFileSpec> LhsFilesUpTo2017(NamedValueFile dane)
{
    return {
        std::move(dane),
        LhsBandFile("TARLHS1A.VAL", {Band(300.00, 60.00)}),
        LhsMassCoefficients(QStringLiteral("TARLHS1B.VAL")),
        LhsBandFile("TARLHS2A.VAL", {Band(250.00, 50.00)}),
        LhsCarWagons(),
        LhsBandFile("TARLHS3A.VAL", {Band(200.00, 40.00)}),
        // 4 axles, more
        LhsBandFile("TARLHS4.VAL", {Band(100.00, 20.00), Band(150.00, 30.00)}),
        LhsUnitCoefficients(),
    };
}

// From 2018 a loaded wagon pays per tonne; intermodal units and vehicles pay
// per unit by size (codes 1-2, 3-4, others), laden (3A) or empty (3b).
const BandColumn LhsPerTonneCarrier = Band(8.00, 1.60);
const BandColumn LhsPerTonneOther = Band(7.20, 1.44);
const std::vector<BandColumn> LhsUnitsLaden = {Band(300.00, 30.00), Band(450.00, 45.00), Band(600.00, 60.00)};
const std::vector<BandColumn> LhsUnitsEmpty = {Band(150.00, 15.00), Band(225.00, 22.50), Band(300.00, 30.00)};

// File names keep their mixed case as written here, and TarLHS3b.val comes last.
std::vector<RateFileSpec> LhsFiles2018()
{
    return {
        LhsDaneMinimumMass(30),
        // carrier's wagon, other wagon
        LhsBandFile("TARLHS1A.VAL", {LhsPerTonneCarrier, LhsPerTonneOther}),
        LhsMassCoefficients(QStringLiteral("TARLHS1B.VAL")),
        LhsBandFile("TARLHS2A.VAL", {Band(250.00, 50.00)}),
        LhsCarWagons(),
        LhsBandFile("TARLHS3A.VAL", LhsUnitsLaden),
        // 2018: 4 axles, more; 2019: carrier's wagon, towards the border, away from it
        LhsBandFile("TARLHS4.VAL", {Band(100.00, 20.00), Band(150.00, 30.00), Band(130.00, 26.00)}),
        LhsUnitCoefficients(),
        LhsBandFile("TarLHS3b.val", LhsUnitsEmpty),
    };
}

std::vector<RateFileSpec> LhsFiles2020()
{
    return {
        LhsDaneMinimumMass(35),
        // carrier's, private, loaded after unloading (wagon aid), tank (wagon aid)
        LhsBandFile("TarLHS1a.val", {LhsPerTonneCarrier, LhsPerTonneOther, Band(6.40, 1.28), Band(6.80, 1.36)}),
        // by axle count, 4 axles = 1
        CoefficientRows(QStringLiteral("TarLHS1b.val"), {
            {0.25}, {0.50}, {0.75}, {1.00}, {1.20}, {1.40}, {1.60}, {1.80}, {2.00}, {2.20}, {2.40}, {2.60}}),
        LhsBandFile("TarLHS3a.val", LhsUnitsLaden),
        LhsBandFile("TarLHS3aPW.val", {Band(270.00, 27.00), Band(405.00, 40.50), Band(540.00, 54.00)}),
        LhsBandFile("TarLHS3b.val", LhsUnitsEmpty),
        LhsBandFile("TarLHS3bPW.val", {Band(135.00, 13.50), Band(202.50, 20.25), Band(270.00, 27.00)}),
        // carrier's wagon, wagon aid, towards the border, away from it
        LhsBandFile("TARLHS4.VAL", {Band(100.00, 20.00), Band(60.00, 12.00), Band(150.00, 30.00), Band(130.00, 26.00)}),
    };
}

} // namespace

// A reference to the static table, so pointers into it stay valid while the program runs.
const std::vector<EditionRates> &RateEditions()
{
    return Editions;
}

// Returns the first case-insensitive match, or nullptr for an unknown symbol.
const EditionRates *FindRateEdition(const QString &symbol)
{
    for (const EditionRates &edition : Editions) {
        if (edition.symbol.compare(symbol, Qt::CaseInsensitive) == 0)
            return &edition;
    }
    return nullptr;
}

// Takes the first figure with the rule; an absent rule gives 0, which a caller cannot tell apart
// from a figure of 0 %.
int SettingsPercent(const EditionRates &edition, SettingsRule rule)
{
    for (const SettingsFigure &figure : edition.settings) {
        if (figure.rule == rule)
            return figure.percent;
    }
    return 0;
}

// Builds a fresh list on every call. L0 and L1 share the same set of files and differ only in
// DANELHS.VAL, and a value outside the listed families gives an empty list.
std::vector<RateFileSpec> FamilyRateFiles(RateFamily family)
{
    switch (family) {
    case RateFamily::C0: return CargoFiles(CargoLayoutC0, false);
    case RateFamily::C1: return CargoFiles(CargoLayoutC1, true);
    case RateFamily::C2: return CargoFiles(CargoLayoutC2, false);
    case RateFamily::C3: return CargoFiles(CargoLayoutC3, false);
    case RateFamily::L0: return LhsFilesUpTo2017(LhsDaneWholeTrain());
    case RateFamily::L1: return LhsFilesUpTo2017(LhsDaneMinimumMass(30));
    case RateFamily::L2: return LhsFiles2018();
    case RateFamily::L3: return LhsFiles2020();
    }
    return {};
}
