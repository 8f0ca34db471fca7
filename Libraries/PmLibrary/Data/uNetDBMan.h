#pragma once

#include "Data/uDBMan.h"
#include "Data/uSocketStream.h"

#include <memory>

// The back end that asks a record-lock server. A request whose connection
// fails meanwhile raises ESocketError rather than reading the zeros of a
// dead connection as an answer.
class TNetworkDBManager : public TCustomDBManager
{
public:
    // Connects at once (ESocketError when that fails) and listens for the
    // server's table notices.
    TNetworkDBManager(int port, const TNotifyEvent &connectionLostEvent, const QString &hostName,
                      int timeout = TSocketStream::DefaultTimeout);
    ~TNetworkDBManager() override;

    TSocketStream *Stream() const { return m_stream.get(); }

    TManagerStatus Status() const override;
    // Announces the table, then distributes the tables the server names
    // (to every receiver) and the table itself (to all but the sender).
    void RefreshTable(QObject *sender, const QString &tableName) override;
    void ServerConnect() override;
    void ServerDisconnect() override;
    void CloseAtom(TAtom *atom) override;
    int RollbackAtom(TAtom *atom, TUser &lockUser) override;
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

    // The answers of these are valid while the connection is healthy.
    bool GetVersion(QString &system, int &major, int &minor, int &release, int &build) override;
    bool GetUpTime(double &upTime);
    bool GetServerParameters(int &port, bool &verbose, int &maxConnections);
    bool SetServerParameters(int port, bool verbose, int maxConnections);

    // Listens for monitor notices (handed to the handler) and reads the
    // server's state; 0, or 6 when reading failed.
    int RegisterAsMonitor(TTables &tables, TUsers &users, const TChannelReadEvent &onNotify, TLogList &logs);

private:
    template <class Exchange>
    auto Request(Exchange exchange, bool checkConnection = true);
    int LockRequest(quint8 command, const QString &table, int recId, const TUser &user, TUser &lockUser);
    int AtomRequest(quint8 command, TAtom *atom, TUser &lockUser);
    void RefreshNotify(TChannel *channel);
    static QStringList ReadTableNames(TChannel &channel);
    void ReadSnapshot(TChannel &channel, TTables &tables, TUsers &users, TLogList &logs);
    void CheckConnection() const;

    TNotifyEvent m_connectionLostEvent;
    QString m_hostName;
    int m_port;
    int m_timeout;
    TChannelReadEvent m_onMonitorNotify;
    // Declared before the listeners: they go first.
    std::unique_ptr<TSocketStream> m_stream;
    std::unique_ptr<TWaitForNotificationThread> m_refreshThread;
    std::unique_ptr<TWaitForNotificationThread> m_monitorThread;
};
