/*
 * TDBLockManager owns a TCustomDBManager back end. Activation builds it, either in-process or
 * networked with a login, and requests go to it with prefixed table names. Activation happens
 * through SetActive, Loaded, or CheckActive when ActivateOnCheck is set. Each request first passes
 * CheckReadOnly. A successful single operation queues its inverse in a transaction atom, and
 * StopTransaction commits these inverses. A lost connection either makes the manager read-only or
 * reconnects, logs in again and restores the open transaction's state. m_atom, m_transaction,
 * m_transactions and m_readOnly are shared by all of these paths.
 */
#include "Data/uCDBManager.h"

#include "Core/PmExcept.h"
#include "Data/PmDataTexts.h"
#include "Data/uLocalDBMan.h"
#include "Data/uNetDBMan.h"

#include <QThread>

// The options object is owned here for the component's lifetime; SetConnectionLostOptions copies
// into it with Assign, so ConnectionLostOptions always returns the same pointer.
TDBLockManager::TDBLockManager(QObject *owner)
    : TComponent(owner), m_connectionLostOptions(std::make_unique<TConnectionLostOptions>()),
      m_serverTimeout(TSocketStream::DefaultTimeout)
{
}

TDBLockManager::~TDBLockManager()
{
    // The back end, whose handlers capture this, is released first, while the other members still
    // exist.
    m_dbm.reset();
}

void TDBLockManager::SetActive(bool value)
{
    if (value == m_active)
        return;
    // Loaded later turns a stored true into a real activation.
    if (ComponentState() & (csDesigning | csLoading)) {
        m_active = value;
        return;
    }
    if (value)
        DoActivate();
    else
        DoDeactivate();
}

void TDBLockManager::Loaded()
{
    SetComponentState(ComponentState() & ~TComponentState(csLoading));
    if (m_active && !(ComponentState() & csDesigning)) {
        // The flag is cleared before DoActivate sets it again, so Active reads false if activation
        // throws, for example on a refused login.
        m_active = false;
        DoActivate();
    }
}

void TDBLockManager::LoginUser(TCustomDBManager &dbm)
{
    const int result = dbm.LoginUser(m_user);
    if (result != lrDone)
        throw ELockException(PmDataTexts::SLoginRefused.arg(result));
}

void TDBLockManager::DoActivate()
{
    // The new back end stays local until login succeeds. If LoginUser throws, the new back end is
    // destroyed and the previous m_dbm and flags are untouched.
    std::unique_ptr<TCustomDBManager> dbm;
    if (m_local) {
        dbm = std::make_unique<TLocalDBManager>();
    } else {
        dbm = std::make_unique<TNetworkDBManager>(
            m_portNumber, [this](TObject *sender) { DoConnectionLost(sender); }, m_hostName, m_serverTimeout);
        LoginUser(*dbm);
    }
    // m_onRefreshTable is read at each call, so a handler set after activation still receives
    // refreshes.
    dbm->SetOnRefreshTable([this](TSessionInfo sessionInfo, const QString &tableName, const Variant &recId) {
        if (m_onRefreshTable)
            m_onRefreshTable(sessionInfo, tableName, recId);
    });
    m_dbm = std::move(dbm);
    m_active = true;
    m_readOnly = false;
}

void TDBLockManager::DoDeactivate()
{
    m_active = false;
    m_readOnly = true;
    // The atom and transaction pointers are cleared before the back end that issued them is
    // released; external transactions held by callers go invalid here.
    m_atom = nullptr;
    m_transaction = nullptr;
    m_transactions.clear();
    m_dbm.reset();
}

void TDBLockManager::CheckActive()
{
    // With ActivateOnCheck, the first request activates the component.
    if (!m_active && m_activateOnCheck)
        SetActive(true);
    if (!m_active)
        throw ELockException(PmDataTexts::SLockConnectionInactive);
}

