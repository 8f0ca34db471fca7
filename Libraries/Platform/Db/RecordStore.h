#pragma once

#include "Db/DbTypes.h"
#include "Rtl/Variant.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class DataSet;

// One column of stored values: a data field or an internal calculated field.
struct StoreColumn
{
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    int Precision = 0;
    bool Required = false;
    TFieldKind Kind = fkData;
};

// One record: its identity (the bookmark), its values in column order and,
// under cached updates, its state in the change log.
struct StoredRecord
{
    qint64 Id = 0;
    std::vector<Variant> Values;
    TUpdateStatus Status = usUnmodified;
    // The values before the first logged change (modified or deleted records).
    std::unique_ptr<std::vector<Variant>> OldValues;
    // Order of the first logged change: updates are applied in this order.
    qint64 ChangeOrder = 0;
};

// A cursor over a store, told of changes other cursors make.
class RecordStoreListener
{
public:
    enum class Change { Inserted, Modified, Deleted, Reset };

    virtual ~RecordStoreListener() = default;
    // For Deleted the record is still in memory; it is freed right after.
    virtual void StoreChanged(Change change, const StoredRecord *record) = 0;
};

// The records of a dataset, shared by every cursor cloned from it. Records
// keep their identity for their whole life; the store's order is the
// natural (insertion) order. With cached updates the store keeps a change
// log: deleted records stay (as usDeleted) until the log is committed or
// cancelled.
class RecordStore
{
public:
    explicit RecordStore(std::vector<StoreColumn> columns);

    const std::vector<StoreColumn> &Columns() const { return m_columns; }
    int ColumnCount() const { return int(m_columns.size()); }
    // Case-insensitive; -1 when absent.
    int ColumnIndex(const QString &name) const;

    // Every stored record in natural order, deleted ones of the log included.
    const std::vector<std::unique_ptr<StoredRecord>> &Records() const { return m_records; }
    StoredRecord *FindById(qint64 id) const;
    int IndexOf(const StoredRecord *record) const;

    // The dataset whose update hooks run for changes made through any cursor
    // over this store (the one that created it).
    DataSet *UpdateTarget() const;
    void SetUpdateTarget(DataSet *target);

    bool CachedUpdates() const { return m_cachedUpdates; }
    void SetCachedUpdates(bool value);

    // Adds a record before position (natural order; -1 or past the end:
    // at the end). Under cached updates it is logged as inserted.
    StoredRecord *Insert(int position, std::vector<Variant> values, RecordStoreListener *origin);
    // Adds a fetched record, never logged and not announced: when cursors
    // already read the store, NotifyReset follows the fetch.
    StoredRecord *AppendFetched(std::vector<Variant> values);
    // Tells every cursor to read all records again.
    void NotifyReset() { Notify(nullptr, RecordStoreListener::Change::Reset, nullptr); }
    void Modify(StoredRecord *record, std::vector<Variant> values, RecordStoreListener *origin);
    void Delete(StoredRecord *record, RecordStoreListener *origin);
    // Replaces a record's values from outside (a refreshed record): not logged.
    void Reload(StoredRecord *record, std::vector<Variant> values, RecordStoreListener *origin);
    // Removes a record that is gone from the source: not logged.
    void Forget(StoredRecord *record) { remove(record, nullptr); }
    // Removes every record and forgets the log.
    void Clear(RecordStoreListener *origin);

    // Change log.
    bool UpdatesPending() const;
    int ChangeCount() const;
    // The logged records in the order of their first change.
    std::vector<StoredRecord *> PendingChanges() const;
    // Takes one logged change as done: a deleted record goes, others become unmodified.
    void MergeChange(StoredRecord *record, RecordStoreListener *origin);
    // Takes every logged change as done.
    void CommitUpdates(RecordStoreListener *origin);
    // Undoes every logged change.
    void CancelUpdates(RecordStoreListener *origin);

    void AddListener(RecordStoreListener *listener);
    void RemoveListener(RecordStoreListener *listener);
    // Tells every listener but the origin.
    void Notify(RecordStoreListener *origin, RecordStoreListener::Change change, const StoredRecord *record);

private:
    StoredRecord *add(int position, std::vector<Variant> values);
    void remove(StoredRecord *record, RecordStoreListener *origin);
    // replaced: the record's values that a change is about to replace.
    void logChange(StoredRecord *record, TUpdateStatus status, std::vector<Variant> *replaced = nullptr);
    void clearLogState(StoredRecord *record);
    void endLog(TUpdateStatus dropped, bool restore, RecordStoreListener *origin);

    std::vector<StoreColumn> m_columns;
    std::vector<std::unique_ptr<StoredRecord>> m_records;
    std::unordered_map<qint64, StoredRecord *> m_byId;
    // The logged records by the order of their first change.
    std::map<qint64, StoredRecord *> m_pending;
    // Every record was added at the end: the natural order is that of the
    // identities, and a record's place is found by halving.
    bool m_inIdOrder = true;
    QList<RecordStoreListener *> m_listeners;
    QPointer<DataSet> m_updateTarget;
    qint64 m_nextId = 1;
    qint64 m_nextChange = 1;
    bool m_cachedUpdates = false;
};
