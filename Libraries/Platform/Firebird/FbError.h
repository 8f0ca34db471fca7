#pragma once

#include "Rtl/Exceptions.h"

#include <QList>

namespace Fb {

// Status codes of the engine that callers test for.
namespace StatusCodes {
inline constexpr qint64 UniqueIndex = 335544349;      // duplicate value in a unique index
inline constexpr qint64 UniqueConstraint = 335544665; // PRIMARY or UNIQUE KEY constraint
inline constexpr qint64 ForeignKey = 335544466;
inline constexpr qint64 Deadlock = 335544336;
inline constexpr qint64 LockConflict = 335544345; // lock conflict on a no-wait transaction
inline constexpr qint64 UpdateConflict = 335544451;
inline constexpr qint64 LockTimeout = 335544510;
inline constexpr qint64 BugCheck = 335544333;    // internal consistency check
inline constexpr qint64 DatabaseCorrupt = 335544335;
inline constexpr qint64 BadBlobId = 335544329;
inline constexpr qint64 BadPage = 335544405;      // page of the wrong type
inline constexpr qint64 FreeText = 335544382;     // a message of the engine's own words
inline constexpr qint64 AlreadyOpened = 335545107; // the file is open in an engine that excludes this one
} // namespace StatusCodes

// Codes the access layer itself gives to a failed request, beside the
// engine's status codes.
namespace AccessCodes {
inline constexpr int None = 0;
// A row lock requested when a record is edited is held by someone else.
inline constexpr int RecordLocked = 400;
// A text parameter holds characters the connection's character set lacks:
// the input is at fault, not the database.
inline constexpr int TextNotInCharSet = 401;
// The engine failed for a cause the user mends outside the program (a file
// or folder the user may not reach, a full disk, a database the user may
// not write), which the message says in the user's words.
inline constexpr int TheUsersToMend = 402;
} // namespace AccessCodes

// DatabaseDamaged: the file no longer holds what its pages promise (a lost
// record or blob, a page of the wrong kind).
enum class ErrorKind { Other, UniqueViolation, ForeignKeyViolation, RecordLocked, DatabaseDamaged };

// An error reported by the database engine or by the access layer: the
// engine's status codes in the order it gave them (the first is the main
// one), its SQL code and its message.
class EFbError : public Exception
{
public:
    explicit EFbError(const QString &message, const QList<qint64> &statusCodes = {}, int sqlCode = 0,
                      int accessCode = AccessCodes::None);

    QString ClassName() const override { return QStringLiteral("EFbError"); }

    // The main status code; 0 for errors of the access layer itself.
    qint64 ErrorCode() const { return m_statusCodes.isEmpty() ? 0 : m_statusCodes.first(); }
    const QList<qint64> &StatusCodes() const { return m_statusCodes; }
    bool HasStatusCode(qint64 code) const { return m_statusCodes.contains(code); }
    int SqlCode() const { return m_sqlCode; }
    // The code given, or RecordLocked for the engine's lock conflicts.
    int AccessCode() const;
    void SetAccessCode(int code) { m_accessCode = code; }
    ErrorKind Kind() const;
    // What another holds is in the way: a record's lock, or the file, open
    // in an engine or through a lock table that excludes this one.
    virtual bool HeldElsewhere() const;
    // The operating system's error (errno) behind an engine's failed file
    // operation, and the file; 0 and empty when the engine named none.
    int SystemError() const { return m_systemError; }
    const QString &FileName() const { return m_fileName; }
    void SetSystemError(int error, const QString &fileName);
    // The engine's own words for the failure, which the message may say in
    // the user's; empty for failures of the access layer itself.
    const QString &EngineText() const { return m_engineText; }
    void SetEngineText(const QString &text) { m_engineText = text; }

private:
    ErrorKind kindOfStatus() const;

    QList<qint64> m_statusCodes;
    int m_sqlCode = 0;
    int m_accessCode = AccessCodes::None;
    int m_systemError = 0;
    QString m_fileName;
    QString m_engineText;
};

// The process cannot prepare what the engine needs (its folders): no
// connection setting explains it.
class EFbEnvironmentError : public EFbError
{
public:
    using EFbError::EFbError;
    QString ClassName() const override { return QStringLiteral("EFbEnvironmentError"); }
};

// The database file is open embedded through another lock table (another
// user, another lock folder): opening it too would damage it.
class EFbSharedAccessError : public EFbEnvironmentError
{
public:
    using EFbEnvironmentError::EFbEnvironmentError;
    QString ClassName() const override { return QStringLiteral("EFbSharedAccessError"); }
    bool HeldElsewhere() const override { return true; }
};

} // namespace Fb
