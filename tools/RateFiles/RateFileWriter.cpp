/*
 * Turns each edition's rate tables into file contents and writes them to disk. EditionFiles asks
 * FamilyRateFiles for the family's file layouts and sends each one through std::visit to the
 * Content overload for its kind: named values, distance bands or indicator rows. It then appends a
 * README built from the same tables. Named-value files are first expanded by AllEntries to every
 * position, with published figures taking the place of family values, and every value without a
 * source is scaled by the edition's factorPermille. WriteEditions resolves every symbol through
 * ChosenEditions before it creates any folder, and it writes each file through QSaveFile.
 */
#include "RateFiles/RateFileWriter.h"

#include "RateFiles/RateFilesTexts.h"
#include "Rtl/Exceptions.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace {

// Name given to every position the family leaves unnamed, so a named-value file always has a line
// for each position from 0 to count-1.
const QString ReserveName = QStringLiteral("Rezerwa");

// A named entry as the edition writes it: the family's entry, or the
// published figure that replaces its value.
struct EntryFigures
{
    // Both members are references, so an EntryFigures must not outlive the edition and the file
    // name it was built from; AllEntries keeps it local for that reason.
    const EditionRates &edition;
    const QString &fileName;

    // Scans all published figures of the edition, so if two match the same file and position, the
    // later one in edition.published wins. A match replaces the values with that single figure and
    // sets source, which Content and PublishedFigureLines test to recognise a published value.
    NamedEntry Apply(NamedEntry entry) const
    {
        for (const PublishedFigure &figure : edition.published) {
            if (figure.file == fileName && figure.position == entry.position) {
                entry.values = {figure.value};
                entry.source = figure.source;
            }
        }
        return entry;
    }
};

// Apply only visits named entries, so a figure aimed at an unnamed position would be silently
// dropped; this check throws instead. Figures for other files are skipped by the file-name test.
// Example: figures at DANELHS.VAL positions 0 and 2 pass for LhsDaneMinimumMass, which names 0 and
// 2–7.
void CheckFiguresPlaced(const EditionRates &edition, const NamedValueFile &file)
{
    for (const PublishedFigure &figure : edition.published) {
        const bool named = std::any_of(file.entries.begin(), file.entries.end(),
                                       [&](const NamedEntry &entry) { return entry.position == figure.position; });
        if (figure.file == file.name && !named)
            throw Exception(RateFilesTexts::SBrakPozycjiDlaWartosci.arg(edition.symbol, file.name).arg(figure.position));
    }
}

// Every position of the file, the unnamed ones as reserves holding 0.
std::vector<NamedEntry> AllEntries(const EditionRates &edition, const NamedValueFile &file)
{
    // Runs on every expansion, so PublishedFigureLines raises the same error as Content.
    CheckFiguresPlaced(edition, file);
    // Reserves get as many zeros as the first named entry has values, so a two-coefficient file
    // pads its reserves with two zeros; front() requires at least one named entry.
    const std::vector<Rate> reserveValues(file.entries.front().values.size(), Whole(0));
    // Keyed by position, so lines come out in ascending position whatever order the family lists
    // its entries, and a later entry at the same position replaces an earlier one.
    std::map<int, NamedEntry> byPosition;
    for (int position = 0; position < file.count; ++position)
        byPosition[position] = {position, ReserveName, reserveValues, {}};
    const EntryFigures figures{edition, file.name};
    for (const NamedEntry &entry : file.entries)
        byPosition[entry.position] = figures.Apply(entry);
    std::vector<NamedEntry> entries;
    for (auto &[position, entry] : byPosition)
        entries.push_back(std::move(entry));
    return entries;
}

std::vector<Rate> ForFactor(const std::vector<Rate> &values, int factorPermille)
{
    std::vector<Rate> scaled;
    for (const Rate &value : values)
        scaled.push_back(value.ForFactor(factorPermille));
    return scaled;
}

// The name width is the longest name over all lines, reserves included, so every value starts in
// the same column.
QByteArray Content(const EditionRates &edition, const NamedValueFile &file)
{
    // A value with a source, whether from a published figure or set by the family, skips the
    // factor: for instance Whole(35) stays 35 at factor 1230.
    const std::vector<NamedEntry> entries = AllEntries(edition, file);
    int nameWidth = 0;
    for (const NamedEntry &entry : entries)
        nameWidth = std::max(nameWidth, int(entry.name.size()));
    QByteArray content;
    // A published figure stands as published.
    for (const NamedEntry &entry : entries)
        content += NamedValueLine(entry.name, entry.source.isEmpty() ? ForFactor(entry.values, edition.factorPermille) : entry.values, nameWidth);
    return content;
}

