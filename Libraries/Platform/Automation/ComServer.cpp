/*
 * Reads the start mode from the command-line switches into the shared instance that ComServer()
 * returns.
 */
#include "Automation/ComServer.h"

#include "Rtl/SysUtils.h"

void TComServer::Initialize(const QStringList &arguments)
{
    const auto given = [&arguments](const char *ASwitch, const char *AOther) {
        return FindCmdLineSwitch(QLatin1String(ASwitch), arguments)
            || FindCmdLineSwitch(QLatin1String(AOther), arguments);
    };
    // Unregistration is tested first, so a command line with both switches unregisters.
    if (given("UNREGSERVER", "UNREGSERVERPERUSER"))
        m_startMode = smUnregServer;
    else if (given("REGSERVER", "REGSERVERPERUSER"))
        m_startMode = smRegServer;
    else if (given("AUTOMATION", "EMBEDDING"))
        m_startMode = smAutomation;
    else
        m_startMode = smStandalone;
    // Initialize also resets interactivity, overriding an earlier SetUIInteractive call.
    m_uiInteractive = true;
}

TComServer &ComServer()
{
    static TComServer server;
    return server;
}
