#include "Rtl/FileContent.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_outcome = file.exists() ? Outcome::Unreadable : Outcome::Missing;
        m_reason = file.errorString();
        return;
    }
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
