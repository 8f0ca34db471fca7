#include "Firebird/LockTableClaim.h"

#include "Firebird/FbError.h"
#include "Firebird/FbTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace Fb {

namespace {

// Each lock folder marks one byte of this range; a file is never that large.
constexpr off_t MarksStart = off_t(1) << 62;
constexpr off_t MarksRange = off_t(1) << 40;
// A claim in the making holds this byte alone while it marks the file and
// looks at the others' marks: two claims made at once would each see the
// other's mark and both be refused.
constexpr off_t MakingClaim = MarksStart - 1;

void (*ClaimingHook)() = nullptr;

// One folder reached by two paths is one lock table: the mark follows the
// folder's identity, hashed alike in every process.
off_t MarkOf(const QString &lockFolder)
{
    struct stat status = {};
    QByteArray identity;
    if (::stat(QFile::encodeName(lockFolder).constData(), &status) == 0)
        identity = QByteArray::number(quint64(status.st_dev)) + ':' + QByteArray::number(quint64(status.st_ino));
    else
        identity = QFile::encodeName(QFileInfo(lockFolder).absoluteFilePath());
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256);
    quint64 value = 0;
    std::memcpy(&value, digest.constData(), sizeof value);
    return MarksStart + off_t(value % quint64(MarksRange));
}

struct flock Range(short type, off_t start, off_t length)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    return range;
}

