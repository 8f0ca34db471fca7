#pragma once

#include "RateFiles/RateFileFormat.h"

#include <QString>

#include <variant>
#include <vector>

// The parameter tables of the sample rate files: what each family of
// editions reads, with the base values of its entries, and per edition the
// yearly factor of its charges and the figures taken from a published tariff.

// Editions that read the same files at the same positions.
enum class RateFamily { C0, C1, C2, C3, L0, L1, L2, L3 };

// An entry of a named-value file at its 0-based position; `source` names the
// published tariff a figure comes from (empty for a sample value).
struct NamedEntry
{
    int position = 0;
    QString name;
    std::vector<Rate> values;
    QString source;
};

// A named-value file of `count` entries; positions no entry names are
// written as reserves holding 0.
struct NamedValueFile
{
    QString name;
    int count = 0;
    std::vector<NamedEntry> entries;
};

// A column of a distance-band file: the rate of the first band and the
// growth from one band to the next.
struct BandColumn
{
    Rate first;
    Rate step;
};

// `bands` bands of `bandKm` kilometres from kilometre 1.
struct BandFile
{
    QString name;
    int bandKm = 50;
    int bands = 0;
    std::vector<BandColumn> columns;
};

struct IndicatorRow
{
    int code = 0;
    std::vector<Rate> values;
};

struct IndicatorFile
{
    QString name;
    std::vector<IndicatorRow> rows;
};

using RateFileSpec = std::variant<NamedValueFile, BandFile, IndicatorFile>;

// A figure of a published tariff that replaces the family's sample value of
// one named entry in one edition.
struct PublishedFigure
{
    QString file;
    int position = 0;
    Rate value;
    QString source;
};

// A rule of a published tariff that no rate file holds: the edition's
// settings file carries it (tools/Settings writes it), and the README of the
// edition's folder names it.
enum class SettingsRule {
    PrivateWagonDiscount,
    // Dangerous goods: gases of class 2 and high-risk goods other than
    // flammable liquids; high-risk flammable liquids of class 3; any other.
    DangerousGasSurcharge,
    DangerousFlammableLiquidSurcharge,
    DangerousOtherSurcharge
};

struct SettingsFigure
{
    SettingsRule rule;
    int percent = 0;
    QString source;
};

struct EditionRates
{
    QString symbol;
    RateFamily family = RateFamily::C0;
    // Every charge of the family's table times factorPermille/1000.
    int factorPermille = 1000;
    std::vector<PublishedFigure> published;
    std::vector<SettingsFigure> settings;
};

// The percentage of the rule in the edition's settings; 0 when it has none.
int SettingsPercent(const EditionRates &edition, SettingsRule rule);

// The 33 editions in the tariff manager's order: Cargo, then LHS.
const std::vector<EditionRates> &RateEditions();
// The edition with the symbol (letter case ignored); nullptr when unknown.
const EditionRates *FindRateEdition(const QString &symbol);
// The rate files of a family, in the order its rate set reads them.
std::vector<RateFileSpec> FamilyRateFiles(RateFamily family);