void TDBLockManager::CheckReadOnly()
{
    // An inactive component is read-only too, because m_readOnly starts true and DoDeactivate sets
    // it. With cromReconnect this therefore activates it.
    if (!m_readOnly)
        return;
    if (m_checkReadOnlyMode == cromError)
        throw PmException(PmDataTexts::SLockConnectionReadOnly);
    // The full deactivate and activate drops the open atom and every transaction.
    SetActive(false);
    SetActive(true);
}

QString TDBLockManager::GetTableName(const QString &table) const
{
    // Prefix "dbo" becomes "dbo.", so "Cars" becomes "dbo.Cars", while "dbo.Cars" is sent
    // unchanged.
    QString prefix = m_tablePrefix.trimmed();
    if (!prefix.endsWith(QLatin1Char('.')))
        prefix += QLatin1Char('.');
    return table.startsWith(prefix) ? table : prefix + table;
}

int TDBLockManager::LockTable(const QString &table)
{
    CheckReadOnly();
    return m_dbm->LockTable(GetTableName(table), m_user, m_lockUser);
}

int TDBLockManager::UnlockTable(const QString &table)
{
    CheckReadOnly();
    return m_dbm->UnlockTable(GetTableName(table), m_user);
}

int TDBLockManager::LockRecord(const QString &table, int recId, TAtom *transaction, bool share)
{
    CheckReadOnly();
    const QString name = GetTableName(table);
    const int result = m_dbm->LockRecord(name, recId, m_lockUser, share, m_user);
    if (result != lrDone)
        return result;
    if (TAtom *undo = UndoTransaction(transaction))
        undo->UnlockRecord(name, recId, share);
    return lrDone;
}

int TDBLockManager::UnlockRecord(const QString &table, int recId, TAtom *transaction, bool share)
{
    CheckReadOnly();
    const QString name = GetTableName(table);
    const int result = m_dbm->UnlockRecord(name, recId, share, m_user);
    if (result != lrDone)
        return result;
    // Unlocking removes the pending unlock that the earlier lock queued, so stopping the
    // transaction does not unlock the record a second time.
    if (TAtom *undo = UndoTransaction(transaction))
        undo->RemoveRecords(taUnlock, name, recId);
    return lrDone;
}

int TDBLockManager::DeleteRecord(const QString &table, int recId, TAtom *transaction)
{
    CheckReadOnly();
    const QString name = GetTableName(table);
    const int result = m_dbm->DeleteRecord(name, recId, m_lockUser, m_user);
    if (result != lrDone)
        return result;
    if (TAtom *undo = UndoTransaction(transaction))
        undo->UndeleteRecord(name, recId);
    return lrDone;
}

int TDBLockManager::UndeleteRecord(const QString &table, int recId, TAtom *transaction)
{
    CheckReadOnly();
    const QString name = GetTableName(table);
    const int result = m_dbm->UndeleteRecord(name, recId, m_lockUser, m_user);
    if (result != lrDone)
        return result;
    if (TAtom *undo = UndoTransaction(transaction))
        undo->RemoveRecords(taUndelete, name, recId);
    return lrDone;
}

void TDBLockManager::AtomCreate()
{
    CheckReadOnly();
    if (m_atom)
        throw EAtomLockException(PmDataTexts::SAtomAlreadyCreated);
    m_atom = m_dbm->StartAtom(m_user);
}

TAtom *TDBLockManager::CheckAtomOpen() const
{
    if (!m_atom)
        throw ELockException(PmDataTexts::SAtomNotCreated);
    return m_atom;
}

void TDBLockManager::AtomLockRec(const QString &table, int recId, bool share)
{
    // Atom operations only queue entries and are not checked against read-only; nothing reaches
    // the back end until AtomApply.
    CheckAtomOpen()->LockRecord(GetTableName(table), recId, share);
}

void TDBLockManager::AtomUnLockRec(const QString &table, int recId, bool)
{
    // The share flag is ignored; all queued lock entries of this record are removed.
    CheckAtomOpen()->RemoveRecords(taLock, GetTableName(table), recId);
}

