#pragma once

#include <QStringList>

// How the process was started, as the automation server sees it.
enum TStartMode {
    smStandalone, // by the user
    smAutomation  // by an automation client
};

// The program's automation server object. Its start mode is read from the
// command line before the main block runs.
class TComServer
{
public:
    TStartMode StartMode() const { return m_startMode; }
    // The arguments (the program's name first) hold "AUTOMATION" or
    // "EMBEDDING" as a switch when an automation client started the process.
    void Initialize(const QStringList &arguments);

private:
    TStartMode m_startMode = smStandalone;
};

TComServer &ComServer();
