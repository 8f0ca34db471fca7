#include "Rtl/Exceptions.h"

Exception::Exception(const QString &message)
    : m_message(message), m_utf8(message.toUtf8())
{
}

void Exception::SetMessage(const QString &message)
{
    m_message = message;
    m_utf8 = message.toUtf8();
}
