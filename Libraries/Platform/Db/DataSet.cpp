/*
 * Implements a cursor over a record store that other cursors may share: a view holds the store's
 * records that pass the status, master-range, filter and view-filter tests, ordered by the sort
 * keys, and the cursor tracks its position in that view by index and by record id. Fields read
 * through slots, either store column indices or positions in per-record calculated values, and
 * ReadScope, RecordScope and ScopeGuard briefly point them at another record. Edits and inserts go
 * into a buffer that Post hands to the update target and then to the store. The store reports
 * other changes through StoreChanged. Data events reach the data sources unless DisableControls
 * holds them back.
 */
#include "Db/DataSet.h"

#include "Db/DataSource.h"
#include "Db/DbTexts.h"
#include "Db/Field.h"

#include <QtEndian>

#include <algorithm>
#include <utility>
#include <atomic>
#include <unordered_map>

namespace {

using EventMember = DataSet::NotifyEvent DataSet::*;

// Kept in the same order as EventNames, so the name at index i and the member at index i are the
// same event; EventAt and EventByName depend on that pairing.
const std::array<EventMember, DataSet::EventCount> EventMembers = {
    &DataSet::AfterCancel, &DataSet::AfterClose, &DataSet::AfterDelete, &DataSet::AfterEdit,
    &DataSet::AfterInsert, &DataSet::AfterOpen, &DataSet::AfterPost, &DataSet::AfterRefresh,
    &DataSet::AfterScroll, &DataSet::BeforeCancel, &DataSet::BeforeClose, &DataSet::BeforeDelete,
    &DataSet::BeforeEdit, &DataSet::BeforeInsert, &DataSet::BeforeOpen, &DataSet::BeforePost,
    &DataSet::BeforeRefresh, &DataSet::BeforeScroll, &DataSet::OnCalcFields, &DataSet::OnNewRecord};

// Splits on semicolons, trims each part and drops blank ones, so "Name; ;City " gives ["Name",
// "City"].
QStringList splitNames(const QString &names)
{
    QStringList result;
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

// A bookmark is the record id as eight little-endian bytes, so equal ids always give equal
// bookmarks whatever the host's byte order.
TBookmark bookmarkOf(qint64 id)
{
    TBookmark bookmark(sizeof(qint64), Qt::Uninitialized);
    qToLittleEndian(id, bookmark.data());
    return bookmark;
}

// Anything not exactly eight bytes long, including an empty bookmark, gives id 0, which callers
// treat as no record.
qint64 idOf(const TBookmark &bookmark)
{
    if (bookmark.size() != int(sizeof(qint64)))
        return 0;
    return qFromLittleEndian<qint64>(bookmark.constData());
}

// Reduces a difference to -1, 0 or 1, so results that compare bookmarks are only ever these three
// values.
int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// A null or empty key matches only a null value, and a null value matches only such a key. Strings
// honour the locate options, and other types use Variant equality. Example: the value "Smith" with
// the key "sm" matches under loCaseInsensitive | loPartialKey, but not with loPartialKey alone.
bool keyMatches(const Variant &value, const Variant &key, TLocateOptions options)
{
    if (key.IsEmptyOrNull() || value.IsNull())
        return key.IsEmptyOrNull() && value.IsNull();
    if (value.type() == Variant::Type::String) {
        const QString text = value.ToString();
        const QString wanted = key.ToString();
        const Qt::CaseSensitivity textCase = options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options.testFlag(loPartialKey))
            return text.startsWith(wanted, textCase);
        return text.compare(wanted, textCase) == 0;
    }
    return value == key;
}

} // namespace

// ---------------------------------------------------------------- RecordUpdate

RecordUpdate::RecordUpdate(TUpdateKind kind, const RecordStore &store, const std::vector<Variant> *oldValues,
                           std::vector<Variant> *newValues)
    : m_kind(kind), m_store(store), m_oldValues(oldValues), m_newValues(newValues)
{
}

// Returns Null when there are no old values, as for an insert, or when the name is not a store
// column.
Variant RecordUpdate::OldValue(const QString &name) const
{
    const int column = m_store.ColumnIndex(name);
    if (!m_oldValues || column < 0)
        return Variant::Null();
    return (*m_oldValues)[size_t(column)];
}

// Returns Null when there are no new values, as for a delete, or when the name is not a store
// column.
Variant RecordUpdate::NewValue(const QString &name) const
{
    const int column = m_store.ColumnIndex(name);
    if (!m_newValues || column < 0)
        return Variant::Null();
    return (*m_newValues)[size_t(column)];
}

// Unlike the readers, this throws for an unknown column or when the update carries no new values,
// so a target cannot silently drop a write.
void RecordUpdate::SetNewValue(const QString &name, const Variant &value)
{
    const int column = m_store.ColumnIndex(name);
    if (!m_newValues || column < 0)
        throw DatabaseError(DbTexts::SFieldNotFound.arg(name));
    (*m_newValues)[size_t(column)] = value;
}

// ---------------------------------------------------------------- scopes

// Makes the fields read another record for its lifetime, in a temporary state.
class DataSet::ScopeGuard
{
public:
    // Saves the dataset's scope and state and restores both in the destructor, so a filter or
    // calculation that throws still leaves the cursor as it was. It takes a const dataset because
    // const readers such as computeCalc and testRecord need it.
    ScopeGuard(const DataSet &dataSet, ReadScope *scope, TDataSetState state)
        : m_dataSet(const_cast<DataSet &>(dataSet)), m_previousScope(dataSet.m_scope), m_previousState(dataSet.m_state)
    {
        m_dataSet.m_scope = scope;
        m_dataSet.m_state = state;
    }
    ~ScopeGuard()
    {
        m_dataSet.m_scope = m_previousScope;
        m_dataSet.m_state = m_previousState;
    }
    // Not copyable, so the saved scope and state are put back exactly once.
    ScopeGuard(const ScopeGuard &) = delete;
    ScopeGuard &operator=(const ScopeGuard &) = delete;

private:
    DataSet &m_dataSet;
    ReadScope *m_previousScope;
    TDataSetState m_previousState;
};

// Lives on the heap through a unique_ptr, so its address stays fixed while the dataset's m_scope
// points at its scope.
struct DataSet::RecordScope::Saved
{
    ReadScope scope;
    CalcValues calc;
    ReadScope *previous = nullptr;
};

// recNo is 1-based within the view, and anything outside 1..Count throws. The record being edited
// is read from the edit buffer and its calculated values, so unposted changes show. Other records
// are read from the store with calculated values computed afresh. The previous scope is kept, so
// nested scopes unwind in reverse order.
DataSet::RecordScope::RecordScope(DataSet &dataSet, int recNo)
    : m_dataSet(dataSet), m_saved(std::make_unique<Saved>())
{
    dataSet.CheckActive();
    if (recNo < 1 || recNo > dataSet.m_view.Count())
        throw DatabaseError(DbTexts::SRecordNotFound);
    const bool editedRecord = dataSet.m_state == dsEdit && recNo - 1 == dataSet.m_current;
    m_saved->scope.values = editedRecord ? &dataSet.m_buffer : &dataSet.m_view.At(recNo - 1)->Values;
    m_saved->scope.calc = editedRecord ? &dataSet.m_bufferCalc : &m_saved->calc;
    m_saved->previous = dataSet.m_scope;
    dataSet.m_scope = &m_saved->scope;
}

// Restores the scope that was active when this one began; the state is never touched, unlike
// ScopeGuard.
DataSet::RecordScope::~RecordScope()
{
    m_dataSet.m_scope = m_saved->previous;
}

// Reads a field of any shown record without moving the cursor; recNo 3 reads view index 2.
Variant DataSet::ValueAt(int recNo, const Field &field)
{
    RecordScope scope(*this, recNo);
    return field.Value();
}

