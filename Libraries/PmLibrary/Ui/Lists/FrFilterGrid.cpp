/*
 * Shows a TFilterList in the grid with one row for each item that passes the filter, in list
 * order. Data-row n maps to the n-th passing item, so colours and selection lookups resolve
 * through the filter.
 */
#include "Ui/Lists/FrFilterGrid.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <algorithm>

TFrFilterGrid::TFrFilterGrid(QWidget *parent) : TFrSelectGrid(parent) {}

TFilterList *TFrFilterGrid::FilterList() const
{
    return static_cast<TFilterList *>(DataList());
}

void TFrFilterGrid::SetDataList(TSelectList *list)
{
    // A null list is accepted. The list is attached without ownership, so the frame never frees
    // it.
    if (list && !dynamic_cast<TFilterList *>(list))
        throw EConvertError(RtlTexts::SInvalidCast);
    AttachDataList(list, false);
}

TSelectData *TFrFilterGrid::ItemByDataIndex(int index) const
{
    const TFilterList *list = FilterList();
    const int listIndex = list ? list->FilteredToIndex(index) : -1;
    return listIndex < 0 ? nullptr : list->Items(listIndex);
}

void TFrFilterGrid::RefreshData()
{
    TFilterList *list = FilterList();
    if (!list)
        return;
    SG()->BeginUpdate();
    ClearRows();
    // At least one data row is kept: when 0 items pass, one empty row remains.
    SG()->SetDataRowCount(std::max(list->FilteredCount(), 1));
    int row = SG()->FixedRows();
    int listIndex = -1;
    for (bool found = list->FilterFindFirst(listIndex); found; found = list->FilterFindNext(listIndex))
        RowFill(row++, listIndex);
    SG()->EndUpdate();
    DataChanged();
}

void TFrFilterGrid::RefreshVisible()
{
    RefreshData();
    TFilterList *list = FilterList();
    if (!list)
        return;
    int row = SG()->FixedRows();
    int listIndex = -1;
    for (bool found = list->FilterFindFirst(listIndex); found; found = list->FilterFindNext(listIndex))
        SG()->SetRowHeights(row++, list->Items(listIndex)->Visible() ? SG()->DefaultRowHeight() : -1);
}
