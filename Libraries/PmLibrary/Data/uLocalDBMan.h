#pragma once

#include "Data/uDBMan.h"

// The in-process back end: the tables live in this copy of the program.
class TLocalDBManager : public TCustomDBManager
{
public:
    TManagerStatus Status() const override { return sOK; }
    void CloseAtom(TAtom *atom) override;
    // Undoes the committed records from the last to the first; stops at
    // the first refusal.
    int RollbackAtom(TAtom *atom, TUser &lockUser) override;
    // Applies the records not yet committed, in order; the first refusal
    // is returned at once and the records before it stay committed. A
    // fully applied atom is freed.
    int CommitAtom(TAtom *atom, TUser &lockUser) override;
    int LockTable(const QString &table, const TUser &user, TUser &lockUser) override;
    int UnlockTable(const QString &table, const TUser &user) override;
    int LockRecord(const QString &table, int recId, TUser &lockUser, bool share, const TUser &user) override;
    int UnlockRecord(const QString &table, int recId, bool share, const TUser &user) override;
    int DeleteRecord(const QString &table, int recId, TUser &lockUser, const TUser &user) override;
    int UndeleteRecord(const QString &table, int recId, TUser &lockUser, const TUser &user) override;
    int LoginUser(const TUser &user) override;
    int LogoutUser() override;
    bool IsUserLoggedIn(const QString &login) override;
    bool GetVersion(QString &system, int &major, int &minor, int &release, int &build) override;

    const TTables &GetLockData() const { return m_tables; }

private:
    // The table of the name, created on first use.
    TTable &Table(const QString &name);
    // The table when it was seen, else nullptr.
    TTable *FindTable(const QString &name);
    int Apply(TAtomAction action, const TAtomRecord &record, const TUser &user, TUser &lockUser);

    TTables m_tables;
    bool UserLoggedIn = false;
    TUser User;
};