QString DataSet::DisplayTextAt(int recNo, const Field &field)
{
    RecordScope scope(*this, recNo);
    return field.DisplayText();
}

// ---------------------------------------------------------------- life cycle

DataSet::DataSet(QObject *owner)
    : QObject(owner)
{
}

// Drops the master connection and the store listener before the data sources hear that the dataset
// is going. The lists of sources and fields are walked as copies, so changes to the members during
// the callbacks or deletions cannot disturb the loops.
DataSet::~DataSet()
{
    if (m_masterConnection)
        QObject::disconnect(m_masterConnection);
    if (m_store)
        m_store->RemoveListener(this);
    m_store.reset();
    m_state = dsInactive;
    const QList<DataSource *> sources = m_dataSources;
    m_dataSources.clear();
    for (DataSource *source : sources)
        source->dataSetDestroyed();
    const QList<Field *> fields = m_fields;
    qDeleteAll(fields);
}

// A function-local static built once. Its order must match EventMembers.
const QStringList &DataSet::EventNames()
{
    static const QStringList names = {
        QStringLiteral("AfterCancel"), QStringLiteral("AfterClose"), QStringLiteral("AfterDelete"),
        QStringLiteral("AfterEdit"), QStringLiteral("AfterInsert"), QStringLiteral("AfterOpen"),
        QStringLiteral("AfterPost"), QStringLiteral("AfterRefresh"), QStringLiteral("AfterScroll"),
        QStringLiteral("BeforeCancel"), QStringLiteral("BeforeClose"), QStringLiteral("BeforeDelete"),
        QStringLiteral("BeforeEdit"), QStringLiteral("BeforeInsert"), QStringLiteral("BeforeOpen"),
        QStringLiteral("BeforePost"), QStringLiteral("BeforeRefresh"), QStringLiteral("BeforeScroll"),
        QStringLiteral("OnCalcFields"), QStringLiteral("OnNewRecord")};
    return names;
}

// at() throws std::out_of_range for an index outside the event table rather than reading past it.
DataSet::NotifyEvent &DataSet::EventAt(int index)
{
    return this->*EventMembers.at(size_t(index));
}

// Matches names without regard to case, so "afterpost" finds AfterPost. Unknown names return
// nullptr.
DataSet::NotifyEvent *DataSet::EventByName(const QString &name)
{
    const QStringList &names = EventNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return &EventAt(i);
    }
    return nullptr;
}

// Opening an open dataset or closing a closed one does nothing, because Open and Close return
// early.
void DataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void DataSet::CheckActive() const
{
    if (!Active())
        throw DatabaseError(DbTexts::SDataSetClosed);
}

void DataSet::CheckInactive() const
{
    if (Active())
        throw DatabaseError(DbTexts::SDataSetOpen);
}

// A handler that is not set is skipped.
void DataSet::fire(const NotifyEvent &event)
{
    if (event)
        event(*this);
}

// The order matters. The store must exist before the fields are created from its columns, and
// fields must be bound before the filters, master range, sort keys and view use their slots. The
// dataset becomes the store's update target only if it has none, and pushes its cached-updates
// setting only when it is that target. Any failure undoes everything through closeCursor and
// rethrows, leaving the dataset inactive with no AfterOpen.
void DataSet::Open()
{
    if (Active())
        return;
    fire(BeforeOpen);
    try {
        InternalOpen();
        if (!m_store)
            throw DatabaseError(DbTexts::SNoFieldDefs);
        CreateFields();
        bindFields();
        m_store->AddListener(this);
        if (!m_store->UpdateTarget())
            m_store->SetUpdateTarget(this);
        if (m_store->UpdateTarget() == this)
            m_store->SetCachedUpdates(m_cachedUpdates);
        m_filter.invalidate();
        m_viewFilter.invalidate();
        readMasterValues();
        applySortKeys();
        rebuildView();
        // Starts on the first record with BOF set; an empty view leaves the current index at -1
        // and sets EOF too.
        setCurrent(m_view.Count() > 0 ? 0 : -1);
        m_bof = true;
        m_eof = m_view.Count() == 0;
    } catch (...) {
        closeCursor();
        throw;
    }
    setState(dsBrowse);
    DataEvent(deLayoutChange);
    DoAfterOpen();
    // AfterScroll is fired only when there is a record to be on.
    if (!IsEmpty())
        fire(AfterScroll);
}

void DataSet::DoAfterOpen()
{
    fire(AfterOpen);
}

void DataSet::DoOnNewRecord()
{
    fire(OnNewRecord);
}

// Keeps a store given earlier through SetStore, so several datasets can share one store's records.
void DataSet::InternalOpen()
{
    if (!m_store)
        m_store = CreateStore();
}

