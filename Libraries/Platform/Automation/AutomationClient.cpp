#include "Automation/AutomationClient.h"

#include "Automation/AutomationTexts.h"
#include "Automation/ComServer.h"

#include <QDBusError>

namespace {

// The bus's and the client library's own answers are English: that the
// client has no such object (or method on it) is told in Polish.
bool ClientLacksObject(const QDBusMessage &AReply)
{
    const QDBusError::ErrorType type = QDBusError(AReply).type();
    return type == QDBusError::UnknownObject || type == QDBusError::UnknownMethod
           || type == QDBusError::UnknownInterface;
}

} // namespace

QDBusMessage AutomationClientCall(const QDBusConnection &AConnection, const TAutomationClientObject &AObject,
                                  const QString &AInterface, const QString &AMethod, const QVariantList &AArgs,
                                  int ATimeoutMs)
{
    QDBusMessage call = QDBusMessage::createMethodCall(AObject.Service, AObject.Path, AInterface, AMethod);
    call.setArguments(AArgs);
    const QDBusMessage reply = AConnection.call(call, QDBus::BlockWithGui, ATimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return reply;
    if (ClientLacksObject(reply))
        throw EOleException(AutomationTexts::SKlientBezObiektu.arg(AObject.Path, AMethod));
    throw EOleException(AutomationTexts::SKlientNieOdpowiada.arg(AMethod, reply.errorMessage()));
}
