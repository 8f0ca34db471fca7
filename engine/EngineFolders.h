#pragma once

#include <QString>

// The program folder under which the engine finds the editions' data: the
// executable's folder unless another is set (tests set a folder of fixtures;
// an empty text returns to the executable's).
QString EngineProgramFolder();
void SetEngineProgramFolder(const QString &AFolder);

// A file of an edition's folder: <program folder>/DANE/<symbol>/<name>,
// every name found regardless of letter case, as editions name their files
// in any case. The names that are not there are kept as written.
QString EngineEditionFile(const QString &ASymbol, const QString &AName);

// The user's own folder for edited edition settings, read before the
// shipped ones: the program folder may not be writable. Empty (the
// default): the shipped files only.
QString EngineUserFolder();
void SetEngineUserFolder(const QString &AFolder);

// The user's copy of an edition's file: <user folder>/DANE/<symbol>/<name>;
// empty without a user folder.
QString EngineEditionUserFile(const QString &ASymbol, const QString &AName);