// Band n holds first + n × step, where both are scaled and rounded before the sum, so bands grow
// by exactly the rounded step. Example: Band(300, 60) at factor 1020 gives 306.00 and 61.20, so
// band 2 (km 101–150) holds 306.00 + 2 × 61.20 = 428.40.
QByteArray Content(const EditionRates &edition, const BandFile &file)
{
    QByteArray content;
    for (int band = 0; band < file.bands; ++band) {
        std::vector<Rate> values;
        for (const BandColumn &column : file.columns)
            values.push_back(column.first.ForFactor(edition.factorPermille).Plus(column.step.ForFactor(edition.factorPermille), band));
        // Band 0 covers km 1 to bandKm, and each following band starts one km after the previous
        // end: 1–50, 51–100, and so on.
        content += BandLine(band * file.bandKm + 1, (band + 1) * file.bandKm, values);
    }
    return content;
}

QByteArray Content(const EditionRates &edition, const IndicatorFile &file)
{
    QByteArray content;
    for (const IndicatorRow &row : file.rows)
        content += IndicatorLine(row.code, ForFactor(row.values, edition.factorPermille));
    return content;
}

// Every alternative of RateFileSpec has a name member, which the generic lambda relies on.
QString FileName(const RateFileSpec &layout)
{
    return std::visit([](const auto &file) { return file.name; }, layout);
}

// The lines naming each published figure of the edition's files.
QStringList PublishedFigureLines(const EditionRates &edition)
{
    QStringList lines;
    for (const RateFileSpec &layout : FamilyRateFiles(edition.family)) {
        const auto *file = std::get_if<NamedValueFile>(&layout);
        if (!file)
            continue;
        for (const NamedEntry &entry : AllEntries(edition, *file)) {
            if (!entry.source.isEmpty())
                lines.append(QStringLiteral("- %1 entry %2, \"%3\": %4 (%5)")
                                 .arg(file->name).arg(entry.position).arg(entry.name, entry.values.front().Text(), entry.source));
        }
    }
    return lines;
}

// Returns an empty string for a value outside the four listed rules.
QString SettingsRuleText(SettingsRule rule)
{
    switch (rule) {
    case SettingsRule::PrivateWagonDiscount:
        return QStringLiteral("discount for a private or special wagon");
    case SettingsRule::DangerousGasSurcharge:
        return QStringLiteral("surcharge for gases of class 2 and high-risk goods other than flammable liquids");
    case SettingsRule::DangerousFlammableLiquidSurcharge:
        return QStringLiteral("surcharge for high-risk flammable liquids of class 3");
    case SettingsRule::DangerousOtherSurcharge:
        return QStringLiteral("surcharge for other dangerous goods (not NHM 2306)");
    }
    return QString();
}

