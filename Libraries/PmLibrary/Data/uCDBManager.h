#pragma once

#include "Core/PmClasses.h"
#include "Data/uDBMan.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"

#include <QObject>
#include <QString>

#include <memory>

namespace DBLockEnum {
Q_NAMESPACE

// What an operation does while the connection is read-only.
enum TCheckReadOnlyMode { cromError, cromReconnect };
Q_ENUM_NS(TCheckReadOnlyMode)

// What a lost connection leads to.
enum TConnectionLostAction { claToReadOnly, claReconnect };
Q_ENUM_NS(TConnectionLostAction)

} // namespace DBLockEnum
using namespace DBLockEnum;

class TConnectionLostOptions : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(DBLockEnum::TConnectionLostAction Action READ Action WRITE SetAction)
    PM_DEFAULT(Action, "claReconnect")
    Q_PROPERTY(int ReconnectDelay READ ReconnectDelay WRITE SetReconnectDelay)
    PM_DEFAULT(ReconnectDelay, "500")
    Q_PROPERTY(int ReconnectTryCount READ ReconnectTryCount WRITE SetReconnectTryCount)
    PM_DEFAULT(ReconnectTryCount, "4")

public:
    Q_INVOKABLE explicit TConnectionLostOptions(QObject *owner = nullptr) : TPmPersistent(owner) {}

    TConnectionLostAction Action() const { return FAction; }
    void SetAction(TConnectionLostAction value) { FAction = value; }
    // Milliseconds between two connection attempts.
    int ReconnectDelay() const { return FReconnectDelay; }
    void SetReconnectDelay(int value) { FReconnectDelay = value; }
    // Failed attempts allowed after the first one.
    int ReconnectTryCount() const { return FReconnectTryCount; }
    void SetReconnectTryCount(int value) { FReconnectTryCount = value; }

private:
    TConnectionLostAction FAction = claReconnect;
    int FReconnectDelay = 500;
    int FReconnectTryCount = 4;
};

// Locks records and tables of the application's database for its user,
// in this process or through a record-lock server: single operations,
// atoms (batches applied as one unit) and transactions (what to undo when
// they stop). A refused request is no error: it returns the code and
// LockUser names the holder.
class TDBLockManager : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "False")
    Q_PROPERTY(bool ActivateOnCheck READ ActivateOnCheck WRITE SetActivateOnCheck)
    PM_DEFAULT(ActivateOnCheck, "True")
    Q_PROPERTY(DBLockEnum::TCheckReadOnlyMode CheckReadOnlyMode READ CheckReadOnlyMode WRITE SetCheckReadOnlyMode)
    PM_DEFAULT(CheckReadOnlyMode, "cromError")
    Q_PROPERTY(TConnectionLostOptions *ConnectionLostOptions READ ConnectionLostOptions WRITE SetConnectionLostOptions)
    Q_PROPERTY(QString HostName READ HostName WRITE SetHostName)
    Q_PROPERTY(bool Local READ Local WRITE SetLocal)
    PM_DEFAULT(Local, "False")
    Q_PROPERTY(int PortNumber READ PortNumber WRITE SetPortNumber)
    PM_DEFAULT(PortNumber, "0")
    Q_PROPERTY(QString TablePrefix READ TablePrefix WRITE SetTablePrefix)
    Q_PROPERTY(int ServerTimeout READ ServerTimeout WRITE SetServerTimeout)
    PM_DEFAULT(ServerTimeout, "30000")

