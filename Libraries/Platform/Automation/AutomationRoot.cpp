/*
 * Routes every call on the connection through one virtual object registered at "/" with SubPath,
 * so it receives calls to every path. handleMessage hands a call to the TAutomationObject added
 * under that exact path. Otherwise it leaves to QtDBus what AnsweredByQtDBus names and refuses the
 * rest as UnknownObject. introspect joins a path's own object XML with one node entry per child
 * name below that path.
 */
#include "Automation/AutomationRoot.h"

#include "Automation/AutomationTexts.h"
#include "Rtl/SysUtils.h"

#include <QSet>

namespace {

const QString RootPath = QStringLiteral("/");

} // namespace

TAutomationRoot::TAutomationRoot(const QString &AErrorPrefix, QObject *parent)
    : QDBusVirtualObject(parent)
    , m_errorPrefix(AErrorPrefix)
{}

bool TAutomationRoot::Register(QDBusConnection &AConnection)
{
    return AConnection.registerVirtualObject(RootPath, this, QDBusConnection::SubPath);
}

void TAutomationRoot::Unregister(QDBusConnection &AConnection)
{
    AConnection.unregisterObject(RootPath);
}

void TAutomationRoot::Add(const QString &APath, TAutomationObject *AObject)
{
    m_objects.insert(APath, AObject);
}

void TAutomationRoot::Remove(const QString &APath)
{
    m_objects.remove(APath);
}

bool TAutomationRoot::handleMessage(const QDBusMessage &AMessage, const QDBusConnection &AConnection)
{
    // The QPointer turns null once its object is destroyed, so a call to a removed or deleted
    // object is treated as a call to a path without an object.
    if (TAutomationObject *object = m_objects.value(AMessage.path()))
        return object->handleMessage(AMessage, AConnection);
    if (TAutomationObject::AnsweredByQtDBus(AMessage))
        return false;
    // A call that wants no reply is still taken as handled, so QtDBus does not answer it.
    if (AMessage.isReplyRequired()) {
        const QString text = AutomationTexts::SNieznanyObiekt.arg(QuotedText(AMessage.path()));
        AConnection.send(AMessage.createErrorReply(m_errorPrefix + QLatin1String(".UnknownObject"), text));
    }
    return true;
}

QString TAutomationRoot::introspect(const QString &APath) const
{
    QString xml;
    if (const TAutomationObject *object = m_objects.value(APath))
        xml = object->introspect(APath);
    // A path that already ends in '/', as the root does, is kept as it is.
    const QString prefix = APath.endsWith(QLatin1Char('/')) ? APath : APath + QLatin1Char('/');
    QSet<QString> children;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        if (it.value() && it.key().startsWith(prefix) && it.key().size() > prefix.size())
            children.insert(it.key().mid(prefix.size()).section(QLatin1Char('/'), 0, 0));
    }
    QStringList names = children.values();
    // Sorted because the set's order is arbitrary, which keeps the output the same between calls.
    names.sort();
    for (const QString &name : std::as_const(names))
        xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(name);
    return xml;
}