QString SettingsFigureLines(const EditionRates &edition, const QString &settingsFile)
{
    // An edition without settings figures adds nothing, so its README ends after the settings
    // command line.
    if (edition.settings.empty())
        return QString();
    QStringList lines;
    for (const SettingsFigure &figure : edition.settings)
        lines.append(QStringLiteral("- %1: %2 % (%3)").arg(SettingsRuleText(figure.rule)).arg(figure.percent).arg(figure.source));
    return QStringLiteral("\nFigures from a published tariff that %1 carries:\n\n").arg(settingsFile)
        + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray Readme(const EditionRates &edition)
{
    const QStringList figures = PublishedFigureLines(edition);
    const QString published = figures.isEmpty()
        ? QStringLiteral("Figures from a published tariff: none.\n")
        : QStringLiteral("Figures from a published tariff (entries counted from 0):\n\n") + figures.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // The factor is shown as a three-decimal coefficient of its permille units: 1230 becomes
    // 1.230.
    const Rate factor{Rate::Coefficient, edition.factorPermille, 3};
    // Depends on the enum's order: every family comparing at or after L0 uses the L settings file.
    const QString settingsFile = edition.family >= RateFamily::L0 ? QStringLiteral("tt_lhs.xml") : QStringLiteral("tt_cargo.xml");
    return QStringLiteral(
               "# %1: sample rate files\n"
               "\n"
               "The rate files (*.VAL) in this folder hold sample values, not any carrier's prices.\n"
               "They were generated by tools/RateFiles from its parameter table for this edition:\n"
               "\n"
               "    MakeRateFiles <Dane folder> %1\n"
               "\n"
               "Base charges grow with the distance in bands of 50 km, and every charge is the base\n"
               "value of the edition's family times this edition's yearly factor of %2.\n"
               "\n"
               "%3"
               "\n"
               "The settings file %4 is not one of these files: tools/Settings writes it through the\n"
               "program's own serializer, with the rules of the tariff that its settings carry (tariff\n"
               "mass, route distance, intermodal units, discounts and surcharges, and the kinds of\n"
               "carriage where the edition's code has none). Where the tariff's figures are not known to\n"
               "this project, those rules hold sample values too:\n"
               "\n"
               "    MakeSettingsFiles <program folder> %1\n"
               "%5")
        .arg(edition.symbol, factor.Text(), published, settingsFile, SettingsFigureLines(edition, settingsFile))
        .toUtf8();
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any earlier file in place. An open failure throws EFCreateError; a failure at commit,
// including an earlier write error that QSaveFile recorded, throws EWriteError.
void WriteWhole(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(RateFilesTexts::SNieMoznaZapisacPliku.arg(QDir::toNativeSeparators(path), file.errorString()));
    file.write(content);
    if (!file.commit())
        throw EWriteError(RateFilesTexts::SNieMoznaZapisacPliku.arg(QDir::toNativeSeparators(path), file.errorString()));
}

// With no symbols every edition is chosen in table order. Otherwise each symbol is looked up
// without regard to case, and a repeated symbol is chosen, and later written, twice. The pointers
// refer to the static edition table, so they stay valid.
std::vector<const EditionRates *> ChosenEditions(const QStringList &symbols)
{
    std::vector<const EditionRates *> chosen;
    if (symbols.isEmpty()) {
        for (const EditionRates &edition : RateEditions())
            chosen.push_back(&edition);
        return chosen;
    }
    for (const QString &symbol : symbols) {
        const EditionRates *edition = FindRateEdition(symbol);
        if (!edition) {
            QStringList known;
            for (const EditionRates &each : RateEditions())
                known.append(each.symbol);
            // The message lists every known symbol so the user can correct the name.
            throw EConvertError(RateFilesTexts::SNieznanaEdycja.arg(symbol, known.join(QStringLiteral(", "))));
        }
        chosen.push_back(edition);
    }
    return chosen;
}

} // namespace

// Rate files come first, in FamilyRateFiles order, and README.md is always last.
std::vector<GeneratedFile> EditionFiles(const EditionRates &edition)
{
    std::vector<GeneratedFile> files;
    for (const RateFileSpec &layout : FamilyRateFiles(edition.family))
        files.push_back({FileName(layout), std::visit([&](const auto &file) { return Content(edition, file); }, layout)});
    files.push_back({QStringLiteral("README.md"), Readme(edition)});
    return files;
}

QStringList WriteEditions(const QString &daneFolder, const QStringList &symbols)
{
    QStringList report;
    for (const EditionRates *edition : ChosenEditions(symbols)) {
        // The folder takes the table's spelling of the symbol, not the user's: a request for
        // "cgo_2006_01" writes to CGO_2006_01.
        const QString folder = QDir(daneFolder).filePath(edition->symbol);
        // mkpath also creates missing parent folders and succeeds when the folder already exists.
        if (!QDir().mkpath(folder))
            throw EFCreateError(RateFilesTexts::SNieMoznaUtworzycFolderu.arg(QDir::toNativeSeparators(folder)));
        const std::vector<GeneratedFile> files = EditionFiles(*edition);
        for (const GeneratedFile &file : files)
            WriteWhole(QDir(folder).filePath(file.name), file.content);
        // The count includes README.md, so it is one more than the number of rate files.
        report.append(RateFilesTexts::SZapisanoEdycje.arg(edition->symbol).arg(files.size()).arg(QDir::toNativeSeparators(folder)));
    }
    return report;
}
