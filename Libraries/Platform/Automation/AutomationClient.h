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

// What a stand-in of a client's callback interface holds: the client's
// object on the connection and how long a call may take.
class TAutomationClientCaller
{
public:
    TAutomationClientCaller(const QDBusConnection &AConnection, const TAutomationClientObject &AObject, int ATimeoutMs)
        : m_connection(AConnection), m_object(AObject), m_timeoutMs(ATimeoutMs)
    {}

protected:
    const QDBusConnection &Connection() const { return m_connection; }
    const TAutomationClientObject &Object() const { return m_object; }
    QDBusMessage Call(const QString &AInterface, const QString &AMethod, const QVariantList &AArgs = {}) const
    {
        return AutomationClientCall(m_connection, m_object, AInterface, AMethod, AArgs, m_timeoutMs);
    }

private:
    QDBusConnection m_connection;
    TAutomationClientObject m_object;
    int m_timeoutMs;
};
