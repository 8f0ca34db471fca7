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
    if (m_dataSet == dataSet)
        return;
    m_dataSet = dataSet;
    m_items.clear();
}

void BookmarkList::ensureOrder() const
{
    if (!m_dataSet || m_orderGeneration == m_dataSet->ViewGeneration())
        return;
    std::stable_sort(m_items.begin(), m_items.end(), [this](const TBookmark &a, const TBookmark &b) {
        return m_dataSet->CompareBookmarks(a, b) < 0;
    });
    m_orderGeneration = m_dataSet->ViewGeneration();
}

const TBookmark &BookmarkList::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(RtlTexts::SListIndexError.arg(index));
    ensureOrder();
    return m_items[index];
}

int BookmarkList::IndexOf(const TBookmark &bookmark) const
{
    ensureOrder();
    return int(m_items.indexOf(bookmark));
}

int BookmarkList::insertionPoint(const TBookmark &bookmark) const
{
    ensureOrder();
    const auto at = std::find_if(m_items.begin(), m_items.end(), [this, &bookmark](const TBookmark &item) {
        return m_dataSet->CompareBookmarks(item, bookmark) > 0;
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
    const TBookmark current = m_dataSet->GetBookmark();
    if (current.isEmpty())
        return;
    const int index = IndexOf(current);
    if (selected && index < 0)
        m_items.insert(insertionPoint(current), current);
    else if (!selected && index >= 0)
        m_items.removeAt(index);
}

void BookmarkList::SelectAll()
{
    m_items.clear();
    if (!m_dataSet || !m_dataSet->Active())
        return;
    for (int recNo = 1; recNo <= m_dataSet->RecordCount(); ++recNo)
        m_items.append(m_dataSet->BookmarkAt(recNo));
    m_orderGeneration = m_dataSet->ViewGeneration();
}

void BookmarkList::Refresh()
{
    m_items.removeIf([this](const TBookmark &item) { return !m_dataSet || !m_dataSet->BookmarkValid(item); });
}