// Whether another open file description holds a mark in the range.
bool MarkedByOthers(int descriptor, off_t start, off_t length)
{
    if (length <= 0)
        return false;
    struct flock probe = Range(F_WRLCK, start, length);
    return ::fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

bool LocksUnsupported(int error)
{
    return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP;
}

// The file for the claim: for writing where the user may, so that the claim
// can hold its turn alone; a reader's turn excludes only writers'.
int OpenForClaim(const QString &databaseFile)
{
    const QByteArray name = QFile::encodeName(databaseFile);
    const int descriptor = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    return descriptor >= 0 ? descriptor : ::open(name.constData(), O_RDONLY | O_CLOEXEC);
}

// Waits until no other claim is being made on the file and takes the turn;
// whether it was taken.
bool TakeTurn(int descriptor)
{
    const bool writable = (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_RDWR;
    struct flock turn = Range(writable ? F_WRLCK : F_RDLCK, MakingClaim, 1);
    int result = 0;
    while ((result = ::fcntl(descriptor, F_OFD_SETLKW, &turn)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

void EndTurn(int descriptor)
{
    struct flock turn = Range(F_UNLCK, MakingClaim, 1);
    ::fcntl(descriptor, F_OFD_SETLK, &turn);
}

// File systems that can show one file under another identity than the one
// other processes reach it by: a FUSE view of a folder (bindfs), an overlay
// whose layer is a folder others work in, a share mounted by network from
// this machine or another. Marks set through one are not seen through the
// other. Empty for the rest.
QString FileSystemHidingMarks(int descriptor)
{
    struct statfs system = {};
    if (::fstatfs(descriptor, &system) != 0)
        return QString();
    switch (system.f_type) {
    case FUSE_SUPER_MAGIC:
        return QStringLiteral("FUSE");
    case OVERLAYFS_SUPER_MAGIC:
        return QStringLiteral("overlay");
    case NFS_SUPER_MAGIC:
        return QStringLiteral("NFS");
    case SMB_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
        return QStringLiteral("SMB");
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
        return QStringLiteral("AFS");
    case CODA_SUPER_MAGIC:
        return QStringLiteral("Coda");
    case V9FS_MAGIC:
        return QStringLiteral("9P");
    case CEPH_SUPER_MAGIC:
        return QStringLiteral("Ceph");
    default:
        return QString();
    }
}

// Whether a user other than this process's has the group as primary group;
// a list of users that cannot be read to its end may hide one.
bool PrimaryGroupOfAnother(gid_t group)
{
    std::vector<char> buffer(65536);
    struct passwd entry = {};
    struct passwd *found = nullptr;
    int result = 0;
    bool another = false;
    ::setpwent();
    while (!another && (result = ::getpwent_r(&entry, buffer.data(), buffer.size(), &found)) == 0 && found)
        another = entry.pw_gid == group && entry.pw_uid != ::geteuid();
    ::endpwent();
    return another || (result != 0 && result != ENOENT);
}

// A group of the user alone: the user's own primary group, named after the
// user, listing no one else and no one else's primary group (a user private
// group, which new files of the engine are writable for).
bool GroupOfTheUserAlone(gid_t group)
{
    std::vector<char> buffer(65536);
    struct passwd user = {};
    struct passwd *userFound = nullptr;
    struct group entry = {};
    struct group *groupFound = nullptr;
    if (::getpwuid_r(::geteuid(), &user, buffer.data(), buffer.size() / 2, &userFound) != 0 || !userFound
        || ::getgrgid_r(group, &entry, buffer.data() + buffer.size() / 2, buffer.size() / 2, &groupFound) != 0
        || !groupFound)
        return false;
    if (user.pw_gid != group || std::strcmp(entry.gr_name, user.pw_name) != 0)
        return false;
    for (char **member = entry.gr_mem; *member; ++member)
        if (std::strcmp(*member, user.pw_name) != 0)
            return false;
    return !PrimaryGroupOfAnother(group);
}

// Whether a user other than this process's (root aside, who may write any
// file) may write the file: its owner, a group with others in it, anyone,
// or someone an access list names (then the group's bits are the list's).
bool WritableByOthers(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0)
        return false;
    if ((status.st_mode & S_IWOTH) != 0)
        return true;
    if (status.st_uid != ::geteuid() && status.st_uid != 0 && (status.st_mode & S_IWUSR) != 0)
        return true;
    if ((status.st_mode & S_IWGRP) == 0)
        return false;
    const bool accessList = ::fgetxattr(descriptor, "system.posix_acl_access", nullptr, 0) > 0;
    return accessList || !GroupOfTheUserAlone(status.st_gid);
}

} // namespace

LockTableClaim::LockTableClaim(const QString &databaseFile, const QString &lockFolder)
{
    // A file that cannot be opened is the engine's to report.
    const int descriptor = OpenForClaim(databaseFile);
    if (descriptor < 0)
        return;
    // Where the marks cannot be seen by every process that may write the
    // file, only a file no one else may write is safe to open embedded.
    const QString fileSystem = FileSystemHidingMarks(descriptor);
    if (!fileSystem.isEmpty() && WritableByOthers(descriptor)) {
        ::close(descriptor);
        throw EFbEnvironmentError(
            FbTexts::SDatabaseOnFileSystemHidingClaims.arg(QDir::toNativeSeparators(databaseFile), fileSystem));
    }
    const off_t mark = MarkOf(lockFolder);
    struct flock own = Range(F_RDLCK, mark, 1);
    const bool marked = TakeTurn(descriptor) && ::fcntl(descriptor, F_OFD_SETLK, &own) == 0;
    if (!marked && LocksUnsupported(errno)) {
        ::close(descriptor);
        return;
    }
    if (marked && ClaimingHook)
        ClaimingHook();
    // The own mark is set before the others are looked for: a process whose
    // claim was made meanwhile, without waiting for the turn (an older
    // program), is seen by at least one of the two.
    if (!marked || MarkedByOthers(descriptor, MarksStart, mark - MarksStart)
        || MarkedByOthers(descriptor, mark + 1, MarksStart + MarksRange - mark - 1)) {
        ::close(descriptor);
        throw EFbSharedAccessError(FbTexts::SDatabaseInUseElsewhere.arg(QDir::toNativeSeparators(databaseFile)));
    }
    EndTurn(descriptor);
    m_descriptor = descriptor;
}

void LockTableClaim::SetClaimingHook(void (*hook)())
{
    ClaimingHook = hook;
}

LockTableClaim::~LockTableClaim()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace Fb
