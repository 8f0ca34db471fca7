/*
 * A dataset over one Firebird select: it fetches every row into a record store and builds the
 * field definitions from the select's columns. It writes cached changes through the update
 * object's insert, modify, delete, lock, unlock and fetch-row statements. Statements are created
 * on first use against the current connection and transaction, and they are dropped when either
 * changes or the attachment closes. The current record of a parameter source feeds the parameters
 * of the same name, and the open query is refreshed when their values change. Putting a record
 * into edit can run a lock statement that may start the transaction, which then ends when the
 * change is applied or the edit ends.
 */
#include "Firebird/Query.h"

#include "Db/Field.h"
#include "Firebird/Connection.h"
#include "Firebird/FbTexts.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"

#include <QRegularExpression>

namespace Fb {

namespace {

// Splits a semicolon-separated list of names, trims each entry and drops blank ones: "ID; ;NR"
// gives ID and NR.
QStringList SplitNames(const QString &names)
{
    QStringList result;
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            result.append(name.trimmed());
    return result;
}

// Maps a column type onto the dataset's field type: FixedChar joins String, Bytes joins Blob, and
// Currency becomes ftBCD, which InternalOpen gives precision 18. Any value outside the enum falls
// back to ftString.
TFieldType DataTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
        return ftString;
    case FieldType::SmallInt:
        return ftSmallint;
    case FieldType::Integer:
        return ftInteger;
    case FieldType::LargeInt:
        return ftLargeint;
    case FieldType::Currency:
        return ftBCD;
    case FieldType::Float:
        return ftFloat;
    case FieldType::Date:
        return ftDate;
    case FieldType::Time:
        return ftTime;
    case FieldType::DateTime:
        return ftDateTime;
    case FieldType::Memo:
        return ftMemo;
    case FieldType::Blob:
    case FieldType::Bytes:
        return ftBlob;
    case FieldType::Boolean:
        return ftBoolean;
    }
    return ftString;
}

// Gives the size for the field definition: the character count for text, the decimal scale for
// Currency, and zero for every other type.
int SizeOf(const FieldInfo &info)
{
    switch (info.Type) {
    case FieldType::String:
    case FieldType::FixedChar:
        return info.Size;
    case FieldType::Currency:
        return info.Scale;
    default:
        return 0;
    }
}

// A name the select gives twice (two expressions, two tables' columns) gets
// a number, as the second field of that name could not be told apart.
QString UniqueName(const FieldDefs &defs, const QString &name)
{
    QString unique = name.isEmpty() ? QStringLiteral("COLUMN") : name;
    // For example, three columns named SUMA become SUMA, SUMA_1 and SUMA_2, because each candidate
    // name is tried against the definitions already added.
    for (int number = 1; defs.IndexOf(unique) >= 0; ++number)
        unique = name + u'_' + QString::number(number);
    return unique;
}

// Null and empty values count as equal to each other. Other values must match in type as well as
// compare equal, so a value read back with a different type counts as changed.
bool SameValue(const Variant &a, const Variant &b)
{
    if (a.IsEmptyOrNull() || b.IsEmptyOrNull())
        return a.IsEmptyOrNull() == b.IsEmptyOrNull();
    return a.type() == b.type() && a == b;
}

} // namespace

// A row lock taken when a record was put into edit.
struct Query::RowLock
{
    // Holds the record's new values at the time it was locked; the unlock statement later binds
    // them as both its old and its new values.
    std::vector<Variant> Values;
    // The lock started the transaction, so the edit's end ends it.
    bool StartedTransaction = false;
};

Query::Query(QObject *owner) : DataSet(owner)
{}

Query::~Query()
{
    // If a query is destroyed during an edit, it runs the unlock statement and rolls back any
    // transaction the lock started. Errors are swallowed, because a destructor must not throw.
    if (!m_lock)
        return;
    try {
        releaseLock(false);
    } catch (const Exception &) {
        // The lock ends with its transaction in any case.
    }
}

void Query::SetConnection(Fb::Connection *connection)
{
    if (m_connection == connection)
        return;
    // Closes the dataset and drops the statements prepared on the old attachment, then disconnects
    // from the old connection so that its AboutToClose signal no longer reaches this query.
    Close();
    dropStatements();
    if (m_connection)
        disconnect(m_connection, nullptr, this, nullptr);
    m_connection = connection;
    if (connection) {
        // Statements and a row lock end with the attachment; the records stay.
        connect(connection, &Fb::Connection::AboutToClose, this, [this] {
            // Drops the lock without running unlock or ending the transaction, because the
            // attachment that holds both is closing.
            m_lock.reset();
            dropStatements();
        });
    }
}

