/*
 * Keeps connection parameters as an ordered list of name/value pairs found by a linear,
 * case-insensitive search, and derives from them where to attach. serverHost, IsEmbedded and
 * AttachTarget build on one another. A server host makes the target "host[/port]:database".
 * Otherwise the database path itself is the target, made absolute for the embedded engine.
 */
#include "Firebird/ConnectionParams.h"

#include <QFileInfo>

namespace Fb {

qsizetype ConnectionParams::indexOf(const QString &name) const
{
    // The first match wins; SetValue never adds a second pair with the same name.
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ConnectionParams::Value(const QString &name) const
{
    const qsizetype index = indexOf(name);
    return index < 0 ? QString() : m_items[index].second;
}

// Replacing a value keeps the name's first spelling: after "User_Name", SetValue("user_name", x)
// changes the value but Names() still lists "User_Name".
void ConnectionParams::SetValue(const QString &name, const QString &value)
{
    const qsizetype index = indexOf(name);
    if (index < 0)
        m_items.append({name, value});
    else
        m_items[index].second = value;
}

bool ConnectionParams::Contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

void ConnectionParams::Remove(const QString &name)
{
    const qsizetype index = indexOf(name);
    if (index >= 0)
        m_items.removeAt(index);
}

QStringList ConnectionParams::Names() const
{
    QStringList names;
    for (const auto &item : m_items)
        names.append(item.first);
    return names;
}

void ConnectionParams::SetLine(const QString &line)
{
    // A separator at 0 means an empty name, and that line is dropped. Only the name is trimmed:
    // "Port = 3050" stores " 3050", which the readers trim.
    const qsizetype separator = line.indexOf(u'=');
    if (separator > 0)
        SetValue(line.left(separator).trimmed(), line.mid(separator + 1));
}

QString ConnectionParams::serverHost() const
{
    const QString host = Value(Server).trimmed();
    // Protocol TCPIP with no Server means "localhost"; any other protocol leaves no host.
    if (host.isEmpty() && Value(Protocol).trimmed().compare(QStringLiteral("TCPIP"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("localhost");
    return host;
}

QString ConnectionParams::AttachTarget() const
{
    const QString database = Value(Database).trimmed();
    const QString host = serverHost();
    if (!host.isEmpty()) {
        const QString port = Value(Port).trimmed();
        // Example: host "db", port "3050", database "/data/a.fdb" gives "db/3050:/data/a.fdb".
        return port.isEmpty() ? host + u':' + database : host + u'/' + port + u':' + database;
    }
    // A non-embedded path with a colon and no server is returned as it stands, for the engine to
    // split.
    if (database.isEmpty() || !IsEmbedded())
        return database;
    // The engine takes what stands before a ':' for a server's name, so a
    // link with one in its path is given by the path it leads to.
    const QFileInfo file(database);
    // canonicalFilePath is empty for a file that does not exist, so the attach then fails with
    // SNoDatabase.
    return file.absoluteFilePath().contains(u':') ? file.canonicalFilePath() : file.absoluteFilePath();
}

bool ConnectionParams::IsEmbedded() const
{
    if (!serverHost().isEmpty())
        return false;
    const QString database = Value(Database).trimmed();
    // "srv:/db" with no such file here counts as remote; an existing file with that name is
    // embedded.
    return !database.contains(u':') || QFileInfo::exists(database);
}

QString ConnectionParams::CharacterSetName() const
{
    // Upper-cased, so "utf8" and "UTF8" name the same codec.
    const QString name = Value(CharacterSet).trimmed().toUpper();
    return name.isEmpty() ? QStringLiteral("UTF8") : name;
}

} // namespace Fb
