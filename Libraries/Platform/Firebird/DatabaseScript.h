#pragma once

#include <QList>
#include <QString>

namespace Fb {

class Connection;

struct ScriptStatement
{
    QString Text;
    // The line of the script the statement starts on, from 1.
    int Line = 0;
};

// SQL scripts as isql takes them: statements end with the terminator
// (";" until SET TERM changes it, so that procedure and trigger bodies can
// hold ";"), COMMIT commits, and isql's own settings (SET SQL DIALECT,
// SET NAMES, SET AUTODDL ...) are skipped.
class DatabaseScript
{
public:
    // Raises EFbError for a statement the terminator never ends.
    static QList<ScriptStatement> Split(const QString &script);

    // Runs the script on an open connection in a transaction of its own;
    // data definitions are committed one by one, as isql does, so that
    // later statements see them. A failing statement raises EFbError naming
    // it, with the engine's status codes; the work since the last commit is
    // rolled back.
    static void Execute(Connection &connection, const QString &script);

    // Creates the database the connection's parameters name and runs the
    // script on it. When the script fails the new database is dropped, so a
    // half-built file never stays behind. The connection stays open.
    static void CreateDatabase(Connection &connection, const QString &defaultCharSet, const QString &script);
};

} // namespace Fb
