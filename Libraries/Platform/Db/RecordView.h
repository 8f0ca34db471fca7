#pragma once

#include "Db/RecordStore.h"

#include <functional>
#include <unordered_map>
#include <vector>

// One key of a cursor's order: a stored column, ascending or descending,
// text compared with or without regard to case.
struct SortKey
{
    int Column = -1;
    bool Descending = false;
    bool CaseInsensitive = false;
};

// The records a cursor shows, in its order: the store's natural order, or
// sorted by keys with equal keys kept in the order the records were added.
class RecordView
{
public:
    using Predicate = std::function<bool(const StoredRecord &)>;

    const std::vector<SortKey> &Keys() const { return m_keys; }
    void SetKeys(std::vector<SortKey> keys) { m_keys = std::move(keys); }
    bool Sorted() const { return !m_keys.empty(); }

    int Count() const { return int(m_rows.size()); }
    StoredRecord *At(int index) const { return m_rows[size_t(index)]; }
    // -1 when the record is not shown.
    int IndexOf(qint64 id) const;
    // The same, looking first at the index where the record is expected.
    int IndexOf(qint64 id, int expectedAt) const;

    // Takes every record of the store that passes the predicate, in order.
    void Rebuild(const RecordStore &store, const Predicate &accepts);
    void Clear();
    // Places a record: by its keys when sorted, else before position
    // (-1: at the end). Returns its index.
    int Place(StoredRecord *record, int position);
    void RemoveAt(int index);
    // The record at the index stands where the order wants it.
    bool InOrder(int index) const;
    // -1, 0 or 1 in the cursor's order.
    int Compare(const StoredRecord &a, const StoredRecord &b) const;

private:
    void sortRows(const RecordStore &store);
    void invalidatePositions() { m_positionsValid = false; }

    std::vector<SortKey> m_keys;
    std::vector<StoredRecord *> m_rows;
    mutable std::unordered_map<qint64, int> m_positions;
    mutable bool m_positionsValid = false;
};
