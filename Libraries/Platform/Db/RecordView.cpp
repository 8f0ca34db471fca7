/*
 * Holds one cursor's rows as raw pointers into a RecordStore, either in natural order or sorted by
 * SortKeys, with the record id as the final key. An id-to-index map is rebuilt lazily for IndexOf.
 * Place and RemoveAt keep that map only when the change is at the end, and otherwise mark it
 * stale. Strings compare through a Polish QCollator, and a full sort of text keys makes collation
 * keys first instead of collating on every comparison.
 */
#include "Db/RecordView.h"

#include <QCollator>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Text orders as a Polish reader expects ("Łódź" between "Lublin" and "Mława").
const QCollator &polishCollator(bool caseInsensitive)
{
    // Both collators are built once. The folded copy differs only in case sensitivity, and index 1
    // is the case-insensitive one.
    static const std::array<QCollator, 2> collators = [] {
        QCollator exact(QLocale(QLocale::Polish, QLocale::Poland));
        QCollator folded = exact;
        folded.setCaseSensitivity(Qt::CaseInsensitive);
        return std::array<QCollator, 2>{exact, folded};
    }();
    return collators[caseInsensitive ? 1 : 0];
}

int compareValues(const Variant &a, const Variant &b, bool caseInsensitive)
{
    // Collation is used only when both values are strings; mixed or non-text pairs go to
    // Variant::Compare. The collator's result is brought to -1, 0 or 1.
    if (a.type() == Variant::Type::String && b.type() == Variant::Type::String) {
        const int c = polishCollator(caseInsensitive).compare(a.ToString(), b.ToString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return Variant::Compare(a, b);
}

} // namespace

int RecordView::IndexOf(qint64 id) const
{
    // After any change that marked it stale, the first look-up rebuilds the whole map in one pass;
    // later look-ups are single hash finds.
    if (!m_positionsValid) {
        m_positions.clear();
        m_positions.reserve(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_positions.emplace(m_rows[i]->Id, int(i));
        m_positionsValid = true;
    }
    const auto found = m_positions.find(id);
    return found == m_positions.end() ? -1 : found->second;
}

int RecordView::IndexOf(qint64 id, int expectedAt) const
{
    // When the caller's guess is right, this avoids the map and any rebuild of it.
    if (expectedAt >= 0 && expectedAt < Count() && m_rows[size_t(expectedAt)]->Id == id)
        return expectedAt;
    return IndexOf(id);
}

void RecordView::Rebuild(const RecordStore &store, const Predicate &accepts)
{
    m_rows.clear();
    m_rows.reserve(store.Records().size());
    for (const auto &record : store.Records()) {
        if (accepts(*record))
            m_rows.push_back(record.get());
    }
    // Rows are taken in natural order and then sorted. Positions are marked stale afterwards
    // because indices changed either way.
    if (Sorted())
        sortRows(store);
    invalidatePositions();
}

// Text keys compare through collation keys made once per record and key.
void RecordView::sortRows(const RecordStore &store)
{
    const auto byValues = [this](const StoredRecord *a, const StoredRecord *b) { return Compare(*a, *b) < 0; };
    // A ftVariant column counts as text because its values may be strings.
    const bool textKeys = std::any_of(m_keys.begin(), m_keys.end(), [&store](const SortKey &key) {
        const TFieldType type = store.Columns()[size_t(key.Column)].DataType;
        return IsStringType(type) || type == ftVariant;
    });
    if (!textKeys) {
        std::stable_sort(m_rows.begin(), m_rows.end(), byValues);
        return;
    }
    const size_t keyCount = m_keys.size();
    // The table is flat and row-major: the entry for row r and key k sits at r * keyCount + k, so
    // with 2 keys row 3's second key is at 7. Non-string values get an empty entry and fall back
    // to compareValues.
    std::vector<std::optional<QCollatorSortKey>> collationKeys;
    collationKeys.reserve(m_rows.size() * keyCount);
    for (const StoredRecord *record : m_rows) {
        for (const SortKey &key : m_keys) {
            const Variant &value = record->Values[size_t(key.Column)];
            if (value.type() == Variant::Type::String)
                collationKeys.emplace_back(polishCollator(key.CaseInsensitive).sortKey(value.ToString()));
            else
                collationKeys.emplace_back();
        }
    }
    std::vector<int> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Indices are sorted instead of pointers so that each row's precomputed keys stay findable by
    // its original index.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keyCount; ++k) {
            const auto &keyA = collationKeys[size_t(a) * keyCount + k];
            const auto &keyB = collationKeys[size_t(b) * keyCount + k];
            const SortKey &key = m_keys[k];
            const int c = keyA && keyB ? keyA->compare(*keyB)
                                       : compareValues(m_rows[size_t(a)]->Values[size_t(key.Column)],
                                                       m_rows[size_t(b)]->Values[size_t(key.Column)], key.CaseInsensitive);
            if (c != 0)
                return (key.Descending ? -c : c) < 0;
        }
        // The same tie-break on id as Compare, so this sort and Place agree on where a record
        // stands.
        return m_rows[size_t(a)]->Id < m_rows[size_t(b)]->Id;
    });
    std::vector<StoredRecord *> sorted;
    sorted.reserve(m_rows.size());
    for (int index : order)
        sorted.push_back(m_rows[size_t(index)]);
    m_rows = std::move(sorted);
}

void RecordView::Clear()
{
    m_rows.clear();
    invalidatePositions();
}

int RecordView::Place(StoredRecord *record, int position)
{
    if (Sorted()) {
        // Compare returns 0 only for the same record, so every record has one place and
        // upper_bound finds it.
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), record,
                                         [this](const StoredRecord *a, const StoredRecord *b) { return Compare(*a, *b) < 0; });
        position = int(at - m_rows.begin());
    } else if (position < 0 || position > Count()) {
        position = Count();
    }
    m_rows.insert(m_rows.begin() + position, record);
    // Only an append leaves the other indices unchanged, so only then is the map updated in place.
    if (m_positionsValid && position == Count() - 1)
        m_positions.emplace(record->Id, position);
    else
        invalidatePositions();
    return position;
}

void RecordView::RemoveAt(int index)
{
    const qint64 id = m_rows[size_t(index)]->Id;
    m_rows.erase(m_rows.begin() + index);
    // The last record goes without moving the others.
    if (m_positionsValid && index == Count())
        m_positions.erase(id);
    else
        invalidatePositions();
}

bool RecordView::InOrder(int index) const
{
    if (!Sorted())
        return true;
    const StoredRecord &record = *m_rows[size_t(index)];
    // Both neighbours must compare strictly less on the correct side. Since ties fall to id order,
    // records with equal keys in id order count as in order.
    return (index == 0 || Compare(*m_rows[size_t(index) - 1], record) < 0)
           && (index == Count() - 1 || Compare(record, *m_rows[size_t(index) + 1]) < 0);
}

int RecordView::Compare(const StoredRecord &a, const StoredRecord &b) const
{
    // Descending negates a key's result, but the final id comparison is never negated, so equal
    // keys stay in ascending id order in either direction.
    for (const SortKey &key : m_keys) {
        const int c = compareValues(a.Values[size_t(key.Column)], b.Values[size_t(key.Column)], key.CaseInsensitive);
        if (c != 0)
            return key.Descending ? -c : c;
    }
    // Equal keys keep the order in which the records were added.
    return a.Id < b.Id ? -1 : (a.Id > b.Id ? 1 : 0);
}
