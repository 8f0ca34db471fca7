#pragma once

#include <QRect>
#include <QUuid>

class QWidget;

// Keeps the window off the task bar (the hidden main window of an automation start).
void SetToolWindowStyle(QWidget *window);
// A new GUID; raises Exception when none could be made.
void CreateGuidChecked(QUuid &guid);
// Whether a development environment is running the program; no such
// environment hosts it on Linux: always false.
bool IsDevelopmentIdeRunning();
// The part of the primary screen that windows may use; false without a screen.
bool QueryDesktopWorkArea(QRect &area);
