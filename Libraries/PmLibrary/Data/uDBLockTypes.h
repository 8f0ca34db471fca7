#pragma once

#include "Rtl/Object.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Results of the lock operations, as the lock server answers them.
enum TLockResult {
    lrDone = 0,
    lrLockedByOther = 1,
    lrNotLocked = 2,
    lrAlreadyDeleted = 3,
    lrNotDeleted = 4,
    lrOtherUser = 5,
    lrMonitorFailed = 6,
    lrTableLocked = 8
};

// A user of one copy of the program. Each text is a short string of at
// most 255 single-byte characters.
struct TUser
{
    QString Login;
    QString Machine;
    QString FirstName;
    QString LastName;

    friend bool operator==(const TUser &, const TUser &) = default;
};

// The text cut to the 255 characters a short string holds.
QString ShortString(const QString &text);

class TUsers
{
public:
    // Login and machine equal without regard to case.
    static bool SameUser(const TUser &a, const TUser &b);

    int Count() const { return int(m_items.size()); }
    const TUser &Items(int index) const { return m_items.at(index); }
    void AddUser(const TUser &user) { m_items.append(user); }
    void DeleteUser(int index) { m_items.removeAt(index); }
    void Clear() { m_items.clear(); }
    // Exact comparisons; the first match, -1 when none.
    int IndexOfUser(const QString &login) const;
    int IndexOfUser(const QString &login, const QString &machine) const;
    // The first SameUser.
    int IndexOfUser(const TUser &user) const;

private:
    QList<TUser> m_items;
};

struct TLockRecord
{
    int Id = 0;
    TUser User;
    bool Share = false;
    // How many times the user holds it.
    int Count = 1;
};

class TLockRecords
{
public:
    int Count() const { return int(m_items.size()); }
    TLockRecord &Items(int index) { return m_items[index]; }
    const TLockRecord &Items(int index) const { return m_items.at(index); }
    int AddRecord(int id, const TUser &user, bool share);
    void DeleteRecord(int index) { m_items.removeAt(index); }
    void Clear() { m_items.clear(); }
    // The first exclusive (shared) lock on the record, -1 when none.
    int GetNotShared(int id) const;
    int GetShared(int id) const;
    // The first lock on the record (of the same user), -1 when none.
    int IndexOfRecord(int id) const;
    int IndexOfRecord(int id, const TUser &user) const;

private:
    QList<TLockRecord> m_items;
};

struct TDeletedRecord
{
    int Id = 0;
    // Who deleted it.
    TUser User;
};

class TDeletedRecords
{
public:
    int Count() const { return int(m_items.size()); }
    const TDeletedRecord &Items(int index) const { return m_items.at(index); }
    void AddRecord(int id, const TUser &user) { m_items.append({id, user}); }
    void DeleteRecord(int index) { m_items.removeAt(index); }
    void Clear() { m_items.clear(); }
    int IndexOfRecord(int id) const;

private:
    QList<TDeletedRecord> m_items;
};

// The locks and deletion marks of one table, with the rules that decide
// each request (users compared by SameUser).
class TTable
{
public:
    QString Name;
    // The whole table is locked, by LockUser.
    bool Lock = false;
    TUser LockUser;
    TLockRecords Locked;
    TDeletedRecords Deleted;

    void Clear();

    // 1 with the holder of an exclusive record lock; 8 with the holder of
    // the table lock (also for the holder itself); else locks it, 0.
    int LockTable(const TUser &user, TUser &lockUser);
    // 2 when not locked, 5 for another user than the holder, else 0.
    int UnlockTable(const TUser &user);
    // The index is the lock's (-1 when none).
    int LockRecord(int id, const TUser &user, int &index, bool share);
    int UnlockRecord(int id, const TUser &user, int &index, bool share);
    int DeleteRecord(int id, const TUser &user, TUser &lockUser);
    int UndeleteRecord(int id, const TUser &user, TUser &lockUser);
};

class TTables
{
public:
    int Count() const { return int(m_items.size()); }
    TTable &Items(int index) { return m_items[index]; }
    const TTable &Items(int index) const { return m_items.at(index); }
    int AddTable(const QString &name);
    void DeleteTable(int index) { m_items.removeAt(index); }
    // Ignoring case; -1 when none.
    int IndexOfTable(const QString &name) const;
    void Clear() { m_items.clear(); }

private:
    QList<TTable> m_items;
};

enum TAtomAction { taLock, taUnlock, taDelete, taUndelete };

struct TAtomRecord
{
    TAtomAction Action = taLock;
    QString Table;
    int Id = 0;
    bool Share = false;
    bool Commited = false;
};

// A batch of lock actions applied as one unit. It counts as registered
// with the server while Id > 0; a registered atom cannot change.
class TAtom : public TObject
{
public:
    TUser User;
    qint64 Id = 0;

    bool Registered() const { return Id > 0; }
    int Count() const { return int(m_items.size()); }
    TAtomRecord &Items(int index) { return m_items[index]; }
    const TAtomRecord &Items(int index) const { return m_items.at(index); }

    // Each raises "Atom is registered. Cannot modify it." when registered.
    void LockRecord(const QString &table, int id, bool share);
    void UnlockRecord(const QString &table, int id, bool share);
    void DeleteRecord(const QString &table, int id);
    void UndeleteRecord(const QString &table, int id);
    // Removes every record of the action for the table and id.
    void RemoveRecords(TAtomAction action, const QString &table, int id);
    // Appends, for each record of the other atom in order, the action that
    // undoes it.
    void AddAtomReverse(const TAtom &atom);
    // Appends a copy of every record of the other atom.
    void CopyFrom(const TAtom &atom);

private:
    void Append(TAtomAction action, const QString &table, int id, bool share);

    QList<TAtomRecord> m_items;
};

// Atoms referred to, not owned.
using TAtomsList = QList<TAtom *>;

struct TLogData
{
    QString Name;
    QStringList Lines;
};

class TLogList
{
public:
    int Count() const { return int(m_items.size()); }
    const TLogData &Items(int index) const { return m_items.at(index); }
    void AddLog(const QString &name, const QStringList &lines) { m_items.append({name, lines}); }
    // The text split into its lines.
    void AddLog(const QString &name, const QString &text);
    void DeleteLog(const QString &name);
    int IndexOfLog(const QString &name) const;
    void Clear() { m_items.clear(); }

private:
    QList<TLogData> m_items;
};
