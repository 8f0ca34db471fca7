/*
 * Finds why a save failed by asking the file system in order. First come the folders on the way,
 * then the folder's existence and write right, then the name itself. Only after that does the
 * device's error count.
 */
#include "Rtl/FileSaveFailure.h"

#include "Rtl/RtlTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folders from the root down to the folder itself.
QStringList FoldersOnTheWay(const QString &folder)
{
    QStringList folders{QFileInfo(folder).absoluteFilePath()};
    // Climbs with path() and prepends, so the list runs from the root down: /a/b gives /, /a,
    // /a/b.
    while (!QFileInfo(folders.first()).isRoot())
        folders.prepend(QFileInfo(folders.first()).path());
    return folders;
}

// The system's error when the current user may not use the path so; 0 when
// the user may.
int AccessError(const QString &path, int mode)
{
    // AT_EACCESS tests with the effective user and group, as the open itself would.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

// What keeps a file from being made in the folder; empty when nothing does.
QString FolderFault(const QString &folder)
{
    if (const QString closed = FirstFolderNotSearchable(folder); !closed.isEmpty())
        return RtlTexts::SSaveFolderNotSearchable.arg(QDir::toNativeSeparators(closed));
    if (!QFileInfo(folder).isDir())
        return RtlTexts::SSaveFolderMissing.arg(QDir::toNativeSeparators(folder));
    switch (AccessError(folder, W_OK)) {
    case EACCES:
    case EPERM:
        return RtlTexts::SSaveFolderNoWriteRight.arg(QDir::toNativeSeparators(folder));
    case EROFS:
        return RtlTexts::SSaveReadOnlyFileSystem.arg(QDir::toNativeSeparators(folder));
    default:
        return QString();
    }
}

} // namespace

QString FirstFolderNotSearchable(const QString &path)
{
    for (const QString &folder : FoldersOnTheWay(path)) {
        struct stat state = {};
        // A folder that is missing or not a directory gives no answer here; FolderFault's isDir
        // check reports a missing folder.
        if (::stat(QFile::encodeName(folder).constData(), &state) != 0 || !S_ISDIR(state.st_mode))
            return QString();
        if (const int error = AccessError(folder, X_OK); error != 0)
            return error == EACCES ? folder : QString();
    }
    return QString();
}

QString FileSaveFailureReason(const QString &fileName, QFileDevice::FileError error)
{
    const QFileInfo file(fileName);
    if (const QString fault = FolderFault(file.absolutePath()); !fault.isEmpty())
        return fault;
    if (file.isDir())
        return RtlTexts::SSaveIsAFolder;
    if (file.exists() && AccessError(fileName, W_OK) != 0)
        return RtlTexts::SSaveFileNoWriteRight;
    // Taken as a full disk only once folder and file rights are ruled out.
    if (error == QFileDevice::ResourceError)
        return RtlTexts::SSaveNoSpace;
    return RtlTexts::SSaveFailed;
}
