#pragma once

#include <QRect>
#include <QUuid>

class QWidget;

// Keeps the window off the task bar (the hidden main window of an automation start).
void SetToolWindowStyle(QWidget *window);
// A new GUID; raises Exception when none could be made.
void CreateGuidChecked(QUuid &guid);
// The original looked for its development environment's main window, which
// never runs beside this program: always false.
bool IsDevelopmentIdeRunning();
// The part of the primary screen that windows may use; false without a screen.
bool QueryDesktopWorkArea(QRect &area);
