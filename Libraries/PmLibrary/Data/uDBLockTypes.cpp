/*
 * Keeps the in-memory lock state: users, per-table record locks and deletion marks, table lists,
 * atoms of queued lock actions, and named logs split into lines. Lookups scan the QLists linearly
 * through IndexWhere and return the first match or -1. TTable decides each lock, unlock, delete
 * and undelete request from its Lock flag, Locked list and Deleted list, and answers with a
 * TLockResult code. TAtom only records actions for another component to apply.
 */
#include "Data/uDBLockTypes.h"

#include "Data/PmDataTexts.h"
#include "Rtl/Exceptions.h"

namespace {

constexpr int ShortStringLength = 255;

// Returns the first index the predicate accepts; an empty list or no match gives -1.
template <class List, class Match>
int IndexWhere(const List &items, Match match)
{
    for (int i = 0; i < int(items.size()); ++i) {
        if (match(items.at(i)))
            return i;
    }
    return -1;
}

} // namespace

QString ShortString(const QString &text)
{
    // Text of 255 characters or fewer comes back whole.
    return text.left(ShortStringLength);
}

bool TUsers::SameUser(const TUser &a, const TUser &b)
{
    // Names are ignored, and a login or machine that differs only in case still matches.
    return a.Login.compare(b.Login, Qt::CaseInsensitive) == 0 && a.Machine.compare(b.Machine, Qt::CaseInsensitive) == 0;
}

int TUsers::IndexOfUser(const QString &login) const
{
    // Case-sensitive, unlike SameUser.
    return IndexWhere(m_items, [&](const TUser &user) { return user.Login == login; });
}

int TUsers::IndexOfUser(const QString &login, const QString &machine) const
{
    return IndexWhere(m_items, [&](const TUser &user) { return user.Login == login && user.Machine == machine; });
}

int TUsers::IndexOfUser(const TUser &user) const
{
    return IndexWhere(m_items, [&](const TUser &item) { return SameUser(item, user); });
}

int TLockRecords::AddRecord(int id, const TUser &user, bool share)
{
    // A fresh lock is held once; it is appended, hence Count() - 1.
    m_items.append({id, user, share, 1});
    return Count() - 1;
}

int TLockRecords::GetNotShared(int id) const
{
    return IndexWhere(m_items, [&](const TLockRecord &lock) { return lock.Id == id && !lock.Share; });
}

int TLockRecords::GetShared(int id) const
{
    return IndexWhere(m_items, [&](const TLockRecord &lock) { return lock.Id == id && lock.Share; });
}

int TLockRecords::IndexOfRecord(int id) const
{
    return IndexWhere(m_items, [&](const TLockRecord &lock) { return lock.Id == id; });
}

int TLockRecords::IndexOfRecord(int id, const TUser &user) const
{
    return IndexWhere(m_items, [&](const TLockRecord &lock) { return lock.Id == id && TUsers::SameUser(lock.User, user); });
}

int TDeletedRecords::IndexOfRecord(int id) const
{
    return IndexWhere(m_items, [&](const TDeletedRecord &record) { return record.Id == id; });
}

void TTable::Clear()
{
    Locked.Clear();
    Deleted.Clear();
}

// Exclusive record locks are checked first, so they win over an existing table lock; shared record
// locks never block the table lock.
int TTable::LockTable(const TUser &user, TUser &lockUser)
{
    for (int i = 0; i < Locked.Count(); ++i) {
        if (!Locked.Items(i).Share) {
            lockUser = Locked.Items(i).User;
            return lrLockedByOther;
        }
    }
    if (Lock) {
        lockUser = LockUser;
        return lrTableLocked;
    }
    Lock = true;
    LockUser = user;
    lockUser = user;
    return lrDone;
}

int TTable::UnlockTable(const TUser &user)
{
    if (!Lock)
        return lrNotLocked;
    if (!TUsers::SameUser(user, LockUser))
        return lrOtherUser;
    Lock = false;
    LockUser = TUser();
    return lrDone;
}

// A table lock blocks only exclusive requests. Any exclusive lock on the id, the caller's own
// included, refuses the request, and an exclusive request is also refused by any shared lock.
// Otherwise the caller's existing lock is reused: a shared lock on record 7 taken twice is one
// record with Count 2.
int TTable::LockRecord(int id, const TUser &user, int &index, bool share)
{
    index = -1;
    if (!share && Lock)
        return lrTableLocked;
    // On refusal, index stays on the blocking lock so callers can report its holder.
    index = Locked.GetNotShared(id);
    if (index >= 0)
        return lrLockedByOther;
    if (!share) {
        index = Locked.GetShared(id);
        if (index >= 0)
            return lrLockedByOther;
    }
    index = Locked.IndexOfRecord(id, user);
    if (index < 0) {
        index = Locked.AddRecord(id, user, share);
        return lrDone;
    }
    TLockRecord &lock = Locked.Items(index);
    ++lock.Count;
    if (!share)
        lock.Share = false;
    return lrDone;
}

