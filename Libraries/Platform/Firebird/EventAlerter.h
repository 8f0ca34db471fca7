#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Fb {

class Connection;

// Listens for named database events (POST_EVENT) on one connection. The
// engine announces an event only when the transaction that posted it
// commits; Alert then comes on the thread the alerter lives on, once per
// name with the number of posts since the last Alert.
class EventAlerter : public QObject
{
    Q_OBJECT

public:
    explicit EventAlerter(QObject *owner = nullptr);
    ~EventAlerter() override;

    Fb::Connection *Connection() const { return m_connection; }
    void SetConnection(Fb::Connection *connection);
    const QStringList &Names() const { return m_names; }
    void SetNames(const QStringList &names);

    // Raises EFbError when the connection is not open.
    void Register();
    void Unregister();
    bool Active() const;
    // True once the engine has answered the registration with the counts as
    // they stand: only events posted after that are alerted.
    bool Listening() const;

Q_SIGNALS:
    void Alert(const QString &name, int count);

private:
    class Callback;
    struct Shared;
    struct Registration;

    void delivered(quint64 generation, const QByteArray &counts);
    void queue(const QByteArray &counts);

    QPointer<Fb::Connection> m_connection;
    QStringList m_names;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<Registration> m_registration;
};

} // namespace Fb
