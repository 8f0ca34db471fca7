#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The root of the program's exceptions, carrying a user-readable (Polish)
// message that the program shows as it stands.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message);

    const QString &Message() const { return m_message; }
    void SetMessage(const QString &message);
    // What the message leaves to whoever looks further, such as a library's
    // or a server's own words for the fault: shown only on request.
    const QString &Details() const { return m_details; }
    void SetDetails(const QString &details) { m_details = details; }

    // The class name shown by error reports ("EConvertError" ...).
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    QString m_details;
};

// The message of an exception for the user: the program's own, a Polish
// sentence for running out of memory, whose what() is the library's,
// what() for any other.
QString ExceptionMessage(const std::exception &exception);
// The details of the program's own exceptions; empty for any other.
QString ExceptionDetails(const std::exception &exception);

// Declares a descendant that keeps the base's constructors and names itself.
#define PM_DECLARE_EXCEPTION(Name, Base)                                      \
    class Name : public Base                                                  \
    {                                                                         \
    public:                                                                   \
        using Base::Base;                                                     \
        QString ClassName() const override { return QStringLiteral(#Name); }  \
    }

PM_DECLARE_EXCEPTION(EConvertError, Exception);
// Ends the work silently: the user has been told already, or needs no telling.
PM_DECLARE_EXCEPTION(EAbort, Exception);
PM_DECLARE_EXCEPTION(EOverflow, Exception);
PM_DECLARE_EXCEPTION(EZeroDivide, Exception);
PM_DECLARE_EXCEPTION(EListError, Exception);
PM_DECLARE_EXCEPTION(ERangeError, Exception);
PM_DECLARE_EXCEPTION(EFOpenError, Exception);
PM_DECLARE_EXCEPTION(EFCreateError, Exception);
PM_DECLARE_EXCEPTION(EInOutError, Exception);
PM_DECLARE_EXCEPTION(EVariantError, Exception);
PM_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
PM_DECLARE_EXCEPTION(EClassNotFound, Exception);
PM_DECLARE_EXCEPTION(EWriteError, Exception);
PM_DECLARE_EXCEPTION(EReadError, Exception);
PM_DECLARE_EXCEPTION(EInvalidCast, Exception);
