#include "Data/uCDBManager.h"

#include "Core/PmExcept.h"
#include "Data/PmDataTexts.h"
#include "Data/uLocalDBMan.h"
#include "Data/uNetDBMan.h"

#include <QThread>

TDBLockManager::TDBLockManager(QObject *owner)
    : TComponent(owner), FConnectionLostOptions(std::make_unique<TConnectionLostOptions>()),
      FServerTimeout(TSocketStream::DefaultTimeout)
{
}

TDBLockManager::~TDBLockManager()
{
    FDBM.reset();
}

void TDBLockManager::SetActive(bool value)
{
    if (value == FActive)
        return;
    if (ComponentState() & (csDesigning | csLoading)) {
        FActive = value;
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
    if (FActive && !(ComponentState() & csDesigning)) {
        FActive = false;
        DoActivate();
    }
}

void TDBLockManager::LoginUser(TCustomDBManager &dbm)
{
    const int result = dbm.LoginUser(FUser);
    if (result != lrDone)
        throw ELockException(PmDataTexts::SLoginRefused.arg(result));
}

void TDBLockManager::DoActivate()
{
    std::unique_ptr<TCustomDBManager> dbm;
    if (FLocal) {
        dbm = std::make_unique<TLocalDBManager>();
    } else {
        dbm = std::make_unique<TNetworkDBManager>(
            FPortNumber, [this](TObject *sender) { DoConnectionLost(sender); }, FHostName, FServerTimeout);
        LoginUser(*dbm);
    }
    dbm->SetOnRefreshTable([this](TSessionInfo sessionInfo, const QString &tableName, const Variant &recId) {
        if (FOnRefreshTable)
            FOnRefreshTable(sessionInfo, tableName, recId);
    });
    FDBM = std::move(dbm);
    FActive = true;
    FReadOnly = false;
}

void TDBLockManager::DoDeactivate()
{
    FActive = false;
    FReadOnly = true;
    FAtom = nullptr;
    FTransaction = nullptr;
    FTransactions.clear();
    FDBM.reset();
}

void TDBLockManager::CheckActive()
{
    if (!FActive && FActivateOnCheck)
        SetActive(true);
    if (!FActive)
        throw ELockException(PmDataTexts::SLockConnectionInactive);
}

void TDBLockManager::CheckReadOnly()
{
    if (!FReadOnly)
        return;
    if (FCheckReadOnlyMode == cromError)
        throw PmException(PmDataTexts::SLockConnectionReadOnly);
    SetActive(false);
    SetActive(true);
}

QString TDBLockManager::GetTableName(const QString &table) const
{
    QString prefix = FTablePrefix.trimmed();
    if (!prefix.endsWith(QLatin1Char('.')))
        prefix += QLatin1Char('.');
    return table.startsWith(prefix) ? table : prefix + table;
}

int TDBLockManager::LockTable(const QString &table)
{
    CheckReadOnly();
    return FDBM->LockTable(GetTableName(table), FUser, FLockUser);
}

int TDBLockManager::UnlockTable(const QString &table)
{
    CheckReadOnly();
    return FDBM->UnlockTable(GetTableName(table), FUser);
}

int TDBLockManager::LockRecord(const QString &table, int recId, TAtom *transaction, bool share)
{
    CheckReadOnly();
    const QString name = GetTableName(table);
    const int result = FDBM->LockRecord(name, recId, FLockUser, share, FUser);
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
    const int result = FDBM->UnlockRecord(name, recId, share, FUser);
    if (result != lrDone)
        return result;
    if (TAtom *undo = UndoTransaction(transaction))
        undo->RemoveRecords(taUnlock, name, recId);
    return lrDone;
}

int TDBLockManager::DeleteRecord(const QString &table, int recId, TAtom *transaction)
{
    CheckReadOnly();
    const QString name = GetTableName(table);
    const int result = FDBM->DeleteRecord(name, recId, FLockUser, FUser);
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
    const int result = FDBM->UndeleteRecord(name, recId, FLockUser, FUser);
    if (result != lrDone)
        return result;
    if (TAtom *undo = UndoTransaction(transaction))
        undo->RemoveRecords(taUndelete, name, recId);
    return lrDone;
}

void TDBLockManager::AtomCreate()
{
    CheckReadOnly();
    if (FAtom)
        throw EAtomLockException(PmDataTexts::SAtomAlreadyCreated);
    FAtom = FDBM->StartAtom(FUser);
}

TAtom *TDBLockManager::CheckAtomOpen() const
{
    if (!FAtom)
        throw ELockException(PmDataTexts::SAtomNotCreated);
    return FAtom;
}

void TDBLockManager::AtomLockRec(const QString &table, int recId, bool share)
{
    CheckAtomOpen()->LockRecord(GetTableName(table), recId, share);
}

void TDBLockManager::AtomUnLockRec(const QString &table, int recId, bool)
{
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
    if (!FAtom)
        throw EAtomLockException(PmDataTexts::SAtomNotCreated);
    TAtom *copy = nullptr;
    if (FTransaction) {
        copy = FDBM->StartAtom(FUser);
        copy->CopyFrom(*FAtom);
    }
    int result;
    try {
        result = FDBM->CommitAtom(FAtom, FLockUser);
    } catch (...) {
        if (copy)
            FDBM->CloseAtom(copy);
        throw;
    }
    if (result == lrDone) {
        FAtom = nullptr;
        if (copy)
            FTransaction->AddAtomReverse(*copy);
    }
    if (copy)
        FDBM->CloseAtom(copy);
    return result;
}

void TDBLockManager::AtomFree()
{
    CheckReadOnly();
    if (FDBM->RollbackAtom(FAtom, FLockUser) != lrDone)
        FDBM->CloseAtom(FAtom);
    FAtom = nullptr;
}

TAtom *TDBLockManager::StartTransaction(bool external)
{
    CheckActive();
    CheckReadOnly();
    if (!external && FTransaction)
        throw ETransLockException(PmDataTexts::STransactionAlreadyCreated);
    TAtom *transaction = FDBM->StartAtom(FUser);
    FTransactions.append(transaction);
    if (!external)
        FTransaction = transaction;
    return transaction;
}

void TDBLockManager::StopTransaction(TAtom *transaction)
{
    CheckActive();
    CheckReadOnly();
    if (!transaction) {
        if (!FTransaction)
            throw ETransLockException(PmDataTexts::SOpenTransactionNotFound);
        transaction = FTransaction;
    }
    if (!FTransactions.contains(transaction))
        throw ETransLockException(PmDataTexts::STransactionNotFound);
    TUser lockUser;
    const int result = transaction->Count() > 0 ? FDBM->CommitAtom(transaction, lockUser)
                                                : FDBM->RollbackAtom(transaction, lockUser);
    if (result != lrDone)
        throw ETransLockException(PmDataTexts::STransactionStopError.arg(result));
    FTransactions.removeAll(transaction);
    if (transaction == FTransaction)
        FTransaction = nullptr;
}

void TDBLockManager::RefreshTable(QObject *sender, const QString &table)
{
    CheckActive();
    CheckReadOnly();
    FDBM->RefreshTable(sender, GetTableName(table));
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
    if (FDBM)
        FDBM->RefreshTableLocal(sender, sessionInfo, recId, GetTableName(table));
}

template <class Handler>
int TDBLockManager::ReceiverAdd(QObject *receiver, const Handler &handler)
{
    if (!FDBM)
        return -1;
    if (IsComponent(receiver))
        FreeNotification(receiver, this);
    return FDBM->AddCustomReceiver(receiver, handler);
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
    if (FDBM)
        FDBM->DeleteCustomReceiver(receiver);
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
    CheckActive();
    FUser.Login = ShortString(login);
    FUser.Machine = ShortString(machine);
    FUser.FirstName = ShortString(firstName);
    FUser.LastName = ShortString(lastName);
}

void TDBLockManager::DoConnectionLost(TObject *)
{
    if (FOnConnectionLost)
        FOnConnectionLost(this);
    if (FConnectionLostOptions->Action() == claToReadOnly || FLocal || !FDBM) {
        FReadOnly = true;
        return;
    }
    try {
        DoReconnect();
    } catch (const ESocketError &error) {
        FReadOnly = true;
        throw PmException(PmDataTexts::SReconnectError.arg(error.Message()));
    } catch (...) {
        FReadOnly = true;
        throw;
    }
}

void TDBLockManager::DoReconnect()
{
    TCustomDBManager &dbm = *FDBM;
    dbm.ServerDisconnect();
    for (int failures = 0;;) {
        try {
            dbm.ServerConnect();
            break;
        } catch (const ESocketError &) {
            if (++failures > FConnectionLostOptions->ReconnectTryCount()) {
                dbm.ServerDisconnect();
                throw;
            }
            QThread::msleep(ulong(std::max(0, FConnectionLostOptions->ReconnectDelay())));
        }
    }
    LoginUser(dbm);
    if (!FTransaction)
        return;
    TAtom *restore = dbm.StartAtom(FUser);
    restore->AddAtomReverse(*FTransaction);
    int result;
    try {
        result = dbm.CommitAtom(restore, FLockUser);
    } catch (...) {
        dbm.CloseAtom(restore);
        throw;
    }
    if (result != lrDone) {
        DoDeactivate();
        throw ELockException(PmDataTexts::SRestoreLocksError);
    }
}
