#include "Automation/AutomationClient.h"

#include "Automation/AutomationTexts.h"
#include "Automation/ComServer.h"

QDBusMessage AutomationClientCall(const QDBusConnection &AConnection, const TAutomationClientObject &AObject,
                                  const QString &AInterface, const QString &AMethod, const QVariantList &AArgs,
                                  int ATimeoutMs)
{
    QDBusMessage call = QDBusMessage::createMethodCall(AObject.Service, AObject.Path, AInterface, AMethod);
    call.setArguments(AArgs);
    const QDBusMessage reply = AConnection.call(call, QDBus::BlockWithGui, ATimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw EOleException(AutomationTexts::SKlientNieOdpowiada.arg(AMethod, reply.errorMessage()));
    return reply;
}
