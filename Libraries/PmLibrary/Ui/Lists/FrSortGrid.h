#pragma once

#include "Ui/Lists/FrFilterGrid.h"

#include <QList>
#include <QPixmap>
#include <QPoint>

// A filter frame sorted by a column: a click on a column's title (pressed
// and released on it, no modifiers) or F12 on the current column sorts by
// it, ascending first, then the other way on each repeat. The sorted
// column's title is bold with a marker at its right.
class TFrSortGrid : public TFrFilterGrid
{
    Q_OBJECT

public:
    explicit TFrSortGrid(QWidget *parent = nullptr);

    // -1: not sorted.
    int SortedCol() const { return m_sortedCol; }
    bool SortedAsc() const { return m_sortedAsc; }
    // A negative column means none; a column beyond the grid raises
    // PmException "W tabeli nie znaleziono kolumny: %d". Sorts when the
    // column or direction changes and the column may be sorted so.
    void SortBy(int column, bool ascending);
    // The markers, 10 x 9 pixels: ascending, descending.
    const QList<QPixmap> &ILSortMarkers() const { return m_sortMarkers; }

    bool SGKeyDown(QKeyEvent *event) override;
    void SGMouseDown(const QPoint &cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void SGMouseUp(const QPoint &cell, Qt::MouseButton button);

protected:
    virtual bool SortByColumnAllowed(int column, bool ascending) { return true; }
    // Puts the data in the order of SortedCol and SortedAsc.
    virtual void SortExecute() {}
    void DrawFixedCell(QPainter *painter, int col, int row, const QRect &rect, const TPmCellParams &params) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The same column again turns the order round; another starts ascending.
    void SortByColumnClick(int column);

    int m_sortedCol = -1;
    bool m_sortedAsc = true;
    QPoint m_mouseDownCell{-1, -1};
    QList<QPixmap> m_sortMarkers;
};
