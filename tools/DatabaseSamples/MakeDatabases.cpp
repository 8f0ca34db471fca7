// Creates the program's databases with their sample content:
//   MakeDatabases <folder> [Wok.dat|Frq.fdb|Towary.dat ...]

#include "DatabaseSamples/DatabaseSamplesTexts.h"
#include "Databases/ProgramDatabases.h"
#include "Firebird/FbEnvironment.h"
#include "Rtl/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <map>

namespace {

// Keys are the database file names. std::map sorts them, so both the known-names list and the
// default "all" order follow file-name order, not the order of the enum.
const std::map<QString, ProgramDatabase> &DatabasesByFileName()
{
    // Built once, on first use, and shared by every lookup.
    static const std::map<QString, ProgramDatabase> databases = {
        {ProgramDatabaseFileName(ProgramDatabase::Distances), ProgramDatabase::Distances},
        {ProgramDatabaseFileName(ProgramDatabase::Contracts), ProgramDatabase::Contracts},
        {ProgramDatabaseFileName(ProgramDatabase::Goods), ProgramDatabase::Goods},
    };
    return databases;
}

// The databases the file names name; all of them for none.
QList<ProgramDatabase> Chosen(const QStringList &names)
{
    QStringList known;
    for (const auto &[fileName, database] : DatabasesByFileName())
        known << fileName;
    QList<ProgramDatabase> chosen;
    // With no names given, every known database is chosen. Names are matched exactly and
    // case-sensitively, and a repeated name is chosen again, so that file is replaced twice.
    for (const QString &name : names.isEmpty() ? known : names) {
        const auto found = DatabasesByFileName().find(name);
        // The first unknown name throws before any database is touched, because main calls Chosen
        // in full before its loop replaces anything.
        if (found == DatabasesByFileName().end())
            throw Exception(DatabaseSamplesTexts::SNieznanaBaza.arg(name, known.join(QStringLiteral(", "))));
        chosen << found->second;
    }
    return chosen;
}

QString Replace(ProgramDatabase database, const QDir &folder)
{
    const QString path = folder.filePath(ProgramDatabaseFileName(database));
    // An existing file is deleted first so that the database is created fresh; if it cannot be
    // removed, the tool stops with an error.
    if (QFile::exists(path) && !QFile::remove(path))
        throw Exception(DatabaseSamplesTexts::SNieMoznaUsunacPliku.arg(path));
    EnsureProgramDatabase(database, path, DatabaseContent::SchemaAndSample);
    return DatabaseSamplesTexts::SUtworzonoBaze.arg(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Drops the program name, leaving the folder followed by the optional database file names.
    QStringList arguments = application.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.isEmpty()) {
        err << DatabaseSamplesTexts::SUzycieMakeDatabases << Qt::endl;
        return 2;
    }
    const QDir folder(arguments.takeFirst());
    try {
        // No other process opens the new files, so the engine runs from a
        // folder of this run's own and leaves nothing behind.
        const QTemporaryDir engineFolder;
        // The engine's root and lock paths sit inside the temporary folder, which is deleted when
        // the try block ends.
        Fb::Environment::Prepare(engineFolder.filePath(QStringLiteral("root")),
                                 engineFolder.filePath(QStringLiteral("lock")));
        for (ProgramDatabase database : Chosen(arguments))
            out << Replace(database, folder) << Qt::endl;
    } catch (const Exception &e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}
