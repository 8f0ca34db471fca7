#pragma once

#include <QString>
#include <QStringList>

// The program's three Firebird databases, created from the SQL scripts that
// travel with it: the schema, and on request the sample content that lets
// the program work out of the box.
enum class ProgramDatabase {
    Distances, // tariff distances, "Wok.dat" in the program's "Dane" folder
    Contracts, // contracts, "Frq.fdb" in the all-users data folder
    Goods,     // NHM, RID and TWR goods, "Towary.dat" in the program's "Dane" folder
};

enum class DatabaseContent { Schema, SchemaAndSample };

// The database's file name in its default folder.
QString ProgramDatabaseFileName(ProgramDatabase database);
// The character set the database stores its texts in.
QString ProgramDatabaseCharacterSet(ProgramDatabase database);
// The scripts that build it, in the order they run.
QStringList ProgramDatabaseScripts(ProgramDatabase database, DatabaseContent content);

// Creates a database at path from scripts, the first of which runs on the
// new, empty database. The file appears whole or not at all: it is built
// under a temporary name beside path and renamed when every script ran.
// Raises EFCreateError when path exists, EFbError when a script fails.
void CreateDatabaseFromScripts(const QString &path, const QString &characterSet, const QStringList &scripts);

void CreateProgramDatabase(ProgramDatabase database, const QString &path, DatabaseContent content);

// Creates the database, and the folders it lies in, unless the file exists
// or cannot be seen to be missing (a folder on its way the user may not
// search: opening it then says why); true when it was created. The program calls it at start for the contracts
// database, which lives outside the program's folder. A path that holds ':'
// where the engine would see it is refused (EFCreateError) before any
// folder is made: the engine would take the part before it for a server.
// Files that killed builds left beside it go first.
bool EnsureProgramDatabase(ProgramDatabase database, const QString &path, DatabaseContent content);
