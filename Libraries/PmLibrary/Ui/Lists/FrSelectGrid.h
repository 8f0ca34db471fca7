#pragma once

#include "Rtl/Object.h"
#include "Ui/Controls/PmGraphics.h"
#include "Ui/Lists/PmSelectData.h"
#include "Ui/Lists/PmStringGrid.h"

#include <QColor>
#include <QMenu>
#include <QWidget>

#include <array>
#include <memory>

// A frame showing a list of items in a string grid, one row per item (the
// descendant fills the rows), with row colours chosen per cell by the item's
// select type and the selection marked in the rows, columns and title.
class TFrSelectGrid : public QWidget, public TObject
{
    Q_OBJECT

public:
    enum TColorIndex {
        ciFixedSelBack,
        ciNormalBack,
        ciNormalFont,
        ciSelectedBack,
        ciSelectedFont,
        ciHighBack,
        ciHighFont,
    };

    explicit TFrSelectGrid(QWidget *parent = nullptr);
    ~TFrSelectGrid() override;

    TPmStringGrid *SG() const { return m_sg; }
    QMenu *PopupMenu() const { return m_popupMenu; }

    QColor Color(TColorIndex index) const { return m_colors.at(index); }
    // Changing the selected colours ends their following the high colours;
    // changing a high colour while they follow recomputes them.
    void SetColor(TColorIndex index, const QColor &color);
    QColor ColorFixedSelBack() const { return Color(ciFixedSelBack); }
    QColor ColorNormalBack() const { return Color(ciNormalBack); }
    QColor ColorNormalFont() const { return Color(ciNormalFont); }
    QColor ColorSelectedBack() const { return Color(ciSelectedBack); }
    QColor ColorSelectedFont() const { return Color(ciSelectedFont); }
    QColor ColorHighBack() const { return Color(ciHighBack); }
    QColor ColorHighFont() const { return Color(ciHighFont); }
    TRowColorList *Colors() const { return m_rowColors.get(); }
    bool ColorsSelectedDefault() const { return m_colorsSelectedDefault; }
    void SetColorsSelectedDefault(bool value) { m_colorsSelectedDefault = value; }

    bool ShowSelectionCols() const { return m_showSelectionCols; }
    void SetShowSelectionCols(bool value) { SetShowSelection(m_showSelectionCols, value); }
    bool ShowSelectionFixed() const { return m_showSelectionFixed; }
    void SetShowSelectionFixed(bool value) { SetShowSelection(m_showSelectionFixed, value); }
    bool ShowSelectionHigh() const { return m_showSelectionHigh; }
    void SetShowSelectionHigh(bool value) { SetShowSelection(m_showSelectionHigh, value); }
    bool ShowSelectionRows() const { return m_showSelectionRows; }
    void SetShowSelectionRows(bool value) { SetShowSelection(m_showSelectionRows, value); }

    // After the rows were refilled or cleared.
    void SetOnDataChanged(const TNotifyEvent &handler) { m_onDataChanged = handler; }

    TSelectList *DataList() const { return m_dataList; }
    // Takes the list (freeing the previous one) and shows it.
    virtual void SetDataList(TSelectList *list);

    // With dropRows one empty data row remains; without, the rows after the
    // first data row are emptied and the row count stays.
    void ClearData(bool dropRows);
    virtual void InitGrid();
    virtual void RefreshData();
    virtual void RefreshVisible();
    // Scrolls the current row into view: to the top when it is above the
    // visible rows, into the middle when it is below them.
    void ShowSelectedRow();

    // Window updates of the frame wait while the lock is held (nestable).
    void WindowUpdateDisable();
    void WindowUpdateEnable();

    // The grid's events.
    virtual void SGBeforeDrawCell(int col, int row, TPmCellParams &params);
    virtual void SGDrawCell(QPainter *painter, int col, int row, const QRect &rect, const TPmCellParams &params);
    virtual void SGSelectedCell(int col, int row);
    virtual bool SGKeyDown(QKeyEvent *event);

protected:
    virtual bool DrawsFixedCells() const { return true; }
    // The row-colour set of a cell: the item's select type for a data row.
    virtual int SelectType(int col, int row);
    virtual void ColorsSetDefault();
    virtual void RowColorsPrepare();
    virtual bool HasData() const { return m_dataList != nullptr; }
    virtual TSelectData *ItemByDataIndex(int index) const;
    virtual void DrawFixedCell(QPainter *painter, int col, int row, const QRect &rect, const TPmCellParams &params);
    // Writes the item into its grid row.
    virtual void RowFill(int gridRow, int dataIndex) {}

    // Holds the list without owning it (the filter frames' callers keep
    // their lists).
    void AttachDataList(TSelectList *list, bool owned);
    // One empty data row, without telling anybody.
    void ClearRows();
    void DataChanged();

private:
    // Empties the cells of the rows from this one on.
    void EmptyRowsFrom(int firstRow);
    void SelectedColorsFollowHigh();
    // Sets one of the selection-marking switches and repaints.
    void SetShowSelection(bool &flag, bool value);

    TPmStringGrid *m_sg;
    QMenu *m_popupMenu;
    std::array<QColor, 7> m_colors;
    std::unique_ptr<TRowColorList> m_rowColors;
    bool m_colorsSelectedDefault = true;
    bool m_showSelectionCols = true;
    bool m_showSelectionFixed = true;
    bool m_showSelectionHigh = true;
    bool m_showSelectionRows = true;
    TSelectList *m_dataList = nullptr;
    bool m_ownsDataList = true;
    int m_windowUpdateLock = 0;
    TNotifyEvent m_onDataChanged;
};
