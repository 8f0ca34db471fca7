/*
 * Keeps a dataset's records as owned StoredRecord objects in natural order, with an id map for
 * bookmark look-ups and, under cached updates, a change log keyed by the order of each record's
 * first change. Insert, Modify, Delete, Reload and Forget change the record and the log first,
 * then notify every listener except the caller. CommitUpdates and CancelUpdates both end the log
 * through endLog; they differ only in which status is dropped and whether the values from before
 * the log come back. Turning cached updates off commits whatever is logged.
 */
#include "Db/RecordStore.h"

#include "Db/DataSet.h"

#include <algorithm>

using Change = RecordStoreListener::Change;

RecordStore::RecordStore(std::vector<StoreColumn> columns)
    : m_columns(std::move(columns))
{
}

int RecordStore::ColumnIndex(const QString &name) const
{
    for (int i = 0; i < ColumnCount(); ++i) {
        if (m_columns[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

StoredRecord *RecordStore::FindById(qint64 id) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

// While every record has been appended, ids rise along m_records, so a binary search by id finds
// the slot. The pointer check then gives -1 for a record that is not this store's. After any
// insertion in the middle, a linear scan by pointer is used instead.
int RecordStore::IndexOf(const StoredRecord *record) const
{
    if (m_inIdOrder) {
        const auto at = std::lower_bound(m_records.begin(), m_records.end(), record->Id,
                                         [](const auto &candidate, qint64 id) { return candidate->Id < id; });
        return at != m_records.end() && at->get() == record ? int(at - m_records.begin()) : -1;
    }
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [record](const auto &candidate) { return candidate.get() == record; });
    return found == m_records.end() ? -1 : int(found - m_records.begin());
}

DataSet *RecordStore::UpdateTarget() const
{
    return m_updateTarget.data();
}

void RecordStore::SetUpdateTarget(DataSet *target)
{
    m_updateTarget = target;
}

void RecordStore::SetCachedUpdates(bool value)
{
    // Committing before the flag goes off means no record is left in the log once logging stops.
    if (!value)
        CommitUpdates(nullptr);
    m_cachedUpdates = value;
}

StoredRecord *RecordStore::add(int position, std::vector<Variant> values)
{
    // Missing trailing values are filled with Null and extra ones are cut off, so every record
    // holds exactly one value per column.
    values.resize(m_columns.size(), Variant::Null());
    auto record = std::make_unique<StoredRecord>();
    record->Id = m_nextId++;
    record->Values = std::move(values);
    StoredRecord *raw = record.get();
    // A position equal to the size also appends and keeps the id order. Placing a record before an
    // existing one ends id order, and only Clear sets it again.
    if (position < 0 || position >= int(m_records.size())) {
        m_records.push_back(std::move(record));
    } else {
        m_records.insert(m_records.begin() + position, std::move(record));
        m_inIdOrder = false;
    }
    m_byId.emplace(raw->Id, raw);
    return raw;
}

StoredRecord *RecordStore::Insert(int position, std::vector<Variant> values, RecordStoreListener *origin)
{
    StoredRecord *record = add(position, std::move(values));
    if (m_cachedUpdates)
        logChange(record, usInserted);
    Notify(origin, Change::Inserted, record);
    return record;
}

StoredRecord *RecordStore::AppendFetched(std::vector<Variant> values)
{
    return add(-1, std::move(values));
}

void RecordStore::logChange(StoredRecord *record, TUpdateStatus status, std::vector<Variant> *replaced)
{
    // Only a record's first logged change gets an order number and saves old values. A record
    // modified and then deleted only turns usDeleted and keeps the values from before the
    // modification, so cancelling brings those back.
    if (record->Status == usUnmodified) {
        record->ChangeOrder = m_nextChange++;
        m_pending.emplace(record->ChangeOrder, record);
        // Values about to be replaced are kept as they are, not copied.
        if (status != usInserted)
            record->OldValues = std::make_unique<std::vector<Variant>>(replaced ? std::move(*replaced) : record->Values);
        // For Modify, replaced is the record's own Values and is moved from, since Modify
        // overwrites them right after. Delete passes none, so the values are copied and the record
        // still shows them.
        record->Status = status;
    } else if (status == usDeleted) {
        record->Status = usDeleted;
    }
}

void RecordStore::Modify(StoredRecord *record, std::vector<Variant> values, RecordStoreListener *origin)
{
    // Logging comes before the assignment so that OldValues receives the values being replaced.
    if (m_cachedUpdates)
        logChange(record, usModified, &record->Values);
    values.resize(m_columns.size(), Variant::Null());
    record->Values = std::move(values);
    Notify(origin, Change::Modified, record);
}

void RecordStore::Reload(StoredRecord *record, std::vector<Variant> values, RecordStoreListener *origin)
{
    values.resize(m_columns.size(), Variant::Null());
    record->Values = std::move(values);
    Notify(origin, Change::Modified, record);
}

void RecordStore::Delete(StoredRecord *record, RecordStoreListener *origin)
{
    // A record inserted under the log is removed outright and leaves the log through
    // clearLogState. Any other record stays as usDeleted, and cursors hear Modified because it is
    // still stored.
    if (m_cachedUpdates && record->Status != usInserted) {
        logChange(record, usDeleted);
        Notify(origin, Change::Modified, record);
        return;
    }
    remove(record, origin);
}

void RecordStore::remove(StoredRecord *record, RecordStoreListener *origin)
{
    // Listeners hear Deleted before the record leaves the map and the vector; erasing its
    // unique_ptr frees it afterwards.
    Notify(origin, Change::Deleted, record);
    clearLogState(record);
    m_byId.erase(record->Id);
    const int index = IndexOf(record);
    if (index >= 0)
        m_records.erase(m_records.begin() + index);
}

void RecordStore::Clear(RecordStoreListener *origin)
{
    // m_nextId is not reset, so ids are never reused after a clear. Id order holds again because
    // the vector is empty.
    m_records.clear();
    m_byId.clear();
    m_pending.clear();
    m_inIdOrder = true;
    Notify(origin, Change::Reset, nullptr);
}

bool RecordStore::UpdatesPending() const
{
    return ChangeCount() > 0;
}

int RecordStore::ChangeCount() const
{
    return int(m_pending.size());
}

std::vector<StoredRecord *> RecordStore::PendingChanges() const
{
    std::vector<StoredRecord *> changes;
    changes.reserve(m_pending.size());
    for (const auto &[order, record] : m_pending)
        changes.push_back(record);
    return changes;
}

void RecordStore::clearLogState(StoredRecord *record)
{
    // Only logged records have an entry in m_pending under their ChangeOrder.
    if (record->Status != usUnmodified)
        m_pending.erase(record->ChangeOrder);
    record->Status = usUnmodified;
    record->OldValues.reset();
    record->ChangeOrder = 0;
}

void RecordStore::MergeChange(StoredRecord *record, RecordStoreListener *origin)
{
    // A merged deletion really removes the record; any other status keeps the current values as
    // unmodified.
    if (record->Status == usDeleted) {
        remove(record, origin);
        return;
    }
    clearLogState(record);
    Notify(origin, Change::Modified, record);
}

void RecordStore::CommitUpdates(RecordStoreListener *origin)
{
    endLog(usDeleted, false, origin);
}

void RecordStore::CancelUpdates(RecordStoreListener *origin)
{
    endLog(usInserted, true, origin);
}

// Ends the change log: records of the dropped status go, the others become
// unmodified (with their values before the log when restoring). A few
// changes are told record by record; many at once as a reset, which every
// cursor takes in one pass.
void RecordStore::endLog(TUpdateStatus dropped, bool restore, RecordStoreListener *origin)
{
    // Example: with 3 pending changes, CommitUpdates removes the usDeleted ones one by one, and
    // the inserted and modified ones become unmodified with their current values. CancelUpdates
    // removes the inserted ones and gives the others back their OldValues.
    constexpr size_t ChangesToldOneByOne = 8;
    if (m_pending.empty())
        return;
    if (m_pending.size() <= ChangesToldOneByOne) {
        // The loop runs over a copy from PendingChanges, because remove and clearLogState erase
        // from m_pending while it runs.
        for (StoredRecord *record : PendingChanges()) {
            if (record->Status == dropped) {
                remove(record, origin);
                continue;
            }
            if (restore && record->OldValues)
                record->Values = std::move(*record->OldValues);
            clearLogState(record);
            Notify(origin, Change::Modified, record);
        }
        return;
    }
    // The bulk path keeps survivors in their natural order, so m_inIdOrder stays true if it was.
    // Dropped records stay in the old vector and are freed when kept replaces it.
    std::vector<std::unique_ptr<StoredRecord>> kept;
    for (auto &record : m_records) {
        if (record->Status == dropped) {
            m_byId.erase(record->Id);
            continue;
        }
        if (restore && record->OldValues)
            record->Values = std::move(*record->OldValues);
        clearLogState(record.get());
        kept.push_back(std::move(record));
    }
    m_pending.clear();
    m_records = std::move(kept);
    Notify(origin, Change::Reset, nullptr);
}

void RecordStore::AddListener(RecordStoreListener *listener)
{
    // Adding a listener twice has no effect, so each listener hears a change once.
    if (!m_listeners.contains(listener))
        m_listeners.append(listener);
}

void RecordStore::RemoveListener(RecordStoreListener *listener)
{
    m_listeners.removeAll(listener);
}

void RecordStore::Notify(RecordStoreListener *origin, Change change, const StoredRecord *record)
{
    // A listener may detach while being told (a clone closing itself).
    const QList<RecordStoreListener *> listeners = m_listeners;
    for (RecordStoreListener *listener : listeners) {
        // A listener removed by an earlier listener during this same notification is skipped.
        if (listener != origin && m_listeners.contains(listener))
            listener->StoreChanged(change, record);
    }
}
