#pragma once

#include "Db/DbTypes.h"

#include <QList>
#include <QPointer>

class DataSet;

// A selection of records of one dataset as bookmarks, kept in the
// dataset's order (also after it is sorted again). Bookmarks of records
// that went stay until Refresh, so that readers can skip them.
class BookmarkList
{
public:
    explicit BookmarkList(::DataSet *dataSet = nullptr);

    ::DataSet *GetDataSet() const { return m_dataSet.data(); }
    void SetDataSet(::DataSet *dataSet);

    int Count() const { return int(m_items.size()); }
    const TBookmark &Items(int index) const;
    int IndexOf(const TBookmark &bookmark) const;
    bool Contains(const TBookmark &bookmark) const { return IndexOf(bookmark) >= 0; }

    // Whether the dataset's current record is selected.
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    // Selects or unselects the record of a bookmark (an empty one: nothing).
    void SetSelected(const TBookmark &bookmark, bool selected);
    void SelectAll();
    void Clear() { m_items.clear(); }
    // Drops the bookmarks of records the dataset no longer shows.
    void Refresh();

private:
    void ensureOrder() const;
    int insertionPoint(const TBookmark &bookmark) const;

    QPointer<::DataSet> m_dataSet;
    mutable QList<TBookmark> m_items;
    mutable quint64 m_orderGeneration = 0;
};
