#pragma once

#include <QString>

// The session bus's activation file of a service: the bus starts the
// program with "-automation" when a client calls the service's name while
// no process holds it.

// The folder of the user's session-bus services ($XDG_DATA_HOME/dbus-1/services).
QString ServiceFileUserFolder();
// The file's path for the service name in the folder.
QString ServiceFilePath(const QString &AFolder, const QString &AServiceName);
// The file's text: the name and the program (quoted) with the switch.
QString ServiceFileText(const QString &AServiceName, const QString &AProgram);
// Writes the file whole (creating the folder); raises when it cannot.
void ServiceFileWrite(const QString &AFolder, const QString &AServiceName, const QString &AProgram);
// Removes the file; a missing file is no error.
void ServiceFileRemove(const QString &AFolder, const QString &AServiceName);
