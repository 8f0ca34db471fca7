/*
 * Wraps one Firebird statement. SetSql parses the text and drops any earlier preparation. Prepare
 * is lazy: it is run by Fields, Execute and Open. Execute runs a statement once. Open, Next and
 * Close walk a cursor, and fetch joins them to collect rows. Each server step runs inside a
 * TransactionUse on Transaction(). For a cursor, that use is kept in m_cursorUse until Close
 * commits it.
 */
#include "Firebird/Statement.h"

#include "Firebird/Connection.h"
#include "Firebird/FbMessage.h"
#include "Firebird/FbTexts.h"
#include "Firebird/Transaction.h"

#include <vector>

namespace Fb {

// The server-side objects of a prepared statement. RowBuffer is sized to the output message and
// receives every fetched or returned row.
struct Statement::Handles
{
    Api::Ref<Firebird::IStatement> Prepared;
    Api::Ref<Firebird::IMessageMetadata> Input;
    Api::Ref<Firebird::IMessageMetadata> Output;
    unsigned Type = 0;
    unsigned OutputCount = 0;
    Api::Ref<Firebird::IResultSet> Cursor;
    std::vector<unsigned char> RowBuffer;
};

Statement::Statement(Connection &connection, Fb::Transaction *transaction)
    : m_connection(connection), m_transaction(transaction)
{}

Statement::Statement(Connection &connection, const QString &sql, Fb::Transaction *transaction)
    : Statement(connection, transaction)
{
    SetSql(sql);
}

Statement::~Statement()
{
    // Drops an open cursor without calling close, so a destructor never throws from the server
    // call.
    abandonCursor();
}

void Statement::abandonCursor()
{
    if (!IsOpen())
        return;
    m_handles->Cursor.reset();
    m_cursorUse.reset();
    m_current.clear();
}

void Statement::SetSql(const QString &sql)
{
    if (IsOpen())
        Close();
    // Clearing the handles makes the next Prepare prepare the new text.
    m_handles.reset();
    m_fields.clear();
    m_sql = sql;
    ParsedSql parsed = ParseNamedParams(sql);
    m_placeSql = parsed.Text;
    m_placeNames = parsed.PlaceNames;
    m_params.SetNames(m_placeNames);
}

Fb::Transaction &Statement::Transaction() const
{
    // Uses the statement's own transaction when one is set, otherwise the connection's default. A
    // transaction that belongs to another connection is refused.
    Fb::Transaction *transaction = m_transaction ? m_transaction.data() : m_connection.DefaultTransaction();
    if (transaction->Connection() != &m_connection)
        throw EFbError(FbTexts::SNoConnection);
    return *transaction;
}

bool Statement::Prepared() const
{
    return m_handles != nullptr;
}

// Prepares only once per text. The handles are stored only after every call has succeeded, so a
// failure leaves the statement unprepared and a later call tries again.
void Statement::Prepare()
{
    if (Prepared())
        return;
    const std::optional<QByteArray> text = m_connection.Codec().Encode(m_placeSql);
    if (!text)
        throw EFbError(FbTexts::STextNotInCharSet.arg(QStringLiteral("SQL"), m_connection.Codec().Name()));
    Firebird::IAttachment *attachment = m_connection.Attachment();
    TransactionUse use(Transaction());
    auto handles = std::make_unique<Handles>();
    Api::Status status;
    Api::Call(&m_connection.Codec(), [&] {
        handles->Prepared.reset(attachment->prepare(&status, Transaction().Handle(), unsigned(text->size()),
                                                    text->constData(), 3,
                                                    Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        handles->Type = handles->Prepared->getType(&status);
        handles->Input.reset(handles->Prepared->getInputMetadata(&status));
        handles->Output.reset(handles->Prepared->getOutputMetadata(&status));
        handles->OutputCount = handles->Output->getCount(&status);
        handles->RowBuffer.assign(handles->Output->getMessageLength(&status), 0);
    });
    m_fields = Message::DescribeAll(handles->Output.get());
    use.Commit();
    m_handles = std::move(handles);
}

const QList<FieldInfo> &Statement::Fields()
{
    Prepare();
    return m_fields;
}

// One value per "?" in text order. A name used twice gives its value twice. SetSql gave every
// place name a parameter, so the lookup finds one.
QList<Variant> Statement::placeValues() const
{
    QList<Variant> values;
    for (const QString &name : m_placeNames)
        values.append(m_params.FindParam(name)->Value);
    return values;
}

Row Statement::readRow(const unsigned char *buffer)
{
    Row row;
    for (unsigned i = 0; i < m_handles->OutputCount; ++i)
        row.append(Message::Read(m_handles->Output.get(), buffer, i, m_connection, Transaction().Handle()));
    return row;
}

qint64 Statement::Execute()
{
    Prepare();
    // A select run through Execute reads only its first row, into m_current, and returns 1 or 0.
    if (m_handles->Type == isc_info_sql_stmt_select || m_handles->Type == isc_info_sql_stmt_select_for_upd) {
        const QList<Row> rows = fetch(1);
        m_current = rows.value(0);
        return rows.size();
    }
    TransactionUse use(Transaction());
    Firebird::ITransaction *transaction = Transaction().Handle();
    Message::Input input =
        Message::BuildInput(m_handles->Input.get(), placeValues(), m_placeNames, m_connection, transaction);
    Api::Status status;
    const qint64 affected = Api::Call(&m_connection.Codec(), [&] {
        unsigned char *output = m_handles->OutputCount ? m_handles->RowBuffer.data() : nullptr;
        m_handles->Prepared->execute(&status, transaction, input.Metadata.get(), input.Buffer.data(),
                                     m_handles->Output.get(), output);
        return qint64(m_handles->Prepared->getAffectedRecords(&status));
    });
    // An output message holds the row a statement returns. It is read before the use commits.
    m_current = m_handles->OutputCount ? readRow(m_handles->RowBuffer.data()) : Row();
    use.Commit();
    return affected;
}

void Statement::Open()
{
    if (IsOpen())
        Close();
    Prepare();
    // The use lives as long as the cursor. If openCursor throws, it is destroyed without Commit.
    auto use = std::make_unique<TransactionUse>(Transaction());
    Firebird::ITransaction *transaction = Transaction().Handle();
    Message::Input input =
        Message::BuildInput(m_handles->Input.get(), placeValues(), m_placeNames, m_connection, transaction);
    Api::Status status;
    m_handles->Cursor.reset(Api::Call(&m_connection.Codec(), [&] {
        return m_handles->Prepared->openCursor(&status, transaction, input.Metadata.get(), input.Buffer.data(),
                                               m_handles->Output.get(), 0);
    }));
    m_cursorUse = std::move(use);
    m_current.clear();
}

bool Statement::IsOpen() const
{
    return m_handles && m_handles->Cursor;
}

bool Statement::Next()
{
    if (!IsOpen())
        throw EFbError(FbTexts::SCursorClosed);
    Api::Status status;
    const int result = Api::Call(&m_connection.Codec(),
                                 [&] { return m_handles->Cursor->fetchNext(&status, m_handles->RowBuffer.data()); });
    // Any result other than OK, including the end of the rows, empties the current row and ends
    // the walk.
    if (result != Firebird::IStatus::RESULT_OK) {
        m_current.clear();
        return false;
    }
    m_current = readRow(m_handles->RowBuffer.data());
    return true;
}

void Statement::Close()
{
    if (!IsOpen())
        return;
    Api::Status status;
    // Taking the cursor out first leaves the statement closed even when the close call throws.
    // Once close succeeds, Take empties the Ref so its destructor does nothing more with the
    // cursor.
    Api::Ref<Firebird::IResultSet> cursor(m_handles->Cursor.Take());
    std::unique_ptr<TransactionUse> use = std::move(m_cursorUse);
    Api::Call(&m_connection.Codec(), [&] { cursor->close(&status); });
    cursor.Take();
    use->Commit();
}

QList<Row> Statement::FetchAll(qsizetype rowsetSize, const std::function<void(qsizetype)> &afterRowset)
{
    // A limit of -1 never equals a row count, so every row is read.
    return fetch(-1, rowsetSize, afterRowset);
}

QList<Row> Statement::fetch(qsizetype limit, qsizetype rowsetSize, const std::function<void(qsizetype)> &afterRowset)
{
    Open();
    QList<Row> rows;
    // For example, a rowset size of 100 over 250 rows calls afterRowset at 100 and 200, but not
    // for the last 50.
    const bool byRowsets = rowsetSize > 0 && afterRowset;
    try {
        while (rows.size() != limit && Next()) {
            rows.append(m_current);
            if (byRowsets && rows.size() % rowsetSize == 0)
                afterRowset(rows.size());
        }
        Close();
    } catch (...) {
        abandonCursor();
        throw;
    }
    return rows;
}

} // namespace Fb