Fb::Transaction *Query::Transaction() const
{
    // An explicitly set transaction takes priority; otherwise the connection's default is used, or
    // null when there is no connection.
    return m_transaction ? m_transaction.data() : (m_connection ? m_connection->DefaultTransaction() : nullptr);
}

void Query::SetTransaction(Fb::Transaction *transaction)
{
    m_transaction = transaction;
    // Each statement is bound to the transaction it was created with, so the statements must be
    // rebuilt on their next use.
    dropStatements();
}

void Query::SetSQL(const QString &sql)
{
    Close();
    // Discards the prepared select for the old text. Parameter names are parsed now, so values can
    // be assigned before the query is opened.
    m_select.reset();
    m_sql = sql;
    m_params.SetNames(ParseNamedParams(sql).PlaceNames);
}

void Query::SetUpdateObject(UpdateSql *updateObject)
{
    m_updateObject = updateObject;
    // The request statements were built from the old object's SQL.
    m_requests.clear();
}

void Query::SetParamSource(DataSource *source)
{
    if (m_paramSource == source)
        return;
    // Removes the old source's signal connections and forgets which parameters it supplied, then
    // reads the new source immediately.
    disconnect(m_paramSourceChanged);
    disconnect(m_paramSourceLayout);
    m_paramSource = source;
    m_masterParamNames.clear();
    if (source) {
        m_paramSourceChanged =
            connect(source, &DataSource::dataChanged, this, [this](Field *) { paramSourceChanged(); });
        m_paramSourceLayout = connect(source, &DataSource::layoutChanged, this, [this] { paramSourceChanged(); });
    }
    paramSourceChanged();
}

Fb::Connection &Query::connection() const
{
    // transaction() relies on this check before it dereferences Transaction().
    if (!m_connection)
        throw EFbError(FbTexts::SNoConnection);
    return *m_connection;
}

Fb::Transaction &Query::transaction() const
{
    // Called only for its check: it guarantees a connection exists for Transaction() to fall back
    // on.
    connection();
    return *Transaction();
}

void Query::dropStatements()
{
    m_select.reset();
    m_requests.clear();
}

Statement &Query::selectStatement()
{
    // The select is created once and then reused. Parameter values are copied into it on every
    // use, so Open, Refresh and ExecSQL all see the current values.
    if (!m_select)
        m_select = std::make_unique<Statement>(connection(), m_sql, m_transaction.data());
    m_select->Params().AssignValues(m_params);
    return *m_select;
}

Statement &Query::requestStatement(UpdateRequest request)
{
    const QString &sql = m_updateObject->Sql(request);
    // Keeps one cached statement per request kind and rebuilds it when the update object's SQL for
    // that kind no longer matches the statement's text.
    std::unique_ptr<Statement> &statement = m_requests[request];
    if (!statement || statement->Sql() != sql)
        statement = std::make_unique<Statement>(connection(), sql, m_transaction.data());
    return *statement;
}

void Query::Prepare()
{
    selectStatement().Prepare();
}

qint64 Query::ExecSQL()
{
    readParamSource();
    return selectStatement().Execute();
}

bool Query::CanModify() const
{
    return m_updateObject != nullptr;
}

QList<QList<Variant>> Query::fetchRows()
{
    readParamSource();
    // Without a progress handler, all rows are fetched at once. With one, rows arrive in batches
    // of m_rowsetSize and the handler receives the running count.
    if (!OnFetchProgress)
        return selectStatement().FetchAll();
    return selectStatement().FetchAll(m_rowsetSize, [this](qsizetype rows) { OnFetchProgress(*this, rows); });
}

void Query::InternalOpen()
{
    // Rows are fetched first because fetchRows creates m_select, and the select's columns provide
    // the field definitions.
    const QList<QList<Variant>> rows = fetchRows();
    FieldDefs &defs = GetFieldDefs();
    defs.Clear();
    for (const FieldInfo &info : m_select->Fields()) {
        // Names are made unique in select order, and a column that is not nullable becomes a
        // required field.
        FieldDef &def = defs.Add(UniqueName(defs, info.Name), DataTypeOf(info.Type), SizeOf(info), !info.Nullable);
        if (info.Type == FieldType::Currency)
            def.Precision = 18;
    }
    defs.SetUpdated(true);
    std::shared_ptr<RecordStore> store = CreateStore();
    fillStore(*store, rows);
    SetStore(std::move(store));
}

