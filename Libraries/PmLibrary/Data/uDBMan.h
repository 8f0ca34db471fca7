#pragma once

#include "Data/uDBLockTypes.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Object.h"
#include "Rtl/Variant.h"

#include <QList>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TChannel;

enum TManagerStatus { sOK, sFailure };
enum TSessionInfo { siNone, siOwn, siForeign };

using TOnRefresh = std::function<void(const QString &tableName)>;
using TOnRefreshSession = std::function<void(TSessionInfo sessionInfo, const QString &tableName)>;
using TOnRefreshRecId = std::function<void(TSessionInfo sessionInfo, const QString &tableName, const Variant &rec)>;
using TChannelReadEvent = std::function<void(TChannel *channel)>;

// A lock error; it may name the login of the user who holds the lock.
class ELockException : public Exception
{
public:
    explicit ELockException(const QString &message, const QString &lockUserLogin = QString(), int userId = 0)
        : Exception(message), m_lockUserLogin(lockUserLogin), m_userId(userId)
    {
    }
    QString ClassName() const override { return QStringLiteral("ELockException"); }
    const QString &LockUserLogin() const { return m_lockUserLogin; }
    int UserId() const { return m_userId; }

private:
    QString m_lockUserLogin;
    int m_userId;
};
PM_DECLARE_EXCEPTION(EAtomLockException, ELockException);
PM_DECLARE_EXCEPTION(ETransLockException, ELockException);

// A receiver of table notices and the one handler it registered.
class TRefreshEvent
{
public:
    QObject *Receiver = nullptr;
    TOnRefresh OnRefresh;
    TOnRefreshSession OnRefreshSession;
    TOnRefreshRecId OnRefreshRecId;

    // The most detailed handler that is set.
    void Execute(TSessionInfo sessionInfo, const QString &tableName, const Variant &recId) const;
};

class TRefreshList
{
public:
    int Count() const { return int(m_items.size()); }
    const TRefreshEvent &Items(int index) const { return m_items.at(index); }
    int IndexOf(const QObject *receiver) const;
    int AddEvent(QObject *receiver, const TOnRefresh &handler);
    int AddEvent(QObject *receiver, const TOnRefreshSession &handler);
    int AddEvent(QObject *receiver, const TOnRefreshRecId &handler);
    void DeleteEvent(const QObject *receiver);

private:
    int Append(const TRefreshEvent &event);

    QList<TRefreshEvent> m_items;
};

// A back end of the lock-manager component: it applies lock requests and
// tells the registered receivers which tables changed. It owns the atoms it
// started; removing one frees it. Result codes are those of TLockResult.
class TCustomDBManager : public TObject
{
public:
    TCustomDBManager() = default;
    ~TCustomDBManager() override = default;
    TCustomDBManager(const TCustomDBManager &) = delete;
    TCustomDBManager &operator=(const TCustomDBManager &) = delete;

    const TOnRefreshRecId &OnRefreshTable() const { return m_onRefreshTable; }
    void SetOnRefreshTable(const TOnRefreshRecId &handler) { m_onRefreshTable = handler; }

    virtual TManagerStatus Status() const = 0;
    // Distributes the table to the receivers.
    virtual void RefreshTable(QObject *sender, const QString &tableName);
    virtual void ServerConnect() {}
    virtual void ServerDisconnect() {}
    // Each raises Exception "Atom does not exist." for an atom it did not start.
    virtual void CloseAtom(TAtom *atom) = 0;
    virtual int RollbackAtom(TAtom *atom, TUser &lockUser) = 0;
    virtual int CommitAtom(TAtom *atom, TUser &lockUser) = 0;
    virtual int LockTable(const QString &table, const TUser &user, TUser &lockUser) = 0;
    virtual int UnlockTable(const QString &table, const TUser &user) = 0;
    virtual int LockRecord(const QString &table, int recId, TUser &lockUser, bool share, const TUser &user) = 0;
    virtual int UnlockRecord(const QString &table, int recId, bool share, const TUser &user) = 0;
    virtual int DeleteRecord(const QString &table, int recId, TUser &lockUser, const TUser &user) = 0;
    virtual int UndeleteRecord(const QString &table, int recId, TUser &lockUser, const TUser &user) = 0;
    virtual int LoginUser(const TUser &user) = 0;
    virtual int LogoutUser() = 0;
    virtual bool IsUserLoggedIn(const QString &login) = 0;
    virtual bool GetVersion(QString &system, int &major, int &minor, int &release, int &build) = 0;

    // The receiver's index; a receiver registers once.
    int AddCustomReceiver(QObject *receiver, const TOnRefresh &handler);
    int AddCustomReceiver(QObject *receiver, const TOnRefreshSession &handler);
    int AddCustomReceiver(QObject *receiver, const TOnRefreshRecId &handler);
    void DeleteCustomReceiver(const QObject *receiver);
    // OnRefreshTable, then every receiver but the sender, in the order they
    // registered.
    void RefreshTableLocal(QObject *sender, TSessionInfo sessionInfo, const Variant &recId, const QString &tableName);
    void RefreshTableLocal(QObject *sender, const QString &tableName);

    // A new atom of the user, owned.
    TAtom *StartAtom(const TUser &user);
    bool HasAtom(const TAtom *atom) const;
    int AtomCount() const { return int(m_atoms.size()); }

protected:
    // Raises "Atom does not exist." for an atom it did not start.
    void CheckAtom(const TAtom *atom) const;
    // Removes and frees the atom.
    void RemoveAtom(TAtom *atom);

private:
    template <class Handler>
    int AddReceiver(QObject *receiver, const Handler &handler);

    TOnRefreshRecId m_onRefreshTable;
    QRecursiveMutex m_customReceivers;
    TRefreshList m_refreshList;
    std::vector<std::unique_ptr<TAtom>> m_atoms;
};
