#pragma once

#include <QObject>
#include <QPointer>

namespace Firebird {
class ITransaction;
}

namespace Fb {

class CharSetCodec;
class Connection;

enum class Isolation { ReadCommitted, Snapshot, SnapshotTableStability };

struct TransactionOptions
{
    Isolation Level = Isolation::ReadCommitted;
    bool ReadOnly = false;
    // Read committed: read the last committed version of a record rather
    // than waiting for (or failing on) an uncommitted change.
    bool RecordVersion = true;
    // Wait for a record another transaction holds; with a positive
    // LockTimeout for at most that many seconds, otherwise without limit.
    bool Wait = true;
    int LockTimeout = 0;
};

// A transaction on one connection; a connection takes any number of them.
// Closing the connection rolls back the ones still active.
class Transaction : public QObject
{
    Q_OBJECT

public:
    explicit Transaction(Fb::Connection *connection = nullptr, QObject *owner = nullptr);
    ~Transaction() override;

    Fb::Connection *Connection() const { return m_connection; }
    // Raises EFbError while active.
    void SetConnection(Fb::Connection *connection);
    TransactionOptions &Options() { return m_options; }
    const TransactionOptions &Options() const { return m_options; }

    bool Active() const { return m_handle != nullptr; }
    void StartTransaction();
    void Commit();
    void Rollback();
    // End the work but keep the transaction's context (and its cursors).
    void CommitRetaining();
    void RollbackRetaining();

    Firebird::ITransaction *Handle() const;

private:
    void rollbackQuietly();
    const CharSetCodec *codec() const;

    QPointer<Fb::Connection> m_connection;
    TransactionOptions m_options;
    Firebird::ITransaction *m_handle = nullptr;
};

// Uses a transaction for one piece of work: starts it when it is not active
// and then, when the work ends with Commit(), commits it; when the work
// ends otherwise, rolls it back. A transaction active before is left alone.
class TransactionUse
{
public:
    explicit TransactionUse(Transaction &transaction);
    ~TransactionUse();
    TransactionUse(const TransactionUse &) = delete;
    TransactionUse &operator=(const TransactionUse &) = delete;

    bool Started() const { return m_started; }
    void Commit();

private:
    Transaction &m_transaction;
    bool m_started = false;
};

} // namespace Fb
