/*
 * Starts, commits and rolls back one engine transaction per Transaction object, building its
 * parameter block from the options, and lets a scoped TransactionUse start one for a single piece
 * of work. The handle is the only state: non-null means active, Commit and Rollback clear it, and
 * the retaining forms keep it. A Transaction rolls back when its connection emits AboutToClose and
 * when it is destroyed; failures there are swallowed and the handle is dropped. TransactionUse
 * commits or rolls back only a transaction it started itself.
 */
#include "Firebird/Transaction.h"

#include "Firebird/Connection.h"
#include "Firebird/FbApi.h"
#include "Firebird/FbTexts.h"

namespace Fb {

namespace {

// The isolation tag comes first, then access and wait mode; a lock timeout is added only when
// waiting with a positive value, so Wait with LockTimeout 0 waits without limit.
Api::XpbBuilder BuildTpb(const TransactionOptions &options)
{
    Api::XpbBuilder tpb = Api::NewXpb(Firebird::IXpbBuilder::TPB);
    Api::Status status;
    Api::Call([&] {
        switch (options.Level) {
        case Isolation::ReadCommitted:
            tpb->insertTag(&status, isc_tpb_read_committed);
            tpb->insertTag(&status, options.RecordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
            break;
        case Isolation::Snapshot:
            tpb->insertTag(&status, isc_tpb_concurrency);
            break;
        case Isolation::SnapshotTableStability:
            tpb->insertTag(&status, isc_tpb_consistency);
            break;
        }
        tpb->insertTag(&status, options.ReadOnly ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(&status, options.Wait ? isc_tpb_wait : isc_tpb_nowait);
        if (options.Wait && options.LockTimeout > 0)
            tpb->insertInt(&status, isc_tpb_lock_timeout, options.LockTimeout);
    });
    return tpb;
}

} // namespace

Transaction::Transaction(Fb::Connection *connection, QObject *owner) : QObject(owner)
{
    SetConnection(connection);
}

Transaction::~Transaction()
{
    rollbackQuietly();
}

void Transaction::SetConnection(Fb::Connection *connection)
{
    // Moving an active transaction is refused because its handle belongs to the old connection's
    // attachment; the old connection's signals are cut so its closing no longer rolls this one
    // back.
    if (Active())
        throw EFbError(FbTexts::STransactionActive);
    if (m_connection)
        disconnect(m_connection, nullptr, this, nullptr);
    m_connection = connection;
    if (connection)
        connect(connection, &Fb::Connection::AboutToClose, this, &Transaction::rollbackQuietly);
}

Firebird::ITransaction *Transaction::Handle() const
{
    if (!m_handle)
        throw EFbError(FbTexts::STransactionNotActive);
    return m_handle;
}

void Transaction::StartTransaction()
{
    if (Active())
        throw EFbError(FbTexts::STransactionActive);
    if (!m_connection)
        throw EFbError(FbTexts::SNoConnection);
    Firebird::IAttachment *attachment = m_connection->Attachment();
    Api::XpbBuilder tpb = BuildTpb(m_options);
    Api::Status status;
    m_handle = Api::Call(
        [&] { return attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status)); });
}

void Transaction::Commit()
{
    Api::Status status;
    Api::Call(codec(), [&] { Handle()->commit(&status); });
    // Reached only if commit returned without raising, so a failed commit leaves the transaction
    // active.
    m_handle = nullptr;
}

void Transaction::Rollback()
{
    Api::Status status;
    Api::Call(codec(), [&] { Handle()->rollback(&status); });
    m_handle = nullptr;
}

void Transaction::CommitRetaining()
{
    Api::Status status;
    // The handle is kept, so the transaction stays active after the work is ended.
    Api::Call(codec(), [&] { Handle()->commitRetaining(&status); });
}

void Transaction::RollbackRetaining()
{
    Api::Status status;
    Api::Call(codec(), [&] { Handle()->rollbackRetaining(&status); });
}

const CharSetCodec *Transaction::codec() const
{
    // Without a connection the codec is null.
    return m_connection ? &m_connection->Codec() : nullptr;
}

void Transaction::rollbackQuietly()
{
    if (!m_handle)
        return;
    try {
        // If the rollback raises, std::exchange still takes the handle out, so Active() is false
        // either way.
        Rollback();
    } catch (const EFbError &) {
        // The attachment is going away; the engine ends the transaction.
        Api::Ref<Firebird::ITransaction> lost(std::exchange(m_handle, nullptr));
    }
}

TransactionUse::TransactionUse(Transaction &transaction) : m_transaction(transaction)
{
    if (!transaction.Active()) {
        transaction.StartTransaction();
        m_started = true;
    }
}

TransactionUse::~TransactionUse()
{
    // A transaction this use did not start, or one already ended elsewhere, is left alone.
    if (!m_started || !m_transaction.Active())
        return;
    try {
        m_transaction.Rollback();
    } catch (const EFbError &) {
        // The failure that ends the work is the one worth reporting.
    }
}

void TransactionUse::Commit()
{
    if (m_started && m_transaction.Active())
        m_transaction.Commit();
    // Cleared even when nothing was committed, so the destructor no longer rolls back.
    m_started = false;
}

} // namespace Fb