void Query::fillStore(RecordStore &store, const QList<QList<Variant>> &rows) const
{
    // Columns past the select's are the dataset's internal calculated fields.
    for (const QList<Variant> &row : rows) {
        // Pads each row with nulls to the store's width: a three-column select with one calculated
        // field gives four values, the last one null.
        std::vector<Variant> values(size_t(store.ColumnCount()), Variant::Null());
        std::copy(row.cbegin(), row.cend(), values.begin());
        store.AppendFetched(std::move(values));
    }
}

void Query::InternalRefresh()
{
    const QList<QList<Variant>> rows = fetchRows();
    // The field definitions are kept, so a refresh assumes the select still returns the same
    // columns.
    Store()->Clear(nullptr);
    fillStore(*Store(), rows);
    Store()->NotifyReset();
}

bool Query::hasRequest(UpdateRequest request) const
{
    // A request counts only when its SQL is not blank.
    return m_updateObject && !m_updateObject->Sql(request).trimmed().isEmpty();
}

void Query::bindRecord(SqlParams &params, UpdateRequest request, const RecordUpdate &update) const
{
    // Example bindings: NEW_PRICE takes the new value of PRICE and OLD_ID the old value of ID,
    // with the prefix matched in any case. A bare column name takes the new value for insert and
    // modify, and the old value for delete, lock, unlock and fetch-row. Any other name takes the
    // query's parameter of that name, or null if there is none.
    const bool newSide = request == UpdateRequest::Insert || request == UpdateRequest::Modify;
    for (qsizetype i = 0; i < params.Count(); ++i) {
        SqlParam &param = params[i];
        const QString prefix = param.Name.left(4).toUpper();
        if (prefix == u"NEW_")
            param.Value = update.NewValue(param.Name.mid(4));
        else if (prefix == u"OLD_")
            param.Value = update.OldValue(param.Name.mid(4));
        else if (update.Store().ColumnIndex(param.Name) >= 0)
            param.Value = newSide ? update.NewValue(param.Name) : update.OldValue(param.Name);
        else if (const SqlParam *own = m_params.FindParam(param.Name))
            param.Value = own->Value;
        else
            param.Value = Variant::Null();
    }
}

qint64 Query::runRequest(UpdateRequest request, RecordUpdate &update)
{
    // A result of -1 means no statement ran, either because there is no SQL or because
    // OnUpdateError chose Skip.
    if (!hasRequest(request))
        return -1;
    try {
        Statement &statement = requestStatement(request);
        bindRecord(statement.Params(), request, update);
        const qint64 rows = statement.Execute();
        // Zero rows for modify, delete or lock means another user changed or removed the row.
        const bool mustTouch =
            request == UpdateRequest::Modify || request == UpdateRequest::Delete || request == UpdateRequest::Lock;
        if (rows == 0 && mustTouch)
            throw EFbError(FbTexts::SRecordGone);
        // Values the statement hands back (RETURNING, a fetched row) go into the record.
        const QList<FieldInfo> &fields = statement.Fields();
        // Output columns whose names match store columns are copied into the record, but only when
        // the update carries new values.
        for (qsizetype i = 0; i < fields.size() && i < statement.Current().size(); ++i)
            if (update.NewValues() && update.Store().ColumnIndex(fields[i].Name) >= 0)
                update.SetNewValue(fields[i].Name, statement.Current()[i]);
        return rows;
    } catch (const EFbError &error) {
        // OnUpdateError may set the action to Skip, which turns the failure into -1; any other
        // action rethrows the error.
        UpdateAction action = UpdateAction::Fail;
        if (OnUpdateError)
            OnUpdateError(*this, error, request, action);
        if (action == UpdateAction::Skip)
            return -1;
        throw;
    }
}

void Query::ApplyRecordUpdate(RecordUpdate &update)
{
    // Any kind other than insert or modify is treated as a delete.
    const UpdateRequest request = update.Kind() == ukInsert   ? UpdateRequest::Insert
                                  : update.Kind() == ukModify ? UpdateRequest::Modify
                                                              : UpdateRequest::Delete;
    if (!hasRequest(request))
        throw EFbError(FbTexts::SNoUpdateSql.arg(objectName()));
    // The result is ignored, so an error skipped through OnUpdateError still counts as applied.
    runRequest(request, update);
    // The change went into the lock's own transaction: it is done now, so
    // that a failing commit keeps the record in edit.
    if (m_lock && m_lock->StartedTransaction)
        releaseLock(true);
}

