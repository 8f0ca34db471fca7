#pragma once

#include "Automation/AutomationObject.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>

// Every object of a server on its connection, under the root path: a call
// to a path that has no object is refused in Polish as well, which the bus
// library, answering such calls itself, would do in English. The objects
// stay their owners'; introspection lists the paths below each one.
class TAutomationRoot : public QDBusVirtualObject
{
    Q_OBJECT

public:
    explicit TAutomationRoot(const QString &AErrorPrefix, QObject *parent = nullptr);

    // Takes every path of the connection (so a server wants one of its
    // own); false when any is taken already.
    bool Register(QDBusConnection &AConnection);
    void Unregister(QDBusConnection &AConnection);
    void Add(const QString &APath, TAutomationObject *AObject);
    void Remove(const QString &APath);

    bool handleMessage(const QDBusMessage &AMessage, const QDBusConnection &AConnection) override;
    QString introspect(const QString &APath) const override;

private:
    QString m_errorPrefix;
    QHash<QString, QPointer<TAutomationObject>> m_objects;
};
