#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Fb {

// The parameters of a connection as name=value pairs in the order they were
// set; names compare without regard to case. The names the access layer
// reads are those below; others are kept and ignored.
class ConnectionParams
{
public:
    static inline const QString Database = QStringLiteral("Database");
    static inline const QString Server = QStringLiteral("Server");
    static inline const QString Port = QStringLiteral("Port");
    // "local" or "TCPIP"; with TCPIP and no server the local host's server.
    static inline const QString Protocol = QStringLiteral("Protocol");
    static inline const QString UserName = QStringLiteral("User_Name");
    static inline const QString Password = QStringLiteral("Password");
    static inline const QString CharacterSet = QStringLiteral("CharacterSet");
    static inline const QString RoleName = QStringLiteral("RoleName");

    QString Value(const QString &name) const;
    void SetValue(const QString &name, const QString &value);
    bool Contains(const QString &name) const;
    void Remove(const QString &name);
    void Clear() { m_items.clear(); }
    QStringList Names() const;
    // Sets the pair of one "name=value" line; a line without "=" is ignored.
    void SetLine(const QString &line);

    // What the engine is asked to open: the plain path for the embedded
    // engine, or "host[/port]:path" for a server.
    QString AttachTarget() const;
    // No server is named: neither as a parameter nor as "host:path" in the
    // database, which a file of that name here is not.
    bool IsEmbedded() const;
    // The connection's character set; UTF8 when none is given.
    QString CharacterSetName() const;

    friend bool operator==(const ConnectionParams &, const ConnectionParams &) = default;

private:
    qsizetype indexOf(const QString &name) const;
    // The server's host: the parameter, or the local host for TCP/IP.
    QString serverHost() const;

    QList<QPair<QString, QString>> m_items;
};

} // namespace Fb
