/*
 * Chooses the tariff editions whose settings files are to be written, rebuilds each edition's
 * settings from the tool's rules and saves them. SettingsEditions keeps a static table that pairs
 * each edition class's QMetaObject with a build function: the cargo editions share
 * BuildCargoSettings, and the LHS editions go through Lhs with their own LhsSettingsRules.
 * WriteSettings checks the requested symbols through ChosenEditions and only then sets the
 * engine's program folder. For each chosen entry it then creates the edition from its meta-object,
 * clears the settings the edition loaded, runs the build function, and saves.
 */
#include "Settings/SettingsWriter.h"

#include "Settings/CargoSettings.h"
#include "Settings/LhsSettings.h"
#include "Settings/SettingsFilesTexts.h"

#include "engine/EngineFolders.h"
#include "RateFiles/RateTables.h"
#include "engine/uOblCargo201901.h"
#include "engine/uObliczLHS202001.h"

#include "Rtl/Exceptions.h"

#include <QDir>

namespace {

// The minimum tariff mass of an LHS wagon up to 2017: a sample, the value
// of "DANELHS.VAL" from 2008 on.
constexpr int SampleMinimumMass = 30;

EditionSettings Lhs(const QMetaObject *edition, const LhsSettingsRules &rules)
{
    // The rules are captured by value, so the lambda keeps its own copy after the temporary passed
    // to Lhs is gone. The rate edition is looked up by the edition's tariff symbol each time the
    // function runs, not when the table is built.
    return {edition, [rules](TCalcul &lhs) { BuildLhsSettings(lhs, *FindRateEdition(lhs.TaryfaSymbol()), rules); }};
}

// The settings the edition read from an existing file, dropped.
void ClearSettings(TCalcul &edition)
{
    // Every list is emptied and the document URL is reset, so the saved file holds only what the
    // build function adds and nothing from the file that was read.
    edition.KorektyEdycji()->Clear();
    edition.KorektyObliczen()->Clear();
    edition.OplatyDane()->Clear();
    edition.KodyUTI()->Clear();
    edition.PrzewozyKategorie()->Clear();
    edition.PrzewozyRodzaje()->Clear();
    edition.PrzewozyRodzajeWylaczone()->Clear();
    edition.SetDokumentURL(QString());
}

std::vector<const EditionSettings *> ChosenEditions(const QStringList &symbols)
{
    // The result points into the static table from SettingsEditions, so the pointers stay valid
    // for the whole run. The order of the table is kept.
    std::vector<const EditionSettings *> chosen;
    QStringList known;
    for (const EditionSettings &settings : SettingsEditions()) {
        const QString symbol = TCalcul::TaryfaSymbol(settings.edition);
        known.append(symbol);
        // An empty symbol list chooses every edition. Otherwise a symbol matches regardless of
        // case, so "abc" picks an edition whose symbol is "ABC".
        if (symbols.isEmpty() || symbols.contains(symbol, Qt::CaseInsensitive))
            chosen.push_back(&settings);
    }
    // This check runs after the whole table has been scanned, so the message can list all known
    // symbols. One unknown symbol throws even if the other symbols matched, and that happens
    // before WriteSettings sets the folder or writes anything.
    for (const QString &symbol : symbols) {
        if (!known.contains(symbol, Qt::CaseInsensitive))
            throw EConvertError(SettingsFilesTexts::SNieznanySymbol.arg(symbol, known.join(QStringLiteral(", "))));
    }
    return chosen;
}

} // namespace