// Each call undoes one lock: Count 2 drops to 1 and the record stays, and the next call removes
// it. A table lock refuses only exclusive unlocks.
int TTable::UnlockRecord(int id, const TUser &user, int &index, bool share)
{
    index = -1;
    if (!share && Lock)
        return lrTableLocked;
    index = Locked.IndexOfRecord(id, user);
    if (index < 0)
        return lrNotLocked;
    TLockRecord &lock = Locked.Items(index);
    --lock.Count;
    if (!share)
        lock.Share = true;
    if (lock.Count <= 0)
        Locked.DeleteRecord(index);
    return lrDone;
}

int TTable::DeleteRecord(int id, const TUser &user, TUser &lockUser)
{
    if (Lock) {
        lockUser = LockUser;
        return lrTableLocked;
    }
    const int firstLock = Locked.IndexOfRecord(id);
    // Another user's lock refuses only while the caller holds none on the id; the first lock found
    // names the holder.
    if (firstLock >= 0 && Locked.IndexOfRecord(id, user) < 0) {
        lockUser = Locked.Items(firstLock).User;
        return lrLockedByOther;
    }
    const int deleted = Deleted.IndexOfRecord(id);
    if (deleted >= 0) {
        lockUser = Deleted.Items(deleted).User;
        return lrAlreadyDeleted;
    }
    Deleted.AddRecord(id, user);
    lockUser = user;
    return lrDone;
}

int TTable::UndeleteRecord(int id, const TUser &user, TUser &lockUser)
{
    if (Lock) {
        lockUser = LockUser;
        return lrTableLocked;
    }
    const int deleted = Deleted.IndexOfRecord(id);
    // An unmarked id leaves lockUser unchanged; only the user who marked the record may undelete
    // it.
    if (deleted < 0)
        return lrNotDeleted;
    if (!TUsers::SameUser(Deleted.Items(deleted).User, user)) {
        lockUser = Deleted.Items(deleted).User;
        return lrOtherUser;
    }
    Deleted.DeleteRecord(deleted);
    return lrDone;
}

int TTables::AddTable(const QString &name)
{
    TTable table;
    table.Name = name;
    m_items.append(table);
    return Count() - 1;
}

int TTables::IndexOfTable(const QString &name) const
{
    // Names match ignoring case.
    return IndexWhere(m_items, [&](const TTable &table) { return table.Name.compare(name, Qt::CaseInsensitive) == 0; });
}

void TAtom::Append(TAtomAction action, const QString &table, int id, bool share)
{
    // A registered atom (Id > 0) throws; new records start uncommitted.
    if (Registered())
        throw Exception(PmDataTexts::SAtomRegistered);
    m_items.append({action, table, id, share, false});
}

void TAtom::LockRecord(const QString &table, int id, bool share)
{
    Append(taLock, table, id, share);
}

void TAtom::UnlockRecord(const QString &table, int id, bool share)
{
    Append(taUnlock, table, id, share);
}

void TAtom::DeleteRecord(const QString &table, int id)
{
    Append(taDelete, table, id, false);
}

void TAtom::UndeleteRecord(const QString &table, int id)
{
    Append(taUndelete, table, id, false);
}

void TAtom::RemoveRecords(TAtomAction action, const QString &table, int id)
{
    // Table names compare case-sensitively here, and Share is ignored.
    m_items.removeIf([&](const TAtomRecord &record) {
        return record.Action == action && record.Table == table && record.Id == id;
    });
}

void TAtom::AddAtomReverse(const TAtom &atom)
{
    // Indexed by TAtomAction in its enum order lock, unlock, delete, undelete, giving each
    // action's opposite.
    static constexpr TAtomAction Reverse[] = {taUnlock, taLock, taUndelete, taDelete};
    // Source order is kept, and the new records start uncommitted.
    for (const TAtomRecord &record : atom.m_items)
        Append(Reverse[record.Action], record.Table, record.Id, record.Share);
}

void TAtom::CopyFrom(const TAtom &atom)
{
    // Commited flags are not copied.
    for (const TAtomRecord &record : atom.m_items)
        Append(record.Action, record.Table, record.Id, record.Share);
}

void TLogList::AddLog(const QString &name, const QString &text)
{
    QString lines = text;
    // CRLF becomes LF before lone CRs do, so a CRLF does not turn into two breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One trailing break is dropped: "a\r\nb\r\n" gives a and b, "a\n\n" gives a and an empty
    // line, and empty text gives no lines.
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    AddLog(name, lines.isEmpty() ? QStringList() : lines.split(QLatin1Char('\n')));
}

void TLogList::DeleteLog(const QString &name)
{
    // Only the first log of that name is removed.
    const int index = IndexOfLog(name);
    if (index >= 0)
        m_items.removeAt(index);
}

int TLogList::IndexOfLog(const QString &name) const
{
    return IndexWhere(m_items, [&](const TLogData &log) { return log.Name == name; });
}