void TDBLockManager::AtomDeleteRec(const QString &table, int recId)
{
    CheckAtomOpen()->DeleteRecord(GetTableName(table), recId);
}

void TDBLockManager::AtomUndeletRec(const QString &table, int recId)
{
    CheckAtomOpen()->RemoveRecords(taDelete, GetTableName(table), recId);
}

int TDBLockManager::AtomApply()
{
    CheckReadOnly();
    if (!m_atom)
        throw EAtomLockException(PmDataTexts::SAtomNotCreated);
    TAtom *copy = nullptr;
    // The copy is taken before the commit because m_atom is dropped after a success. Only a
    // successful commit adds its reverse to the open transaction, so stopping that transaction
    // also undoes the atom.
    if (m_transaction) {
        copy = m_dbm->StartAtom(m_user);
        copy->CopyFrom(*m_atom);
    }
    int result;
    try {
        result = m_dbm->CommitAtom(m_atom, m_lockUser);
    } catch (...) {
        // On an exception, only the copy is closed; m_atom stays open.
        if (copy)
            m_dbm->CloseAtom(copy);
        throw;
    }
    if (result == lrDone) {
        m_atom = nullptr;
        if (copy)
            m_transaction->AddAtomReverse(*copy);
    }
    if (copy)
        m_dbm->CloseAtom(copy);
    return result;
}

void TDBLockManager::AtomFree()
{
    CheckReadOnly();
    // A rollback that is not done is followed by closing the atom. m_atom is cleared either way.
    if (m_dbm->RollbackAtom(m_atom, m_lockUser) != lrDone)
        m_dbm->CloseAtom(m_atom);
    m_atom = nullptr;
}

TAtom *TDBLockManager::StartTransaction(bool external)
{
    CheckActive();
    CheckReadOnly();
    // Only one internal transaction can be open at a time; external ones are unlimited and tracked
    // only in m_transactions.
    if (!external && m_transaction)
        throw ETransLockException(PmDataTexts::STransactionAlreadyCreated);
    TAtom *transaction = m_dbm->StartAtom(m_user);
    m_transactions.append(transaction);
    if (!external)
        m_transaction = transaction;
    return transaction;
}

void TDBLockManager::StopTransaction(TAtom *transaction)
{
    CheckActive();
    CheckReadOnly();
    if (!transaction) {
        if (!m_transaction)
            throw ETransLockException(PmDataTexts::SOpenTransactionNotFound);
        transaction = m_transaction;
    }
    if (!m_transactions.contains(transaction))
        throw ETransLockException(PmDataTexts::STransactionNotFound);
    // A local user receives what the back end reports, so LockUser keeps the holder from the last
    // request.
    TUser lockUser;
    // A transaction with queued steps commits them; an empty one is rolled back instead.
    const int result = transaction->Count() > 0 ? m_dbm->CommitAtom(transaction, lockUser)
                                                : m_dbm->RollbackAtom(transaction, lockUser);
    // On failure the transaction stays in the list and stays open.
    if (result != lrDone)
        throw ETransLockException(PmDataTexts::STransactionStopError.arg(result));
    m_transactions.removeAll(transaction);
    if (transaction == m_transaction)
        m_transaction = nullptr;
}

void TDBLockManager::RefreshTable(QObject *sender, const QString &table)
{
    CheckActive();
    CheckReadOnly();
    m_dbm->RefreshTable(sender, GetTableName(table));
}

void TDBLockManager::RefreshTableLocal(QObject *sender, const QString &table)
{
    RefreshTableLocal(sender, siNone, Variant::Null(), table);
}

void TDBLockManager::RefreshTableLocal(QObject *sender, TSessionInfo sessionInfo, const QString &table)
{
    RefreshTableLocal(sender, sessionInfo, Variant::Null(), table);
}

