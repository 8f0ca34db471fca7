#include "engine/EngineFolders.h"

#include "Core/PmFileUtils.h"
#include "Rtl/PathUtils.h"

#include <QStringList>

namespace {

QString &ProgramFolderOverride()
{
    static QString folder;
    return folder;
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
    missing.prepend(existing);
    return missing.join(QLatin1Char('/'));
}
