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
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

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

// Whether something foreign is at the path.
bool ForeignAt(const QString &path)
{
    const int descriptor = OpenOwnFolder(QFile::encodeName(path));
    if (descriptor < 0)
        return OpenedSomethingForeign(errno);
    struct stat status = {};
    const bool foreign = ::fstat(descriptor, &status) != 0 || IsForeign(status);
    ::close(descriptor);
    return foreign;
}

struct flock FirstByte(short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    return range;
}

// Every copy marks the folder it keeps the engine's files in for as long as
// it runs: a shared open-file-description lock on the folder, which goes
// with the process however it ends, and which others see without taking.
void MarkUsed(int descriptor)
{
    struct flock mark = FirstByte(F_RDLCK);
    ::fcntl(descriptor, F_OFD_SETLK, &mark);
}

// Whether the folder at the path is the user's and another copy uses it.
bool UsedByAnother(const QString &path)
{
    const int descriptor = OpenOwnFolder(QFile::encodeName(path));
    if (descriptor < 0)
        return false;
    struct stat status = {};
    struct flock probe = FirstByte(F_WRLCK);
    const bool used = ::fstat(descriptor, &status) == 0 && !IsForeign(status)
                      && ::fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(descriptor);
    return used;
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

// The row of names of the user's folders in the temporary folder, made
// from the user's id.
QStringList TemporaryFolders()
{
    QStringList folders;
    for (int index = 0; index < 8; ++index)
        folders.append(QDir::tempPath() + QStringLiteral("/FrachtomatTT-%1-%2").arg(::geteuid()).arg(index));
    return folders;
}

// A folder of the user's in the temporary folder, for when no folder of the
// user's cache or runtime can be used: the one of the row another copy
// uses (`used`, when it is one), or else the first that is not foreign, so
// that every copy of the user's takes the same. The folders of the row
// that nobody holds any longer are removed. The first foreign one is noted
// in `inTheWay` unless it holds a folder already.
QString HeldTemporaryFolder(QString &inTheWay, const QString &used)
{
    static HeldFolder held;
    MakeFolder(QDir::tempPath());
    const QStringList folders = TemporaryFolders();
    const qsizetype first = std::max<qsizetype>(folders.indexOf(used), 0);
    for (qsizetype index = 0; index < folders.size(); ++index) {
        const QString &path = folders[index];
        const bool passed = index < first;
        if (held.Descriptor >= 0 || passed) {
            if (passed && inTheWay.isEmpty() && ForeignAt(path))
                inTheWay = path;
            RemoveIfLeft(path);
            continue;
        }
        held.Descriptor = HoldFolder(path);
        if (held.Descriptor >= 0) {
            held.Path = path;
            MarkUsed(held.Descriptor);
        } else if (inTheWay.isEmpty()) {
            inTheWay = path;
        }
    }
    if (held.Descriptor < 0)
        throw EFbEnvironmentError(FbTexts::SEnvironmentFoldersForeign.arg(QDir::toNativeSeparators(folders.first()),
                                                                          QDir::toNativeSeparators(folders.last())));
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

QString UserName()
{
    std::vector<char> buffer(65536);
    struct passwd entry = {};
    struct passwd *found = nullptr;
    return ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
               ? QFile::decodeName(entry.pw_name)
               : QString();
}

// The program's folder in each runtime folder Qt may give the user, named
// without making one: the one XDG_RUNTIME_DIR names, and the one Qt falls
// back to in the temporary folder, named after the user.
QStringList RuntimeFolderNames()
{
    QStringList folders;
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!named.isEmpty())
        folders.append(named + u'/' + ProgramFolderName);
    folders.append(QDir::tempPath() + QStringLiteral("/runtime-") + UserName() + u'/' + ProgramFolderName);
    return folders;
}

// The folder of those a copy of the user's may keep the engine's files in
// that another copy uses; empty when none is used.
QString FolderAnotherCopyUses()
{
    const QStringList folders = QStringList{UserCacheFolder()} + RuntimeFolderNames() + TemporaryFolders();
    for (const QString &folder : folders) {
        if (!folder.isEmpty() && UsedByAnother(folder))
            return folder;
    }
    return QString();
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
// which every copy of the user's with that temporary folder shares. A
// folder another copy of the user's uses is taken though one before it
// has become usable since that copy started: copies in two folders would
// be refused each other's databases. The user is told which folder was in
// the way. A lock folder the process was started with is the starter's
// choice and is not replaced.
void Environment::prepareDefault()
{
    const QString inheritedLock = qEnvironmentVariable("FIREBIRD_LOCK");
    const bool lockInherited = qEnvironmentVariableIsSet("FIREBIRD_LOCK");
    auto lockIn = [&](const QString &folder) { return lockInherited ? inheritedLock : folder + u'/' + LockFolderName; };
    const auto foreignIn = [&](const QString &folder) {
        return folder.isEmpty() ? QString() : FirstForeign({folder, folder + u'/' + RootFolderName, lockIn(folder)});
    };
    QString inTheWay;
    QString chosen;
    // Whether the folder was taken; the first foreign one is noted.
    const auto take = [&](const QString &folder) {
        const QString foreign = foreignIn(folder);
        if (inTheWay.isEmpty())
            inTheWay = foreign;
        if (folder.isEmpty() || !foreign.isEmpty())
            return false;
        try {
            MakeOwnFolder(folder);
            Prepare(folder + u'/' + RootFolderName, lockIn(folder));
        } catch (const EFbEnvironmentError &) {
            if (lockInherited)
                throw;
            return false;
        }
        chosen = folder;
        return true;
    };
    const QString cache = UserCacheFolder();
    const QString used = lockInherited ? QString() : FolderAnotherCopyUses();
    const bool usedInTemporary = TemporaryFolders().contains(used);
    // The runtime folder is looked for only when needed: without one Qt
    // makes it under the temporary folder.
    if (used.isEmpty()) {
        if (!take(cache))
            take(UserRuntimeFolder());
    } else {
        if (used != cache)
            inTheWay = foreignIn(cache);
        if (!usedInTemporary)
            take(used);
    }
    if (chosen.isEmpty()) {
        chosen = HeldTemporaryFolder(inTheWay, usedInTemporary ? used : QString());
        Prepare(chosen + u'/' + RootFolderName, lockIn(chosen));
    } else {
        // Its descriptor stays open for as long as the process runs.
        const int descriptor = OpenOwnFolder(QFile::encodeName(chosen));
        if (descriptor >= 0)
            MarkUsed(descriptor);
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