// Columns come from the field definitions first. Persistent data fields add columns only when
// there are no definitions, while internally calculated fields always add theirs. Names must be
// unique without regard to case: a definition "ID" and an internal-calc field "id" throw a
// duplicate-name error, and no columns at all throws too.
std::shared_ptr<RecordStore> DataSet::CreateStore() const
{
    std::vector<StoreColumn> columns;
    auto addColumn = [&columns](const QString &name, TFieldType type, int size, int precision, bool required,
                                TFieldKind kind) {
        const bool duplicate = std::any_of(columns.begin(), columns.end(), [&name](const StoreColumn &column) {
            return column.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (duplicate)
            throw DatabaseError(DbTexts::SDuplicateFieldName.arg(name));
        columns.push_back(StoreColumn{name, type, size, precision, required, kind});
    };
    for (const FieldDef &def : m_fieldDefs.List())
        addColumn(def.Name, def.DataType, def.Size, def.Precision, def.Required, fkData);
    for (const Field *field : m_fields) {
        const bool takeData = m_fieldDefs.Count() == 0 && field->FieldKind() == fkData;
        if (takeData || field->FieldKind() == fkInternalCalc) {
            addColumn(field->FieldName(), field->DataType(), field->Size(), field->Precision(), field->Required(),
                      field->FieldKind());
        }
    }
    if (columns.empty())
        throw DatabaseError(DbTexts::SNoFieldDefs);
    return std::make_shared<RecordStore>(std::move(columns));
}

// The store can only be swapped while the dataset is closed, since bound slots index its columns.
void DataSet::SetStore(std::shared_ptr<RecordStore> store)
{
    CheckInactive();
    m_store = std::move(store);
}

// Replaces this dataset's fields with copies of the source's, skipping calculated ones. The copies
// count as default fields, so closing deletes them again.
void DataSet::CopyFieldsFrom(const DataSet &source)
{
    CheckInactive();
    const QList<Field *> own = m_fields;
    qDeleteAll(own);
    for (const Field *from : source.Fields()) {
        if (from->FieldKind() == fkCalculated)
            continue;
        auto *field = new Field(*this, from->FieldName(), from->DataType(), from->Size(), from->FieldKind());
        field->copyProperties(*from);
        m_fields.append(field);
    }
    m_defaultFields = true;
    fieldsChanged();
}

// Without a store, or when the store names no target, the dataset applies its own updates.
DataSet *DataSet::UpdateTarget()
{
    DataSet *target = m_store ? m_store->UpdateTarget() : nullptr;
    return target ? target : this;
}

// The state is set to inactive through setState before the cursor is torn down, so sources hear
// the state change before the layout change.
void DataSet::Close()
{
    if (!Active())
        return;
    fire(BeforeClose);
    setState(dsInactive);
    closeCursor();
    DataEvent(deLayoutChange);
    fire(AfterClose);
}

// Shared by Close and a failed Open, so it sets the state directly and raises no events. It
// releases the store and unbinds fields, and it bumps the view and order generations so holders of
// view positions know they are stale.
void DataSet::closeCursor()
{
    m_state = dsInactive;
    m_buffer.clear();
    m_modified = false;
    InternalClose();
    if (m_store)
        m_store->RemoveListener(this);
    m_store.reset();
    m_view.Clear();
    m_current = -1;
    m_currentId = 0;
    m_bof = m_eof = true;
    m_filter.invalidate();
    m_viewFilter.invalidate();
    unbindFields();
    viewChanged(0, true);
}

// ---------------------------------------------------------------- fields

Field *DataSet::CreateField(const QString &name, TFieldType dataType, int size, TFieldKind kind)
{
    // Fields can be added only while closed, and names must be unique without regard to case, as
    // FindField checks.
    CheckInactive();
    if (FindField(name))
        throw DatabaseError(DbTexts::SDuplicateFieldName.arg(name));
    Field *field = new Field(*this, name, dataType, size, kind);
    m_fields.append(field);
    fieldsChanged();
    return field;
}

// Names compared without regard to case, hashed alike.
struct DataSet::FieldIndex
{
    // ASCII letters are folded arithmetically and other characters by case folding, so names that
    // differ only in letter case hash alike; "Name" and "NAME" both hash as "name".
    struct Hash
    {
        size_t operator()(const QString &name) const
        {
            size_t hash = 0;
            for (const QChar c : name) {
                const char16_t unit = c.unicode();
                const char16_t folded = unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A'))
                                        : unit < 0x80                ? unit
                                                                     : c.toCaseFolded().unicode();
                hash = hash * 31 + folded;
            }
            return hash;
        }
    };
    // Comparing sizes first rejects most unequal names cheaply before the case-insensitive
    // compare.
    struct Equal
    {
        bool operator()(const QString &a, const QString &b) const
        {
            return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
        }
    };

    // Compared with the dataset's fields generation; a mismatch means the map is rebuilt before
    // use.
    quint64 Generation = 0;
    std::unordered_map<QString, Field *, Hash, Equal> Fields;
};

// The index is built lazily and rebuilt only after the field list changes. emplace keeps the first
// field of a name, matching what a walk of m_fields would find.
Field *DataSet::FindField(const QString &name) const
{
    if (!m_fieldIndex)
        m_fieldIndex = std::make_unique<FieldIndex>();
    if (m_fieldIndex->Generation != m_fieldsGeneration) {
        m_fieldIndex->Fields.clear();
        // The first of two fields of one name is found, as a walk finds it.
        for (Field *field : m_fields)
            m_fieldIndex->Fields.emplace(field->FieldName(), field);
        m_fieldIndex->Generation = m_fieldsGeneration;
    }
    const auto found = m_fieldIndex->Fields.find(name);
    return found == m_fieldIndex->Fields.end() ? nullptr : found->second;
}

// Throws for an unknown name. The message is prefixed with the dataset's object name when it has
// one, so errors from several datasets can be told apart.
Field *DataSet::FieldByName(const QString &name) const
{
    Field *field = FindField(name);
    if (!field) {
        const QString message = DbTexts::SFieldNotFound.arg(name);
        throw DatabaseError(objectName().isEmpty() ? message : objectName() + QStringLiteral(": ") + message);
    }
    return field;
}

// Throws on the first unknown name, so a partly valid list yields no fields at all.
QList<Field *> DataSet::fieldsByNames(const QString &names) const
{
    QList<Field *> fields;
    for (const QString &name : splitNames(names))
        fields.append(FieldByName(name));
    return fields;
}

// Reads the active record, which may be the edit buffer or a scoped record, not always the current
// row.
Variant DataSet::FieldValues(const QString &name) const
{
    return FieldByName(name)->Value();
}

void DataSet::SetFieldValues(const QString &name, const Variant &value)
{
    FieldByName(name)->SetValue(value);
}

// Values come in the order the names were listed, as Lookup and Locate expect for their keys.
QList<Variant> DataSet::FieldValueList(const QString &names) const
{
    QList<Variant> values;
    for (const Field *field : fieldsByNames(names))
        values.append(field->Value());
    return values;
}

// Runs only when the dataset has no fields. It then makes one field per store column and marks
// them as default fields, to be deleted on close.
void DataSet::CreateFields()
{
    if (!m_fields.isEmpty())
        return;
    for (const StoreColumn &column : m_store->Columns()) {
        auto *field = new Field(*this, column.Name, column.DataType, column.Size, column.Kind);
        field->SetRequired(column.Required);
        field->SetPrecision(column.Precision);
        m_fields.append(field);
    }
    m_defaultFields = true;
    fieldsChanged();
}

// Stored fields take their store column index, and every other field takes the next calculated
// slot in field order. For example, fields ID (data), Total (calculated), Name (data) and Ref
// (lookup) give Total slot 0, Ref slot 1 and a calc count of 2. A stored field whose name has no
// column throws.
void DataSet::bindFields()
{
    m_calcCount = 0;
    for (Field *field : m_fields) {
        if (field->IsStored()) {
            field->m_slot = m_store->ColumnIndex(field->FieldName());
            if (field->m_slot < 0)
                throw DatabaseError(DbTexts::SFieldNotFound.arg(field->FieldName()));
        } else {
            field->m_slot = m_calcCount++;
        }
    }
}

// Default fields are deleted. The remaining fields get slot -1, which makes reads return Null and
// writes throw until the next open.
void DataSet::unbindFields()
{
    if (m_defaultFields) {
        m_defaultFields = false;
        const QList<Field *> fields = m_fields;
        qDeleteAll(fields);
    }
    for (Field *field : m_fields)
        field->m_slot = -1;
    m_calcCount = 0;
}

void DataSet::removeField(Field *field)
{
    m_fields.removeAll(field);
    fieldsChanged();
}

// A single process-wide counter whose first call returns 1, so generations never repeat across
// datasets and never equal the fresh index's 0.
quint64 DataSet::nextFieldsGeneration()
{
    static std::atomic<quint64> generations{0};
    return ++generations;
}

// An active scope wins, then the edit buffer while editing or inserting, then the current record.
// It is nullptr when there is no current record.
const std::vector<Variant> *DataSet::activeValues() const
{
    if (m_scope)
        return m_scope->values;
    if (m_state == dsEdit || m_state == dsInsert)
        return &m_buffer;
    StoredRecord *record = currentRecord();
    return record ? &record->Values : nullptr;
}

// Picks the calculated values that belong to the same record as activeValues and computes them
// only when they have been marked invalid.
DataSet::CalcValues &DataSet::activeCalc() const
{
    CalcValues *calc = &m_currentCalc;
    if (m_scope)
        calc = m_scope->calc;
    else if (m_state == dsEdit || m_state == dsInsert)
        calc = &m_bufferCalc;
    if (!calc->valid)
        computeCalc(*calc, activeValues());
    return *calc;
}

// valid is set before any handler runs. A calculated field that OnCalcFields reads through the
// scope therefore returns the values being built, instead of starting the computation again.
// Lookup fields are filled first, so the handler can use them. The dsCalcFields state lets the
// handler write non-stored fields only. A throw marks the values invalid, so the next read
// retries.
void DataSet::computeCalc(CalcValues &calc, const std::vector<Variant> *values) const
{
    calc.valid = true;
    calc.values.assign(size_t(m_calcCount), Variant::Null());
    if (!values || m_calcCount == 0)
        return;
    ReadScope scope{values, &calc};
    ScopeGuard guard(*this, &scope, dsCalcFields);
    try {
        for (const Field *field : m_fields) {
            if (field->FieldKind() == fkLookup)
                calc.values[size_t(field->m_slot)] = lookupValue(*field);
        }
        if (OnCalcFields)
            OnCalcFields(const_cast<DataSet &>(*this));
    } catch (...) {
        calc.valid = false;
        throw;
    }
}

// Yields Null when there is no lookup dataset, when it is closed, or when no key fields are named.
// The keys are read from this dataset's active record.
Variant DataSet::lookupValue(const Field &field) const
{
    DataSet *source = field.LookupDataSet();
    if (!source || !source->Active() || field.KeyFields().isEmpty())
        return Variant::Null();
    return source->Lookup(field.LookupKeyFields(), FieldValueList(field.KeyFields()), field.LookupResultField());
}

// Unbound fields read as Null. Stored fields read a column of the active values, and the others
// read a calculated slot.
Variant DataSet::readFieldValue(const Field &field) const
{
    if (field.m_slot < 0)
        return Variant::Null();
    if (field.IsStored()) {
        const std::vector<Variant> *values = activeValues();
        return values ? (*values)[size_t(field.m_slot)] : Variant::Null();
    }
    return activeCalc().values[size_t(field.m_slot)];
}

// Gives the value before the edit. An inserted record has none, so Null. While editing, a stored
// field reads the current record in the store rather than the buffer. Every other case reads as
// usual.
Variant DataSet::storedFieldValue(const Field &field) const
{
    if (m_state == dsInsert)
        return Variant::Null();
    if (m_state != dsEdit || m_scope || !field.IsStored() || field.m_slot < 0)
        return readFieldValue(field);
    const StoredRecord *record = currentRecord();
    return record ? record->Values[size_t(field.m_slot)] : Variant::Null();
}

// During OnCalcFields only non-stored fields may be written. Scoped reads are never writable, and
// outside edit or insert nothing is. Calculated, lookup and read-only fields refuse writes from
// edits.
void DataSet::checkFieldWritable(const Field &field) const
{
    if (field.m_slot < 0)
        throw DatabaseError(DbTexts::SDataSetClosed);
    if (m_state == dsCalcFields) {
        if (field.IsStored())
            throw DatabaseError(DbTexts::SFieldReadOnly.arg(field.DisplayName()));
        return;
    }
    if (m_scope || (m_state != dsEdit && m_state != dsInsert))
        throw DatabaseError(DbTexts::SNotEditing);
    if (!field.IsStored() || field.ReadOnly())
        throw DatabaseError(DbTexts::SFieldReadOnly.arg(field.DisplayName()));
}

// Relies on checkFieldWritable having passed. Writes made during a calculation go to the record's
// calculated values and leave m_modified alone, since they are not part of the edit.
void DataSet::writeFieldValue(const Field &field, const Variant &value)
{
    if (m_state == dsCalcFields) {
        activeCalc().values[size_t(field.m_slot)] = value;
        return;
    }
    m_buffer[size_t(field.m_slot)] = value;
    m_modified = true;
}

// Marks the buffer's calculated values stale, when auto-calculation is on, so the next read
// recomputes them from the changed value. The event carries the field's address.
void DataSet::fieldChanged(Field &field)
{
    if (m_autoCalcFields)
        m_bufferCalc.valid = false;
    DataEvent(deFieldChange, reinterpret_cast<qintptr>(&field));
}

void DataSet::fieldPropertyChanged(bool layout)
{
    if (Active())
        DataEvent(layout ? deLayoutChange : deDataSetChange);
}

// ---------------------------------------------------------------- cursor

StoredRecord *DataSet::currentRecord() const
{
    return m_current >= 0 && m_current < m_view.Count() ? m_view.At(m_current) : nullptr;
}

// Remembers the record's id as well as its index, so rebuildView can find the same record after a
// reorder. The id is 0 when there is no record.
void DataSet::setCurrent(int index)
{
    m_current = index;
    StoredRecord *record = currentRecord();
    m_currentId = record ? record->Id : 0;
    m_currentCalc.valid = false;
}

// Callers fire BeforeScroll themselves before coming here; this clears BOF and EOF.
void DataSet::scrollTo(int index)
{
    setCurrent(index);
    m_bof = m_eof = false;
    DataEvent(deDataSetScroll);
    fire(AfterScroll);
}

int DataSet::RecordCount() const
{
    return Active() ? m_view.Count() : 0;
}

// A dataset being inserted into is never empty, even with no stored records.
bool DataSet::IsEmpty() const
{
    return m_state != dsInsert && RecordCount() == 0;
}

// During an insert, this is the place the new record will take; appending to five records gives 6.
int DataSet::RecNo() const
{
    if (!Active())
        return -1;
    if (m_state == dsInsert)
        return m_insertAt + 1;
    return m_current + 1;
}

// Moves relative to the present position, so going from record 2 to record 5 is MoveBy(3). A
// target out of range is clamped there.
void DataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    if (recNo != RecNo())
        MoveBy(recNo - RecNo());
}

void DataSet::First()
{
    CheckBrowseMode();
    fire(BeforeScroll);
    setCurrent(m_view.Count() > 0 ? 0 : -1);
    m_bof = true;
    m_eof = m_view.Count() == 0;
    DataEvent(deDataSetScroll);
    fire(AfterScroll);
}

void DataSet::Last()
{
    CheckBrowseMode();
    fire(BeforeScroll);
    setCurrent(m_view.Count() - 1);
    m_eof = true;
    m_bof = m_view.Count() == 0;
    DataEvent(deDataSetScroll);
    fire(AfterScroll);
}

// Clamps the target to the view and returns the distance actually moved. With five records on
// index 3, MoveBy(5) clamps to index 4, moves 1 and sets EOF. A further MoveBy(1) returns 0 at
// once, having fired BeforeScroll but not AfterScroll.
int DataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    if (distance == 0)
        return 0;
    fire(BeforeScroll);
    if ((distance > 0 && m_eof) || (distance < 0 && m_bof))
        return 0;
    const int target = std::clamp(m_current + distance, 0, std::max(m_view.Count() - 1, 0));
    const int moved = target - m_current;
    m_bof = distance < 0 && moved != distance;
    m_eof = distance > 0 && moved != distance;
    if (moved != 0) {
        setCurrent(target);
        DataEvent(deDataSetScroll);
    }
    fire(AfterScroll);
    return moved;
}

