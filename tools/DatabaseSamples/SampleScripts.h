#pragma once

#include <QStringList>

// Writes the generated parts of the sample scripts into the folder of the
// database scripts: the whole of Wok_dane.sql and the template statement of
// Frq_dane.sql. Returns one report line per file; raises Exception when a
// file cannot be read or written.
QStringList WriteSampleScripts(const QString &scriptsFolder);

// Writes the content of a tariff-distance database for a generated network
// of the given number of stations (a text, as given on the command line)
// into the file. Returns the report line; raises Exception for a number
// below one or a file that cannot be written.
QString WriteNetworkScript(const QString &stations, const QString &path);
