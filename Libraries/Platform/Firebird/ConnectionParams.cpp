#include "Firebird/ConnectionParams.h"

#include <QFileInfo>

namespace Fb {

qsizetype ConnectionParams::indexOf(const QString &name) const
{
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
    const qsizetype separator = line.indexOf(u'=');
    if (separator > 0)
        SetValue(line.left(separator).trimmed(), line.mid(separator + 1));
}

QString ConnectionParams::AttachTarget() const
{
    const QString database = Value(Database).trimmed();
    QString host = Value(Server).trimmed();
    if (host.isEmpty() && Value(Protocol).trimmed().compare(QStringLiteral("TCPIP"), Qt::CaseInsensitive) == 0)
        host = QStringLiteral("localhost");
    if (host.isEmpty())
        return database.contains(u':') || database.isEmpty() ? database : QFileInfo(database).absoluteFilePath();
    const QString port = Value(Port).trimmed();
    return port.isEmpty() ? host + u':' + database : host + u'/' + port + u':' + database;
}

bool ConnectionParams::IsEmbedded() const
{
    return !AttachTarget().contains(u':');
}

QString ConnectionParams::CharacterSetName() const
{
    const QString name = Value(CharacterSet).trimmed().toUpper();
    return name.isEmpty() ? QStringLiteral("UTF8") : name;
}

} // namespace Fb
