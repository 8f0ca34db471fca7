/*
 * Keeps a list of selected bookmarks in the dataset's order, so IndexOf can use a binary search.
 * The order is restored lazily: ensureOrder re-sorts the list when the dataset's OrderGeneration
 * differs from the one recorded at the last sort. SetSelected inserts at the upper-bound position
 * to keep the list sorted, and SelectAll fills it in record order and records the generation
 * without sorting. Refresh drops bookmarks the dataset no longer takes as valid.
 */
#include "Db/BookmarkList.h"

#include "Db/DataSet.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <algorithm>

BookmarkList::BookmarkList(::DataSet *dataSet)
    : m_dataSet(dataSet)
{
}

void BookmarkList::SetDataSet(::DataSet *dataSet)
{
    // Setting the same dataset keeps the selection; any other dataset clears it, since the old
    // bookmarks belong to the old dataset.
    if (m_dataSet == dataSet)
        return;
    m_dataSet = dataSet;
    m_items.clear();
}

void BookmarkList::ensureOrder() const
{
    // Without a dataset there is nothing to compare by, so the list stays in insertion order.
    if (!m_dataSet || m_orderGeneration == m_dataSet->OrderGeneration())
        return;
    // A stable sort keeps the relative order of bookmarks that compare equal.
    std::stable_sort(m_items.begin(), m_items.end(), [this](const TBookmark &a, const TBookmark &b) {
        return m_dataSet->CompareBookmarks(a, b) < 0;
    });
    m_orderGeneration = m_dataSet->OrderGeneration();
}

const TBookmark &BookmarkList::Items(int index) const
{
    // The index is checked before any sorting, so an out-of-range index raises EListError without
    // touching the order.
    if (index < 0 || index >= Count())
        throw EListError(RtlTexts::SListIndexError.arg(index));
    ensureOrder();
    return m_items[index];
}

int BookmarkList::IndexOf(const TBookmark &bookmark) const
{
    // Without a dataset the list is not ordered, so a linear search is used.
    if (!m_dataSet)
        return int(m_items.indexOf(bookmark));
    // The items are in the dataset's order: a grid asks for every cell it paints.
    ensureOrder();
    const auto at = std::lower_bound(m_items.begin(), m_items.end(), bookmark,
                                     [this](const TBookmark &item, const TBookmark &value) {
                                         return m_dataSet->CompareBookmarks(item, value) < 0;
                                     });
    // The lower bound is the first item not before the bookmark. It counts as found only if it is
    // that bookmark exactly, not one that merely compares equal.
    return at != m_items.end() && *at == bookmark ? int(at - m_items.begin()) : -1;
}

int BookmarkList::insertionPoint(const TBookmark &bookmark) const
{
    ensureOrder();
    // The upper bound puts a new bookmark after any that compare equal to it.
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), bookmark,
                                     [this](const TBookmark &value, const TBookmark &item) {
                                         return m_dataSet->CompareBookmarks(value, item) < 0;
                                     });
    return int(at - m_items.begin());
}

bool BookmarkList::CurrentRowSelected() const
{
    return m_dataSet && m_dataSet->Active() && Contains(m_dataSet->GetBookmark());
}

void BookmarkList::SetCurrentRowSelected(bool selected)
{
    if (!m_dataSet || !m_dataSet->Active())
        return;
    SetSelected(m_dataSet->GetBookmark(), selected);
}

void BookmarkList::SetSelected(const TBookmark &bookmark, bool selected)
{
    // An inactive dataset or an empty bookmark leaves the selection unchanged.
    if (!m_dataSet || !m_dataSet->Active() || bookmark.isEmpty())
        return;
    const int index = IndexOf(bookmark);
    // Selecting a bookmark that is already there, or clearing one that is not, does nothing, so
    // there are no duplicates.
    if (selected && index < 0)
        m_items.insert(insertionPoint(bookmark), bookmark);
    else if (!selected && index >= 0)
        m_items.removeAt(index);
}

void BookmarkList::SelectAll()
{
    m_items.clear();
    if (!m_dataSet || !m_dataSet->Active())
        return;
    // Record numbers run from 1 to RecordCount. Appending in that order is taken as the dataset's
    // order, so the generation is recorded without a sort.
    for (int recNo = 1; recNo <= m_dataSet->RecordCount(); ++recNo)
        m_items.append(m_dataSet->BookmarkAt(recNo));
    m_orderGeneration = m_dataSet->OrderGeneration();
}

void BookmarkList::Refresh()
{
    // With no dataset, every item is removed.
    m_items.removeIf([this](const TBookmark &item) { return !m_dataSet || !m_dataSet->BookmarkValid(item); });
}
