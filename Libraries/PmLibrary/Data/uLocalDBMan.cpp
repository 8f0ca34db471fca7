/*
 * Runs the lock rules inside this process. Every request is mapped to a TTable found by
 * case-insensitive name, and atoms are committed or rolled back by replaying their records through
 * Apply. Login state is a single stored user and a flag.
 */
#include "Data/uLocalDBMan.h"

// Even a call such as UnlockTable creates an empty table for an unknown name.
TTable &TLocalDBManager::Table(const QString &name)
{
    int index = m_tables.IndexOfTable(name);
    if (index < 0)
        index = m_tables.AddTable(name);
    return m_tables.Items(index);
}

TTable *TLocalDBManager::FindTable(const QString &name)
{
    const int index = m_tables.IndexOfTable(name);
    // The pointer refers into the table list and is valid only until a table is added or deleted.
    return index < 0 ? nullptr : &m_tables.Items(index);
}

int TLocalDBManager::LockTable(const QString &table, const TUser &user, TUser &lockUser)
{
    return Table(table).LockTable(user, lockUser);
}

int TLocalDBManager::UnlockTable(const QString &table, const TUser &user)
{
    return Table(table).UnlockTable(user);
}

int TLocalDBManager::LockRecord(const QString &table, int recId, TUser &lockUser, bool share, const TUser &user)
{
    TTable &locks = Table(table);
    // A record marked deleted cannot be locked, and the user who deleted it is reported.
    const int deleted = locks.Deleted.IndexOfRecord(recId);
    if (deleted >= 0) {
        lockUser = locks.Deleted.Items(deleted).User;
        return lrAlreadyDeleted;
    }
    int index = -1;
    const int result = locks.LockRecord(recId, user, index, share);
    // lockUser names the caller on success, the blocking lock's holder, or the table lock's
    // holder.
    if (result == lrDone)
        lockUser = user;
    else if (result == lrLockedByOther)
        lockUser = locks.Locked.Items(index).User;
    else if (result == lrTableLocked)
        lockUser = locks.LockUser;
    return result;
}

int TLocalDBManager::UnlockRecord(const QString &table, int recId, bool share, const TUser &user)
{
    TTable *locks = FindTable(table);
    int index = -1;
    // An unknown table is not created; it answers lrNotLocked.
    return locks ? locks->UnlockRecord(recId, user, index, share) : lrNotLocked;
}

int TLocalDBManager::DeleteRecord(const QString &table, int recId, TUser &lockUser, const TUser &user)
{
    TTable &locks = Table(table);
    // Any lock on the record, the caller's own included, refuses deletion before
    // TTable::DeleteRecord runs.
    const int lock = locks.Locked.IndexOfRecord(recId);
    if (lock >= 0) {
        lockUser = locks.Locked.Items(lock).User;
        return lrLockedByOther;
    }
    return locks.DeleteRecord(recId, user, lockUser);
}

int TLocalDBManager::UndeleteRecord(const QString &table, int recId, TUser &lockUser, const TUser &user)
{
    TTable *locks = FindTable(table);
    return locks ? locks->UndeleteRecord(recId, user, lockUser) : lrNotDeleted;
}

int TLocalDBManager::Apply(TAtomAction action, const TAtomRecord &record, const TUser &user, TUser &lockUser)
{
    switch (action) {
    case taLock:
        return LockRecord(record.Table, record.Id, lockUser, record.Share, user);
    case taUnlock:
        return UnlockRecord(record.Table, record.Id, record.Share, user);
    case taDelete:
        return DeleteRecord(record.Table, record.Id, lockUser, user);
    case taUndelete:
        return UndeleteRecord(record.Table, record.Id, lockUser, user);
    }
    // Reached only for a value outside the four actions.
    return lrDone;
}

int TLocalDBManager::CommitAtom(TAtom *atom, TUser &lockUser)
{
    CheckAtom(atom);
    // Records already committed are skipped, so after a refusal a second call resumes at the
    // refused record. Example: with three records and the second refused, the first stays
    // committed, the code is returned and the atom is kept.
    for (int i = 0; i < atom->Count(); ++i) {
        TAtomRecord &record = atom->Items(i);
        if (record.Commited)
            continue;
        const int result = Apply(record.Action, record, atom->User, lockUser);
        if (result != lrDone)
            return result;
        record.Commited = true;
    }
    // CloseAtom frees the atom, so the caller's pointer must not be used after lrDone.
    CloseAtom(atom);
    return lrDone;
}

int TLocalDBManager::RollbackAtom(TAtom *atom, TUser &lockUser)
{
    static constexpr TAtomAction Reverse[] = {taUnlock, taLock, taUndelete, taDelete};
    CheckAtom(atom);
    // Walks backwards and undoes only committed records with the opposite action. Each undone
    // record is marked uncommitted, so a refused rollback can be repeated; success frees the atom.
    for (int i = atom->Count() - 1; i >= 0; --i) {
        TAtomRecord &record = atom->Items(i);
        if (!record.Commited)
            continue;
        const int result = Apply(Reverse[record.Action], record, atom->User, lockUser);
        if (result != lrDone)
            return result;
        record.Commited = false;
    }
    RemoveAtom(atom);
    return lrDone;
}

void TLocalDBManager::CloseAtom(TAtom *atom)
{
    CheckAtom(atom);
    RemoveAtom(atom);
}

int TLocalDBManager::LoginUser(const TUser &user)
{
    // A later login replaces the stored user.
    User = user;
    UserLoggedIn = true;
    return lrDone;
}

int TLocalDBManager::LogoutUser()
{
    UserLoggedIn = false;
    return lrDone;
}

bool TLocalDBManager::IsUserLoggedIn(const QString &login)
{
    // Compares the login exactly, with case.
    return UserLoggedIn && User.Login == login;
}

bool TLocalDBManager::GetVersion(QString &system, int &major, int &minor, int &release, int &build)
{
    system = QStringLiteral("C");
    major = 2;
    minor = 0;
    release = 0;
    build = 0;
    return true;
}
