/*
 * Keeps each message twice: as QString for the program, and as UTF-8 bytes that what() returns.
 */
#include "Rtl/Exceptions.h"

#include "Rtl/RtlTexts.h"

#include <new>

Exception::Exception(const QString &message)
    : m_message(message), m_utf8(message.toUtf8())
{
}

void Exception::SetMessage(const QString &message)
{
    m_message = message;
    // what() points into m_utf8, so the two must always change together.
    m_utf8 = message.toUtf8();
}

QString ExceptionMessage(const std::exception &exception)
{
    if (const auto *own = dynamic_cast<const Exception *>(&exception))
        return own->Message();
    if (dynamic_cast<const std::bad_alloc *>(&exception))
        return RtlTexts::SOutOfMemoryStopped;
    return QString::fromUtf8(exception.what());
}

QString ExceptionDetails(const std::exception &exception)
{
    const auto *own = dynamic_cast<const Exception *>(&exception);
    return own ? own->Details() : QString();
}
