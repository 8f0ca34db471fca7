#include "Firebird/FbEnvironment.h"

#include "Firebird/FbError.h"
#include "Firebird/FbTexts.h"
#include "Rtl/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace Fb {

namespace {

struct PreparedFolders
{
    bool Prepared = false;
    bool Started = false;
    QString Root;
    QString Lock;
};

PreparedFolders &State()
{
    static PreparedFolders state;
    return state;
}

// Without the Loopback provider a local path never falls back to a server,
// so an engine error on a local file is reported as it is.
const QByteArray ConfigText = "# Written by the program before its first database connection.\n"
                              "ServerMode = SuperClassic\n"
                              "Providers = Remote,Engine12\n";

[[noreturn]] void RaiseFolder(const QString &path)
{
    throw EFbEnvironmentError(FbTexts::SEnvironmentFolder.arg(QDir::toNativeSeparators(path)));
}

void MakeFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        RaiseFolder(path);
}

// The engine loads what the root holds and keeps its lock tables in the lock
// folder: another user's folder at that place (made first, or on purpose)
// would let that user read or block this user's databases, or run code as
// this user. The folder is made private; one that is not the user's own
// folder is refused, never used.
void MakeOwnFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (!QFileInfo::exists(path)) {
        MakeFolder(QFileInfo(path).path());
        if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
            RaiseFolder(path);
    }
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0)
        RaiseFolder(path);
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        throw EFbEnvironmentError(FbTexts::SEnvironmentFolderForeign.arg(QDir::toNativeSeparators(path)));
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(name.constData(), S_IRWXU) != 0)
        RaiseFolder(path);
}

// A folder of this process alone, for when the user's own folders cannot
// be used: its name cannot be foreseen, so nobody can have made it first.
QString FreshPrivateFolder(const QString &name)
{
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + u'/' + name + QStringLiteral("-XXXXXX"));
    MakeFolder(QDir::tempPath());
    if (!::mkdtemp(pattern.data()))
        RaiseFolder(QDir::tempPath());
    return QFile::decodeName(pattern);
}

QString UserCacheFolder(const QString &name)
{
    const QString cache = UsableUserLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/FrachtomatTT/") + name;
}

bool SameContent(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == content.size() && file.readAll() == content;
}

// Several copies of the program may prepare one root at the same time: a
// file is replaced whole, and only when its content differs.
void WriteIfChanged(const QString &path, const QByteArray &content)
{
    if (SameContent(path, content))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        RaiseFolder(path);
}

// The engine refuses a symbolic link to its character-set module, so the
// module is copied.
void CopyCharSetModule(const QString &rootFolder)
{
    const QDir source(QStringLiteral(PM_FIREBIRD_INSTALL_ROOT "/intl"));
    const QString target = rootFolder + QStringLiteral("/intl");
    MakeFolder(target);
    for (const QString &name : source.entryList(QDir::Files)) {
        QFile file(source.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            RaiseFolder(file.fileName());
        WriteIfChanged(target + u'/' + name, file.readAll());
    }
}

} // namespace

void Environment::Prepare(const QString &rootFolder, const QString &lockFolder)
{
    PreparedFolders &state = State();
    const QString root = QFileInfo(rootFolder).absoluteFilePath();
    const QString lock = QFileInfo(lockFolder).absoluteFilePath();
    if (state.Started) {
        if (root == state.Root && lock == state.Lock)
            return;
        throw EFbError(FbTexts::SEnvironmentTooLate);
    }
    MakeOwnFolder(root);
    MakeOwnFolder(lock);
    WriteIfChanged(root + QStringLiteral("/firebird.conf"), ConfigText);
    CopyCharSetModule(root);
    qputenv("FIREBIRD", QFile::encodeName(root));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    state = {true, false, root, lock};
}

void Environment::EnsurePrepared()
{
    if (!State().Prepared)
        prepareDefault();
    State().Started = true;
}

// The user's folders, unless they cannot be used or are not the user's own
// (made by someone else first): then folders of this process alone, whose
// databases the claims keep from other copies. A lock folder the process
// was started with is the starter's choice and is not replaced.
void Environment::prepareDefault()
{
    const QString root = DefaultRootFolder();
    const QString lock = DefaultLockFolder();
    const bool lockInherited = qEnvironmentVariableIsSet("FIREBIRD_LOCK");
    if (!root.isEmpty() && !lock.isEmpty()) {
        try {
            Prepare(root, lock);
            return;
        } catch (const EFbEnvironmentError &) {
            if (lockInherited)
                throw;
        }
    }
    Prepare(FreshPrivateFolder(QStringLiteral("FrachtomatTT-firebird-root")),
            lockInherited ? lock : FreshPrivateFolder(QStringLiteral("FrachtomatTT-firebird")));
}

bool Environment::IsPrepared()
{
    return State().Prepared;
}

QString Environment::RootFolder()
{
    return State().Root;
}

QString Environment::LockFolder()
{
    return State().Lock;
}

QString Environment::DefaultRootFolder()
{
    return UserCacheFolder(QStringLiteral("firebird"));
}

QString Environment::DefaultLockFolder()
{
    const QString inherited = qEnvironmentVariable("FIREBIRD_LOCK");
    if (!inherited.isEmpty())
        return inherited;
    return UserCacheFolder(QStringLiteral("firebird-lock"));
}

} // namespace Fb
