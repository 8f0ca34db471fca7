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
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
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

// Whether the folder open at the descriptor is the one the path names.
bool IsAt(int descriptor, const QString &path)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(descriptor, &open) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Every process that uses a folder of the temporary folder holds it: a
// shared lock on the folder, which goes with the process however it ends.
// A folder nobody holds is removed; whether nobody held it.
bool RemoveUnlessHeld(int descriptor, const QString &path)
{
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        return false;
    if (IsAt(descriptor, path))
        QDir(path).removeRecursively();
    return true;
}

int OpenOwnFolder(const QByteArray &name)
{
    return ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Whether the error of opening a folder says that something is at its path
// that is not a folder the user may use: a link, a file, a folder closed to
// the user (another user's, or one the user may not read).
bool OpenedSomethingForeign(int error)
{
    return error == ELOOP || error == ENOTDIR || error == EACCES;
}

// A new private folder under the path's name, held before it takes the
// name, so that nobody finds it unheld while its maker runs: the held
// folder, or -1 when something is at the path already.
int PlaceNewFolder(const QString &path)
{
    QByteArray made = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    if (!::mkdtemp(made.data()))
        RaiseFolder(path);
    const int descriptor = OpenOwnFolder(made);
    if (descriptor >= 0 && ::flock(descriptor, LOCK_SH) == 0
        && ::renameat2(AT_FDCWD, made.constData(), AT_FDCWD, QFile::encodeName(path).constData(), RENAME_NOREPLACE)
               == 0)
        return descriptor;
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    ::rmdir(made.constData());
    if (error != EEXIST)
        RaiseFolder(path);
    return -1;
}

enum class Holding { Held, Foreign, Gone, Failed };

// Holds the folder open at the descriptor, unless it is foreign, or nobody
// held it (a process that was killed left it: it is removed), or it went
// while this process waited for it.
Holding HoldOpenFolder(int descriptor, const QString &path)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || IsForeign(status))
        return Holding::Foreign;
    if (RemoveUnlessHeld(descriptor, path))
        return Holding::Gone;
    if (::flock(descriptor, LOCK_SH) != 0)
        return Holding::Failed;
    if (!IsAt(descriptor, path))
        return Holding::Gone;
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(descriptor, S_IRWXU) != 0)
        return Holding::Failed;
    return Holding::Held;
}

// The folder at the path held, made when missing; -1 when it is foreign.
// A round that does not end is one in which another process changed the
// folder.
int HoldFolder(const QString &path)
{
    for (int round = 0; round < 100; ++round) {
        int descriptor = PlaceNewFolder(path);
        if (descriptor >= 0)
            return descriptor;
        descriptor = OpenOwnFolder(QFile::encodeName(path));
        if (descriptor < 0 && OpenedSomethingForeign(errno))
            return -1;
        if (descriptor < 0 && errno != ENOENT)
            break;
        if (descriptor < 0)
            continue;
        const Holding holding = HoldOpenFolder(descriptor, path);
        if (holding == Holding::Held)
            return descriptor;
        ::close(descriptor);
        if (holding == Holding::Foreign)
            return -1;
        if (holding == Holding::Failed)
            break;
    }
    RaiseFolder(path);
}

// The folder of the temporary folder that this process holds; the last
// process to let it go removes it.
struct HeldFolder
{
    HeldFolder() = default;
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;
    ~HeldFolder()
    {
        if (Descriptor >= 0) {
            RemoveUnlessHeld(Descriptor, Path);
            ::close(Descriptor);
        }
    }

    QString Path;
    int Descriptor = -1;
};

// A folder of the user's at the path that nobody holds any longer is
// removed.
void RemoveIfLeft(const QString &path)
{
    const int descriptor = OpenOwnFolder(QFile::encodeName(path));
    if (descriptor < 0)
        return;
    struct stat status = {};
    if (::fstat(descriptor, &status) == 0 && !IsForeign(status))
        RemoveUnlessHeld(descriptor, path);
    ::close(descriptor);
}

// The folder at the path held when another process holds it already, else
// -1 (a folder nobody holds is removed); `foreign` tells whether what is
// there is foreign.
int JoinHeldFolder(const QString &path, bool &foreign)
{
    const int descriptor = OpenOwnFolder(QFile::encodeName(path));
    if (descriptor < 0) {
        foreign = OpenedSomethingForeign(errno);
        return -1;
    }
    const Holding holding = HoldOpenFolder(descriptor, path);
    foreign = holding == Holding::Foreign;
    if (holding == Holding::Held)
        return descriptor;
    ::close(descriptor);
    return -1;
}

constexpr int TemporaryFolderNames = 8;

QString TemporaryFolderName(int index)
{
    return QDir::tempPath() + QStringLiteral("/FrachtomatTT-%1-%2").arg(::geteuid()).arg(index);
}

// A folder of the user's in the temporary folder, for when no folder of the
// user's cache or runtime can be used, taken from a row of names made from
// the user's id so that every copy of the user's takes the same: the one
// another copy holds, else the first that is not foreign. A copy that took
// a later one because the first were in the way keeps being joined when
// they are cleared. The folders of the row that nobody holds any longer
// are removed. The first foreign one is noted in `inTheWay` unless it
// holds a folder already.
QString HeldTemporaryFolder(QString &inTheWay)
{
    static HeldFolder held;
    MakeFolder(QDir::tempPath());
    QString joinedPast;
    for (int index = 0; index < TemporaryFolderNames && held.Descriptor < 0; ++index) {
        const QString path = TemporaryFolderName(index);
        bool foreign = false;
        held.Descriptor = JoinHeldFolder(path, foreign);
        if (held.Descriptor >= 0)
            held.Path = path;
        else if (foreign && joinedPast.isEmpty())
            joinedPast = path;
    }
    if (held.Descriptor >= 0 && inTheWay.isEmpty())
        inTheWay = joinedPast;
    for (int index = 0; index < TemporaryFolderNames; ++index) {
        const QString path = TemporaryFolderName(index);
        if (held.Descriptor >= 0) {
            if (path != held.Path)
                RemoveIfLeft(path);
            continue;
        }
        held.Descriptor = HoldFolder(path);
        if (held.Descriptor >= 0)
            held.Path = path;
        else if (inTheWay.isEmpty())
            inTheWay = path;
    }
    if (held.Descriptor < 0)
        throw EFbEnvironmentError(FbTexts::SEnvironmentFoldersForeign.arg(
            QDir::toNativeSeparators(TemporaryFolderName(0)),
            QDir::toNativeSeparators(TemporaryFolderName(TemporaryFolderNames - 1))));
    return held.Path;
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
// shares, and without one a folder of the user's in the temporary folder,
// which every copy of the user's with that temporary folder shares. The
// user is told which folder was in the way. A lock folder the process was started with is the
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
        chosen = HeldTemporaryFolder(inTheWay);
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
