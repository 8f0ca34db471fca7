/*
 * Implements a string grid on a Qt table view. A private table model stores cell texts and object
 * pointers in row-major vectors and maps grid rows to model rows by subtracting the fixed title
 * row, which the custom horizontal header shows instead. The delegate and the header both call
 * back into DrawCell, which gathers per-cell parameters (palette, alignment, OnBeforeDrawCell) and
 * draws fixed, normal or focused cells. Merged cell groups live in TPmCellGroups and are turned
 * into view spans by ApplyGroups after every size or group change. Key, mouse and wheel overrides
 * report current-cell moves through OnSelectedCell, and BeginUpdate/EndUpdate pair with the
 * model's own counter to defer change signals.
 */
#include "Ui/Lists/PmStringGrid.h"

#include "Rtl/Exceptions.h"
#include "Ui/PmUiTexts.h"

#include <QAbstractTableModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Inset in pixels between a cell edge and its text; DrawCellText and ComputeRowHeight both use it,
// so changing it keeps drawn and computed heights in step.
constexpr int TextMargin = 2;

} // namespace

// ---------------------------------------------------------------------------
// Cell groups.

int TPmCellGroups::Add(const TGridRect &group)
{
    m_groups.push_back(group);
    // The new group is appended, so its index is the last one; it stays valid until a Delete of an
    // earlier group shifts it down.
    return Count() - 1;
}

void TPmCellGroups::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw ERangeError(PmUiTexts::SInvalidCellsGroupIndex.arg(index));
    // Erasing shifts every later group down by one, so indices returned by earlier Add calls past
    // this one change.
    m_groups.erase(m_groups.begin() + index);
}

const TGridRect *TPmCellGroups::GroupOf(int col, int row) const
{
    // Linear scan in insertion order; the first match wins, so a cell inside two overlapping
    // groups belongs to the earlier one.
    const auto found = std::find_if(m_groups.cbegin(), m_groups.cend(),
                                    [&](const TGridRect &group) { return group.Contains(col, row); });
    return found == m_groups.cend() ? nullptr : &*found;
}

bool TPmCellGroups::CanDraw(int col, int row, const TGridRect &visible, bool topLeftHasSize) const
{
    const TGridRect *group = GroupOf(col, row);
    if (!group)
        return false;
    // Intersection of the group with the visible area; e.g. group cols 2..6 rows 3..8 and visible
    // cols 4..10 rows 1..5 give cols 4..6 rows 3..5, so only cell (4,3) draws the group.
    const TGridRect shown{std::max(group->Left, visible.Left), std::max(group->Top, visible.Top),
                          std::min(group->Right, visible.Right), std::min(group->Bottom, visible.Bottom)};
    // When no part of the group is visible, any cell of the group gets the topLeftHasSize answer.
    if (shown.IsEmpty())
        return topLeftHasSize;
    return col == shown.Left && row == shown.Top;
}

QPoint TPmCellGroups::DrawOffset(int col, int row, const std::function<int(int)> &colWidth,
                                 const std::function<int(int)> &rowHeight, int lineWidth) const
{
    const TGridRect *group = GroupOf(col, row);
    if (!group)
        return {};
    QPoint offset;
    // Sums each earlier column and row of the group plus a line; e.g. group starting at column 1,
    // cell column 3, widths 40 and 50, lineWidth 1 gives x = 41 + 51 = 92.
    for (int c = group->Left; c < col; ++c)
        offset.rx() += colWidth(c) + lineWidth;
    for (int r = group->Top; r < row; ++r)
        offset.ry() += rowHeight(r) + lineWidth;
    return offset;
}

// ---------------------------------------------------------------------------
// The cells: the title row (when there is one) is the header, the other rows
// are the model's rows. While an update is open, changes are told once at
// its end.

