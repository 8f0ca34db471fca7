#include "engine/EngineFolders.h"

#include "Core/PmFileUtils.h"
#include "Rtl/PathUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

QString &ProgramFolderOverride()
{
    static QString folder;
    return folder;
}

QString &UserFolder()
{
    static QString folder;
    return folder;
}

// When a folder last changed: its entries are then as they were.
std::filesystem::file_time_type FolderChanged(const QString &AFolder)
{
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(QFile::encodeName(AFolder).toStdString(), error);
    return error ? std::filesystem::file_time_type::min() : changed;
}

// An edition's file as the folder listings found it regardless of letter
// case: the path of the file, or for a file that is not there the path to
// report and the deepest folder that exists, with when it last changed.
struct TPlikEdycji
{
    QString Plik;
    QString Folder;
    std::filesystem::file_time_type FolderZmieniony;

    bool Aktualny() const
    {
        return Folder.isEmpty() ? QFileInfo::exists(Plik) : FolderChanged(Folder) == FolderZmieniony;
    }
};

// The listings are done once per file while the file stays where it was
// found, or while the folder that lacks it does not change.
class TPlikiZnalezione
{
public:
    std::optional<QString> Plik(const QString &AKlucz)
    {
        const QMutexLocker blokada(&m_blokada);
        const auto plik = m_pliki.constFind(AKlucz);
        return plik != m_pliki.cend() && plik->Aktualny() ? std::optional(plik->Plik) : std::nullopt;
    }
    void Zapamietaj(const QString &AKlucz, const TPlikEdycji &APlik)
    {
        const QMutexLocker blokada(&m_blokada);
        m_pliki.insert(AKlucz, APlik);
    }

private:
    QMutex m_blokada;
    QHash<QString, TPlikEdycji> m_pliki;
};

TPlikiZnalezione &PlikiZnalezione()
{
    static TPlikiZnalezione pliki;
    return pliki;
}

TPlikEdycji EditionFileFound(const QString &ASymbol, const QString &AName)
{
    // The names that are missing are appended as written to the part that
    // exists, so that a file written there lands beside the edition's others.
    QString existing = EngineProgramFolder();
    QStringList missing = {QStringLiteral("DANE"), ASymbol, AName};
    // The edition's folder is looked for once for all its files; a file
    // there under its own name needs no listing.
    if (!AName.isEmpty()) {
        if (const QString folder = EngineEditionFile(ASymbol, QString()); QFileInfo(folder).isDir()) {
            const bool plainName = !AName.contains(QLatin1Char('/')) && !AName.contains(QLatin1Char('\\'))
                                   && AName != QLatin1String(".") && AName != QLatin1String("..");
            if (const QString file = folder + QLatin1Char('/') + AName; plainName && QFileInfo::exists(file))
                return {file, QString(), {}};
            existing = folder;
            missing = {AName};
        }
    }
    while (!missing.isEmpty()) {
        const QString found = ResolvePathCaseInsensitive(existing, missing.first());
        if (found.isEmpty())
            break;
        existing = found;
        missing.removeFirst();
    }
    if (missing.isEmpty())
        return {existing, QString(), {}};
    const auto changed = FolderChanged(existing);
    missing.prepend(existing);
    return {missing.join(QLatin1Char('/')), existing, changed};
}

} // namespace

QString EngineProgramFolder()
{
    return ProgramFolderOverride().isEmpty() ? ExeFolder() : ProgramFolderOverride();
}

void SetEngineProgramFolder(const QString &AFolder)
{
    ProgramFolderOverride() = AFolder;
}

QString EngineEditionFile(const QString &ASymbol, const QString &AName)
{
    const QString klucz = EngineProgramFolder() + QLatin1Char('\n') + ASymbol + QLatin1Char('\n') + AName;
    if (const std::optional<QString> plik = PlikiZnalezione().Plik(klucz))
        return *plik;
    const TPlikEdycji plik = EditionFileFound(ASymbol, AName);
    PlikiZnalezione().Zapamietaj(klucz, plik);
    return plik.Plik;
}

QString EngineUserFolder()
{
    return UserFolder();
}

void SetEngineUserFolder(const QString &AFolder)
{
    UserFolder() = AFolder;
}

QString EngineEditionUserFile(const QString &ASymbol, const QString &AName)
{
    if (UserFolder().isEmpty())
        return QString();
    return UserFolder() + QStringLiteral("/DANE/") + ASymbol + QLatin1Char('/') + AName;
}