// Shows a record only when FilterChanges includes its update status, which is how deleted records
// held by cached updates become visible.
bool DataSet::statusVisible(const StoredRecord &record) const
{
    switch (record.Status) {
    case usUnmodified: return m_filterChanges.testFlag(rtUnmodified);
    case usModified: return m_filterChanges.testFlag(rtModified);
    case usInserted: return m_filterChanges.testFlag(rtInserted);
    case usDeleted: return m_filterChanges.testFlag(rtDeleted);
    }
    return false;
}

// Every detail column must equal its master value under keyMatches without options. A missing
// master value counts as Null, which matches only null columns, and with no detail columns every
// record is in range.
bool DataSet::inMasterRange(const StoredRecord &record) const
{
    for (size_t i = 0; i < m_detailColumns.size(); ++i) {
        if (!keyMatches(record.Values[size_t(m_detailColumns[i])], m_masterValues.value(qsizetype(i), Variant::Null()), {}))
            return false;
    }
    return true;
}

// True for either a filter text or an OnFilterRecord handler, whether or not Filtered is on;
// findRecord uses it.
bool DataSet::hasFilter() const
{
    return !m_filter.empty() || OnFilterRecord;
}

// Clears the compiled test, so the text is compiled again against the current fields and options
// when it is next needed.
void DataSet::FilterText::invalidate() const
{
    test = nullptr;
    compiled = false;
}

// Compiles at most once until invalidated. An empty text is marked compiled with no test. A
// non-empty text with no filter engine registered throws, naming the text.
void DataSet::compileFilter(const FilterText &filter, TFilterOptions options) const
{
    if (filter.compiled)
        return;
    filter.test = nullptr;
    if (!filter.empty()) {
        const FilterCompiler &compiler = CurrentFilterCompiler();
        if (!compiler)
            throw DatabaseError(DbTexts::SNoFilterEngine.arg(filter.text));
        filter.test = compiler(const_cast<DataSet &>(*this), filter.text, options);
    }
    filter.compiled = true;
}

