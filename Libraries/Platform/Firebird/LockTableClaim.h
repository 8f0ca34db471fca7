#pragma once

#include <QString>

namespace Fb {

// Engines that open one database file embedded keep it consistent only
// through one lock table, the one in their lock folder; two engines with
// different lock folders would each write the file as if alone. A claim
// marks the file, for as long as it lives, as open through this process's
// lock folder, and is refused while another process has the file open
// through another one. The marks are open-file-description locks on bytes
// far beyond the file's end, which the engine never locks nor reads, so
// they go with the process that held them, however it ends. Claims are
// made one at a time: one made while another is being made waits for it
// to be settled, so that of two made at once exactly one is refused. A
// FUSE view, an overlay or a network mount can show the file under another
// identity, whose marks are apart: there a file that other users may write
// is refused, and only a user's own file is claimed.
class LockTableClaim
{
public:
    // Raises EFbSharedAccessError naming the file when another lock folder
    // has it, and EFbEnvironmentError when it lies where marks are not seen
    // by all and others may write it; a file system without such locks is
    // left to the engine.
    LockTableClaim(const QString &databaseFile, const QString &lockFolder);
    ~LockTableClaim();
    LockTableClaim(const LockTableClaim &) = delete;
    LockTableClaim &operator=(const LockTableClaim &) = delete;

    // For tests: called inside every claim made later, once its turn has
    // come and its mark is set, before the others' marks are looked at.
    static void SetClaimingHook(void (*hook)());

private:
    int m_descriptor = -1;
};

} // namespace Fb