void TDBLockManager::RefreshTableLocal(QObject *sender, TSessionInfo sessionInfo, const Variant &recId,
                                       const QString &table)
{
    // Without a back end the call does nothing.
    if (m_dbm)
        m_dbm->RefreshTableLocal(sender, sessionInfo, recId, GetTableName(table));
}

template <class Handler>
int TDBLockManager::ReceiverAdd(QObject *receiver, const Handler &handler)
{
    if (!m_dbm)
        return -1;
    // FreeNotification makes Notification with opRemove unregister the receiver when it is freed.
    if (IsComponent(receiver))
        FreeNotification(receiver, this);
    return m_dbm->AddCustomReceiver(receiver, handler);
}

int TDBLockManager::CustomReceiverAdd(QObject *receiver, const TOnRefresh &handler)
{
    return ReceiverAdd(receiver, handler);
}

int TDBLockManager::CustomReceiverAdd(QObject *receiver, const TOnRefreshSession &handler)
{
    return ReceiverAdd(receiver, handler);
}

int TDBLockManager::CustomReceiverAdd(QObject *receiver, const TOnRefreshRecId &handler)
{
    return ReceiverAdd(receiver, handler);
}

void TDBLockManager::CustomReceiverDelete(QObject *receiver)
{
    if (m_dbm)
        m_dbm->DeleteCustomReceiver(receiver);
}

void TDBLockManager::Notification(QObject *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove)
        CustomReceiverDelete(component);
}

void TDBLockManager::SetUserData(const QString &login, const QString &machine, const QString &lastName,
                                 const QString &firstName)
{
    // CheckActive may activate the component first, and that activation logs in with the previous
    // user data.
    CheckActive();
    m_user.Login = ShortString(login);
    m_user.Machine = ShortString(machine);
    m_user.FirstName = ShortString(firstName);
    m_user.LastName = ShortString(lastName);
}

void TDBLockManager::DoConnectionLost(TObject *)
{
    if (m_onConnectionLost)
        m_onConnectionLost(this);
    // The user handler runs first. The connection then only becomes read-only for claToReadOnly, a
    // local back end or no back end.
    if (m_connectionLostOptions->Action() == claToReadOnly || m_local || !m_dbm) {
        m_readOnly = true;
        return;
    }
    try {
        DoReconnect();
    } catch (const ESocketError &error) {
        m_readOnly = true;
        throw PmException(PmDataTexts::SReconnectError.arg(error.Message()));
    } catch (...) {
        m_readOnly = true;
        throw;
    }
}

void TDBLockManager::DoReconnect()
{
    TCustomDBManager &dbm = *m_dbm;
    dbm.ServerDisconnect();
    // Failures are counted per attempt. With ReconnectTryCount 4, the fifth failure makes failures
    // 5 > 4, so at most five attempts are made. A negative delay counts as 0.
    for (int failures = 0;;) {
        try {
            dbm.ServerConnect();
            break;
        } catch (const ESocketError &) {
            if (++failures > m_connectionLostOptions->ReconnectTryCount()) {
                dbm.ServerDisconnect();
                throw;
            }
            QThread::msleep(ulong(std::max(0, m_connectionLostOptions->ReconnectDelay())));
        }
    }
    LoginUser(dbm);
    // Only the internal transaction is restored; external ones are not.
    if (!m_transaction)
        return;
    TAtom *restore = dbm.StartAtom(m_user);
    // Reversing the queued undo steps re-applies what they would undo, such as the locks held
    // before the loss.
    restore->AddAtomReverse(*m_transaction);
    int result;
    try {
        result = dbm.CommitAtom(restore, m_lockUser);
    } catch (...) {
        dbm.CloseAtom(restore);
        throw;
    }
    // If the restore is refused, the component is deactivated entirely, which clears the atom, the
    // transactions and the back end.
    if (result != lrDone) {
        DoDeactivate();
        throw ELockException(PmDataTexts::SRestoreLocksError);
    }
}