// Runs a test with the dataset's fields reading the record.
bool DataSet::testRecord(const StoredRecord &record, const std::function<bool(DataSet &)> &test) const
{
    CalcValues calc;
    ReadScope scope{&record.Values, &calc};
    ScopeGuard guard(*this, &scope, dsFilter);
    return test(const_cast<DataSet &>(*this));
}

// The filter text, when used, is applied before OnFilterRecord, and both must accept. The handler
// starts with accept set to true.
bool DataSet::passesFilter(const StoredRecord &record, bool useText) const
{
    return testRecord(record, [this, useText](DataSet &self) {
        if (useText) {
            compileFilter(m_filter, m_filterOptions);
            if (m_filter.test && !m_filter.test(self))
                return false;
        }
        bool accept = true;
        if (OnFilterRecord)
            OnFilterRecord(self, accept);
        return accept;
    });
}

// An empty view filter accepts everything without setting up a scope.
bool DataSet::passesViewFilter(const StoredRecord &record) const
{
    if (m_viewFilter.empty())
        return true;
    compileFilter(m_viewFilter, {});
    return testRecord(record, [this](DataSet &self) { return m_viewFilter.test(self); });
}

// The cheap status and master-range checks come first. Filtered controls only the filter text and
// OnFilterRecord, while the view filter always applies.
bool DataSet::acceptsInView(const StoredRecord &record) const
{
    return statusVisible(record) && inMasterRange(record) && (!m_filtered || passesFilter(record, true))
           && passesViewFilter(record);
}

// Compiling before Rebuild makes a bad filter throw while the old view is still intact. The
// current record is found again by id. If it has left the view, the cursor keeps its old index,
// clamped: index 7 in a view now holding 5 records becomes 4.
void DataSet::rebuildView()
{
    if (m_filtered)
        compileFilter(m_filter, m_filterOptions);
    compileFilter(m_viewFilter, {});
    const int previous = m_current;
    m_view.Rebuild(*m_store, [this](const StoredRecord &record) { return acceptsInView(record); });
    int index = m_currentId ? m_view.IndexOf(m_currentId) : -1;
    if (index < 0 && m_view.Count() > 0)
        index = std::clamp(previous, 0, m_view.Count() - 1);
    setCurrent(index);
    if (m_view.Count() == 0)
        m_bof = m_eof = true;
    viewChanged(0, true);
}

// Records in a ring of ViewChangesKept entries the first view index each change may have touched;
// orderChanged also bumps the order generation.
void DataSet::viewChanged(int firstIndex, bool orderChanged)
{
    ++m_viewGeneration;
    m_viewChanges[m_viewGeneration % ViewChangesKept] = {m_viewGeneration, firstIndex};
    if (orderChanged)
        ++m_orderGeneration;
}

// Counts the leading view rows untouched since the given generation. It is 0 when that generation
// is in the future, has left the ring, or its slot was overwritten. With changes after it at
// indices 4 and 7, the answer is min(RecordCount, 4, 7) = 4.
int DataSet::UnchangedPrefix(quint64 generation) const
{
    if (generation > m_viewGeneration || m_viewGeneration - generation >= ViewChangesKept)
        return 0;
    int prefix = RecordCount();
    for (quint64 g = generation + 1; g <= m_viewGeneration; ++g) {
        const ViewChange &change = m_viewChanges[g % ViewChangesKept];
        if (change.Generation != g)
            return 0;
        prefix = std::min(prefix, change.FirstIndex);
    }
    return prefix;
}

// Without an order of its own the cursor shows the records in the store's
// order: a record added at the end of the store comes last.
bool DataSet::placeInserted(StoredRecord &record)
{
    if (!m_view.Sorted() && m_store->Records().back().get() != &record)
        return false;
    if (!acceptsInView(record))
        return true;
    const int at = m_view.Place(&record, -1);
    if (m_current < 0)
        setCurrent(0);
    else if (at <= m_current)
        setCurrent(m_current + 1);
    viewChanged(at, false);
    return true;
}

// Rebuilds after a change of order, filter or range, keeping the record.
void DataSet::refreshView()
{
    if (!Active())
        return;
    CheckBrowseMode();
    rebuildView();
    m_bof = m_eof = m_view.Count() == 0;
    DataEvent(deDataSetChange);
}

// A changed record of an unfiltered, unsorted cursor without a master range
// that stays visible keeps its place: the view need not be built again.
bool DataSet::keepsPlace(const StoredRecord &record) const
{
    return !m_filtered && m_viewFilter.empty() && !m_view.Sorted() && m_detailColumns.empty() && statusVisible(record)
           && m_view.IndexOf(record.Id) >= 0;
}

// Reacts to store changes while active. A deletion removes the row and shifts the cursor: with
// current index 5 and index 2 deleted, the cursor moves to 4. Deleting the current row leaves the
// cursor on the row that followed, clamped at the end. Inserts are placed directly when possible,
// and other changes rebuild unless keepsPlace holds. Calculated values of the current record are
// always marked stale.
void DataSet::StoreChanged(Change change, const StoredRecord *record)
{
    if (!Active())
        return;
    if (change == Change::Deleted) {
        const int index = m_view.IndexOf(record->Id);
        if (index >= 0) {
            m_view.RemoveAt(index);
            viewChanged(index, true);
            const int current = index < m_current ? m_current - 1 : m_current;
            setCurrent(m_view.Count() > 0 ? std::min(current, m_view.Count() - 1) : -1);
        }
    } else if (change == Change::Inserted) {
        if (!placeInserted(*const_cast<StoredRecord *>(record)))
            rebuildView();
    } else if (!(change == Change::Modified && keepsPlace(*record))) {
        rebuildView();
    }
    if (m_view.Count() == 0)
        m_bof = m_eof = true;
    m_currentCalc.valid = false;
    DataEvent(deDataSetChange);
}

// ---------------------------------------------------------------- bookmarks

TBookmark DataSet::GetBookmark() const
{
    StoredRecord *record = Active() ? currentRecord() : nullptr;
    return record ? bookmarkOf(record->Id) : TBookmark();
}

// recNo is 1-based; anything out of range or a closed dataset gives an empty bookmark.
TBookmark DataSet::BookmarkAt(int recNo) const
{
    if (!Active() || recNo < 1 || recNo > m_view.Count())
        return TBookmark();
    return bookmarkOf(m_view.At(recNo - 1)->Id);
}

// Only bookmarks of records this cursor currently shows are valid.
bool DataSet::BookmarkValid(const TBookmark &bookmark) const
{
    const qint64 id = idOf(bookmark);
    return Active() && id != 0 && m_view.IndexOf(id) >= 0;
}

// A bookmark not in the view throws before BeforeScroll is fired, so no scroll events are seen.
void DataSet::GotoBookmark(const TBookmark &bookmark)
{
    CheckBrowseMode();
    const int index = m_view.IndexOf(idOf(bookmark));
    if (index < 0)
        throw DatabaseError(DbTexts::SRecordNotFound);
    fire(BeforeScroll);
    scrollTo(index);
}

// Empty bookmarks come first, since an empty a with a valid b gives sign(0 - 1) = -1. Two empty or
// equal bookmarks give 0. Among valid ones, shown records compare by view position.
int DataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    const qint64 idA = idOf(a);
    const qint64 idB = idOf(b);
    if (idA == 0 || idB == 0 || idA == idB)
        return sign(int(idA != 0) - int(idB != 0));
    // Records this cursor does not show come after the shown ones, by identity.
    const int indexA = m_view.IndexOf(idA);
    const int indexB = m_view.IndexOf(idB);
    if (indexA >= 0 && indexB >= 0)
        return sign(indexA - indexB);
    if (indexA >= 0 || indexB >= 0)
        return indexA >= 0 ? -1 : 1;
    return idA < idB ? -1 : 1;
}

