#include "Settings/SettingsWriter.h"

#include "Settings/CargoSettings.h"
#include "Settings/SettingsFilesTexts.h"

#include "engine/EngineFolders.h"
#include "engine/UObliczCargo.h"

#include "Rtl/Exceptions.h"

#include <QDir>

namespace {

// The settings the edition read from an existing file, dropped.
void ClearSettings(TCalcul &edition)
{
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
    std::vector<const EditionSettings *> chosen;
    QStringList known;
    for (const EditionSettings &settings : SettingsEditions()) {
        const QString symbol = TCalcul::TaryfaSymbol(settings.edition);
        known.append(symbol);
        if (symbols.isEmpty() || symbols.contains(symbol, Qt::CaseInsensitive))
            chosen.push_back(&settings);
    }
    for (const QString &symbol : symbols) {
        if (!known.contains(symbol, Qt::CaseInsensitive))
            throw EConvertError(SettingsFilesTexts::SNieznanySymbol.arg(symbol, known.join(QStringLiteral(", "))));
    }
    return chosen;
}

} // namespace

const std::vector<EditionSettings> &SettingsEditions()
{
    static const std::vector<EditionSettings> editions = {
        {&TCalculCargo::staticMetaObject, [](TCalcul &edition) { BuildCargoSettings(edition); }},
    };
    return editions;
}

void BuildSettings(TCalcul &edition, const EditionSettings &settings)
{
    ClearSettings(edition);
    settings.build(edition);
}

QStringList WriteSettings(const QString &programFolder, const QStringList &symbols)
{
    const std::vector<const EditionSettings *> chosen = ChosenEditions(symbols);
    SetEngineProgramFolder(programFolder);
    QStringList report;
    for (const EditionSettings *settings : chosen) {
        const std::unique_ptr<TCalcul> edition = TCalcul::Create(settings->edition);
        BuildSettings(*edition, *settings);
        edition->UstawieniaZapisz();
        report.append(SettingsFilesTexts::SZapisano.arg(edition->TaryfaSymbol(),
                                                        QDir::toNativeSeparators(edition->TaryfaUstawieniaPlik())));
    }
    return report;
}