class TPmStringGridModel : public QAbstractTableModel
{
public:
    // The grid is the QObject parent, so the model is deleted with it; m_grid is read live for
    // FixedRows and Options.
    explicit TPmStringGridModel(TPmStringGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The title row is not a model row: 5 grid rows with one fixed row give 4 model rows,
        // clamped to 0 when only the title row exists.
        return parent.isValid() ? 0 : std::max(m_rows - m_grid->FixedRows(), 0);
    }
    // Columns map one to one; fixed columns are ordinary model columns.
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_cols; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // Model row r is grid row r + FixedRows.
        return Text(index.column(), index.row() + m_grid->FixedRows());
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        SetText(index.column(), index.row() + m_grid->FixedRows(), value.toString());
        return true;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The header shows texts only when a title row exists, taken from grid row 0.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || m_grid->FixedRows() == 0)
            return {};
        return Text(section, 0);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Fixed columns get no flags, so the view cannot select, focus or edit them.
        if (index.column() < m_grid->FixedCols())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_grid->Options().testFlag(TPmStringGrid::goEditing))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }

    // Out-of-range coordinates read as an empty text or nullptr instead of failing, so callers may
    // pass any cell.
    QString Text(int col, int row) const { return Valid(col, row) ? m_texts[Offset(col, row)] : QString(); }
    TObject *Object(int col, int row) const { return Valid(col, row) ? m_objects[Offset(col, row)] : nullptr; }

    void SetText(int col, int row, const QString &text)
    {
        if (!Valid(col, row))
            return;
        m_texts[Offset(col, row)] = text;
        Changed(col, row);
    }

    // Only the pointer is stored and no change is signalled; Clear(true) is the only place that
    // deletes stored objects.
    void SetObject(int col, int row, TObject *object)
    {
        if (Valid(col, row))
            m_objects[Offset(col, row)] = object;
    }

    // Negative sizes become 0; columns are resized first so the row resize reshapes with the new
    // column count.
    void Resize(int cols, int rows)
    {
        ResizeColumns(std::max(cols, 0));
        ResizeRows(std::max(rows, 0));
    }

    // The title row moves between the header and the rows.
    void Remap(const std::function<void()> &change)
    {
        // A reset is used because a title-row switch shifts every model row index by one, which
        // insert or remove signals cannot express.
        beginResetModel();
        change();
        endResetModel();
    }

    // Empties every cell; frees the objects when asked.
    void Clear(bool freeObjects)
    {
        // The cell count stays; only contents are emptied.
        for (QString &text : m_texts)
            text.clear();
        for (TObject *&object : m_objects) {
            // Pointers are nulled in both cases, so no pointer to a deleted object remains in the
            // grid.
            if (freeObjects)
                delete object;
            object = nullptr;
        }
        ChangedAll();
    }

    // Nested counter; changes made while it is above zero only set m_pendingChange.
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate()
    {
        // Only the outermost EndUpdate flushes, and as one full-range change however many cells
        // changed.
        if (--m_updateCount == 0 && m_pendingChange) {
            m_pendingChange = false;
            ChangedAll();
        }
    }

private:
    bool Valid(int col, int row) const { return col >= 0 && row >= 0 && col < m_cols && row < m_rows; }
    // Row-major layout; e.g. with 5 columns, cell (2,3) is at 3 * 5 + 2 = 17.
    size_t Offset(int col, int row) const { return size_t(row) * m_cols + col; }

    // Builds new vectors and carries over the overlapping top-left block; dropped cells lose their
    // texts and their objects are forgotten, not deleted, while new cells start empty and null.
    void Reshape(int cols, int rows)
    {
        std::vector<QString> texts(size_t(cols) * rows);
        std::vector<TObject *> objects(size_t(cols) * rows, nullptr);
        for (int r = 0; r < std::min(rows, m_rows); ++r) {
            for (int c = 0; c < std::min(cols, m_cols); ++c) {
                // Texts are moved because the old vectors are discarded by the swap below.
                texts[size_t(r) * cols + c] = std::move(m_texts[Offset(c, r)]);
                objects[size_t(r) * cols + c] = m_objects[Offset(c, r)];
            }
        }
        m_texts.swap(texts);
        m_objects.swap(objects);
        m_cols = cols;
        m_rows = rows;
    }

    // Qt needs begin/end calls around the change naming the affected columns; e.g. 5 to 3 columns
    // removes columns 3..4.
    void ResizeColumns(int cols)
    {
        const int oldCols = m_cols;
        if (cols < oldCols)
            beginRemoveColumns(QModelIndex(), cols, oldCols - 1);
        else if (cols > oldCols)
            beginInsertColumns(QModelIndex(), oldCols, cols - 1);
        else
            return;
        Reshape(cols, m_rows);
        if (cols < oldCols)
            endRemoveColumns();
        else
            endInsertColumns();
    }

    // Signals are in model rows, so the title row is left out; e.g. one fixed row and 5 to 8 grid
    // rows inserts model rows 4..6.
    void ResizeRows(int rows)
    {
        const int fixed = m_grid->FixedRows();
        const int oldDataRows = std::max(m_rows - fixed, 0);
        const int newDataRows = std::max(rows - fixed, 0);
        if (newDataRows < oldDataRows)
            beginRemoveRows(QModelIndex(), newDataRows, oldDataRows - 1);
        else if (newDataRows > oldDataRows)
            beginInsertRows(QModelIndex(), oldDataRows, newDataRows - 1);
        // Reshape runs even when the data-row count is unchanged (0 to 1 rows with a title row),
        // since the stored grid row count still differs.
        Reshape(m_cols, rows);
        if (newDataRows < oldDataRows)
            endRemoveRows();
        else if (newDataRows > oldDataRows)
            endInsertRows();
    }

    // Outside an update bracket, a title-row cell is reported as a header section change because
    // it is not a model row.
    void Changed(int col, int row)
    {
        if (m_updateCount > 0) {
            m_pendingChange = true;
            return;
        }
        const int fixed = m_grid->FixedRows();
        if (row < fixed)
            Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
        else
            Q_EMIT dataChanged(index(row - fixed, col), index(row - fixed, col));
    }

    // Signals the header and the whole data range; each is skipped when empty so no invalid index
    // range is emitted.
    void ChangedAll()
    {
        if (m_updateCount > 0) {
            m_pendingChange = true;
            return;
        }
        if (m_cols > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
        if (rowCount() > 0 && m_cols > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
    }

    TPmStringGrid *m_grid;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<QString> m_texts;
    std::vector<TObject *> m_objects;
    int m_updateCount = 0;
    bool m_pendingChange = false;
};

// ---------------------------------------------------------------------------

void TPmInplaceEdit::ApplyCellParams(const TPmCellParams &params)
{
    // Base is the background the line edit fills and Text its text colour.
    setFont(params.Font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, params.Color);
    colours.setColor(QPalette::Text, params.FontColor);
    setPalette(colours);
}

TPmStringGridDelegate::TPmStringGridDelegate(TPmStringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void TPmStringGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The style's own item drawing is bypassed; the model index is turned back into grid
    // coordinates for DrawCell.
    const QPoint cell = m_grid->CellOf(index);
    m_grid->DrawCell(painter, cell.x(), cell.y(), option.rect);
}

QWidget *TPmStringGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new TPmInplaceEdit(parent);
    editor->setFrame(false);
    // The grid holds this in a QPointer, so it turns null when the view destroys the editor;
    // Focused relies on that.
    m_grid->m_inplaceEditor = editor;
    return editor;
}

void TPmStringGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    // The base class places the editor first; then the cell's font and colours are applied, so
    // OnBeforeDrawCell styling reaches the editor too.
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    const QPoint cell = m_grid->CellOf(index);
    if (auto *edit = qobject_cast<TPmInplaceEdit *>(editor))
        edit->ApplyCellParams(m_grid->CellParams(cell.x(), cell.y()));
}

TPmStringGridHeader::TPmStringGridHeader(TPmStringGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    // A title click selects nothing (the view would select the column).
    setSectionsClickable(false);
}

void TPmStringGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // DrawCell changes pen, font and brush, so the header's painter state is saved and restored
    // around it.
    painter->save();
    // The section index is the column, and the header always shows grid row 0.
    m_grid->DrawCell(painter, logicalIndex, 0, rect);
    painter->restore();
}

// ---------------------------------------------------------------------------

TPmStringGrid::TPmStringGrid(QWidget *parent)
    : QTableView(parent), m_model(new TPmStringGridModel(this)), m_header(new TPmStringGridHeader(this))
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new TPmStringGridDelegate(this));
    // The vertical header stays hidden but still holds the data row heights.
    verticalHeader()->hide();
    // A minimum of 1 lets rows be made as small as 1 pixel.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setMinimumSectionSize(1);
    m_header->setStretchLastSection(false);
    // The header's height is the title row's height.
    m_header->setFixedHeight(m_defaultRowHeight);
    setWordWrap(false);
    // Starts with 5 columns and 5 rows, counting the fixed column and title row.
    m_model->Resize(5, 5);
    // Runs after Resize so the rows just created get the default height.
    SetDefaultRowHeight(m_defaultRowHeight);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);
    // Handlers receive only the grid, not the section; they must read sizes themselves.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        if (m_onColumnSized)
            m_onColumnSized(this);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (m_onRowSized)
            m_onRowSized(this);
    });
}

TPmStringGrid::~TPmStringGrid() = default;

QModelIndex TPmStringGrid::IndexOf(int col, int row) const
{
    // For the title row the model row is negative, so the index is invalid and callers skip it.
    return m_model->index(row - m_fixedRows, col);
}

QPoint TPmStringGrid::CellOf(const QModelIndex &index) const
{
    // Inverse of IndexOf: model row plus the title row.
    return {index.column(), index.row() + m_fixedRows};
}

int TPmStringGrid::ColCount() const
{
    return m_model->Cols();
}

void TPmStringGrid::SetColCount(int count)
{
    m_model->Resize(count, RowCount());
    // Spans are clipped to the grid size, so groups are reapplied after every resize.
    ApplyGroups();
}