// ---------------------------------------------------------------- search

int DataSet::findMatch(const QList<Field *> &fields, const QList<Variant> &values, TLocateOptions options) const
{
    if (fields.size() != values.size())
        throw DatabaseError(DbTexts::SKeyCountMismatch.arg(values.size()).arg(fields.size()));
    const bool allStored = std::all_of(fields.begin(), fields.end(), [](const Field *field) { return field->IsStored(); });
    for (int i = 0; i < m_view.Count(); ++i) {
        const StoredRecord &record = *m_view.At(i);
        CalcValues calc;
        ReadScope scope{&record.Values, &calc};
        std::unique_ptr<ScopeGuard> guard;
        if (!allStored)
            guard = std::make_unique<ScopeGuard>(*this, &scope, m_state);
        bool matches = true;
        for (qsizetype k = 0; k < fields.size() && matches; ++k) {
            const Variant value = allStored ? record.Values[size_t(fields[k]->m_slot)] : fields[k]->Value();
            matches = keyMatches(value, values[k], options);
        }
        if (matches)
            return i;
    }
    return -1;
}

bool DataSet::Locate(const QString &keyFields, const Variant &keyValue, TLocateOptions options)
{
    return Locate(keyFields, QList<Variant>{keyValue}, options);
}

// Posts or cancels a pending edit first. BeforeScroll and the move happen only when a match is
// found, so a miss leaves the cursor and events untouched.
bool DataSet::Locate(const QString &keyFields, const QList<Variant> &keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    const int index = findMatch(fieldsByNames(keyFields), keyValues, options);
    if (index < 0)
        return false;
    fire(BeforeScroll);
    scrollTo(index);
    return true;
}

// Finds the first matching record without moving the cursor and reads the result field there. A
// pending edit stays open, since only activity is checked, and no match gives Null.
Variant DataSet::Lookup(const QString &keyFields, const QList<Variant> &keyValues, const QString &resultField)
{
    CheckActive();
    Field *result = FieldByName(resultField);
    const int index = findMatch(fieldsByNames(keyFields), keyValues, {});
    if (index < 0)
        return Variant::Null();
    return ValueAt(index + 1, *result);
}

// Searches from the start or end when restarting, otherwise from the record next to the current
// one. It stops at the first record that passes the filter text and OnFilterRecord, whether or not
// Filtered is on. BeforeScroll is fired even when nothing is found, and then the cursor stays
// where it was.
bool DataSet::findRecord(bool restart, bool forward)
{
    CheckBrowseMode();
    fire(BeforeScroll);
    m_found = false;
    const int step = forward ? 1 : -1;
    int index = restart ? (forward ? 0 : m_view.Count() - 1) : m_current + step;
    const bool useFilter = hasFilter();
    for (; index >= 0 && index < m_view.Count(); index += step) {
        if (!useFilter || passesFilter(*m_view.At(index), true)) {
            m_found = true;
            break;
        }
    }
    if (m_found)
        scrollTo(index);
    return m_found;
}

// ---------------------------------------------------------------- filter and order

void DataSet::SetFilter(const QString &text)
{
    if (m_filter.text == text)
        return;
    m_filter.text = text;
    m_filter.invalidate();
    if (m_filtered)
        refreshView();
}

// An active dataset compiles the new text before adopting it, so a syntax error leaves everything
// as it was.
void DataSet::SetViewFilter(const QString &text)
{
    if (m_viewFilter.text == text)
        return;
    FilterText changed;
    changed.text = text;
    if (Active())
        compileFilter(changed, {});
    const FilterText previous = std::exchange(m_viewFilter, changed);
    try {
        refreshView();
    } catch (...) {
        // A text that compiles may still fail on a record: the view it had stays.
        m_viewFilter = previous;
        refreshView();
        throw;
    }
}

// Switching the flag always rebuilds, which also posts or cancels a pending edit.
void DataSet::SetFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    refreshView();
}

// New options need a new compilation, since the compiled test was built with the old ones.
void DataSet::SetFilterOptions(TFilterOptions options)
{
    if (m_filterOptions == options)
        return;
    m_filterOptions = options;
    m_filter.invalidate();
    if (m_filtered)
        refreshView();
}

// Changes which update statuses are visible, so the view is rebuilt at once.
void DataSet::SetFilterChanges(TUpdateRecordTypes types)
{
    if (m_filterChanges == types)
        return;
    m_filterChanges = types;
    refreshView();
}

void DataSet::SetIndexFieldNames(const QString &names)
{
    changeOrder(m_indexFieldNames, names);
}

void DataSet::SetDefaultIndexFieldNames(const QString &names)
{
    changeOrder(m_defaultIndexFieldNames, names);
}

// While closed, only the text is stored. While open, the new keys are validated first; an unknown
// or non-stored field restores the old text and rethrows before the view changes.
void DataSet::changeOrder(QString &order, const QString &names)
{
    if (order == names)
        return;
    const QString previous = order;
    order = names;
    if (!Active())
        return;
    try {
        applySortKeys();
    } catch (...) {
        order = previous;
        throw;
    }
    refreshView();
}

// IndexFieldNames wins over the default names. Entries look like "Name:D;City"; letters after the
// colon are upper-cased, and the presence of D and of N sets the sort key's two flags, so "Name:d"
// gives the same key as "Name:D". Only stored fields can be keys, and an empty order gives no
// keys.
void DataSet::applySortKeys()
{
    std::vector<SortKey> keys;
    const QString &order = m_indexFieldNames.isEmpty() ? m_defaultIndexFieldNames : m_indexFieldNames;
    for (const QString &entry : splitNames(order)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        const QString flags = entry.section(QLatin1Char(':'), 1).toUpper();
        const Field *field = FieldByName(name);
        if (!field->IsStored())
            throw DatabaseError(DbTexts::SFieldNotIndexable.arg(name));
        keys.push_back(SortKey{field->m_slot, flags.contains(QLatin1Char('D')), flags.contains(QLatin1Char('N'))});
    }
    m_view.SetKeys(std::move(keys));
}

// ---------------------------------------------------------------- master-detail

DataSource *DataSet::MasterSource() const
{
    return m_masterSource.data();
}

// A source over this very dataset is refused. Any previous connection is dropped before the new
// one is made, so master changes are never delivered twice.
void DataSet::SetMasterSource(DataSource *source)
{
    if (m_masterSource == source)
        return;
    if (source && source->GetDataSet() == this)
        throw DatabaseError(DbTexts::SCircularDataLink);
    if (m_masterConnection)
        QObject::disconnect(m_masterConnection);
    m_masterSource = source;
    if (source)
        m_masterConnection = connect(source, &DataSource::dataChanged, this, [this](Field *) { masterChanged(); });
    masterChanged();
}

void DataSet::SetMasterFields(const QString &names)
{
    if (m_masterFields == names)
        return;
    m_masterFields = names;
    masterChanged();
}

