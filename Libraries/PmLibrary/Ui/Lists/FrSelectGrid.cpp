/*
 * Base list frame around a TPmStringGrid. It forwards the grid's drawing, selection and key events
 * to virtual methods and keeps seven colours, from which it builds a list of row-colour sets.
 * RefreshData fills data rows through the descendant's RowFill and then calls the data-changed
 * handler. At paint time, SGBeforeDrawCell chooses each cell's colours from the set indexed by its
 * item's select type. The frame can own its data list and frees it when it owns it.
 */
#include "Ui/Lists/FrSelectGrid.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int SelectedShift = 80;
constexpr int FixedSelShift = 20;
constexpr int RowColorFactor = 3;

} // namespace

TFrSelectGrid::TFrSelectGrid(QWidget *parent)
    : QWidget(parent), m_sg(new TPmStringGrid(this)), m_popupMenu(new QMenu(this)),
      m_rowColors(std::make_unique<TRowColorList>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sg);
    m_sg->setObjectName(QStringLiteral("SG"));
    m_sg->SetFixedCols(0);
    m_sg->SetOptions(TPmStringGrid::goFixedVertLine | TPmStringGrid::goFixedHorzLine | TPmStringGrid::goVertLine
                     | TPmStringGrid::goHorzLine | TPmStringGrid::goColSizing | TPmStringGrid::goThumbTracking);
    m_sg->SetDefaultDraw(false);
    m_sg->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_sg, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { m_popupMenu->popup(m_sg->viewport()->mapToGlobal(position)); });
    m_sg->SetOnBeforeDrawCell([this](TPmStringGrid *, int col, int row, TPmCellParams &params) {
        SGBeforeDrawCell(col, row, params);
    });
    m_sg->SetOnDrawCell([this](TPmStringGrid *, QPainter *painter, int col, int row, const QRect &rect,
                               const TPmCellParams &params) { SGDrawCell(painter, col, row, rect, params); });
    m_sg->SetOnSelectedCell([this](TPmStringGrid *, int col, int row) { SGSelectedCell(col, row); });
    m_sg->SetOnKeyDown([this](QKeyEvent *event) { return SGKeyDown(event); });
    // The base-class call is written out explicitly: during construction, only this class's
    // InitGrid could run anyway.
    TFrSelectGrid::InitGrid();
}

TFrSelectGrid::~TFrSelectGrid()
{
    if (m_ownsDataList)
        delete m_dataList;
}

void TFrSelectGrid::SetColor(TColorIndex index, const QColor &color)
{
    // An unchanged colour returns early, so nothing is rebuilt or repainted.
    if (m_colors.at(index) == color)
        return;
    m_colors.at(index) = color;
    // Once a selected colour is set explicitly, it stops following the high colours. Later
    // high-colour changes leave it alone.
    if (index == ciSelectedBack || index == ciSelectedFont)
        m_colorsSelectedDefault = false;
    if ((index == ciHighBack || index == ciHighFont) && m_colorsSelectedDefault)
        SelectedColorsFollowHigh();
    // After every colour change the row-colour sets are rebuilt from the current colours, so
    // painting uses them.
    RowColorsPrepare();
    m_sg->viewport()->update();
}

void TFrSelectGrid::SelectedColorsFollowHigh()
{
    m_colors[ciSelectedBack] = ColorShiftByIntensity(m_colors[ciHighBack], SelectedShift);
    m_colors[ciSelectedFont] = ColorShiftByIntensity(m_colors[ciHighFont], SelectedShift);
}

void TFrSelectGrid::ColorsSetDefault()
{
    const QPalette &colours = m_sg->palette();
    m_colors[ciFixedSelBack] = ColorShiftByIntensity(colours.color(QPalette::Button), FixedSelShift);
    m_colors[ciNormalBack] = colours.color(QPalette::Base);
    m_colors[ciNormalFont] = colours.color(QPalette::Text);
    m_colors[ciHighBack] = colours.color(QPalette::Highlight);
    m_colors[ciHighFont] = colours.color(QPalette::HighlightedText);
    SelectedColorsFollowHigh();
}