void Query::LockRecord(RecordUpdate &update)
{
    // Without lock SQL, the edit goes ahead with no lock held.
    if (!hasRequest(UpdateRequest::Lock))
        return;
    Fb::Transaction &lockTransaction = transaction();
    // The lock owns the transaction only when it started it here.
    const bool start = !lockTransaction.Active();
    if (start)
        lockTransaction.StartTransaction();
    qint64 locked = -1;
    try {
        locked = runRequest(UpdateRequest::Lock, update);
        // The edit starts from the row as the database holds it once the
        // lock is granted, whatever the lock's own select gave: a lock on
        // another row (a position's on its contract) gives none of it, and
        // writing the cached row back would undo another copy's change.
        if (locked >= 0 && hasRequest(UpdateRequest::FetchRow) && runRequest(UpdateRequest::FetchRow, update) == 0)
            throw EFbError(FbTexts::SRecordGone);
    } catch (...) {
        // Any failure rolls back a transaction started here, leaving no lock in place.
        if (start)
            lockTransaction.Rollback();
        throw;
    }
    // The lock was skipped through OnUpdateError: the edit goes on unlocked, and a transaction
    // started here is rolled back.
    if (locked < 0) {
        if (start)
            lockTransaction.Rollback();
        return;
    }
    m_lock = std::make_unique<RowLock>();
    // Saves the values as they stand after the fetch-row step, so that unlock binds the row as it
    // was locked.
    m_lock->Values = update.NewValues() ? *update.NewValues() : std::vector<Variant>();
    m_lock->StartedTransaction = start;
}

void Query::releaseLock(bool commit)
{
    // Moving the lock out first clears m_lock even when unlock or the transaction's end throws.
    std::unique_ptr<RowLock> lock = std::move(m_lock);
    // Unlock needs the store to look up columns by name.
    if (hasRequest(UpdateRequest::Unlock) && Store()) {
        std::vector<Variant> values = lock->Values;
        RecordUpdate update(ukModify, *Store(), &lock->Values, &values);
        runRequest(UpdateRequest::Unlock, update);
    }
    // A transaction the lock did not start is left alone, as is one that has already ended.
    if (!lock->StartedTransaction || !transaction().Active())
        return;
    if (commit)
        transaction().Commit();
    else
        transaction().Rollback();
}

void Query::DataEvent(TDataEvent event, qintptr info)
{
    // An edit that ends without its change being applied (cancelled, posted
    // into the cache, closed) gives its lock back.
    if (event == deUpdateState && m_lock && State() != dsEdit) {
        try {
            releaseLock(false);
        } catch (const Exception &) {
            // The lock ends with the transaction in any case.
        }
    }
    // The base dataset handles the event after the lock is released.
    DataSet::DataEvent(event, info);
}

bool Query::FetchRecord(RecordUpdate &update)
{
    // Without fetch-row SQL, the record is found by reading the whole select again.
    if (!hasRequest(UpdateRequest::FetchRow))
        return fetchByKey(update);
    // A skipped fetch returns -1 and counts as found; only zero rows means the record is gone.
    return runRequest(UpdateRequest::FetchRow, update) != 0;
}

QStringList Query::CharactersNotStored(const Field &field, const QString &text) const
{
    // Only data fields are checked, and only when there is a connection; text that encodes whole
    // needs no further check.
    if (field.FieldKind() != fkData || !m_connection)
        return {};
    const CharSetCodec &codec = m_connection->Codec();
    if (codec.Encode(text))
        return {};
    QStringList lacking;
    // Lists each distinct code point that fails to encode on its own, once only, so two copies of
    // the same symbol give a single entry.
    for (const char32_t point : text.toUcs4()) {
        const QString character = QString::fromUcs4(&point, 1);
        if (!lacking.contains(character) && !codec.Encode(character))
            lacking.append(character);
    }
    return lacking;
}

// Without a statement for one row, the query's own rows are read and the one
// with the record's key taken.
bool Query::fetchByKey(RecordUpdate &update)
{
    const QStringList keys = SplitNames(m_keyFields);
    if (keys.isEmpty())
        throw EFbError(FbTexts::SNoKeyFields.arg(objectName()));
    const QList<QList<Variant>> rows = fetchRows();
    const QList<FieldInfo> &fields = m_select->Fields();
    for (const QList<Variant> &row : rows) {
        // A row matches when every key column exists in the select, compared without regard to
        // case, and equals the update's old value under SameValue. A key missing from the select
        // therefore fails every row.
        const bool match = std::all_of(keys.cbegin(), keys.cend(), [&](const QString &key) {
            const auto column = std::find_if(fields.cbegin(), fields.cend(), [&](const FieldInfo &field) {
                return field.Name.compare(key, Qt::CaseInsensitive) == 0;
            });
            return column != fields.cend() && SameValue(row.value(column - fields.cbegin()), update.OldValue(key));
        });
        if (!match)
            continue;
        // The matched row's values go into the record's new side for each column the store has.
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (update.Store().ColumnIndex(fields[i].Name) >= 0)
                update.SetNewValue(fields[i].Name, row.value(i));
        return true;
    }
    return false;
}

