/*
 * Builds tariff editions from the shipped data with one file replaced by the fuzz input.
 * FuzzEngineStart creates the Qt application and the engine once per process and points the
 * engine's program folder under the scratch folder; both edition targets call it from their
 * initializer. FuzzCreateEdition then picks an edition by the first input byte and copies that
 * edition's shipped folder into the program folder the first time. It overwrites the settings file
 * or a rate file with the rest of the input, creates the edition, and writes the shipped bytes
 * back so the next input starts from the shipped folder.
 */
#include "FuzzEditions.h"

#include "FuzzSupport.h"

#include "SilnikAplikacji.h"

#include "Settings/ApplicationExecutors.h"

#include "engine/EngineFolders.h"
#include "engine/uManagerTaryf.h"
#include "engine/uOblicz.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

QString ProgramFolder()
{
    return FuzzScratchFolder() + QStringLiteral("/program");
}

// The edition's folder in the program folder, copied from the shipped data
// on first use.
QString EditionFolder(const QString &symbol)
{
    // Symbols whose folders are already copied in this process, so each edition's folder is copied
    // once; only plain files are copied, not subfolders.
    static QSet<QString> copied;
    const QString target = ProgramFolder() + QStringLiteral("/Dane/") + symbol;
    if (!copied.contains(symbol)) {
        const QDir source(QStringLiteral(PM_SHIPPED_DATA "/Dane/") + symbol);
        QDir().mkpath(target);
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), target + QLatin1Char('/') + name);
        copied.insert(symbol);
    }
    return target;
}

// An unreadable file gives an empty array, which is then what gets written back after the run.
QByteArray ReadWhole(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void FuzzEngineStart()
{
    FuzzStart();
    // The engine as the settings files' tests start it, kept to the end of
    // the process: the services it registers live in statics that go before
    // a static start-up would.
    static SilnikAplikacji *const engine = new SilnikAplikacji(
        {QStringLiteral("Settings"),
         {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister, ApplicationExecutorsUnregister}}});
    engine->SetUp();
    SetEngineProgramFolder(ProgramFolder());
}

void FuzzCreateEdition(const uint8_t *data, size_t size, bool settingsFile)
{
    // The first two bytes are the picks, so shorter inputs are ignored. An input of exactly two
    // bytes replaces the file with an empty one.
    if (size < 2)
        return;
    const TTabelaTaryf &editions = TabelaTaryf();
    // Example: with 5 editions, a first byte of 12 picks edition 12 % 5 = 2.
    const TEdycjaTaryfy &edition = editions.at(data[0] % editions.size());
    const QString folder = EditionFolder(TCalcul::TaryfaSymbol(edition.Klasa));
    QString name;
    if (settingsFile) {
        name = edition.Rodzaj == rtCargo ? QStringLiteral("tt_cargo.xml") : QStringLiteral("tt_lhs.xml");
    } else {
        // The rate files are listed sorted by name, so the same second byte picks the same file on
        // every run. An edition without any ".VAL" file ends the input here.
        const QStringList rateFiles = QDir(folder).entryList({QStringLiteral("*.VAL")}, QDir::Files, QDir::Name);
        if (rateFiles.isEmpty())
            return;
        name = rateFiles.at(data[1] % rateFiles.size());
    }
    const QString fileName = folder + QLatin1Char('/') + name;
    // The shipped bytes are saved before the overwrite. Because FuzzRun absorbs the program's own
    // exceptions, the restore after Create also runs when the edition is refused.
    const QByteArray shipped = ReadWhole(fileName);
    FuzzWriteFile(fileName, FuzzBytes(data + 2, size - 2));
    FuzzRun([&] { TCalcul::Create(edition.Klasa); });
    FuzzWriteFile(fileName, shipped);
}