// Master fields pair with the IndexFieldNames entries by position, falling back to the master
// field's own name. MasterFields "CustId" with IndexFieldNames "Customer:D;Date" ties CustId to
// Customer. A closed or empty master gives Null values, limiting the range to records with null
// keys.
void DataSet::readMasterValues()
{
    m_detailColumns.clear();
    m_masterValues.clear();
    DataSet *master = m_masterSource ? m_masterSource->GetDataSet() : nullptr;
    const QStringList masterNames = splitNames(m_masterFields);
    if (!master || masterNames.isEmpty())
        return;
    const QStringList detailNames = splitNames(m_indexFieldNames);
    for (qsizetype i = 0; i < masterNames.size(); ++i) {
        const QString detailName = detailNames.value(i, masterNames[i]).section(QLatin1Char(':'), 0, 0).trimmed();
        m_detailColumns.push_back(FieldByName(detailName)->m_slot);
        m_masterValues.append(master->Active() && !master->IsEmpty() ? master->FieldByName(masterNames[i])->Value()
                                                                    : Variant::Null());
    }
}

// Rereads the master values and does nothing if columns and values still match. Otherwise it posts
// or cancels a pending edit, rebuilds the view and returns to the first record.
void DataSet::masterChanged()
{
    if (!Active())
        return;
    const std::vector<int> previousColumns = m_detailColumns;
    const QList<Variant> previousValues = m_masterValues;
    readMasterValues();
    const bool same = previousColumns == m_detailColumns && previousValues.size() == m_masterValues.size()
                      && std::equal(previousValues.begin(), previousValues.end(), m_masterValues.begin(),
                                    [](const Variant &a, const Variant &b) { return keyMatches(a, b, {}); });
    if (same)
        return;
    CheckBrowseMode();
    rebuildView();
    setCurrent(m_view.Count() > 0 ? 0 : -1);
    m_bof = true;
    m_eof = m_view.Count() == 0;
    DataEvent(deDataSetChange);
}

// ---------------------------------------------------------------- editing

void DataSet::setState(TDataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    DataEvent(deUpdateState);
}

// Throws for a dataset that CanModify reports as read-only; Edit, Delete and inserts check it
// before any event fires.
void DataSet::checkCanModify() const
{
    if (!CanModify())
        throw DatabaseError(DbTexts::SDataSetReadOnly);
}

// An empty dataset starts an insert instead. A record that exists at the source is locked through
// the update target, and one with a pending cached change is reloaded into the buffer after the
// lock. The record's id is kept so Post can find it even if the view changes meanwhile.
void DataSet::Edit()
{
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    CheckActive();
    if (IsEmpty()) {
        Insert();
        return;
    }
    checkCanModify();
    fire(BeforeEdit);
    StoredRecord *record = currentRecord();
    // The buffer keeps its memory from record to record.
    m_buffer.assign(record->Values.begin(), record->Values.end());
    // A record only the cache holds has no row in the source to lock. One
    // whose change waits in the cache is locked, but the edit goes on from
    // that change, not from what the lock read of the source's row.
    if (record->Status != usInserted) {
        RecordUpdate update(ukModify, *m_store, &record->Values, &m_buffer);
        UpdateTarget()->LockRecord(update);
        if (record->Status == usModified)
            m_buffer.assign(record->Values.begin(), record->Values.end());
    }
    m_bufferCalc = m_currentCalc;
    m_editId = record->Id;
    m_modified = false;
    setState(dsEdit);
    DataEvent(deRecordChange);
    fire(AfterEdit);
}

// Inserts go before the current record, or at the start of an empty view.
int DataSet::insertPosition() const
{
    return m_current < 0 ? 0 : m_current;
}

// Appending first moves the cursor to the last record and aims past it. m_modified is cleared
// again after OnNewRecord, so a record holding only the defaults set there counts as unchanged and
// is cancelled rather than posted by CheckBrowseMode. If OnNewRecord throws, the dataset returns
// to browsing and rethrows.
void DataSet::beginInsert(bool append)
{
    CheckBrowseMode();
    checkCanModify();
    fire(BeforeInsert);
    fire(BeforeScroll);
    if (append && m_view.Count() > 0)
        setCurrent(m_view.Count() - 1);
    m_insertAt = append ? m_view.Count() : insertPosition();
    m_buffer.assign(size_t(m_store->ColumnCount()), Variant::Null());
    m_bufferCalc.valid = false;
    m_modified = false;
    m_bof = m_eof = false;
    setState(dsInsert);
    try {
        DoOnNewRecord();
    } catch (...) {
        setState(dsBrowse);
        m_buffer.clear();
        m_bof = m_eof = m_view.Count() == 0;
        DataEvent(deDataSetChange);
        throw;
    }
    m_modified = false;
    DataEvent(deDataSetChange);
    fire(AfterInsert);
    fire(AfterScroll);
}

void DataSet::Insert()
{
    CheckActive();
    beginInsert(false);
}

void DataSet::Append()
{
    CheckActive();
    beginInsert(true);
}

// Only data fields are checked, so calculated and lookup fields marked required never block a
// post.
void DataSet::checkRequiredFields() const
{
    if (!m_checkRequired)
        return;
    for (const Field *field : m_fields) {
        if (field->Required() && field->FieldKind() == fkData && field->IsNull())
            throw DatabaseError(DbTexts::SFieldRequired.arg(field->DisplayName()));
    }
}

// deUpdateRecord goes out first so controls can write their pending text into the fields before
// the checks. If anything throws, the state stays edit or insert, keeping the buffer.
void DataSet::Post()
{
    CheckActive();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    DataEvent(deUpdateRecord);
    fire(BeforePost);
    checkRequiredFields();
    fire(CheckRecordConstraints);
    postRecord();
    setState(dsBrowse);
    DataEvent(deDataSetChange);
    fire(AfterPost);
}

// The edited record is found by its id, and a vanished one throws. The values are copied so the
// update target can adjust them through SetNewValue before the store takes them. Without cached
// updates, the target applies the change first, so a failure there leaves the store untouched.
// Inserts go before the store index of the record at the insert position, or at the end (-1) past
// the view.
void DataSet::postRecord()
{
    const bool inserting = m_state == dsInsert;
    StoredRecord *edited = inserting ? nullptr : m_store->FindById(m_editId);
    if (!inserting && !edited)
        throw DatabaseError(DbTexts::SRecordChanged);
    std::vector<Variant> values = m_buffer;
    if (!m_store->CachedUpdates()) {
        RecordUpdate update(inserting ? ukInsert : ukModify, *m_store, inserting ? nullptr : &edited->Values, &values);
        UpdateTarget()->ApplyRecordUpdate(update);
    }
    if (inserting) {
        const int storeAt = m_insertAt < m_view.Count() ? m_store->IndexOf(m_view.At(m_insertAt)) : -1;
        afterOwnChange(m_store->Insert(storeAt, std::move(values), this), m_insertAt);
    } else {
        m_store->Modify(edited, std::move(values), this);
        afterOwnChange(edited, m_current);
    }
    m_buffer.clear();
    m_modified = false;
}

// Puts a record this cursor changed where its order and filter want it.
void DataSet::afterOwnChange(StoredRecord *record, int placeHint)
{
    // An edited record is mostly the current one: no search of the view then.
    const int shown = m_view.IndexOf(record->Id, placeHint);
    const bool accepted = acceptsInView(*record);
    if (shown >= 0 && accepted && m_view.InOrder(shown)) {
        setCurrent(shown);
        return;
    }
    if (shown >= 0)
        m_view.RemoveAt(shown);
    if (accepted) {
        const int at = m_view.Place(record, shown >= 0 ? shown : placeHint);
        viewChanged(shown >= 0 ? std::min(shown, at) : at, shown >= 0);
        setCurrent(at);
        return;
    }
    if (shown >= 0)
        viewChanged(shown, true);
    const int fallback = shown >= 0 ? shown : m_current;
    setCurrent(m_view.Count() > 0 ? std::clamp(fallback, 0, m_view.Count() - 1) : -1);
    if (m_view.Count() == 0)
        m_bof = m_eof = true;
}

