#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

// How long the server waits for a client's callback before it takes the
// call as failed.
inline constexpr int AutomationCallbackTimeoutMs = 30000;

// An object a client exported on the bus for the server's callbacks: the
// client's connection name and the object's path.
struct TAutomationClientObject
{
    QString Service;
    QString Path;
    bool IsEmpty() const { return Service.isEmpty() || Path.isEmpty(); }
};

// Calls a method of the client's object and waits for its answer, handling
// the program's events meanwhile so that the client may call the server
// back. An error reply, no answer within the timeout or a vanished client
// raises EOleException with a Polish message.
QDBusMessage AutomationClientCall(const QDBusConnection &AConnection, const TAutomationClientObject &AObject,
                                  const QString &AInterface, const QString &AMethod, const QVariantList &AArgs,
                                  int ATimeoutMs = AutomationCallbackTimeoutMs);
