#pragma once

#include <QString>

namespace Fb {

// The process settings the engine reads once, when the client library is
// first used: a private root folder whose firebird.conf runs the embedded
// engine as SuperClassic (so that several processes can open one database)
// with a real copy of the character-set module, and the lock folder. Every
// process that opens the same database must use the same lock folder;
// different ones would give each process its own lock table on one file,
// which LockTableClaim refuses.
class Environment
{
public:
    // Writes the root (when its content differs) and points the process at
    // it. Raises EFbError when a folder cannot be prepared, or when the
    // engine was already started with other folders.
    static void Prepare(const QString &rootFolder, const QString &lockFolder);
    // Prepare with the default folders unless Prepare was called already.
    static void EnsurePrepared();

    static bool IsPrepared();
    static QString RootFolder();
    static QString LockFolder();
    // Empty, unless a folder of another user's (or something that is not a
    // folder) stood where the default folders belong: then the text that
    // tells the user which it was and which folder is used instead.
    static QString FallbackNotice();

    // Folders in the user's cache folder of the program, shared by every copy
    // the user runs whatever its temporary folder; the lock folder is
    // FIREBIRD_LOCK when the process was started with it. Empty when the
    // user has no usable cache folder. Where these cannot be used, the same
    // folders in the user's runtime folder are, and without one the folders
    // in a folder of the user's under the temporary folder, which the last
    // copy to end removes (or the next to start, when it was killed).
    static QString DefaultRootFolder();
    static QString DefaultLockFolder();

private:
    static void prepareDefault();
};

} // namespace Fb