bool Query::FetchRecordByKey(const QList<Variant> &keyValues)
{
    CheckActive();
    const QStringList keys = SplitNames(m_keyFields);
    if (keys.isEmpty() || keys.size() != keyValues.size())
        throw EFbError(FbTexts::SNoKeyFields.arg(objectName()));
    RecordStore &store = *Store();
    // Key values fill a null row at the key columns and serve as both the old and the new values.
    std::vector<Variant> key(size_t(store.ColumnCount()), Variant::Null());
    for (qsizetype i = 0; i < keys.size(); ++i)
        key[size_t(store.ColumnIndex(keys[i]))] = keyValues[i];
    std::vector<Variant> values = key;
    RecordUpdate update(ukModify, store, &key, &values);
    if (!FetchRecord(update)) {
        // The record is gone from the database, so its unmodified cached copy is dropped as well.
        forgetRecord(keys, keyValues);
        return false;
    }
    // The current position is restored afterwards. A record already cached is refreshed; otherwise
    // the fetched row is appended and listeners are told of the insert.
    const TBookmark current = GetBookmark();
    if (Locate(m_keyFields, keyValues)) {
        RefreshRecord();
    } else {
        StoredRecord *record = store.AppendFetched(std::move(values));
        store.Notify(nullptr, ::RecordStoreListener::Change::Inserted, record);
    }
    if (!current.isEmpty())
        GotoBookmark(current);
    return true;
}

void Query::forgetRecord(const QStringList &keys, const QList<Variant> &keyValues)
{
    RecordStore &store = *Store();
    for (const std::unique_ptr<StoredRecord> &record : store.Records()) {
        // Only unmodified records are forgotten, so a pending local change survives.
        bool match = record->Status == usUnmodified;
        for (qsizetype i = 0; match && i < keys.size(); ++i)
            match = SameValue(record->Values[size_t(store.ColumnIndex(keys[i]))], keyValues[i]);
        if (match) {
            store.Forget(record.get());
            return;
        }
    }
}

void Query::DoOnNewRecord()
{
    if (!m_generatorName.isEmpty() && !m_autoIncField.isEmpty()) {
        // A generator name cannot be bound as a parameter, so it is checked against this pattern
        // before being formatted into the SQL: GEN_ORDERS passes, but a name containing a space or
        // a semicolon throws. The fetched next value goes into the auto-increment field before the
        // base handler runs.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
        if (!identifier.match(m_generatorName).hasMatch())
            throw EFbError(FbTexts::SBadGeneratorName.arg(m_generatorName));
        Statement next(connection(), QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(m_generatorName),
                       m_transaction.data());
        next.Execute();
        FieldByName(m_autoIncField)->SetValue(next.Current().value(0));
    }
    DataSet::DoOnNewRecord();
}

bool Query::readParamSource()
{
    DataSet *master = m_paramSource ? m_paramSource->GetDataSet() : nullptr;
    // A closed master has no fields to match; the parameters it gave before go empty.
    if (master && master->Active())
        m_masterParamNames.clear();
    // A matched parameter gets null when the master has no current record, that is, when it is
    // empty and not inserting.
    const bool hasRecord = master && master->Active() && (!master->IsEmpty() || master->State() == dsInsert);
    bool changed = false;
    // Parameters the open master has a field for take that field's value. While the master is
    // closed, the parameters it supplied before go null. All other parameters keep their own
    // values.
    for (qsizetype i = 0; i < m_params.Count(); ++i) {
        SqlParam &param = m_params[i];
        const Field *field = master && master->Active() ? master->FindField(param.Name) : nullptr;
        if (field)
            m_masterParamNames.append(param.Name);
        else if (!m_masterParamNames.contains(param.Name))
            continue;
        const Variant value = hasRecord && field ? field->Value() : Variant::Null();
        // Reports a change only when SameValue differs, so a refresh runs only when it is needed.
        if (!SameValue(value, param.Value)) {
            param.Value = value;
            changed = true;
        }
    }
    return changed;
}

void Query::paramSourceChanged()
{
    // Refreshes only an open query whose parameters actually changed.
    if (readParamSource() && Active())
        Refresh();
}

} // namespace Fb
