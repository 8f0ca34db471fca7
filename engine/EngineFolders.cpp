#include "engine/EngineFolders.h"

#include "Core/PmFileUtils.h"
#include "Rtl/PathUtils.h"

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
    const QString programFolder = EngineProgramFolder();
    const QString relative = QStringLiteral("DANE/") + ASymbol + QLatin1Char('/') + AName;
    const QString found = ResolvePathCaseInsensitive(programFolder, relative);
    return found.isEmpty() ? programFolder + QLatin1Char('/') + relative : found;
}
