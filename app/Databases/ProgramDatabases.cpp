#include "Databases/ProgramDatabases.h"

#include "Databases/DatabaseBuilding.h"
#include "Databases/DatabasesTexts.h"
#include "Firebird/Connection.h"
#include "Firebird/DatabaseScript.h"
#include "Rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

struct DatabaseFiles
{
    const char *fileName;
    const char *characterSet;
    const char *schemaScript;
    const char *sampleScript;
};

const DatabaseFiles &FilesOf(ProgramDatabase database)
{
    static const DatabaseFiles files[] = {
        {"Wok.dat", "UTF8", "Wok.sql", "Wok_dane.sql"},
        {"Frq.fdb", "WIN1250", "Frq.sql", "Frq_dane.sql"},
        {"Towary.dat", "UTF8", "Towary.sql", "Towary_dane.sql"},
    };
    return files[int(database)];
}

QString ReadScript(const char *name)
{
    QFile file(QStringLiteral(":/Bazy/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(DatabasesTexts::SBrakSkryptu.arg(QLatin1String(name)));
    return QString::fromUtf8(file.readAll());
}

// The scripts are written in UTF-8 whatever the database stores; the engine
// converts their texts on the way in.
Fb::ConnectionParams CreationParams(const QString &path)
{
    Fb::ConnectionParams params;
    params.SetValue(Fb::ConnectionParams::Database, path);
    params.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("SYSDBA"));
    params.SetValue(Fb::ConnectionParams::CharacterSet, QStringLiteral("UTF8"));
    return params;
}

void Build(const QString &path, const QString &characterSet, const QStringList &scripts)
{
    Fb::Connection connection;
    connection.SetParams(CreationParams(path));
    Fb::DatabaseScript::CreateDatabase(connection, characterSet, scripts.value(0));
    try {
        for (qsizetype i = 1; i < scripts.size(); ++i)
            Fb::DatabaseScript::Execute(connection, scripts[i]);
    } catch (...) {
        connection.DropDatabase();
        throw;
    }
    connection.Close();
}

// Builds the database under a name of its own beside path and gives it the
// name path; false when path appeared meanwhile (the new file is dropped).
bool BuildAndPlace(const QString &path, const QString &characterSet, const QStringList &scripts)
{
    const DatabaseBuilding building(path);
    Build(building.File(), characterSet, scripts);
    if (QFile::rename(building.File(), path))
        return true;
    if (QFileInfo::exists(path))
        return false;
    throw EFCreateError(DatabasesTexts::SNieMoznaZapisacBazy.arg(path));
}

// The path of a file not made yet with the links among the folders that
// exist followed: the engine is given the file by this path, as it is given
// an existing file by the path its links lead to.
QString PathFollowingLinks(const QString &path)
{
    QFileInfo existing(QFileInfo(path).absolutePath());
    QStringList below{QFileInfo(path).fileName()};
    while (!existing.exists() && !existing.isRoot()) {
        below.prepend(existing.fileName());
        existing = QFileInfo(existing.path());
    }
    return QDir(existing.canonicalFilePath()).filePath(below.join(u'/'));
}

// Only a file the user can see to be missing is: one in a folder the user
// may not search may well exist, and is the opening's to report.
bool KnownMissing(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

QString ProgramDatabaseFileName(ProgramDatabase database)
{
    return QLatin1String(FilesOf(database).fileName);
}

QString ProgramDatabaseCharacterSet(ProgramDatabase database)
{
    return QLatin1String(FilesOf(database).characterSet);
}

QStringList ProgramDatabaseScripts(ProgramDatabase database, DatabaseContent content)
{
    const DatabaseFiles &files = FilesOf(database);
    QStringList scripts{ReadScript(files.schemaScript)};
    if (content == DatabaseContent::SchemaAndSample)
        scripts.append(ReadScript(files.sampleScript));
    return scripts;
}

void CreateDatabaseFromScripts(const QString &path, const QString &characterSet, const QStringList &scripts)
{
    if (QFileInfo::exists(path) || !BuildAndPlace(path, characterSet, scripts))
        throw EFCreateError(DatabasesTexts::SBazaIstnieje.arg(path));
}

void CreateProgramDatabase(ProgramDatabase database, const QString &path, DatabaseContent content)
{
    CreateDatabaseFromScripts(path, ProgramDatabaseCharacterSet(database), ProgramDatabaseScripts(database, content));
}

bool EnsureProgramDatabase(ProgramDatabase database, const QString &path, DatabaseContent content)
{
    DatabaseBuilding::RemoveLeftBehind(path);
    if (!KnownMissing(path))
        return false;
    const QString target = PathFollowingLinks(path);
    if (target.contains(u':'))
        throw EFCreateError(DatabasesTexts::SDwukropekWNowejSciezce.arg(QDir::toNativeSeparators(path)));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw EFCreateError(DatabasesTexts::SNieMoznaUtworzycFolderu.arg(folder));
    return BuildAndPlace(target, ProgramDatabaseCharacterSet(database), ProgramDatabaseScripts(database, content));
}