public:
    Q_INVOKABLE explicit TDBLockManager(QObject *owner = nullptr);
    ~TDBLockManager() override;

    bool Active() const { return FActive; }
    // At design time or while loading only the flag is stored.
    void SetActive(bool value);
    // Activates when Active was stored set.
    void Loaded();
    bool ActivateOnCheck() const { return FActivateOnCheck; }
    void SetActivateOnCheck(bool value) { FActivateOnCheck = value; }
    TCheckReadOnlyMode CheckReadOnlyMode() const { return FCheckReadOnlyMode; }
    void SetCheckReadOnlyMode(TCheckReadOnlyMode value) { FCheckReadOnlyMode = value; }
    TConnectionLostOptions *ConnectionLostOptions() const { return FConnectionLostOptions.get(); }
    void SetConnectionLostOptions(const TConnectionLostOptions *value) { FConnectionLostOptions->Assign(value); }
    QString HostName() const { return FHostName; }
    void SetHostName(const QString &value) { FHostName = value; }
    bool Local() const { return FLocal; }
    void SetLocal(bool value) { FLocal = value; }
    int PortNumber() const { return FPortNumber; }
    void SetPortNumber(int value) { FPortNumber = value; }
    QString TablePrefix() const { return FTablePrefix; }
    void SetTablePrefix(const QString &value) { FTablePrefix = value; }
    // Milliseconds to wait for the server's answer (and for a connection).
    int ServerTimeout() const { return FServerTimeout; }
    void SetServerTimeout(int value) { FServerTimeout = value; }
    const TUser &User() const { return FUser; }
    void SetUser(const TUser &value) { FUser = value; }
    const TNotifyEvent &OnConnectionLost() const { return FOnConnectionLost; }
    void SetOnConnectionLost(const TNotifyEvent &handler) { FOnConnectionLost = handler; }
    const TOnRefreshRecId &OnRefreshTable() const { return FOnRefreshTable; }
    void SetOnRefreshTable(const TOnRefreshRecId &handler) { FOnRefreshTable = handler; }

    TAtom *Atom() const { return FAtom; }
    TCustomDBManager *DBM() const { return FDBM.get(); }
    const TUser &LockUser() const { return FLockUser; }
    bool ReadOnly() const { return FReadOnly; }
    TAtom *Transaction() const { return FTransaction; }

    // The prefixed name sent for a table.
    QString GetTableName(const QString &table) const;

    int LockTable(const QString &table);
    int UnlockTable(const QString &table);
    // A success records its undo in the given transaction, else in the open
    // one.
    int LockRecord(const QString &table, int recId, TAtom *transaction = nullptr, bool share = false);
    int UnlockRecord(const QString &table, int recId, TAtom *transaction = nullptr, bool share = false);
    int DeleteRecord(const QString &table, int recId, TAtom *transaction = nullptr);
    int UndeleteRecord(const QString &table, int recId, TAtom *transaction = nullptr);

    void AtomCreate();
    void AtomLockRec(const QString &table, int recId, bool share = false);
    void AtomUnLockRec(const QString &table, int recId, bool share = false);
    void AtomDeleteRec(const QString &table, int recId);
    void AtomUndeletRec(const QString &table, int recId);
    // A refused atom stays open.
    int AtomApply();
    void AtomFree();
    bool ActiveAtom() const { return FAtom != nullptr; }

    // An external transaction is one of several the caller keeps; it goes
    // invalid when the component is deactivated.
    TAtom *StartTransaction(bool external = false);
    // Releases what the transaction recorded; without one, the open one.
    void StopTransaction(TAtom *transaction = nullptr);
    bool ActiveTransaction() const { return FTransaction != nullptr; }

    // Announces the table through the back end; its receivers but the
    // sender hear of it.
    void RefreshTable(QObject *sender, const QString &table);
    // Tells the receivers only.
    void RefreshTableLocal(QObject *sender, const QString &table);
    void RefreshTableLocal(QObject *sender, TSessionInfo sessionInfo, const QString &table);
    void RefreshTableLocal(QObject *sender, TSessionInfo sessionInfo, const Variant &recId, const QString &table);

    // The receiver's index at the back end, -1 without one; a component
    // receiver leaves when it is freed.
    int CustomReceiverAdd(QObject *receiver, const TOnRefresh &handler);
    int CustomReceiverAdd(QObject *receiver, const TOnRefreshSession &handler);
    int CustomReceiverAdd(QObject *receiver, const TOnRefreshRecId &handler);
    void CustomReceiverDelete(QObject *receiver);

    // Requires an active connection; the values go with every later request.
    void SetUserData(const QString &login, const QString &machine, const QString &lastName, const QString &firstName);

protected:
    void Notification(QObject *component, TOperation operation) override;

private:
    void DoActivate();
    void DoDeactivate();
    void CheckActive();
    void CheckReadOnly();
    TAtom *CheckAtomOpen() const;
    // Runs on the main thread when the connection to the server is lost.
    void DoConnectionLost(TObject *sender);
    void DoReconnect();
    // Logs the user in; a refusal raises ELockException.
    void LoginUser(TCustomDBManager &dbm);
    template <class Handler>
    int ReceiverAdd(QObject *receiver, const Handler &handler);
    TAtom *UndoTransaction(TAtom *given) const { return given ? given : FTransaction; }

    bool FActive = false;
    bool FActivateOnCheck = true;
    TCheckReadOnlyMode FCheckReadOnlyMode = cromError;
    std::unique_ptr<TConnectionLostOptions> FConnectionLostOptions;
    QString FHostName;
    bool FLocal = false;
    int FPortNumber = 0;
    QString FTablePrefix;
    int FServerTimeout;
    TUser FUser;
    TNotifyEvent FOnConnectionLost;
    TOnRefreshRecId FOnRefreshTable;
    std::unique_ptr<TCustomDBManager> FDBM;
    TAtom *FAtom = nullptr;
    TAtom *FTransaction = nullptr;
    TAtomsList FTransactions;
    TUser FLockUser;
    bool FReadOnly = true;
};
