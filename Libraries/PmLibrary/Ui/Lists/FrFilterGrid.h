#pragma once

#include "Ui/Lists/FrSelectGrid.h"

// A list frame showing only the items of a filterable list that pass its
// filter; items that are not Visible keep their rows hidden. The frame does
// not own the list: its caller keeps it.
class TFrFilterGrid : public TFrSelectGrid
{
    Q_OBJECT

public:
    explicit TFrFilterGrid(QWidget *parent = nullptr);

    TFilterList *FilterList() const;
    // Shows the list without freeing the previous one; raises
    // EConvertError for a list that is no filterable list.
    void SetDataList(TSelectList *list) override;
    void RefreshData() override;
    void RefreshVisible() override;

protected:
    // The n-th item that passes the filter.
    TSelectData *ItemByDataIndex(int index) const override;
};
