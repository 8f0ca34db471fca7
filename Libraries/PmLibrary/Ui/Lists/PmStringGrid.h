#pragma once

#include "Rtl/Object.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <vector>

class TPmStringGrid;
class TPmStringGridModel;

// A rectangle of grid cells, both corners included.
struct TGridRect
{
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;

    bool IsEmpty() const { return Right < Left || Bottom < Top; }
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    friend bool operator==(const TGridRect &, const TGridRect &) = default;
};

// Groups of merged cells, kept in the order they were added; a cell belongs
// to the first group that contains it.
class TPmCellGroups
{
public:
    int Count() const { return int(m_groups.size()); }
    const TGridRect &Items(int index) const { return m_groups.at(index); }
    int Add(const TGridRect &group);
    // Raises ERangeError "Nieprawidłowy indeks grupy komórek: %d" for an
    // index outside the groups.
    void Delete(int index);
    void Clear() { m_groups.clear(); }
    // The group of the cell, nullptr when it is in none.
    const TGridRect *GroupOf(int col, int row) const;
    // Whether the group of the cell is drawn from this cell: the top-left
    // cell of the group's visible part, or of the group itself when none of
    // it is visible (and its top-left cell has a size).
    bool CanDraw(int col, int row, const TGridRect &visible, bool topLeftHasSize) const;
    // The offset of the cell inside its group's drawing: the sizes of the
    // group's columns left of it and rows above it, plus a grid line each;
    // 0 outside groups.
    QPoint DrawOffset(int col, int row, const std::function<int(int)> &colWidth, const std::function<int(int)> &rowHeight,
                      int lineWidth) const;

private:
    std::vector<TGridRect> m_groups;
};

// How a cell is drawn; the grid's defaults, then OnBeforeDrawCell's word.
struct TPmCellParams
{
    QFont Font;
    QColor FontColor;
    QColor Color;
    Qt::Alignment Alignment = Qt::AlignLeft;
    Qt::Alignment Layout = Qt::AlignVCenter;
};

// The grid's in-place editor: it takes the font and colours of the cell it
// edits whenever it is placed.
class TPmInplaceEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TPmInplaceEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
    void ApplyCellParams(const TPmCellParams &params);
};

// Draws the cells of a string grid and hands it its editor.
class TPmStringGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TPmStringGridDelegate(TPmStringGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TPmStringGrid *m_grid;
};

// The title row of a string grid (its fixed row): drawn as the grid's
// fixed cells.
class TPmStringGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TPmStringGridHeader(TPmStringGrid *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TPmStringGrid *m_grid;
};

// A grid of texts (with an object per cell) in string-grid coordinates:
// column and row numbers count the fixed title row (at most one, shown as
// the header, which does not scroll) and the fixed columns (drawn as fixed
// cells). Adds merged cell groups, multi-line and ellipsis text, a per-cell
// say on font and colours (OnBeforeDrawCell), coordinates of the data area,
// an update bracket and notifications of the current cell.
class TPmStringGrid : public QTableView, public TObject
{
    Q_OBJECT

public:
    enum TGridOption {
        goFixedVertLine = 0x1,
        goFixedHorzLine = 0x2,
        goVertLine = 0x4,
        goHorzLine = 0x8,
        goRangeSelect = 0x10,
        goDrawFocusSelected = 0x20,
        goColSizing = 0x40,
        goEditing = 0x80,
        goAlwaysShowEditor = 0x100,
        goRowSelect = 0x200,
        goThumbTracking = 0x400,
    };
    Q_DECLARE_FLAGS(TGridOptions, TGridOption)
    Q_FLAG(TGridOptions)

    using TBeforeDrawCellEvent = std::function<void(TPmStringGrid *sender, int col, int row, TPmCellParams &params)>;
    using TDrawCellEvent = std::function<void(TPmStringGrid *sender, QPainter *painter, int col, int row, const QRect &rect,
                                              const TPmCellParams &params)>;
    using TSelectedCellEvent = std::function<void(TPmStringGrid *sender, int col, int row)>;

    explicit TPmStringGrid(QWidget *parent = nullptr);
    ~TPmStringGrid() override;

