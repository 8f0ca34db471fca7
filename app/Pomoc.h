#pragma once

#include <QString>

class QWidget;

// The application's help file: the main block names it, the main window
// puts the program's folder before the name.
QString PlikPomocy();
void PlikPomocyUstaw(const QString &APlik);

// Opens the help file in the system's viewer; says so when it cannot.
// The viewer takes the file as a whole: it has no help contexts.
void PomocPokaz(QWidget *AParent);