void TFrSelectGrid::RowColorsPrepare()
{
    // The list holds one set, at index 0. A select type other than 0 finds no set, and that cell
    // keeps the grid's default colours.
    m_rowColors->Clear();
    m_rowColors->Add(new TRowColor(ColorNormalBack(), ColorSelectedBack(), ColorHighBack(), ColorNormalFont(),
                                   ColorSelectedFont(), ColorHighFont(), RowColorFactor));
}

void TFrSelectGrid::SetShowSelection(bool &flag, bool value)
{
    flag = value;
    m_sg->viewport()->update();
}

void TFrSelectGrid::AttachDataList(TSelectList *list, bool owned)
{
    // The old list is freed only when it was owned and differs from the new one, so attaching the
    // same list again keeps it alive.
    if (m_ownsDataList && m_dataList != list)
        delete m_dataList;
    m_dataList = list;
    m_ownsDataList = owned;
    RefreshData();
    RefreshVisible();
}

void TFrSelectGrid::SetDataList(TSelectList *list)
{
    AttachDataList(list, true);
}

TSelectData *TFrSelectGrid::ItemByDataIndex(int index) const
{
    return m_dataList && index >= 0 && index < m_dataList->Count() ? m_dataList->Items(index) : nullptr;
}

int TFrSelectGrid::SelectType(int col, int row)
{
    // The data index is the grid row minus the fixed rows; with one fixed row, row 3 maps to item
    // 2. Title rows give a negative index, no item, and so type 0.
    TSelectData *item = ItemByDataIndex(row - m_sg->FixedRows());
    IntfPtr<ISelectData> data;
    // An item that does not support ISelectData also gives type 0.
    return item && Supports(item, data) ? data->SelectType(col, row) : 0;
}

void TFrSelectGrid::DataChanged()
{
    if (m_onDataChanged)
        m_onDataChanged(this);
}

void TFrSelectGrid::EmptyRowsFrom(int firstRow)
{
    for (int row = firstRow; row < m_sg->RowCount(); ++row) {
        for (int col = 0; col < m_sg->ColCount(); ++col) {
            m_sg->SetCells(col, row, QString());
            m_sg->SetObjects(col, row, nullptr);
        }
    }
}

void TFrSelectGrid::ClearRows()
{
    // One data row stays; EmptyRowsFrom then blanks it along with every row below the fixed rows.
    m_sg->SetDataRowCount(1);
    EmptyRowsFrom(m_sg->FixedRows());
}

void TFrSelectGrid::ClearData(bool dropRows)
{
    m_sg->BeginUpdate();
    if (dropRows)
        ClearRows();
    else
        EmptyRowsFrom(m_sg->FixedRows() + 1);
    m_sg->EndUpdate();
    DataChanged();
}

void TFrSelectGrid::InitGrid()
{
    ClearData(true);
    m_sg->SetDefaultRowHeight(20);
    m_sg->SetRowHeights(0, 22);
    ColorsSetDefault();
    RowColorsPrepare();
}

void TFrSelectGrid::RefreshData()
{
    if (!m_dataList)
        return;
    m_sg->BeginUpdate();
    // An empty list leaves one blank data row instead of none.
    if (m_dataList->Count() == 0) {
        ClearRows();
    } else {
        m_sg->SetDataRowCount(m_dataList->Count());
        for (int i = 0; i < m_dataList->Count(); ++i)
            RowFill(m_sg->FixedRows() + i, i);
    }
    m_sg->EndUpdate();
    DataChanged();
}

void TFrSelectGrid::RefreshVisible()
{
    // This calls the base RefreshData explicitly, so a descendant's RefreshData override is not
    // reached through here.
    TFrSelectGrid::RefreshData();
}