int TPmStringGrid::RowCount() const
{
    return m_model->Rows();
}

void TPmStringGrid::SetRowCount(int count)
{
    // The row count never drops below the title row count.
    m_model->Resize(ColCount(), std::max(count, m_fixedRows));
    ApplyGroups();
}

void TPmStringGrid::SetFixedCols(int count)
{
    // Clamped to the current column count only here; a later SetColCount does not re-clamp it.
    m_fixedCols = std::clamp(count, 0, ColCount());
    viewport()->update();
}

void TPmStringGrid::SetFixedRows(int count)
{
    // Only 0 or 1 fixed rows exist; e.g. 3 becomes 1.
    const int fixed = std::clamp(count, 0, 1);
    if (fixed == m_fixedRows)
        return;
    // m_fixedRows changes inside the reset so views re-read rowCount under the new mapping.
    m_model->Remap([&] { m_fixedRows = fixed; });
    // Makes sure a newly added title row has a grid row to live in.
    m_model->Resize(ColCount(), std::max(RowCount(), fixed));
    m_header->setVisible(fixed > 0);
    ApplyGroups();
}

QString TPmStringGrid::Cells(int col, int row) const
{
    return m_model->Text(col, row);
}

void TPmStringGrid::SetCells(int col, int row, const QString &text)
{
    m_model->SetText(col, row, text);
}

TObject *TPmStringGrid::Objects(int col, int row) const
{
    return m_model->Object(col, row);
}

void TPmStringGrid::SetObjects(int col, int row, TObject *object)
{
    m_model->SetObject(col, row, object);
}

void TPmStringGrid::ClearData()
{
    m_model->Clear(true);
}

int TPmStringGrid::ColWidths(int col) const
{
    // A hidden column reports -1 whatever width Qt still keeps for it.
    return isColumnHidden(col) ? -1 : columnWidth(col);
}

void TPmStringGrid::SetColWidths(int col, int width)
{
    // A negative width hides the column and keeps its old width; zero or more shows it and sets
    // the width.
    setColumnHidden(col, width < 0);
    if (width >= 0)
        setColumnWidth(col, width);
}

int TPmStringGrid::RowHeights(int row) const
{
    // The title row's height is the header's height.
    if (row < m_fixedRows)
        return m_header->isHidden() && m_fixedRows == 0 ? -1 : m_header->height();
    return isRowHidden(row - m_fixedRows) ? -1 : rowHeight(row - m_fixedRows);
}

void TPmStringGrid::SetRowHeights(int row, int height)
{
    if (row < m_fixedRows) {
        // The title row cannot be hidden this way; a negative height becomes 0.
        m_header->setFixedHeight(std::max(height, 0));
        return;
    }
    ApplyRowHeight(row - m_fixedRows, height);
}

void TPmStringGrid::ApplyRowHeight(int row, int height)
{
    setRowHidden(row, height < 0);
    if (height >= 0)
        setRowHeight(row, height);
}

int TPmStringGrid::DefaultColWidth() const
{
    return m_header->defaultSectionSize();
}

void TPmStringGrid::SetDefaultColWidth(int width)
{
    m_header->setDefaultSectionSize(width);
}

void TPmStringGrid::SetDefaultRowHeight(int height)
{
    m_defaultRowHeight = height;
    verticalHeader()->setDefaultSectionSize(height);
    // The default section size only affects new rows, so existing rows are set one by one; hidden
    // rows are left hidden.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!isRowHidden(row))
            setRowHeight(row, height);
    }
}

int TPmStringGrid::Col() const
{
    const QModelIndex current = currentIndex();
    // With no current index, the first non-fixed column is reported.
    return current.isValid() ? current.column() : m_fixedCols;
}

int TPmStringGrid::Row() const
{
    const QModelIndex current = currentIndex();
    // Likewise the first data row when there is no current index.
    return current.isValid() ? current.row() + m_fixedRows : m_fixedRows;
}

void TPmStringGrid::SetCol(int col)
{
    // An invalid index (title row or out of range) leaves the current cell unchanged.
    const QModelIndex index = IndexOf(col, Row());
    if (index.isValid())
        setCurrentIndex(index);
}

void TPmStringGrid::SetRow(int row)
{
    const QModelIndex index = IndexOf(Col(), row);
    if (index.isValid())
        setCurrentIndex(index);
}

void TPmStringGrid::SetDataCol(int col)
{
    // Data coordinates are shifted by the fixed count; the notification fires even when the cell
    // did not move.
    SetCol(col + m_fixedCols);
    DoSelectedCell();
}

