/*
 * Builds a database under a hidden, unique name beside its final path, holding a shared lock on
 * the folder while the object lives. RemoveLeftBehind takes that lock exclusively to know that no
 * build runs before it deletes the same user's leftover build files.
 */
#include "Databases/DatabaseBuilding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A build holds the folder with a shared lock, which goes with its process
// however it ends; a start that takes the folder alone knows no build runs.
int OpenFolder(const QString &path)
{
    // O_CLOEXEC keeps the descriptor, and with it the lock, out of any program this process
    // executes.
    return ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

QString BuildingPrefix(const QString &path)
{
    // For "/d/Frq.fdb" this gives ".Frq.fdb.", so build files are hidden and named after their
    // target.
    return u'.' + QFileInfo(path).fileName() + u'.';
}

bool OwnRegularFile(const QString &path)
{
    struct stat status = {};
    // lstat does not follow links, so a link that only bears a build name is never removed.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
           && status.st_uid == ::geteuid();
}

} // namespace

DatabaseBuilding::DatabaseBuilding(const QString &path)
    : m_file(QFileInfo(path).dir().filePath(BuildingPrefix(path) + QUuid::createUuid().toString(QUuid::Id128))),
      m_folder(OpenFolder(path))
{
    if (m_folder >= 0)
        ::flock(m_folder, LOCK_SH);
}

DatabaseBuilding::~DatabaseBuilding()
{
    // The removal runs before the lock is released; after a successful rename nothing bears this
    // name and nothing goes.
    QFile::remove(m_file);
    if (m_folder >= 0)
        ::close(m_folder);
}

void DatabaseBuilding::RemoveLeftBehind(const QString &path)
{
    const int folder = OpenFolder(path);
    if (folder < 0)
        return;
    // LOCK_NB fails at once while any build holds its shared lock, and then nothing is removed.
    if (::flock(folder, LOCK_EX | LOCK_NB) == 0) {
        const QDir dir = QFileInfo(path).dir();
        const QString prefix = BuildingPrefix(path);
        // Only the prefix plus 32 lowercase hex digits passes, so ".Frq.fdb.old" stays.
        const QRegularExpression building(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(prefix) + QStringLiteral("[0-9a-f]{32}")));
        for (const QString &name : dir.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden)) {
            const QString file = dir.filePath(name);
            if (building.match(name).hasMatch() && OwnRegularFile(file))
                QFile::remove(file);
        }
    }
    ::close(folder);
}