void TFrSelectGrid::ShowSelectedRow()
{
    const int row = m_sg->Row();
    if (row < m_sg->TopRow())
        m_sg->SetTopRow(row);
    else if (row >= m_sg->TopRow() + m_sg->VisibleRowCount())
        m_sg->scrollTo(m_sg->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TFrSelectGrid::WindowUpdateDisable()
{
    // Only the first disable turns updates off, and only the matching last enable turns them back
    // on. An enable with no lock held is ignored.
    if (m_windowUpdateLock++ == 0)
        setUpdatesEnabled(false);
}

void TFrSelectGrid::WindowUpdateEnable()
{
    if (m_windowUpdateLock > 0 && --m_windowUpdateLock == 0)
        setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------
// The grid's events.

void TFrSelectGrid::SGBeforeDrawCell(int col, int row, TPmCellParams &params)
{
    // Without a data list, the cells keep their default parameters.
    if (!HasData())
        return;
    const int colorSet = SelectType(col, row);
    if (colorSet < 0 || colorSet >= m_rowColors->Count())
        return;
    const TRowColor *colors = m_rowColors->Items(colorSet);
    const bool focused = m_sg->Focused();
    // In a title row, only the current column's cell is marked, and only while the grid has focus
    // and fixed-selection marking is on.
    if (row < m_sg->FixedRows()) {
        const bool marked = col == m_sg->Col() && m_showSelectionFixed && focused;
        params.Color = marked ? ColorFixedSelBack() : m_sg->palette().color(QPalette::Button);
        return;
    }
    // Data rows alternate between the two colours of a set by row parity.
    const bool odd = row % 2 == 1;
    const bool current = col == m_sg->Col() && row == m_sg->Row();
    // The current or selected cell under focus takes the high colours first. Column or row
    // selection comes next, then the normal colours.
    if ((current || m_sg->CellInSelection(col, row)) && m_showSelectionHigh && focused) {
        params.Color = colors->ColorHigh();
        params.FontColor = colors->ColorFontHigh();
    } else if ((m_showSelectionCols && m_sg->ColInSelection(col)) || (m_showSelectionRows && m_sg->RowInSelection(row))) {
        params.Color = odd ? colors->ColorSel() : colors->ColorSel2();
        params.FontColor = colors->ColorFontSel();
    } else {
        params.Color = odd ? colors->Color() : colors->Color2();
        params.FontColor = colors->ColorFont();
    }
}

void TFrSelectGrid::SGDrawCell(QPainter *painter, int col, int row, const QRect &rect, const TPmCellParams &params)
{
    // Fixed cells never get the text and focus drawing below. Descendants can turn off their
    // drawing through DrawsFixedCells.
    if (col < m_sg->FixedCols() || row < m_sg->FixedRows()) {
        if (DrawsFixedCells())
            DrawFixedCell(painter, col, row, rect, params);
        return;
    }
    m_sg->DrawCellText(painter, rect, m_sg->Cells(col, row), params);
    const bool editorAlwaysShown = m_sg->Options().testFlag(TPmStringGrid::goEditing)
                                   && m_sg->Options().testFlag(TPmStringGrid::goAlwaysShowEditor);
    // The focus rectangle is drawn only for the focused current cell, when the grid does not draw
    // it itself and no editor covers the cell.
    if (!m_sg->DefaultDraw() && m_sg->Focused() && col == m_sg->Col() && row == m_sg->Row() && !m_sg->EditorShowing()
        && !editorAlwaysShown)
        m_sg->DrawFocusRect(painter, rect);
}

void TFrSelectGrid::DrawFixedCell(QPainter *painter, int col, int row, const QRect &rect, const TPmCellParams &params)
{
    m_sg->DrawFixedCell(painter, col, row, rect, params);
}

void TFrSelectGrid::SGSelectedCell(int, int)
{
    m_sg->viewport()->update();
    // The header is repainted too, because the title cell of the current column is coloured
    // differently.
    m_sg->horizontalHeader()->viewport()->update();
}

bool TFrSelectGrid::SGKeyDown(QKeyEvent *)
{
    // False tells the grid that the key was not handled.
    return false;
}
