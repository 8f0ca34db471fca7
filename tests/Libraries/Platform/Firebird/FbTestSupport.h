#pragma once

#include "Firebird/Connection.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include <sys/types.h>

namespace FbTest {

// The folders the test process prepared the engine with.
QString RootFolder();
QString LockFolder();

QString ReadFixture(const QString &name);

// Parameters of an embedded connection to `path`.
Fb::ConnectionParams LocalParams(const QString &path, const QString &charSet = QStringLiteral("UTF8"));

// A database built from the fixture schema in a temporary folder.
class TempDatabase
{
public:
    explicit TempDatabase(const QString &defaultCharSet = QStringLiteral("UTF8"));

    const QString &Path() const { return m_path; }
    // A new open connection to it, owned by the caller.
    std::unique_ptr<Fb::Connection> Connect(const QString &charSet = QStringLiteral("UTF8")) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
};

// A copy of a program (FbUser) on the engine's default folders, run as the
// test's user or another one, with the folders given: its home, its
// temporary folder, its cache folder (by default the one under the home),
// a lock folder of its own choice and its runtime folder (by default none).
// With `View`, the copy sees the folder `ViewOf` also at `View`, in a mount
// namespace of its own: through a FUSE view (bindfs), or through an overlay
// mount with `ViewOf` as the upper layer; and, with `Users`, the files
// passwd and group of that folder as the machine's. It prints only
// "BRAK WIDOKU" when no such view can be made on this machine. With
// `HoldInClaim`, each claim of the database it makes waits inside (FbUser).
struct CopyFolders
{
    QString Home;
    QString Temp;
    QString Cache = {};
    QString Lock = {};
    std::optional<uid_t> User = {};
    QString Runtime = {};
    QString ViewOf = {};
    QString View = {};
    bool Overlay = false;
    QString Users = {};
    bool HoldInClaim = false;
};

inline const QString NoView = QStringLiteral("BRAK WIDOKU");

// Starts the copy on the database (made when missing); `name` is the row it
// adds, or its mode (FbUser.cpp).
void StartCopy(QProcess &copy, const CopyFolders &folders, const QString &database, const QString &name);
// The lines a copy printed until it ended.
QStringList RunCopy(const CopyFolders &folders, const QString &database, const QString &name);
// Starts a copy that keeps the database open and its row locked until
// EndHeldCopy; returns once the database is open, with the lines printed
// until then (the last one "OPEN ...") in `opening` when one is given.
void StartHoldingCopy(QProcess &copy, const CopyFolders &folders, const QString &database,
                      QStringList *opening = nullptr);
// Tells a holding copy to end: the lines it printed after opening.
QStringList EndHeldCopy(QProcess &copy);
// The next line a copy prints; empty when it ends, or prints none for a
// minute.
QString ReadCopyLine(QProcess &copy);
// Whether a process waits for a lock on the file (a claim waiting for its
// turn).
bool ALockOfTheFileIsAwaited(const QString &file);
// The names of the rows the copies added, in the order they were added.
QStringList CopiesRows(const QString &database);

// What a full validation of the database (gfix -v -full) reports; empty
// for a sound database. Nothing else may have it open.
QString ValidationReport(const QString &database);

} // namespace FbTest

namespace FbTest {

// Runs the event loop until `done` holds or `msecs` pass; whether it held.
bool RunUntil(const std::function<bool()> &done, int msecs = 20000);

} // namespace FbTest