void TPmStringGrid::SetDataRow(int row)
{
    SetRow(row + m_fixedRows);
    DoSelectedCell();
}

void TPmStringGrid::SetDataRowCount(int count)
{
    // Rejected before any change, so a failing call leaves the grid as it was.
    if (count <= 0)
        throw ERangeError(PmUiTexts::SInvalidDataRowCount.arg(count));
    SetRowCount(count + m_fixedRows);
}

TGridRect TPmStringGrid::Selection() const
{
    const QItemSelection selection = selectionModel()->selection();
    // With nothing selected, the selection is the current cell alone.
    if (selection.isEmpty())
        return {Col(), Row(), Col(), Row()};
    // Starts from inverted extremes so the first range overwrites every side.
    TGridRect rect{ColCount(), RowCount(), -1, -1};
    for (const QItemSelectionRange &range : selection) {
        rect.Left = std::min(rect.Left, range.left());
        rect.Right = std::max(rect.Right, range.right());
        rect.Top = std::min(rect.Top, range.top() + m_fixedRows);
        rect.Bottom = std::max(rect.Bottom, range.bottom() + m_fixedRows);
    }
    // With row selection the rectangle spans every non-fixed column.
    if (m_options.testFlag(goRowSelect)) {
        rect.Left = m_fixedCols;
        rect.Right = ColCount() - 1;
    }
    return rect;
}

bool TPmStringGrid::ColInSelection(int col) const
{
    const TGridRect selection = Selection();
    return col >= selection.Left && col <= selection.Right;
}

bool TPmStringGrid::RowInSelection(int row) const
{
    const TGridRect selection = Selection();
    return row >= selection.Top && row <= selection.Bottom;
}

// The first row that shows whole (at the end of the rows the view shows
// the last page with its first row cut).
int TPmStringGrid::TopRow() const
{
    // rowAt gives -1 when no row is at the top edge, which becomes 0.
    int row = std::max(rowAt(0), 0);
    if (rowViewportPosition(row) < 0 && row + 1 < m_model->rowCount())
        ++row;
    return row + m_fixedRows;
}

void TPmStringGrid::SetTopRow(int row)
{
    // Keeps the current left column and scrolls the row to the top.
    const QModelIndex index = IndexOf(std::max(LeftCol(), 0), row);
    if (index.isValid())
        scrollTo(index, QAbstractItemView::PositionAtTop);
}

int TPmStringGrid::LeftCol() const
{
    // columnAt gives -1 when no column is at x = 0, which becomes 0.
    const int col = columnAt(0);
    return col < 0 ? 0 : col;
}

void TPmStringGrid::SetLeftCol(int col)
{
    // The position is relative to the viewport, so adding it to the scroll value brings the column
    // to the left edge; e.g. value 120 and position 80 give 200.
    const int position = columnViewportPosition(col);
    if (col >= 0 && col < ColCount())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + position);
}

int TPmStringGrid::VisibleRowCount() const
{
    int count = 0;
    const int height = viewport()->height();
    // Counts from the top data row until a row's bottom passes the viewport; hidden rows are
    // passed without being counted.
    for (int row = TopRow() - m_fixedRows; row >= 0 && row < m_model->rowCount(); ++row) {
        if (isRowHidden(row))
            continue;
        if (rowViewportPosition(row) + rowHeight(row) > height)
            break;
        ++count;
    }
    return count;
}

QPoint TPmStringGrid::MouseCoord(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    return index.isValid() ? CellOf(index) : QPoint(-1, -1);
}

QRect TPmStringGrid::CellRect(int col, int row) const
{
    // The title row's rectangle is in header coordinates, so its top is 0.
    if (row < m_fixedRows)
        return QRect(m_header->sectionViewportPosition(col), 0, m_header->sectionSize(col), m_header->height());
    return visualRect(IndexOf(col, row));
}

void TPmStringGrid::SetOptions(TGridOptions options)
{
    m_options = options;
    // Qt shows or hides all grid lines together, so either line flag turns them on.
    setShowGrid(options.testFlag(goVertLine) || options.testFlag(goHorzLine));
    setSelectionBehavior(options.testFlag(goRowSelect) ? SelectRows : SelectItems);
    setSelectionMode(options.testFlag(goRangeSelect) ? ContiguousSelection : SingleSelection);
    m_header->setSectionResizeMode(options.testFlag(goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
    // Three cases: no editing; always show the editor, so every trigger; otherwise double-click,
    // the edit key or any key.
    setEditTriggers(!options.testFlag(goEditing)           ? NoEditTriggers
                    : options.testFlag(goAlwaysShowEditor) ? AllEditTriggers
                                                           : EditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed));
    // With tracking off, the view scrolls only when the thumb is released.
    verticalScrollBar()->setTracking(options.testFlag(goThumbTracking));
    viewport()->update();
}

void TPmStringGrid::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    viewport()->update();
}

