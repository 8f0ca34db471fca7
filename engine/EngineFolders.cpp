#include "engine/EngineFolders.h"

#include "Core/PmFileUtils.h"
#include "Rtl/PathUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <optional>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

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

// When a folder last changed (nothing for a folder that is not there): its
// entries are then as they were.
using TCzasZmiany = std::optional<std::pair<qint64, qint64>>;

TCzasZmiany FolderChanged(const QString &AFolder)
{
    struct stat opis {};
    if (::stat(QFile::encodeName(AFolder).constData(), &opis) != 0)
        return std::nullopt;
    return std::pair<qint64, qint64>(opis.st_mtim.tv_sec, opis.st_mtim.tv_nsec);
}

// An edition's file as the folder listings found it regardless of letter
// case: the path of the file, or for a file that is not there the path to
// report and the deepest folder that exists, with when it last changed.
struct TPlikEdycji
{
    QString Plik;
    QString Folder;
    TCzasZmiany FolderZmieniony;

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
    std::optional<TPlikEdycji> Plik(const QString &AKlucz)
    {
        const QMutexLocker blokada(&m_blokada);
        const auto plik = m_pliki.constFind(AKlucz);
        return plik != m_pliki.cend() && plik->Aktualny() ? std::optional(*plik) : std::nullopt;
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

// The entries of folders by their names regardless of letter case: a folder
// is listed once while it does not change, so that the files of an edition
// are found by one listing of its folder.
class TWpisyFolderow
{
public:
    // The entry's own name in the folder; empty when it has none of that name.
    QString Wpis(const QString &AFolder, const QString &ANazwa)
    {
        const TCzasZmiany zmieniony = FolderChanged(AFolder);
        if (!zmieniony)
            return QString();
        const QMutexLocker blokada(&m_blokada);
        TFolder &folder = m_foldery[AFolder];
        if (folder.Zmieniony != zmieniony) {
            Wczytaj(AFolder, folder.Wpisy);
            folder.Zmieniony = zmieniony;
        }
        return folder.Wpisy.value(ANazwa.toCaseFolded());
    }

private:
    struct TFolder
    {
        TCzasZmiany Zmieniony;
        QHash<QString, QString> Wpisy;
    };

    // Of names that differ only in letter case the first in order is found,
    // as a sorted listing finds it.
    static void Wczytaj(const QString &AFolder, QHash<QString, QString> &AWpisy)
    {
        AWpisy.clear();
        DIR *folder = ::opendir(QFile::encodeName(AFolder).constData());
        if (!folder)
            return;
        while (const dirent *wpis = ::readdir(folder)) {
            const QString nazwa = QFile::decodeName(wpis->d_name);
            if (nazwa == QLatin1String(".") || nazwa == QLatin1String(".."))
                continue;
            QString &znaleziona = AWpisy[nazwa.toCaseFolded()];
            if (znaleziona.isEmpty() || nazwa < znaleziona)
                znaleziona = nazwa;
        }
        ::closedir(folder);
    }

    QMutex m_blokada;
    QHash<QString, TFolder> m_foldery;
};

TWpisyFolderow &WpisyFolderow()
{
    static TWpisyFolderow wpisy;
    return wpisy;
}

bool ZwyklaNazwa(const QString &ANazwa)
{
    return !ANazwa.contains(QLatin1Char('/')) && !ANazwa.contains(QLatin1Char('\\')) && ANazwa != QLatin1String(".")
           && ANazwa != QLatin1String("..");
}

TPlikEdycji PlikEdycji(const QString &ASymbol, const QString &AName);

TPlikEdycji EditionFileFound(const QString &ASymbol, const QString &AName)
{
    // The names that are missing are appended as written to the part that
    // exists, so that a file written there lands beside the edition's others.
    QString existing = EngineProgramFolder();
    QStringList missing = {QStringLiteral("DANE"), ASymbol, AName};
    // The edition's folder is found once for all its files.
    if (!AName.isEmpty()) {
        if (const TPlikEdycji folder = PlikEdycji(ASymbol, QString()); folder.Folder.isEmpty()) {
            existing = folder.Plik;
            missing = {AName};
        }
    } else {
        missing.removeLast();
    }
    while (!missing.isEmpty()) {
        const QString &name = missing.first();
        QString found;
        if (!ZwyklaNazwa(name))
            found = ResolvePathCaseInsensitive(existing, name);
        else if (const QString entry = WpisyFolderow().Wpis(existing, name); !entry.isEmpty())
            found = existing + QLatin1Char('/') + entry;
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

TPlikEdycji PlikEdycji(const QString &ASymbol, const QString &AName)
{
    const QString klucz = EngineProgramFolder() + QLatin1Char('\n') + ASymbol + QLatin1Char('\n') + AName;
    if (const std::optional<TPlikEdycji> plik = PlikiZnalezione().Plik(klucz))
        return *plik;
    const TPlikEdycji plik = EditionFileFound(ASymbol, AName);
    PlikiZnalezione().Zapamietaj(klucz, plik);
    return plik;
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
    return PlikEdycji(ASymbol, AName).Plik;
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
