#include "engine/EngineFolders.h"

#include "Core/PmFileUtils.h"
#include "Rtl/PathUtils.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace {

QString &ProgramFolderOverride()
{
    static QString folder;
    return folder;
}

// The folder listings that find an edition's file regardless of letter case
// are done once per file while the file stays where it was found.
class TPlikiZnalezione
{
public:
    QString Plik(const QString &AKlucz)
    {
        const QMutexLocker blokada(&m_blokada);
        const QString plik = m_pliki.value(AKlucz);
        return !plik.isEmpty() && QFileInfo::exists(plik) ? plik : QString();
    }
    void Zapamietaj(const QString &AKlucz, const QString &APlik)
    {
        const QMutexLocker blokada(&m_blokada);
        m_pliki.insert(AKlucz, APlik);
    }

private:
    QMutex m_blokada;
    QHash<QString, QString> m_pliki;
};

TPlikiZnalezione &PlikiZnalezione()
{
    static TPlikiZnalezione pliki;
    return pliki;
}

QString EditionFileFound(const QString &ASymbol, const QString &AName, bool &AZnaleziony)
{
    // The names that are missing are appended as written to the part that
    // exists, so that a file written there lands beside the edition's others.
    QString existing = EngineProgramFolder();
    QStringList missing = {QStringLiteral("DANE"), ASymbol, AName};
    while (!missing.isEmpty()) {
        const QString found = ResolvePathCaseInsensitive(existing, missing.first());
        if (found.isEmpty())
            break;
        existing = found;
        missing.removeFirst();
    }
    AZnaleziony = missing.isEmpty();
    missing.prepend(existing);
    return missing.join(QLatin1Char('/'));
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
    QString plik = PlikiZnalezione().Plik(klucz);
    if (!plik.isEmpty())
        return plik;
    bool znaleziony = false;
    plik = EditionFileFound(ASymbol, AName, znaleziony);
    if (znaleziony)
        PlikiZnalezione().Zapamietaj(klucz, plik);
    return plik;
}
