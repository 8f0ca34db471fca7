#pragma once

// The program's main block: names the application, loads Qt's Polish
// translation for Qt's own dialogs, shows the splash in a user start,
// creates the main data module and the main window, and runs the message
// loop. The start-up registrations and the automation start
// mode come first. Returns the process's exit code.
int ProgramUruchom();
