/*
 * Sorts the engine's errors into the few kinds callers act on. The status codes are scanned in the
 * order the engine gave them, and the first one with a known kind decides. An access code of
 * RecordLocked and the engine's lock-conflict codes each lead to the other, so AccessCode and Kind
 * always agree about a lock. HeldElsewhere adds the file-level AlreadyOpened code to that lock
 * kind.
 */
#include "Firebird/FbError.h"

namespace Fb {

EFbError::EFbError(const QString &message, const QList<qint64> &statusCodes, int sqlCode, int accessCode)
    : Exception(message), m_statusCodes(statusCodes), m_sqlCode(sqlCode), m_accessCode(accessCode)
{}

void EFbError::SetSystemError(int error, const QString &fileName)
{
    m_systemError = error;
    m_fileName = fileName;
}

int EFbError::AccessCode() const
{
    // Without an access code of its own, an error whose status codes show a lock conflict still
    // reports RecordLocked, so a caller testing AccessCode and one testing Kind see the same lock.
    if (m_accessCode == AccessCodes::None && kindOfStatus() == ErrorKind::RecordLocked)
        return AccessCodes::RecordLocked;
    return m_accessCode;
}

ErrorKind EFbError::Kind() const
{
    // An explicit RecordLocked access code wins; otherwise only the status codes decide.
    return m_accessCode == AccessCodes::RecordLocked ? ErrorKind::RecordLocked : kindOfStatus();
}

bool EFbError::HeldElsewhere() const
{
    return Kind() == ErrorKind::RecordLocked || HasStatusCode(StatusCodes::AlreadyOpened);
}

ErrorKind EFbError::kindOfStatus() const
{
    // The first recognised code in list order decides: for example, [Deadlock, UniqueIndex] gives
    // RecordLocked, not UniqueViolation.
    for (const qint64 code : m_statusCodes) {
        switch (code) {
        case StatusCodes::UniqueIndex:
        case StatusCodes::UniqueConstraint:
            return ErrorKind::UniqueViolation;
        case StatusCodes::ForeignKey:
            return ErrorKind::ForeignKeyViolation;
        case StatusCodes::Deadlock:
        case StatusCodes::LockConflict:
        case StatusCodes::UpdateConflict:
        case StatusCodes::LockTimeout:
            return ErrorKind::RecordLocked;
        case StatusCodes::BugCheck:
        case StatusCodes::DatabaseCorrupt:
        case StatusCodes::BadBlobId:
        case StatusCodes::BadPage:
            return ErrorKind::DatabaseDamaged;
        case StatusCodes::FreeText:
            // A record a page points to is gone: said only in words.
            if (Message().startsWith(QLatin1String("BLOB not found")))
                return ErrorKind::DatabaseDamaged;
            // Any other free text is not a kind of its own, so the scan goes on to the next code.
            break;
        default:
            break;
        }
    }
    return ErrorKind::Other;
}

} // namespace Fb
