/*
 * Keeps the refresh receivers and the atoms that a lock manager owns. Receivers register one
 * handler each through AddCustomReceiver. RefreshTableLocal calls OnRefreshTable and then each
 * receiver except the sender, all under one recursive mutex. Atoms are created by StartAtom,
 * checked by CheckAtom and freed by RemoveAtom.
 */
#include "Data/uDBMan.h"

#include "Data/PmDataTexts.h"

#include <QMutexLocker>

// AddEvent sets only one handler per event; the checks run from the most detailed handler to the
// plainest.
void TRefreshEvent::Execute(TSessionInfo sessionInfo, const QString &tableName, const Variant &recId) const
{
    if (OnRefreshRecId)
        OnRefreshRecId(sessionInfo, tableName, recId);
    else if (OnRefreshSession)
        OnRefreshSession(sessionInfo, tableName);
    else if (OnRefresh)
        OnRefresh(tableName);
}

int TRefreshList::IndexOf(const QObject *receiver) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items.at(i).Receiver == receiver)
            return i;
    }
    return -1;
}

int TRefreshList::Append(const TRefreshEvent &event)
{
    m_items.append(event);
    return Count() - 1;
}

int TRefreshList::AddEvent(QObject *receiver, const TOnRefresh &handler)
{
    TRefreshEvent event;
    event.Receiver = receiver;
    event.OnRefresh = handler;
    return Append(event);
}

int TRefreshList::AddEvent(QObject *receiver, const TOnRefreshSession &handler)
{
    TRefreshEvent event;
    event.Receiver = receiver;
    event.OnRefreshSession = handler;
    return Append(event);
}

int TRefreshList::AddEvent(QObject *receiver, const TOnRefreshRecId &handler)
{
    TRefreshEvent event;
    event.Receiver = receiver;
    event.OnRefreshRecId = handler;
    return Append(event);
}

void TRefreshList::DeleteEvent(const QObject *receiver)
{
    const int index = IndexOf(receiver);
    if (index >= 0)
        m_items.removeAt(index);
}

// Reaches only local receivers, with no session information and a null record id.
void TCustomDBManager::RefreshTable(QObject *sender, const QString &tableName)
{
    RefreshTableLocal(sender, siNone, Variant::Null(), tableName);
}

// A receiver already listed keeps its first handler and index, and the new handler is dropped.
template <class Handler>
int TCustomDBManager::AddReceiver(QObject *receiver, const Handler &handler)
{
    QMutexLocker lock(&m_customReceivers);
    const int index = m_refreshList.IndexOf(receiver);
    return index >= 0 ? index : m_refreshList.AddEvent(receiver, handler);
}

int TCustomDBManager::AddCustomReceiver(QObject *receiver, const TOnRefresh &handler)
{
    return AddReceiver(receiver, handler);
}

int TCustomDBManager::AddCustomReceiver(QObject *receiver, const TOnRefreshSession &handler)
{
    return AddReceiver(receiver, handler);
}

int TCustomDBManager::AddCustomReceiver(QObject *receiver, const TOnRefreshRecId &handler)
{
    return AddReceiver(receiver, handler);
}

void TCustomDBManager::DeleteCustomReceiver(const QObject *receiver)
{
    QMutexLocker lock(&m_customReceivers);
    m_refreshList.DeleteEvent(receiver);
}

void TCustomDBManager::RefreshTableLocal(QObject *sender, TSessionInfo sessionInfo, const Variant &recId,
                                         const QString &tableName)
{
    // The mutex is recursive, so a handler on this thread may add or delete receivers without
    // deadlock; other threads wait until every handler returns.
    QMutexLocker lock(&m_customReceivers);
    if (m_onRefreshTable)
        m_onRefreshTable(sessionInfo, tableName, recId);
    // A copy: a receiver may register or leave meanwhile.
    const TRefreshList receivers = m_refreshList;
    for (int i = 0; i < receivers.Count(); ++i) {
        const TRefreshEvent &event = receivers.Items(i);
        // Receivers are matched by pointer, so a null sender skips only receivers registered with
        // null.
        if (event.Receiver != sender)
            event.Execute(sessionInfo, tableName, recId);
    }
}

void TCustomDBManager::RefreshTableLocal(QObject *sender, const QString &tableName)
{
    RefreshTableLocal(sender, siNone, Variant::Null(), tableName);
}

TAtom *TCustomDBManager::StartAtom(const TUser &user)
{
    // New atoms have Id 0, so they start unregistered. The vector holds unique_ptrs, so the
    // returned pointer stays valid until RemoveAtom.
    auto atom = std::make_unique<TAtom>();
    atom->User = user;
    m_atoms.push_back(std::move(atom));
    return m_atoms.back().get();
}

bool TCustomDBManager::HasAtom(const TAtom *atom) const
{
    return std::any_of(m_atoms.cbegin(), m_atoms.cend(),
                       [atom](const std::unique_ptr<TAtom> &item) { return item.get() == atom; });
}

void TCustomDBManager::CheckAtom(const TAtom *atom) const
{
    // A null pointer is refused too, as an ELockException.
    if (!atom || !HasAtom(atom))
        throw ELockException(PmDataTexts::SAtomNotExists);
}

void TCustomDBManager::RemoveAtom(TAtom *atom)
{
    // Frees the atom, so the caller's pointer dangles afterwards. An unknown pointer changes
    // nothing.
    std::erase_if(m_atoms, [atom](const std::unique_ptr<TAtom> &item) { return item.get() == atom; });
}
