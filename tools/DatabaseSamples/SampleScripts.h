#pragma once

#include <QStringList>

// Writes the generated parts of the sample scripts into the folder of the
// database scripts: the whole of Wok_dane.sql and the template statement of
// Frq_dane.sql. Returns one report line per file; raises Exception when a
// file cannot be read or written.
QStringList WriteSampleScripts(const QString &scriptsFolder);
