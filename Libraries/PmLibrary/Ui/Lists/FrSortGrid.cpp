/*
 * Adds sorting by column to the filter frame. An event filter on the header turns its mouse
 * presses and releases into title-cell coordinates; a click sorts only when the press and release
 * hit the same title cell. SortBy stores the column and direction, calls the virtual SortExecute
 * and repaints. DrawFixedCell shows the sorted column's title in bold with an arrow pixmap at its
 * right.
 */
#include "Ui/Lists/FrSortGrid.h"

#include "Core/PmExcept.h"
#include "Ui/PmUiTexts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int MarkerWidth = 10;
constexpr int MarkerHeight = 9;
constexpr int MarkerMargin = 2;

QPixmap SortMarker(bool ascending)
{
    QPixmap marker(MarkerWidth, MarkerHeight);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    // Each arrow is a filled triangle inside the 10 x 9 pixmap, pointing up for ascending and down
    // for descending.
    const QPolygon up({QPoint(1, 7), QPoint(8, 7), QPoint(4, 1)});
    const QPolygon down({QPoint(1, 1), QPoint(8, 1), QPoint(4, 7)});
    painter.drawPolygon(ascending ? up : down);
    return marker;
}

} // namespace

TFrSortGrid::TFrSortGrid(QWidget *parent) : TFrFilterGrid(parent), m_sortMarkers({SortMarker(true), SortMarker(false)})
{
    SG()->horizontalHeader()->viewport()->installEventFilter(this);
}

void TFrSortGrid::SortBy(int column, bool ascending)
{
    // Every negative column becomes -1, the unsorted state.
    if (column < 0)
        column = -1;
    if (column >= SG()->ColCount())
        throw PmException(PmUiTexts::SColumnNotFound.arg(column));
    // The same column and direction again, or a refusal from SortByColumnAllowed, leaves the order
    // and the display untouched.
    if ((column == m_sortedCol && ascending == m_sortedAsc) || !SortByColumnAllowed(column, ascending))
        return;
    m_sortedCol = column;
    m_sortedAsc = ascending;
    SortExecute();
    SG()->viewport()->update();
    SG()->horizontalHeader()->viewport()->update();
}

void TFrSortGrid::SortByColumnClick(int column)
{
    // For example, when sorted ascending by column 2, clicking column 2 sorts descending, and
    // clicking column 3 sorts ascending.
    SortBy(column, column == m_sortedCol ? !m_sortedAsc : true);
}

bool TFrSortGrid::SGKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F12 || event->modifiers() != Qt::NoModifier)
        return TFrFilterGrid::SGKeyDown(event);
    SortByColumnClick(SG()->Col());
    return true;
}

void TFrSortGrid::SGMouseDown(const QPoint &cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Only a plain left press is recorded. Any other press stores (-1, -1), which no release can
    // match.
    m_mouseDownCell = button == Qt::LeftButton && modifiers == Qt::NoModifier ? cell : QPoint(-1, -1);
}

void TFrSortGrid::SGMouseUp(const QPoint &cell, Qt::MouseButton button)
{
    // The press is consumed here, so a later release without a new press cannot sort.
    const QPoint pressed = std::exchange(m_mouseDownCell, QPoint(-1, -1));
    // The release must be on the pressed cell, inside the title rows, with a valid column.
    if (button == Qt::LeftButton && cell == pressed && cell.y() >= 0 && cell.y() < SG()->FixedRows() && cell.x() >= 0)
        SortByColumnClick(cell.x());
}

// The title row is the grid's header: its mouse presses and releases are
// the title cells'. Pulling a column's border is no click.
bool TFrSortGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return TFrFilterGrid::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    QHeaderView *header = SG()->horizontalHeader();
    const int section = header->logicalIndexAt(mouse->position().toPoint());
    const QPoint cell = section < 0 ? QPoint(-1, -1) : QPoint(section, 0);
    if (event->type() == QEvent::MouseButtonPress) {
        // The split cursor means the press began a column resize, so it is recorded as no cell.
        const bool onBorder = header->cursor().shape() == Qt::SplitHCursor;
        SGMouseDown(onBorder ? QPoint(-1, -1) : cell, mouse->button(), mouse->modifiers());
    } else {
        SGMouseUp(cell, mouse->button());
    }
    // Returning false lets the header still process the event, so resizing and its other mouse
    // handling keep working.
    return false;
}

void TFrSortGrid::DrawFixedCell(QPainter *painter, int col, int row, const QRect &rect, const TPmCellParams &params)
{
    if (col != m_sortedCol || row >= SG()->FixedRows()) {
        TFrFilterGrid::DrawFixedCell(painter, col, row, rect, params);
        return;
    }
    TPmCellParams bold = params;
    bold.Font.setBold(true);
    TFrFilterGrid::DrawFixedCell(painter, col, row, rect, bold);
    const QPixmap &marker = m_sortMarkers.at(m_sortedAsc ? 0 : 1);
    // The marker sits 2 pixels inside the right edge and is centred vertically. For a rect with
    // right 99, top 0 and height 20, it is drawn at (88, 5).
    painter->drawPixmap(rect.right() - MarkerMargin - MarkerWidth + 1, rect.top() + (rect.height() - MarkerHeight) / 2, marker);
}
