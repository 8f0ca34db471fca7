#pragma once

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>

// One interface of an introspection file: its members' signatures, which
// the automation objects check every call against, and its XML text, which
// they answer introspection with. The file is the server's contract with
// its clients.
class TAutomationInterface
{
public:
    struct Method
    {
        QString In;
        QString Out;
    };
    struct Property
    {
        QString Type;
        bool Writable = false;
    };

    // The interface of the name in the file; raises when there is none.
    static TAutomationInterface Load(const QString &AFile, const QString &AName);

    const QString &Name() const { return m_name; }
    const QString &Xml() const { return m_xml; }
    const QHash<QString, Method> &Methods() const { return m_methods; }
    const QHash<QString, Property> &Properties() const { return m_properties; }

private:
    QString m_name;
    QString m_xml;
    QHash<QString, Method> m_methods;
    QHash<QString, Property> m_properties;
};

// A D-Bus object of one automation interface whose members are bound to
// functions. Arguments and written values are checked against the
// interface and converted to its types (integers where a number or a
// Boolean is expected are taken). An exception of a member becomes the
// error reply "<prefix>.Failed" with the exception's message; an unknown
// member, a wrong argument and a write to a read-only property get Polish
// messages too. An error the program would show in a dialog during the call
// is the call's error as well. Nothing a client sends ends the program.
class TAutomationObject : public QDBusVirtualObject
{
    Q_OBJECT

public:
    using MethodHandler = std::function<QVariant(const QVariantList &AArgs, const QDBusMessage &AMessage)>;
    using Getter = std::function<QVariant()>;
    using Setter = std::function<void(const QVariant &AValue)>;

    TAutomationObject(const TAutomationInterface &AInterface, const QString &AErrorPrefix, QObject *parent = nullptr);

    void BindMethod(const QString &AName, MethodHandler AHandler);
    // A method without arguments or result.
    void BindMethod(const QString &AName, std::function<void()> AHandler);
    void BindProperty(const QString &AName, Getter AGetter, Setter ASetter = {});
    // The client whose call the object serves (its unique name on the bus),
    // for members that answer each client its own; empty outside a call.
    const QString &Caller() const { return m_caller; }
    // Raises when a member of the interface has no function or a function
    // names no member.
    void CheckBindings() const;

    bool handleMessage(const QDBusMessage &AMessage, const QDBusConnection &AConnection) override;
    QString introspect(const QString &APath) const override;
    // Introspection and what is no call: QtDBus answers them. (The bus
    // library answers the peer interface before any object sees it.)
    static bool AnsweredByQtDBus(const QDBusMessage &AMessage);

    // The value converted to the D-Bus type; raises with the Polish message
    // naming AWhat when it cannot be.
    static QVariant Convert(const QVariant &AValue, QChar AType, const QString &AWhat);

private:
    QDBusMessage Dispatch(const QDBusMessage &AMessage);
    // The error reply for an error the call raised or kept.
    QDBusMessage Failure(const QDBusMessage &AMessage, std::exception_ptr AError) const;
    QDBusMessage CallMethod(const QDBusMessage &AMessage);
    QDBusMessage PropertiesCall(const QDBusMessage &AMessage);
    QDBusMessage Error(const QDBusMessage &AMessage, const char *AKind, const QString &AText) const;
    // Raises when the object has no interface of the name the client gave.
    void CheckInterface(const QString &AName, const QDBusMessage &AMessage) const;
    const TAutomationInterface::Property &FindProperty(const QString &AName, const QDBusMessage &AMessage) const;

    TAutomationInterface m_interface;
    QString m_errorPrefix;
    QHash<QString, MethodHandler> m_methods;
    struct Accessors
    {
        Getter Get;
        Setter Set;
    };
    QHash<QString, Accessors> m_properties;
    QString m_caller;
};
