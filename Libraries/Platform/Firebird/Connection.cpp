/*
 * Opens, creates, closes and drops one database attachment, building the engine's parameter block
 * from the connection parameters. Open and CreateDatabase share attach. attach checks the target,
 * builds a codec for the requested character set and, for an embedded attach, claims the lock
 * table. Only after the engine call succeeds does it swap the codec and claim into the members.
 * Close and DropDatabase both emit AboutToClose while the attachment is still set, clear the
 * pointer, make the engine call and then release the claim.
 */
#include "Firebird/Connection.h"

#include "Firebird/FbApi.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/FbTexts.h"
#include "Firebird/LockTableClaim.h"
#include "Firebird/Transaction.h"

#include <QDir>

namespace Fb {

namespace {

void InsertText(Api::Status &status, Firebird::IXpbBuilder *dpb, unsigned char tag, const QString &value)
{
    // An empty value adds no item to the block at all.
    if (!value.isEmpty())
        dpb->insertString(&status, tag, value.toUtf8().constData());
}

} // namespace

Connection::Connection(QObject *owner)
    : QObject(owner), m_codec(std::make_unique<CharSetCodec>()), m_defaultTransaction(new Transaction(this, this))
{}

Connection::~Connection()
{
    try {
        // Close returns at once when nothing is attached, so destroying an unopened connection
        // makes no engine call.
        Close();
    } catch (const Exception &) {
        // A failing detach leaves nothing the program could still do.
    }
}

void Connection::SetParams(const ConnectionParams &params)
{
    if (Connected())
        throw EFbError(FbTexts::SConnectionActive);
    m_params = params;
}

Firebird::IAttachment *Connection::Attachment() const
{
    if (!m_attachment)
        throw EFbError(FbTexts::SNotConnected);
    return m_attachment;
}

void Connection::Open()
{
    // A second Open while connected keeps the existing attachment.
    if (!Connected())
        attach(false, QString(), 0);
}

void Connection::CreateDatabase(const QString &defaultCharSet, int pageSize)
{
    if (Connected())
        throw EFbError(FbTexts::SConnectionActive);
    attach(true, defaultCharSet, pageSize);
}

void Connection::attach(bool create, const QString &defaultCharSet, int pageSize)
{
    const QString target = m_params.AttachTarget();
    if (target.isEmpty())
        throw EFbError(FbTexts::SNoDatabase);
    // The engine would take the part before the ':' for a server.
    if (m_params.IsEmbedded() && target.contains(u':'))
        throw EFbError(FbTexts::SColonInLocalPath.arg(QDir::toNativeSeparators(target)));
    // The codec is built first, so an unsupported character set raises before anything is
    // attached. It replaces m_codec only after the engine accepts the attach; a failed attach
    // leaves the previous codec.
    auto codec = std::make_unique<CharSetCodec>(m_params.CharacterSetName());
    // A new file is nobody else's until it has been made.
    std::unique_ptr<LockTableClaim> claim = create ? nullptr : claimLockTable(target);
    Api::XpbBuilder dpb = Api::NewXpb(Firebird::IXpbBuilder::DPB);
    Api::Ref<Firebird::IProvider> provider(Api::Master()->getDispatcher());
    Api::Status status;
    // Held until attach returns, which covers the dispatcher entry made in the call below.
    const Api::ProcessSignalsKept keptSignals;
    m_attachment = Api::Call([&] {
        // The UTF-8 filename tag matches the file name being passed as UTF-8 further down; the
        // dialect is fixed at 3.
        dpb->insertTag(&status, isc_dpb_utf8_filename);
        dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
        InsertText(status, dpb.get(), isc_dpb_user_name, m_params.Value(ConnectionParams::UserName));
        InsertText(status, dpb.get(), isc_dpb_password, m_params.Value(ConnectionParams::Password));
        InsertText(status, dpb.get(), isc_dpb_sql_role_name, m_params.Value(ConnectionParams::RoleName));
        // The engine is asked for the same character set that the new codec will decode.
        InsertText(status, dpb.get(), isc_dpb_lc_ctype, codec->Name());
        if (create) {
            InsertText(status, dpb.get(), isc_dpb_set_db_charset, defaultCharSet);
            dpb->insertInt(&status, isc_dpb_page_size, pageSize);
        }
        const QByteArray file = target.toUtf8();
        const unsigned length = dpb->getBufferLength(&status);
        const unsigned char *buffer = dpb->getBuffer(&status);
        return create ? provider->createDatabase(&status, file.constData(), length, buffer)
                      : provider->attachDatabase(&status, file.constData(), length, buffer);
    });
    // These run only after the engine call has succeeded.
    m_codec = std::move(codec);
    m_lockTableClaim = std::move(claim);
    if (create) {
        try {
            // A created database is claimed once it exists. If the claim fails, the connection is
            // detached and the error propagates; the new file is not dropped.
            m_lockTableClaim = claimLockTable(target);
        } catch (...) {
            Close();
            throw;
        }
    }
}

std::unique_ptr<LockTableClaim> Connection::claimLockTable(const QString &target) const
{
    // Server connections take no claim.
    if (!m_params.IsEmbedded())
        return nullptr;
    Environment::EnsurePrepared();
    return std::make_unique<LockTableClaim>(target, Environment::LockFolder());
}

void Connection::DropDatabase()
{
    // Called only so that it throws when not connected.
    Attachment();
    Q_EMIT AboutToClose();
    // m_attachment is cleared before the drop, so Connected() is false even if the drop throws; in
    // that case the Ref releases the reference.
    Api::Ref<Firebird::IAttachment> attachment(std::exchange(m_attachment, nullptr));
    Api::Status status;
    Api::Call([&] { attachment->dropDatabase(&status); });
    // A successful drop already ends the object, so Take empties the holder without a second
    // release.
    attachment.Take();
    m_lockTableClaim.reset();
}

void Connection::Close()
{
    if (!m_attachment)
        return;
    Q_EMIT AboutToClose();
    Api::Ref<Firebird::IAttachment> attachment(std::exchange(m_attachment, nullptr));
    Api::Status status;
    Api::Call([&] { attachment->detach(&status); });
    // As with the drop, a successful detach ends the object itself.
    attachment.Take();
    m_lockTableClaim.reset();
}

} // namespace Fb
