/*
 * Resolves file names under the engine's program folder regardless of letter case, keeping an
 * unfound name joined as written.
 */
#include "ProgramSettings/FolderProgramu.h"

#include "engine/EngineFolders.h"
#include "Rtl/PathUtils.h"

QString FolderProgramu()
{
    return EngineProgramFolder();
}

QString PlikProgramu(const QString &ANazwa)
{
    const QString znaleziony = ResolvePathCaseInsensitive(FolderProgramu(), ANazwa);
    return znaleziony.isEmpty() ? FolderProgramu() + QLatin1Char('/') + ANazwa : znaleziony;
}
