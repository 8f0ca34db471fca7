#pragma once

#include <QString>

#include <functional>

// The program's help: one help file, whose topics are addressed by help
// context numbers. The viewer shows a topic; the default one opens the file
// with the desktop's viewer for its kind.
using THelpViewer = std::function<void(const QString &helpFile, int context)>;

QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString &helpFile);
// nullptr brings the default viewer back.
void SetHelpViewer(THelpViewer viewer);
// The viewer set; empty for the default one.
THelpViewer HelpViewer();
// Shows the topic of the context, the help's contents for no context (0);
// false without a help file.
bool ApplicationHelpContext(int context);
