#pragma once

#include "Rtl/Exceptions.h"

#include <QStringList>

#include <exception>
#include <functional>

#include <memory>

class PmFieldExceptionDecorator;

// The library's general exception.
class PmException : public Exception
{
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("PmException"); }

    // An exception of class E with the message, wrapped in a decorator that
    // names the field the error concerns.
    template <class E = PmException>
    static PmFieldExceptionDecorator Create(const QString &message, const QString &fieldName);
    // As Create, the message being the format with %1, %2 ... replaced by the arguments.
    template <class E = PmException>
    static PmFieldExceptionDecorator CreateFmt(const QString &format, const QStringList &arguments, const QString &fieldName);
};

// An error about one field: its Message is the field's name, the error
// itself is the inner exception.
class PmFieldExceptionDecorator : public Exception
{
public:
    PmFieldExceptionDecorator(const QString &fieldName, std::shared_ptr<const Exception> inner);
    QString ClassName() const override { return QStringLiteral("PmFieldExceptionDecorator"); }
    const Exception &InnerException() const { return *m_inner; }

private:
    std::shared_ptr<const Exception> m_inner;
};

// The format with each %n (1..99) replaced by the n-th argument, in one pass
// so that an argument holding "%2" stays as it is.
QString FormatArguments(const QString &format, const QStringList &arguments);

template <class E>
PmFieldExceptionDecorator PmException::Create(const QString &message, const QString &fieldName)
{
    return PmFieldExceptionDecorator(fieldName, std::make_shared<const E>(message));
}

template <class E>
PmFieldExceptionDecorator PmException::CreateFmt(const QString &format, const QStringList &arguments, const QString &fieldName)
{
    return Create<E>(FormatArguments(format, arguments), fieldName);
}

// What shows an exception raised away from any code the user started (work
// a socket thread queued to the main thread ...). The application installs
// its exception display at start; without one the message goes to the
// warning log.
using TApplicationExceptionDisplay = std::function<void(std::exception_ptr error)>;
void SetApplicationExceptionDisplay(const TApplicationExceptionDisplay &display);
const TApplicationExceptionDisplay &ApplicationExceptionDisplay();
void ApplicationShowException(std::exception_ptr error);
