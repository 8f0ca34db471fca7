#pragma once

#include "Firebird/FieldInfo.h"
#include "Firebird/SqlParams.h"
#include "Rtl/Variant.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace Fb {

class Connection;
class Transaction;
class TransactionUse;

using Row = QList<Variant>;

// One SQL statement with named parameters (":NAME", bound by name),
// prepared once and run any number of times. With no transaction given it
// uses the connection's default one. Work started outside a transaction
// commits on its own: Execute when it ends, a cursor when it is closed.
class Statement
{
public:
    explicit Statement(Connection &connection, Fb::Transaction *transaction = nullptr);
    Statement(Connection &connection, const QString &sql, Fb::Transaction *transaction = nullptr);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &Sql() const { return m_sql; }
    // Takes a new text; values of parameters it keeps stay.
    void SetSql(const QString &sql);
    SqlParams &Params() { return m_params; }
    const SqlParams &Params() const { return m_params; }
    Fb::Transaction &Transaction() const;

    void Prepare();
    bool Prepared() const;
    // The columns of the result; prepares when needed.
    const QList<FieldInfo> &Fields();

    // Runs the statement and returns the rows it changed. A statement that
    // gives one row (EXECUTE PROCEDURE, RETURNING, a select) leaves it in
    // Current().
    qint64 Execute();

    void Open();
    // Steps to the next row; false after the last.
    bool Next();
    const Row &Current() const { return m_current; }
    void Close();
    bool IsOpen() const;
    // Open, every row, Close. With a rowset size above 0 the rows come in
    // rowsets of that size, and the reader is told the rows read after each
    // whole one; a reader that raises abandons the cursor.
    QList<Row> FetchAll(qsizetype rowsetSize = 0, const std::function<void(qsizetype)> &afterRowset = {});

private:
    struct Handles;

    QList<Variant> placeValues() const;
    // Drops an open cursor after a failure; work it started is rolled back.
    void abandonCursor();
    Row readRow(const unsigned char *buffer);
    // Open, up to `limit` rows (all when negative), Close.
    QList<Row> fetch(qsizetype limit, qsizetype rowsetSize = 0, const std::function<void(qsizetype)> &afterRowset = {});

    Connection &m_connection;
    QPointer<Fb::Transaction> m_transaction;
    QString m_sql;
    QStringList m_placeNames;
    QString m_placeSql;
    SqlParams m_params;
    QList<FieldInfo> m_fields;
    Row m_current;
    std::unique_ptr<Handles> m_handles;
    std::unique_ptr<TransactionUse> m_cursorUse;
};

} // namespace Fb
