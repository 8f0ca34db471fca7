#pragma once

#include "Rtl/Exceptions.h"

#include <QStringList>

// How the process was started, as the automation server sees it.
enum TStartMode {
    smStandalone,  // by the user
    smAutomation,  // by an automation client
    smRegServer,   // to register the server and end
    smUnregServer  // to remove the server's registration and end
};

// The program's automation server object. Its start mode is read from the
// command line before the main block runs.
class TComServer
{
public:
    TStartMode StartMode() const { return m_startMode; }
    // The arguments (the program's name first) hold "AUTOMATION" or
    // "EMBEDDING" as a switch when an automation client started the process,
    // "REGSERVER" or "UNREGSERVER" (or their per-user forms) to register the
    // server or remove its registration.
    void Initialize(const QStringList &arguments);
    // Whether the server waits for the user (off: it answers its clients
    // without asking anyone).
    bool UIInteractive() const { return m_uiInteractive; }
    void SetUIInteractive(bool value) { m_uiInteractive = value; }

private:
    TStartMode m_startMode = smStandalone;
    bool m_uiInteractive = true;
};

TComServer &ComServer();

// A call to an automation client that failed.
PM_DECLARE_EXCEPTION(EOleException, Exception);
