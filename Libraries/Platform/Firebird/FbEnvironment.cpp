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
    QString FallbackNotice;
};

// Folders made for this process alone, removed when it ends.
struct FreshFolders
{
    FreshFolders() = default;
    FreshFolders(const FreshFolders &) = delete;
    FreshFolders &operator=(const FreshFolders &) = delete;
    ~FreshFolders()
    {
        for (const QString &folder : std::as_const(Made))
            QDir(folder).removeRecursively();
    }

    QStringList Made;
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
// this user. Such a folder is foreign: something there that is not a folder
// of the user's own.
bool IsForeign(const struct stat &status)
{
    return !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid();
}

// The first of the folders that is there and foreign; empty when none is.
QString FirstForeign(const QStringList &folders)
{
    for (const QString &folder : folders) {
        struct stat status = {};
        if (::lstat(QFile::encodeName(folder).constData(), &status) == 0 && IsForeign(status))
            return folder;
    }
    return QString();
}

// The folder is made private; a foreign one is refused, never used.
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
    if (IsForeign(status))
        throw EFbEnvironmentError(FbTexts::SEnvironmentFolderForeign.arg(QDir::toNativeSeparators(path)));
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(name.constData(), S_IRWXU) != 0)
        RaiseFolder(path);
}

// A folder of this process alone, for when no folder of the user's can be
// used: its name cannot be foreseen, so nobody can have made it first. It
// goes when the process ends.
QString FreshPrivateFolder()
{
    static FreshFolders fresh;
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/FrachtomatTT-firebird-XXXXXX"));
    MakeFolder(QDir::tempPath());
    if (!::mkdtemp(pattern.data()))
        RaiseFolder(QDir::tempPath());
    fresh.Made.append(QFile::decodeName(pattern));
    return fresh.Made.last();
}

const QString ProgramFolderName = QStringLiteral("FrachtomatTT");
const QString RootFolderName = QStringLiteral("firebird");
const QString LockFolderName = QStringLiteral("firebird-lock");

QString UserCacheFolder()
{
    const QString cache = UsableUserLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + u'/' + ProgramFolderName;
}

// The user's runtime folder is the user's own, closed to others (Qt checks
// its owner and mode) and the same for every copy of the user's.
QString UserRuntimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + u'/' + ProgramFolderName;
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
    state = {true, false, root, lock, QString()};
}

void Environment::EnsurePrepared()
{
    if (!State().Prepared)
        prepareDefault();
    State().Started = true;
}

// The user's cache folder of the program, unless it cannot be used or a
// folder there is foreign (made by someone else first): then the same
// folders in the user's runtime folder, which every copy of the user's
// shares, and without one a fresh folder of this process alone, whose
// databases the claims keep from other copies. The user is told which
// folder was in the way. A lock folder the process was started with is the
// starter's choice and is not replaced.
void Environment::prepareDefault()
{
    const QString inheritedLock = qEnvironmentVariable("FIREBIRD_LOCK");
    const bool lockInherited = qEnvironmentVariableIsSet("FIREBIRD_LOCK");
    auto lockIn = [&](const QString &folder) { return lockInherited ? inheritedLock : folder + u'/' + LockFolderName; };
    QString inTheWay;
    QString chosen;
    // The runtime folder is looked for only when needed: without one Qt
    // makes it under the temporary folder.
    for (QString (*const candidate)() : {UserCacheFolder, UserRuntimeFolder}) {
        const QString folder = candidate();
        if (folder.isEmpty())
            continue;
        const QString root = folder + u'/' + RootFolderName;
        const QString foreign = FirstForeign({folder, root, lockIn(folder)});
        if (!foreign.isEmpty()) {
            inTheWay = inTheWay.isEmpty() ? foreign : inTheWay;
            continue;
        }
        try {
            MakeOwnFolder(folder);
            Prepare(root, lockIn(folder));
            chosen = folder;
            break;
        } catch (const EFbEnvironmentError &) {
            if (lockInherited)
                throw;
        }
    }
    if (chosen.isEmpty()) {
        chosen = FreshPrivateFolder();
        Prepare(chosen + u'/' + RootFolderName, lockIn(chosen));
    }
    if (!inTheWay.isEmpty())
        State().FallbackNotice = FbTexts::SEnvironmentFolderReplaced.arg(QDir::toNativeSeparators(inTheWay),
                                                                         QDir::toNativeSeparators(chosen));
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

QString Environment::FallbackNotice()
{
    return State().FallbackNotice;
}

QString Environment::DefaultRootFolder()
{
    const QString cache = UserCacheFolder();
    return cache.isEmpty() ? QString() : cache + u'/' + RootFolderName;
}

QString Environment::DefaultLockFolder()
{
    const QString inherited = qEnvironmentVariable("FIREBIRD_LOCK");
    if (!inherited.isEmpty())
        return inherited;
    const QString cache = UserCacheFolder();
    return cache.isEmpty() ? QString() : cache + u'/' + LockFolderName;
}

} // namespace Fb
