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
#include <sys/stat.h>
#include <unistd.h>

namespace Fb {

namespace {

// Each lock folder marks one byte of this range; a file is never that large.
constexpr off_t MarksStart = off_t(1) << 62;
constexpr off_t MarksRange = off_t(1) << 40;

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

} // namespace

LockTableClaim::LockTableClaim(const QString &databaseFile, const QString &lockFolder)
{
    // A file that cannot be opened is the engine's to report.
    const int descriptor = ::open(QFile::encodeName(databaseFile).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    const off_t mark = MarkOf(lockFolder);
    struct flock own = Range(F_RDLCK, mark, 1);
    const bool marked = ::fcntl(descriptor, F_OFD_SETLK, &own) == 0;
    if (!marked && LocksUnsupported(errno)) {
        ::close(descriptor);
        return;
    }
    // The own mark is set before the others are looked for: of two
    // processes starting together, at least one sees the other.
    if (!marked || MarkedByOthers(descriptor, MarksStart, mark - MarksStart)
        || MarkedByOthers(descriptor, mark + 1, MarksStart + MarksRange - mark - 1)) {
        ::close(descriptor);
        throw EFbSharedAccessError(FbTexts::SDatabaseInUseElsewhere.arg(QDir::toNativeSeparators(databaseFile)));
    }
    m_descriptor = descriptor;
}

LockTableClaim::~LockTableClaim()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace Fb
