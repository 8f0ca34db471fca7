#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

// What every fuzz target shares: one Qt application for the life of the
// process, the input as bytes or text, and the rule that only the program's
// own exceptions are an expected end of an input. Anything else (another
// exception, a crash, a sanitizer report) is a finding.

void FuzzStart();
QByteArray FuzzBytes(const uint8_t *data, size_t size);
// The input as UTF-8, invalid sequences replaced.
QString FuzzText(const uint8_t *data, size_t size);
void FuzzRun(const std::function<void()> &work);
// A folder of the process's own, removed at exit.
QString FuzzScratchFolder();
void FuzzWriteFile(const QString &fileName, const QByteArray &bytes);