// Cancelling outside edit or insert does nothing. The current record's calculated values are
// marked stale so they are recomputed from the stored record, not the buffer.
void DataSet::Cancel()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    fire(BeforeCancel);
    const bool inserting = m_state == dsInsert;
    m_buffer.clear();
    m_modified = false;
    setState(dsBrowse);
    m_currentCalc.valid = false;
    if (inserting)
        m_bof = m_eof = m_view.Count() == 0;
    DataEvent(inserting ? deDataSetChange : deRecordChange);
    fire(AfterCancel);
}

// Deleting during an insert just cancels it. Without cached updates, the target applies the
// deletion first. The row leaves the view before the store deletes the record, and a record the
// store keeps is placed back only when the view accepts it. The cursor stays at the same index,
// clamped.
void DataSet::Delete()
{
    CheckActive();
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        throw DatabaseError(DbTexts::SDataSetEmpty);
    checkCanModify();
    fire(BeforeDelete);
    fire(BeforeScroll);
    StoredRecord *record = currentRecord();
    const qint64 id = record->Id;
    if (!m_store->CachedUpdates()) {
        RecordUpdate update(ukDelete, *m_store, &record->Values, nullptr);
        UpdateTarget()->ApplyRecordUpdate(update);
    }
    const int index = m_current;
    m_buffer.clear();
    m_modified = false;
    m_view.RemoveAt(index);
    m_store->Delete(record, this);
    // Under cached updates the record stays, shown when FilterChanges asks for deleted ones.
    StoredRecord *kept = m_store->FindById(id);
    if (kept && acceptsInView(*kept))
        m_view.Place(kept, index);
    viewChanged(index, true);
    setCurrent(m_view.Count() > 0 ? std::min(index, m_view.Count() - 1) : -1);
    m_bof = m_eof = m_view.Count() == 0;
    setState(dsBrowse);
    DataEvent(deDataSetChange);
    fire(AfterDelete);
    fire(AfterScroll);
}

// InternalRefresh reloads the records, and rebuildView keeps the current record by id if it is
// still there.
void DataSet::Refresh()
{
    CheckBrowseMode();
    fire(BeforeRefresh);
    InternalRefresh();
    rebuildView();
    DataEvent(deDataSetChange);
    fire(AfterRefresh);
}

// Only the current record is refetched. A target returning false throws not-found, and the record
// may move or leave the view afterwards.
void DataSet::RefreshRecord()
{
    CheckBrowseMode();
    StoredRecord *record = currentRecord();
    if (!record)
        return;
    std::vector<Variant> values = record->Values;
    RecordUpdate update(ukModify, *m_store, &record->Values, &values);
    if (!UpdateTarget()->FetchRecord(update))
        throw DatabaseError(DbTexts::SRecordNotFound);
    m_store->Reload(record, std::move(values), this);
    afterOwnChange(record, m_current);
    DataEvent(deRecordChange);
}

// A pending edit is posted when modified and cancelled otherwise; in browse state only activity is
// checked.
void DataSet::CheckBrowseMode()
{
    CheckActive();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    DataEvent(deUpdateRecord);
    if (m_modified)
        Post();
    else
        Cancel();
}

void DataSet::UpdateRecord()
{
    if (m_state == dsEdit || m_state == dsInsert)
        DataEvent(deUpdateRecord);
}

// Default hooks for the update target; a target that talks to a real source would do the work
// here.
void DataSet::ApplyRecordUpdate(RecordUpdate &)
{
}

void DataSet::LockRecord(RecordUpdate &)
{
}

bool DataSet::FetchRecord(RecordUpdate &)
{
    return true;
}

// By default no characters are reported as unstorable for any field.
QStringList DataSet::CharactersNotStored(const Field &, const QString &) const
{
    return {};
}

// ---------------------------------------------------------------- cached updates

bool DataSet::CachedUpdates() const
{
    return m_store ? m_store->CachedUpdates() : m_cachedUpdates;
}

void DataSet::SetCachedUpdates(bool value)
{
    m_cachedUpdates = value;
    if (m_store)
        m_store->SetCachedUpdates(value);
}

// Sends each pending change to the update target. Modified and deleted records take their old
// values from OldValues when kept. Each record is merged as soon as it is applied, so a failure
// leaves only the remaining changes pending.
void DataSet::ApplyUpdates()
{
    CheckBrowseMode();
    DataSet *target = UpdateTarget();
    for (StoredRecord *record : m_store->PendingChanges()) {
        const std::vector<Variant> *before = record->OldValues ? record->OldValues.get() : &record->Values;
        switch (record->Status) {
        case usInserted: {
            RecordUpdate update(ukInsert, *m_store, nullptr, &record->Values);
            target->ApplyRecordUpdate(update);
            break;
        }
        case usModified:
        case usDeleted: {
            const bool deleted = record->Status == usDeleted;
            RecordUpdate update(deleted ? ukDelete : ukModify, *m_store, before, deleted ? nullptr : &record->Values);
            target->ApplyRecordUpdate(update);
            break;
        }
        case usUnmodified:
            break;
        }
        m_store->MergeChange(record, nullptr);
    }
}

// Posts or cancels a pending edit, then has the store commit its cached updates.
void DataSet::CommitUpdates()
{
    CheckBrowseMode();
    m_store->CommitUpdates(nullptr);
}

// Any open edit or insert is discarded without posting before the cached changes are dropped.
void DataSet::CancelUpdates()
{
    CheckActive();
    Cancel();
    m_store->CancelUpdates(nullptr);
}

bool DataSet::UpdatesPending() const
{
    return m_store && m_store->UpdatesPending();
}

int DataSet::ChangeCount() const
{
    return m_store ? m_store->ChangeCount() : 0;
}

// During an insert the new record counts as inserted; with no current record the status is
// unmodified.
TUpdateStatus DataSet::UpdateStatus() const
{
    if (m_state == dsInsert)
        return usInserted;
    StoredRecord *record = Active() ? currentRecord() : nullptr;
    return record ? record->Status : usUnmodified;
}

// ---------------------------------------------------------------- controls

void DataSet::DisableControls()
{
    if (m_disableCount++ == 0) {
        m_disableState = m_state;
        m_enableEvent = deDataSetChange;
        m_eventPending = false;
    }
}

// Extra calls are ignored. The last call reports a state that differs from the one recorded, then
// any held-back event if still active.
void DataSet::EnableControls()
{
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    if (m_disableState != m_state)
        NotifyDataSources(deUpdateState);
    if (m_eventPending && Active())
        NotifyDataSources(m_enableEvent);
    m_eventPending = false;
}

void DataSet::SetPendingEnableEvent(TDataEvent event)
{
    m_enableEvent = event;
    m_eventPending = true;
}

// While controls are disabled, record, state and focus events are dropped, and others are held
// back as one event. A layout change outranks a dataset change and, once held, is what
// EnableControls sends.
void DataSet::DataEvent(TDataEvent event, qintptr info)
{
    if (m_disableCount == 0) {
        NotifyDataSources(event, info);
        return;
    }
    if (event == deUpdateRecord || event == deUpdateState || event == deFocusControl)
        return;
    if (event == deLayoutChange)
        m_enableEvent = deLayoutChange;
    m_eventPending = true;
}

// Walks a copy and skips sources removed during earlier callbacks, so a source may unlink itself
// while being notified.
void DataSet::NotifyDataSources(TDataEvent event, qintptr info)
{
    const QList<DataSource *> sources = m_dataSources;
    for (DataSource *source : sources) {
        if (m_dataSources.contains(source))
            source->dataEvent(event, info);
    }
}

// A source is listed at most once, so it gets each event once.
void DataSet::addDataSource(DataSource *source)
{
    if (!m_dataSources.contains(source))
        m_dataSources.append(source);
}

void DataSet::removeDataSource(DataSource *source)
{
    m_dataSources.removeAll(source);
}