const std::vector<EditionSettings> &SettingsEditions()
{
    // One capture-less lambda serves every cargo edition, and each table entry gets its own
    // std::function copy of it.
    const auto buildCargo = [](TCalcul &edition) { BuildCargoSettings(edition); };
    // Built once, on the first call, and returned by reference. Its order is the order in which
    // files are written and in which known symbols appear in the error message.
    static const std::vector<EditionSettings> editions = {
        {&TCalculCargo::staticMetaObject, buildCargo},
        {&TCalCargo200602::staticMetaObject, buildCargo},
        {&TCalCargo200701::staticMetaObject, buildCargo},
        {&TCalCargo200707::staticMetaObject, buildCargo},
        {&TCalCargo200801::staticMetaObject, buildCargo},
        {&TCalCargo200809::staticMetaObject, buildCargo},
        {&TCalCargo200901::staticMetaObject, buildCargo},
        {&TCalCargo201001::staticMetaObject, buildCargo},
        {&TCalCargo201101::staticMetaObject, buildCargo},
        {&TCalCargo201201::staticMetaObject, buildCargo},
        {&TCalCargo201301::staticMetaObject, buildCargo},
        {&TCalCargo201501::staticMetaObject, buildCargo},
        {&TCalCargo201601::staticMetaObject, buildCargo},
        {&TCalCargo201701::staticMetaObject, buildCargo},
        {&TCalCargo201801::staticMetaObject, buildCargo},
        {&TCalCargo201901::staticMetaObject, buildCargo},
        {&TCalCargo202001::staticMetaObject, buildCargo},
        Lhs(&TCalculLHS::staticMetaObject, {.minimumMass = SampleMinimumMass, .wholeTrains = true}),
        Lhs(&TCalLHS200602::staticMetaObject, {.minimumMass = SampleMinimumMass}),
        Lhs(&TCalLHS200702::staticMetaObject, {.minimumMass = SampleMinimumMass}),
        Lhs(&TCalLHS200802::staticMetaObject, {.minimumMass = SampleMinimumMass}),
        Lhs(&TCalLHS200902::staticMetaObject, {.minimumMass = SampleMinimumMass}),
        Lhs(&TCalLHS201001::staticMetaObject, {.minimumMass = SampleMinimumMass, .kindsOfCarriage = true}),
        Lhs(&TCalLHS201101::staticMetaObject, {.minimumMass = SampleMinimumMass, .kindsOfCarriage = true}),
        Lhs(&TCalLHS201201::staticMetaObject, {.minimumMass = SampleMinimumMass, .kindsOfCarriage = true}),
        Lhs(&TCalLHS201301::staticMetaObject, {.minimumMass = SampleMinimumMass, .kindsOfCarriage = true}),
        Lhs(&TCalcLHS201401::staticMetaObject, {.minimumMass = SampleMinimumMass, .kindsOfCarriage = true}),
        Lhs(&TCalcLHS201501::staticMetaObject, {.minimumMass = SampleMinimumMass, .kindsOfCarriage = true}),
        Lhs(&TCalcLHS201601::staticMetaObject, {.minimumMass = SampleMinimumMass, .kindsOfCarriage = true}),
        Lhs(&TCalcLHS201701::staticMetaObject, {.minimumMass = SampleMinimumMass}),
        Lhs(&TCalcLHS201801::staticMetaObject, {}),
        Lhs(&TCalcLHS201901::staticMetaObject, {}),
        Lhs(&TCalcLHS202001::staticMetaObject, {.privateWagonDiscount = false, .unitAvailability = false}),
    };
    return editions;
}

void BuildSettings(TCalcul &edition, const EditionSettings &settings)
{
    // Clearing comes first because the edition may already hold settings read from an existing
    // file, and building on top of them would mix those settings with the rules' output.
    ClearSettings(edition);
    settings.build(edition);
}

QStringList WriteSettings(const QString &programFolder, const QStringList &symbols)
{
    // Runs first, so an unknown symbol stops everything before the folder is set or any edition is
    // created.
    const std::vector<const EditionSettings *> chosen = ChosenEditions(symbols);
    // Must come before TCalcul::Create, because an edition's construction reads the rate files of
    // the program folder.
    SetEngineProgramFolder(programFolder);
    QStringList report;
    for (const EditionSettings *settings : chosen) {
        // The unique_ptr frees the edition at the end of each pass, even when building or saving
        // throws. A throw ends the loop, and files written in earlier passes stay as they are.
        const std::unique_ptr<TCalcul> edition = TCalcul::Create(settings->edition);
        BuildSettings(*edition, *settings);
        edition->UstawieniaZapisz();
        report.append(SettingsFilesTexts::SZapisano.arg(edition->TaryfaSymbol(),
                                                        QDir::toNativeSeparators(edition->TaryfaUstawieniaPlik())));
    }
    return report;
}
