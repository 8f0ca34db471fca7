#pragma once

// The program's main block: names the application, shows the splash in a
// user start, creates the main data module and the main window, and runs
// the message loop. The start-up registrations (Qt's words in Polish among
// them) and the automation start mode come first. Returns the process's
// exit code.
int ProgramUruchom();
