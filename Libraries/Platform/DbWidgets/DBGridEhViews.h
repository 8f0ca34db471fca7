#pragma once

#include "DbWidgets/DBGridEhTitles.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class TColumnEh;
class TDBGridEh;

// The title row of a grid: captions on several levels, the sort markers
// with their place in the sort order, the grid's title colours.
class THeaderViewEh : public QHeaderView
{
    Q_OBJECT

public:
    THeaderViewEh(TDBGridEh *grid, QWidget *parent);

    QSize sizeHint() const override;
    // The width that shows the longest word of the section's own title,
    // sort marker beside, when titles wrap onto several lines; else 0.
    int TitleWordsWidth(int section) const;

Q_SIGNALS:
    // A title was clicked with these keys held.
    void titleClicked(int section, Qt::KeyboardModifiers modifiers);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void PaintMarker(QPainter *painter, const QRect &rect, int logicalIndex) const;
    QList<int> ShownSections() const;
    int TitleTextHeight(const TDBGridEhTitleLayout::TCell &cell, const QList<int> &shown) const;

    TDBGridEh *m_grid;
    Qt::KeyboardModifiers m_pressModifiers;
};

// Draws the data cells of a grid with the parameters the grid works out
// for each (colours, font, alignment, text, check box or picture). In a
// cell that may be edited, a click on the check box or Space turns it, and
// a double click steps the value of a column that asks for it. Its text
// editor takes as many characters as the grid's edit limit allows.
class TDBGridEhDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TDBGridEhDelegate(TDBGridEh *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // The cell's record goes into edit and its field takes the next value.
    bool StepValue(const TColumnEh &column, const QModelIndex &index) const;

    TDBGridEh *m_grid;
};

// The footer rows under the data rows, cell by cell under the columns.
class TDBGridEhFooterBar : public QWidget
{
    Q_OBJECT

public:
    explicit TDBGridEhFooterBar(TDBGridEh *grid);

    int RowHeight() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The rectangle of a column's footer in a footer row; empty when the
    // column is not shown.
    QRect CellRect(int section, int footerRow) const;
    int SectionAt(const QPoint &point, int &footerRow) const;

    TDBGridEh *m_grid;
};

// The filter row: under the titles, an edit for each shown column (the
// frozen ones stay in place, the others scroll with the columns). What is
// typed applies at once; a text that cannot filter its column is marked
// and says why.
class TDBGridEhFilterBar : public QWidget
{
    Q_OBJECT

public:
    explicit TDBGridEhFilterBar(TDBGridEh *grid);

    int RowHeight() const;
    // The edits as the grid's columns and their texts now are.
    void Sync();
    // Under the titles, the edits under their columns.
    void Place();
    // The edit of a column's section; nullptr when none.
    QLineEdit *Edit(int section) const;

private:
    void Edited(int section, const QString &text);
    void ShowState(int section);

    TDBGridEh *m_grid;
    // The edits of the frozen columns, and of the others, which scroll.
    QWidget *m_frozenPart;
    QWidget *m_scrolledPart;
    QList<QLineEdit *> m_edits;
};

// The frozen columns: a second view over the same model and selection laid
// over the left part of the grid, which does not scroll sideways.
class TDBGridEhFrozenView : public QTableView
{
    Q_OBJECT

public:
    explicit TDBGridEhFrozenView(TDBGridEh *grid);

    // Shows the first count columns of the grid (those visible there).
    void ShowColumns(int count);
    // The width the frozen columns take.
    int FrozenWidth() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    TDBGridEh *m_grid;
    int m_count = 0;
};
