#include "Rtl/FileContent.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>

namespace {

// Why the file could not be opened, in the user's words with what to do;
// the system's own words only as a detail where the program has none.
QString UnopenedReason(const QString &fileName, int systemError)
{
    const QFileInfo info(fileName);
    if (info.isSymLink() && !info.exists())
        return RtlTexts::SFileLinkBroken.arg(info.symLinkTarget());
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return RtlTexts::SFileMissing;
    case EACCES:
    case EPERM:
        return RtlTexts::SFileNoReadRight;
    default:
        return RtlTexts::SFileNotOpened.arg(qt_error_string(systemError));
    }
}

} // namespace

FileContent::FileContent(const QString &fileName, qint64 maxSize)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        m_outcome = Outcome::NotAFile;
        m_reason = RtlTexts::SNotAFile;
        return;
    }
    read(fileName, maxSize);
}

void FileContent::read(const QString &fileName, qint64 maxSize)
{
    // Opened here for the system's error, which QFile keeps only in words.
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        const int systemError = errno;
        m_outcome = QFileInfo::exists(fileName) ? Outcome::Unreadable : Outcome::Missing;
        m_reason = UnopenedReason(fileName, systemError);
        return;
    }
    QFile file;
    file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    const qint64 claimed = file.size();
    if (claimed <= maxSize) {
        // Pieces, not the whole claimed size at once: a file of /proc
        // claims nothing and gives more.
        constexpr qint64 Piece = 1 << 16;
        while (m_bytes.size() <= maxSize) {
            const qint64 left = maxSize - m_bytes.size();
            const QByteArray piece = file.read(left < Piece ? left + 1 : Piece);
            if (piece.isEmpty())
                break;
            m_bytes += piece;
        }
        if (m_bytes.size() <= maxSize)
            return;
    }
    m_outcome = Outcome::TooLarge;
    m_size = std::max<qint64>(claimed, m_bytes.size());
    m_bytes.clear();
}

void FileContent::RaiseUnlessOpened(const QString &shownName) const
{
    switch (m_outcome) {
    case Outcome::Missing:
    case Outcome::Unreadable:
        throw EFOpenError(RtlTexts::SFOpenError.arg(shownName));
    case Outcome::NotAFile:
        throw EFOpenError(RtlTexts::SFReadError.arg(shownName, m_reason));
    case Outcome::Read:
    case Outcome::TooLarge:
        break;
    }
}
