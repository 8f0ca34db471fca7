#include "Automation/ComServer.h"

#include "Rtl/SysUtils.h"

void TComServer::Initialize(const QStringList &arguments)
{
    const bool byClient = FindCmdLineSwitch(QStringLiteral("AUTOMATION"), arguments)
                          || FindCmdLineSwitch(QStringLiteral("EMBEDDING"), arguments);
    m_startMode = byClient ? smAutomation : smStandalone;
    m_uiInteractive = true;
}

TComServer &ComServer()
{
    static TComServer server;
    return server;
}
