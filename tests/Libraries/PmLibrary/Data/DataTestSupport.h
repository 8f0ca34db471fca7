#pragma once

#include "Data/PmDBUtils.h"
#include "Db/BookmarkList.h"
#include "Db/DataSource.h"
#include "Db/MemTable.h"

#include <QList>
#include <QString>

#include <memory>
#include <ostream>

// Id (Integer, key), Nr (Integer, key), Name (String 40), Grp (Integer):
// record i (1-based) has Id i, Nr 10*i, Name "N<i>" and Grp 1 for odd ids,
// 2 for even ones. The cursor is on the first record.
std::unique_ptr<MemTable> MakeNumberedTable(int count);
// The Id values in the cursor's order, e.g. "1 3 5".
QString IdsOf(DataSet &dataSet);
// The current record's Id, 0 when there is none.
int CurrentId(const DataSet &dataSet);
// Puts the cursor on the record with the Id.
void GoToId(DataSet &dataSet, int id);

// A grid's selection over the dataset layer's bookmark list.
class TTestBookmarkList : public TInterfacedObject, public IPmBookmarkList
{
    Q_OBJECT
    Q_INTERFACES(IPmBookmarkList)

public:
    explicit TTestBookmarkList(DataSet *dataSet) : m_list(dataSet) {}

    // Selects the records with the Ids (the cursor does not move).
    void SelectIds(const QList<int> &ids);
    // The selected Ids in the list's order, e.g. "2 4".
    QString SelectedIds() const;

    int GetCount() override { return m_list.Count(); }
    bool GetCurrentRowSelected() override { return m_list.CurrentRowSelected(); }
    TBookmark GetItems(int index) override { return m_list.Items(index); }
    void SetCurrentRowSelected(bool value) override { m_list.SetCurrentRowSelected(value); }
    void Clear() override { m_list.Clear(); }
    DataSet *GetDataSet() override { return m_list.GetDataSet(); }
    void SelectAll() override { m_list.SelectAll(); }

private:
    BookmarkList m_list;
};

// Counts the dataset's notices to its data-aware controls (each one comes
// with a data change that is not counted separately).
class ControlNotices
{
public:
    explicit ControlNotices(DataSet &dataSet);

    int Count() const { return m_count; }

private:
    DataSource m_source;
    int m_count = 0;
};