    // Size and cells.
    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int count);
    // 0 or 1: the title row.
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int count);
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);
    TObject *Objects(int col, int row) const;
    void SetObjects(int col, int row, TObject *object);
    // Empties every cell and frees every cell object.
    void ClearData();

    // Sizes: a negative size hides the column or row.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int DefaultColWidth() const;
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    bool GetColumnVisible(int col) const { return ColWidths(col) >= 0; }
    bool GetRowVisible(int row) const { return RowHeights(row) >= 0; }

    // The current cell and the selection.
    int Col() const;
    void SetCol(int col);
    int Row() const;
    void SetRow(int row);
    // The current cell less the fixed columns (rows); setting one moves the
    // current cell and fires OnSelectedCell.
    int DataCol() const { return Col() - m_fixedCols; }
    void SetDataCol(int col);
    int DataRow() const { return Row() - m_fixedRows; }
    void SetDataRow(int row);
    int DataRowCount() const { return RowCount() - m_fixedRows; }
    // Raises ERangeError "Nieprawidłowa ilość wierszy z danymi: %d" for a
    // count below 1.
    void SetDataRowCount(int count);
    TGridRect Selection() const;
    bool CellInSelection(int col, int row) const { return Selection().Contains(col, row); }
    bool ColInSelection(int col) const;
    bool RowInSelection(int row) const;
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    void SetLeftCol(int col);
    // The number of data rows that show whole.
    int VisibleRowCount() const;
    // The cell at a point of the viewport (-1, -1 when none).
    QPoint MouseCoord(const QPoint &position) const;
    QRect CellRect(int col, int row) const;

    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions options);

    // Drawing.
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment Layout() const { return m_layout; }
    void SetLayout(Qt::Alignment layout);
    bool AutoRowHeight() const { return m_autoRowHeight; }
    // Any new value recomputes the default row height (the text "0" + 3).
    void SetAutoRowHeight(bool value);
    bool DefaultDraw() const { return m_defaultDraw; }
    void SetDefaultDraw(bool value) { m_defaultDraw = value; }
    bool EndEllipsis() const { return m_endEllipsis; }
    void SetEndEllipsis(bool value);
    bool MultiLineCells() const { return m_multiLineCells; }
    void SetMultiLineCells(bool value);
    // The values in force for the cell being drawn.
    Qt::Alignment CurrentAlignment() const { return m_currentAlignment; }
    Qt::Alignment CurrentLayout() const { return m_currentLayout; }
    TPmInplaceEdit *InplaceEditor() const { return m_inplaceEditor; }
    bool EditorShowing() const;
    // Whether the grid has the focus (or its editor has).
    bool Focused() const;

    // The font, colours and placement of a cell before it is drawn.
    TPmCellParams CellParams(int col, int row);
    // Fills the rectangle and draws the text as the grid does.
    void DrawCellText(QPainter *painter, const QRect &rect, const QString &text, const TPmCellParams &params) const;
    // The text of a fixed cell with raised edges.
    void DrawFixedCell(QPainter *painter, int col, int row, const QRect &rect, const TPmCellParams &params) const;
    void DrawFocusRect(QPainter *painter, const QRect &rect) const;
    // Draws one cell as the grid does (or leaves it to OnDrawCell).
    void DrawCell(QPainter *painter, int col, int row, const QRect &rect);

    // Painting and invalidation wait while the bracket is open (nestable).
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    // Merged cells: the group's top-left cell's text is drawn across it.
    int CellsGroupAdd(int left, int top, int right, int bottom);
    void CellsGroupDelete(int index);
    void CellsGroupClear();
    const TPmCellGroups &CellsGroups() const { return m_groups; }
    bool CellsGroupCanDraw(int col, int row) const;
    void CellsGroupDrawRect(int col, int row, int &leftMargin, int &topMargin) const;

    // The height a row needs for the cell's word-wrapped text with multi-line
    // cells; the default row height otherwise.
    int ComputeRowHeight(int col, int row, int topMargin, int bottomMargin);

    void SetOnBeforeDrawCell(const TBeforeDrawCellEvent &handler) { m_onBeforeDrawCell = handler; }
    void SetOnDrawCell(const TDrawCellEvent &handler) { m_onDrawCell = handler; }
    void SetOnSelectedCell(const TSelectedCellEvent &handler) { m_onSelectedCell = handler; }
    void SetOnColumnSized(const TNotifyEvent &handler) { m_onColumnSized = handler; }
    void SetOnRowSized(const TNotifyEvent &handler) { m_onRowSized = handler; }
    void SetOnResize(const TNotifyEvent &handler) { m_onResize = handler; }
    // Sees every key first; true when it handled the key.
    void SetOnKeyDown(const std::function<bool(QKeyEvent *)> &handler) { m_onKeyDown = handler; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TPmStringGridDelegate;

    QModelIndex IndexOf(int col, int row) const;
    // Runs a key or wheel action and tells when it moved the current cell.
    void SelectedCellAfter(const std::function<void()> &action);
    void DoSelectedCell();
    void ApplyGroups();
    void ApplyRowHeight(int row, int height);
    QPoint CellOf(const QModelIndex &index) const;

    TPmStringGridModel *m_model;
    TPmStringGridHeader *m_header;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_defaultRowHeight = 24;
    TGridOptions m_options;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    Qt::Alignment m_layout = Qt::AlignVCenter;
    Qt::Alignment m_currentAlignment = Qt::AlignLeft;
    Qt::Alignment m_currentLayout = Qt::AlignVCenter;
    bool m_autoRowHeight = false;
    bool m_defaultDraw = true;
    bool m_endEllipsis = false;
    bool m_multiLineCells = false;
    int m_updateCount = 0;
    TPmCellGroups m_groups;
    QPointer<TPmInplaceEdit> m_inplaceEditor;
    QPoint m_pressedCell{-1, -1};
    TGridRect m_pressedSelection;
    TBeforeDrawCellEvent m_onBeforeDrawCell;
    TDrawCellEvent m_onDrawCell;
    TSelectedCellEvent m_onSelectedCell;
    TNotifyEvent m_onColumnSized;
    TNotifyEvent m_onRowSized;
    TNotifyEvent m_onResize;
    std::function<bool(QKeyEvent *)> m_onKeyDown;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TPmStringGrid::TGridOptions)

// The column count, every column width, the first visible column and the
// current column of one grid given to another.
void StringGridColumnsCopy(const TPmStringGrid *source, TPmStringGrid *target);