void TPmStringGrid::SetLayout(Qt::Alignment layout)
{
    m_layout = layout;
    viewport()->update();
}

void TPmStringGrid::SetAutoRowHeight(bool value)
{
    m_autoRowHeight = value;
    // Recomputed whatever the value; e.g. a font height of 16 gives 19.
    SetDefaultRowHeight(fontMetrics().height() + 3);
}

void TPmStringGrid::SetEndEllipsis(bool value)
{
    m_endEllipsis = value;
    viewport()->update();
}

void TPmStringGrid::SetMultiLineCells(bool value)
{
    m_multiLineCells = value;
    viewport()->update();
}

bool TPmStringGrid::EditorShowing() const
{
    return state() == EditingState;
}

bool TPmStringGrid::Focused() const
{
    // The in-place editor takes focus while editing, so its focus counts as the grid's.
    return hasFocus() || (m_inplaceEditor && m_inplaceEditor->hasFocus());
}

// ---------------------------------------------------------------------------
// Drawing.

TPmCellParams TPmStringGrid::CellParams(int col, int row)
{
    const bool fixed = col < m_fixedCols || row < m_fixedRows;
    // Fixed cells never get selection colours.
    const bool selected = !fixed && CellInSelection(col, row);
    const bool focused = Focused() && col == Col() && row == Row();
    TPmCellParams params;
    params.Font = font();
    // A selected focused cell keeps normal colours unless row selection or goDrawFocusSelected is
    // set, so its focus rectangle stands out.
    if (selected && (!focused || m_options.testFlag(goRowSelect) || m_options.testFlag(goDrawFocusSelected))) {
        params.Color = palette().color(QPalette::Highlight);
        params.FontColor = palette().color(QPalette::HighlightedText);
    } else {
        params.Color = palette().color(fixed ? QPalette::Button : QPalette::Base);
        params.FontColor = palette().color(fixed ? QPalette::ButtonText : QPalette::Text);
    }
    params.Alignment = m_alignment;
    params.Layout = m_layout;
    const TGridRect *group = m_groups.GroupOf(col, row);
    // The handler receives a group's top-left coordinates, so every cell of a group is reported as
    // its top-left cell.
    if (m_onBeforeDrawCell)
        m_onBeforeDrawCell(this, group ? group->Left : col, group ? group->Top : row, params);
    return params;
}

void TPmStringGrid::DrawCellText(QPainter *painter, const QRect &rect, const QString &text, const TPmCellParams &params) const
{
    painter->fillRect(rect, params.Color);
    painter->setFont(params.Font);
    painter->setPen(params.FontColor);
    const QFontMetrics metrics(params.Font);
    const QRect inner = rect.adjusted(TextMargin, 1, -TextMargin, -1);
    // Plain case: one line inset by the margin on every side, placed by the given alignment and
    // layout.
    if (!m_multiLineCells && !m_endEllipsis) {
        painter->drawText(rect.adjusted(TextMargin, TextMargin, -TextMargin, -TextMargin),
                          int(params.Alignment | params.Layout | Qt::TextSingleLine), text);
        return;
    }
    // Wrapped text is measured top-aligned; vertical placement is then worked out by hand.
    const int wrapFlags = int(params.Alignment | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs);
    const int textHeight = metrics.boundingRect(inner, wrapFlags, text).height();
    // Multi-line text that fits is placed by the layout; e.g. inner height 40, text height 20 and
    // AlignVCenter put it 10 pixels down.
    if (m_multiLineCells && textHeight <= inner.height()) {
        int top = inner.top();
        if (params.Layout.testFlag(Qt::AlignVCenter))
            top += (inner.height() - textHeight) / 2;
        else if (params.Layout.testFlag(Qt::AlignBottom))
            top += inner.height() - textHeight;
        painter->drawText(QRect(inner.left(), std::max(top, inner.top()), inner.width(), textHeight), wrapFlags, text);
        return;
    }
    // Ellipsis mode, or multi-line text too tall to fit, draws one line cut to the inner width.
    painter->drawText(inner, int(params.Alignment | params.Layout | Qt::TextSingleLine),
                      metrics.elidedText(text, Qt::ElideRight, inner.width()));
}

