#pragma once

#include <QString>

// Copies the rate files (*.VAL) of an edition's folder under the program
// folder AZrodlo into the same place under AProgram, leaving out the file
// APominiety; no settings file goes with them. Returns the new folder.
QString PlikiStawekKopiuj(const QString &AZrodlo, const QString &AProgram, const QString &ASymbol,
                          const QString &APominiety = QString());
