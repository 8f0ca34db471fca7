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

    TConnectionLostAction Action() const { return m_action; }
    void SetAction(TConnectionLostAction value) { m_action = value; }
    // Milliseconds between two connection attempts.
    int ReconnectDelay() const { return m_reconnectDelay; }
    void SetReconnectDelay(int value) { m_reconnectDelay = value; }
    // Failed attempts allowed after the first one.
    int ReconnectTryCount() const { return m_reconnectTryCount; }
    void SetReconnectTryCount(int value) { m_reconnectTryCount = value; }

private:
    TConnectionLostAction m_action = claReconnect;
    int m_reconnectDelay = 500;
    int m_reconnectTryCount = 4;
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

    bool Active() const { return m_active; }
    // At design time or while loading only the flag is stored.
    void SetActive(bool value);
    // Activates when Active was stored set.
    void Loaded();
    bool ActivateOnCheck() const { return m_activateOnCheck; }
    void SetActivateOnCheck(bool value) { m_activateOnCheck = value; }
    TCheckReadOnlyMode CheckReadOnlyMode() const { return m_checkReadOnlyMode; }
    void SetCheckReadOnlyMode(TCheckReadOnlyMode value) { m_checkReadOnlyMode = value; }
    TConnectionLostOptions *ConnectionLostOptions() const { return m_connectionLostOptions.get(); }
    void SetConnectionLostOptions(const TConnectionLostOptions *value) { m_connectionLostOptions->Assign(value); }
    QString HostName() const { return m_hostName; }
    void SetHostName(const QString &value) { m_hostName = value; }
    bool Local() const { return m_local; }
    void SetLocal(bool value) { m_local = value; }
    int PortNumber() const { return m_portNumber; }
    void SetPortNumber(int value) { m_portNumber = value; }
    QString TablePrefix() const { return m_tablePrefix; }
    void SetTablePrefix(const QString &value) { m_tablePrefix = value; }
    // Milliseconds to wait for the server's answer (and for a connection).
    int ServerTimeout() const { return m_serverTimeout; }
    void SetServerTimeout(int value) { m_serverTimeout = value; }
    const TUser &User() const { return m_user; }
    void SetUser(const TUser &value) { m_user = value; }
    const TNotifyEvent &OnConnectionLost() const { return m_onConnectionLost; }
    void SetOnConnectionLost(const TNotifyEvent &handler) { m_onConnectionLost = handler; }
    const TOnRefreshRecId &OnRefreshTable() const { return m_onRefreshTable; }
    void SetOnRefreshTable(const TOnRefreshRecId &handler) { m_onRefreshTable = handler; }

    TAtom *Atom() const { return m_atom; }
    TCustomDBManager *DBM() const { return m_dbm.get(); }
    const TUser &LockUser() const { return m_lockUser; }
    bool ReadOnly() const { return m_readOnly; }
    TAtom *Transaction() const { return m_transaction; }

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
    bool ActiveAtom() const { return m_atom != nullptr; }

    // An external transaction is one of several the caller keeps; it goes
    // invalid when the component is deactivated.
    TAtom *StartTransaction(bool external = false);
    // Releases what the transaction recorded; without one, the open one.
    void StopTransaction(TAtom *transaction = nullptr);
    bool ActiveTransaction() const { return m_transaction != nullptr; }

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
    TAtom *UndoTransaction(TAtom *given) const { return given ? given : m_transaction; }

    bool m_active = false;
    bool m_activateOnCheck = true;
    TCheckReadOnlyMode m_checkReadOnlyMode = cromError;
    std::unique_ptr<TConnectionLostOptions> m_connectionLostOptions;
    QString m_hostName;
    bool m_local = false;
    int m_portNumber = 0;
    QString m_tablePrefix;
    int m_serverTimeout;
    TUser m_user;
    TNotifyEvent m_onConnectionLost;
    TOnRefreshRecId m_onRefreshTable;
    std::unique_ptr<TCustomDBManager> m_dbm;
    TAtom *m_atom = nullptr;
    TAtom *m_transaction = nullptr;
    TAtomsList m_transactions;
    TUser m_lockUser;
    bool m_readOnly = true;
};
