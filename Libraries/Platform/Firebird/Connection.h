#pragma once

#include "Firebird/CharSetCodec.h"
#include "Firebird/ConnectionParams.h"

#include <QObject>

#include <memory>

namespace Firebird {
class IAttachment;
}

namespace Fb {

class LockTableClaim;
class Transaction;

// One attachment to a database: a local path opens the embedded engine,
// "host:path" (unless a file here has that name) or a server parameter goes
// to a server over TCP/IP. The
// password parameter is handed to the engine only (the embedded engine
// ignores it; file permissions guard a local database). An embedded
// connection holds a claim on its file while it is open (LockTableClaim).
class Connection : public QObject
{
    Q_OBJECT

public:
    explicit Connection(QObject *owner = nullptr);
    ~Connection() override;

    ConnectionParams &Params() { return m_params; }
    const ConnectionParams &Params() const { return m_params; }
    // Raises EFbError while connected.
    void SetParams(const ConnectionParams &params);

    void Open();
    // Rolls back the transactions still active on it.
    void Close();
    bool Connected() const { return m_attachment != nullptr; }

    // The transaction statements use when they are given none.
    Transaction *DefaultTransaction() const { return m_defaultTransaction; }
    const CharSetCodec &Codec() const { return *m_codec; }

    // Creates the database the parameters name, with the given default
    // character set, and stays connected to it.
    void CreateDatabase(const QString &defaultCharSet, int pageSize = 8192);
    // Deletes the connected database; the connection ends with it.
    void DropDatabase();

    Firebird::IAttachment *Attachment() const;

Q_SIGNALS:
    void AboutToClose();

private:
    void attach(bool create, const QString &defaultCharSet, int pageSize);
    std::unique_ptr<LockTableClaim> claimLockTable(const QString &target) const;

    ConnectionParams m_params;
    std::unique_ptr<CharSetCodec> m_codec;
    Firebird::IAttachment *m_attachment = nullptr;
    std::unique_ptr<LockTableClaim> m_lockTableClaim;
    Transaction *m_defaultTransaction = nullptr;
};

} // namespace Fb