void TPmStringGrid::DrawFixedCell(QPainter *painter, int col, int row, const QRect &rect, const TPmCellParams &params) const
{
    const TGridRect *group = m_groups.GroupOf(col, row);
    // A fixed cell in a group shows the text of the group's top-left cell.
    DrawCellText(painter, rect, Cells(group ? group->Left : col, group ? group->Top : row), params);
    // Inset by one so the edges lie inside the rectangle; light top and left edges with dark
    // bottom and right edges give a raised look.
    const QRect edge = rect.adjusted(0, 0, -1, -1);
    painter->setPen(palette().color(QPalette::Light));
    painter->drawLine(edge.topLeft(), edge.topRight());
    painter->drawLine(edge.topLeft(), edge.bottomLeft());
    painter->setPen(palette().color(QPalette::Dark));
    painter->drawLine(edge.bottomLeft(), edge.bottomRight());
    painter->drawLine(edge.topRight(), edge.bottomRight());
}

void TPmStringGrid::DrawFocusRect(QPainter *painter, const QRect &rect) const
{
    QPen pen(palette().color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Shrunk by one so the right and bottom dots stay inside the cell.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

void TPmStringGrid::DrawCell(QPainter *painter, int col, int row, const QRect &rect)
{
    const TPmCellParams params = CellParams(col, row);
    // Stored so an OnDrawCell handler can read CurrentAlignment and CurrentLayout.
    m_currentAlignment = params.Alignment;
    m_currentLayout = params.Layout;
    // OnDrawCell takes over all drawing only when DefaultDraw is off.
    if (!m_defaultDraw && m_onDrawCell) {
        m_onDrawCell(this, painter, col, row, rect, params);
        return;
    }
    if (col < m_fixedCols || row < m_fixedRows) {
        DrawFixedCell(painter, col, row, rect, params);
        return;
    }
    DrawCellText(painter, rect, Cells(col, row), params);
    const bool editorAlwaysShown = m_options.testFlag(goEditing) && m_options.testFlag(goAlwaysShowEditor);
    // The focus rectangle shows only on the focused current cell while no editor is, or always is,
    // shown over it.
    if (Focused() && col == Col() && row == Row() && !editorAlwaysShown && !EditorShowing())
        DrawFocusRect(painter, rect);
}

// ---------------------------------------------------------------------------

void TPmStringGrid::BeginUpdate()
{
    // Only the outer call stops painting and opens the model's bracket.
    if (m_updateCount++ == 0) {
        setUpdatesEnabled(false);
        m_model->BeginUpdate();
    }
}

void TPmStringGrid::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (m_updateCount == 0 || --m_updateCount > 0)
        return;
    // The model flushes its pending change before painting resumes.
    m_model->EndUpdate();
    setUpdatesEnabled(true);
    viewport()->update();
    // The title row paints in the header's own viewport, so it is refreshed separately.
    m_header->viewport()->update();
}

int TPmStringGrid::CellsGroupAdd(int left, int top, int right, int bottom)
{
    // Coordinates are not checked here; ApplyGroups clips them to the grid.
    const int index = m_groups.Add({left, top, right, bottom});
    ApplyGroups();
    return index;
}

void TPmStringGrid::CellsGroupDelete(int index)
{
    m_groups.Delete(index);
    ApplyGroups();
}

void TPmStringGrid::CellsGroupClear()
{
    m_groups.Clear();
    ApplyGroups();
}

// The groups become the view's spans (within the data rows); a group that
// overlaps an earlier one is drawn cell by cell.
void TPmStringGrid::ApplyGroups()
{
    // Spans are rebuilt from scratch on every call.
    clearSpans();
    std::vector<TGridRect> spanned;
    for (int i = 0; i < m_groups.Count(); ++i) {
        TGridRect group = m_groups.Items(i);
        // Spans exist only among model rows, so the title-row part of a group is left out; e.g.
        // group (1,0)-(3,2) with a title row becomes a span at model row 0, 2 rows by 3 columns.
        group.Top = std::max(group.Top, m_fixedRows);
        group.Right = std::min(group.Right, ColCount() - 1);
        group.Bottom = std::min(group.Bottom, RowCount() - 1);
        const bool overlaps = std::any_of(spanned.cbegin(), spanned.cend(), [&](const TGridRect &other) {
            return group.Left <= other.Right && other.Left <= group.Right && group.Top <= other.Bottom && other.Top <= group.Bottom;
        });
        // Skipped are groups empty after clipping, groups overlapping an already spanned one, and
        // single cells.
        if (group.IsEmpty() || overlaps || (group.Left == group.Right && group.Top == group.Bottom))
            continue;
        setSpan(group.Top - m_fixedRows, group.Left, group.Bottom - group.Top + 1, group.Right - group.Left + 1);
        spanned.push_back(group);
    }
}

bool TPmStringGrid::CellsGroupCanDraw(int col, int row) const
{
    // At least TopRow counts as the last row even when no row shows whole.
    const int lastRow = std::max(TopRow() + VisibleRowCount() - 1, TopRow());
    int lastCol = LeftCol();
    // Extends to each next column whose right edge still fits the viewport.
    while (lastCol + 1 < ColCount() && columnViewportPosition(lastCol + 1) + columnWidth(lastCol + 1) <= viewport()->width())
        ++lastCol;
    const TGridRect *group = m_groups.GroupOf(col, row);
    // Hidden sizes are -1, so a hidden top-left column or row makes this false.
    const bool topLeftHasSize = group && ColWidths(group->Left) > 0 && RowHeights(group->Top) > 0;
    return m_groups.CanDraw(col, row, {LeftCol(), TopRow(), lastCol, lastRow}, topLeftHasSize);
}

void TPmStringGrid::CellsGroupDrawRect(int col, int row, int &leftMargin, int &topMargin) const
{
    // One pixel per grid line when lines are shown.
    const int line = showGrid() ? 1 : 0;
    const QPoint offset = m_groups.DrawOffset(
        col, row, [this](int c) { return ColWidths(c); }, [this](int r) { return RowHeights(r); }, line);
    leftMargin = offset.x();
    topMargin = offset.y();
}

int TPmStringGrid::ComputeRowHeight(int col, int row, int topMargin, int bottomMargin)
{
    const TGridRect *group = m_groups.GroupOf(col, row);
    const QString text = Cells(group ? group->Left : col, group ? group->Top : row);
    // Single-line mode or blank text keeps the default row height.
    if (!m_multiLineCells || text.trimmed().isEmpty())
        return m_defaultRowHeight;
    int width = 0;
    // The width spans the group's columns; hidden columns add nothing.
    for (int c = group ? group->Left : col; c <= (group ? group->Right : col); ++c)
        width += std::max(ColWidths(c), 0) + (c > col && showGrid() ? 1 : 0);
    const TPmCellParams params = CellParams(col, row);
    // A very tall bound so only the width limits wrapping; the width is at least 1.
    const QRect bounds(0, 0, std::max(width - 2 * TextMargin, 1), 1 << 20);
    const int textHeight = QFontMetrics(params.Font)
                               .boundingRect(bounds, int(params.Alignment | Qt::TextWordWrap | Qt::TextExpandTabs), text)
                               .height();
    // e.g. topMargin 2, text height 32, margins 4 and bottomMargin 2 give 40.
    return topMargin + textHeight + 2 * TextMargin + bottomMargin;
}

// ---------------------------------------------------------------------------
// Notifications of the current cell.

void TPmStringGrid::DoSelectedCell()
{
    if (m_onSelectedCell)
        m_onSelectedCell(this, Col(), Row());
}

void TPmStringGrid::SelectedCellAfter(const std::function<void()> &action)
{
    // Compares the current cell before and after the action, so only a real move notifies.
    const QPoint before(Col(), Row());
    action();
    if (before != QPoint(Col(), Row()))
        DoSelectedCell();
}

void TPmStringGrid::keyPressEvent(QKeyEvent *event)
{
    // A handler answering true swallows the key before the view sees it.
    if (m_onKeyDown && m_onKeyDown(event))
        return;
    SelectedCellAfter([&] { QTableView::keyPressEvent(event); });
}

void TPmStringGrid::mousePressEvent(QMouseEvent *event)
{
    // The cell and selection at the press are kept for the comparison on release.
    m_pressedCell = QPoint(Col(), Row());
    m_pressedSelection = Selection();
    QTableView::mousePressEvent(event);
}

void TPmStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class runs first so Col and Row already reflect the click.
    QTableView::mouseReleaseEvent(event);
    if (m_pressedCell != QPoint(Col(), Row()) || Selection() == m_pressedSelection)
        DoSelectedCell();
}

void TPmStringGrid::wheelEvent(QWheelEvent *event)
{
    SelectedCellAfter([&] { QTableView::wheelEvent(event); });
}

void TPmStringGrid::resizeEvent(QResizeEvent *event)
{
    // The base class lays out the view before the handler reads sizes.
    QTableView::resizeEvent(event);
    if (m_onResize)
        m_onResize(this);
}

void StringGridColumnsCopy(const TPmStringGrid *source, TPmStringGrid *target)
{
    // The column count is set first so the widths apply to existing columns; SetCol then keeps the
    // target's current row.
    target->SetColCount(source->ColCount());
    for (int col = 0; col < source->ColCount(); ++col)
        target->SetColWidths(col, source->ColWidths(col));
    target->SetLeftCol(source->LeftCol());
    target->SetCol(source->Col());
}
