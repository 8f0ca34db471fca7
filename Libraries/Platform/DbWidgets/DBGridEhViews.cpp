/*
 * Provides the header, cell delegate, footer bar, filter row and frozen-column view a TDBGridEh
 * builds its look from. Each piece holds the grid and reads positions and sizes from the grid's
 * headers when it paints or places itself. The header draws multi-level titles and sort markers
 * and leaves its bottom strip to the filter bar. The delegate paints cells from the parameters the
 * grid fills in and steps checkbox values on click or space. The frozen view shares the grid's
 * model, selection and delegate, shows the first FrozenCols columns and keeps its vertical scroll
 * in step with the grid. The footer and filter bar draw frozen columns over the scrolled ones.
 */
#include "DbWidgets/DBGridEhViews.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "DbWidgets/DBGridEh.h"
#include "DbWidgets/DBGridEhFilter.h"
#include "DbWidgets/DataSetTableModel.h"
#include "DbWidgets/DbWidgetsTexts.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

namespace {

Qt::Alignment HorizontalAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// TextMargin pads text and checkboxes on each side; MarkerWidth is the room kept for the sort
// triangle at the right of a title.
constexpr int TextMargin = 2;
constexpr int MarkerWidth = 8;

// Where a cell's check box stands: placed in the cell as its text would be.
QRect CheckboxRect(const QWidget &view, const QRect &cell, TAlignment alignment)
{
    const QSize size(view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view),
                     view.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &view));
    // The box takes the style's indicator size and the cell's text alignment within the margins,
    // centred vertically.
    return QStyle::alignedRect(view.layoutDirection(), HorizontalAlignment(alignment) | Qt::AlignVCenter, size,
                               cell.adjusted(TextMargin, 0, -TextMargin, 0));
}

// Where a frozen column starts: after the shown frozen columns before it.
int FrozenSectionLeft(const QHeaderView *header, int section)
{
    // Frozen columns do not scroll, so their left edge is the sum of the shown sections before
    // them. With widths 60 and 40 and section 1 hidden, section 2 starts at 60.
    int left = 0;
    for (int before = 0; before < section; ++before) {
        if (!header->isSectionHidden(before))
            left += header->sectionSize(before);
    }
    return left;
}

void DrawCellText(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment)
{
    const QRect textRect = rect.adjusted(TextMargin, 0, -TextMargin, 0);
    // Text wider than the room is cut with an ellipsis at the right.
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, int(alignment | Qt::AlignVCenter), shown);
}

} // namespace

// ---------------------------------------------------------------- header

THeaderViewEh::THeaderViewEh(TDBGridEh *grid, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // sectionClicked carries no keyboard modifiers, so the ones stored at the press go out with
    // titleClicked.
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int section) { Q_EMIT titleClicked(section, m_pressModifiers); });
}

void THeaderViewEh::mousePressEvent(QMouseEvent *event)
{
    // Stored before the base class handles the press, which is what later emits sectionClicked.
    m_pressModifiers = event->modifiers();
    QHeaderView::mousePressEvent(event);
}

QSize THeaderViewEh::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // One level's height is font height plus margins plus 2, so a font height of 15 gives 21.
    const int lineHeight = fontMetrics().height() + 2 * TextMargin + 2;
    // Each level takes the larger of the style's hint and the line height; the filter row's height
    // is added once. For example, 21 per level, two levels and a filter row of 23 give 65.
    size.setHeight(std::max(size.height(), lineHeight) * m_grid->TitleLayout().Levels() + m_grid->FilterRowHeight());
    return size;
}

// The titles take the header's height above the filter row.
void THeaderViewEh::paintSection(QPainter *painter, const QRect &sectionRect, int logicalIndex) const
{
    // A negative position means the column is not shown in the title layout, so nothing is drawn.
    const int position = m_grid->VisiblePosition(logicalIndex);
    // The bottom strip is left for the filter bar, and the titles share the rest.
    const QRect rect = sectionRect.adjusted(0, 0, 0, -m_grid->FilterRowHeight());
    if (position < 0 || !rect.isValid())
        return;
    const TDBGridEhTitleLayout layout = m_grid->TitleLayout();
    QList<int> shownSections;
    // Title cells count columns among the shown sections only; this list maps those positions back
    // to logical sections.
    for (int section = 0; section < count(); ++section) {
        if (m_grid->VisiblePosition(section) >= 0)
            shownSections.append(section);
    }
    TColCellParamsEh params;
    m_grid->TitleCellParams(logicalIndex, params);
    // Integer division: the pixels left over go to the cell that reaches the bottom level, whose
    // bottom is the rect's own bottom.
    const int levelHeight = rect.height() / layout.Levels();
    for (const TDBGridEhTitleLayout::TCell &cell : layout.ColumnCells(position)) {
        const int first = shownSections.at(cell.FirstColumn);
        const int last = shownSections.at(cell.LastColumn);
        // A shared cell's edges come from its first and last sections, so every section paints the
        // same full cell.
        const int left = sectionViewportPosition(first);
        const int right = sectionViewportPosition(last) + sectionSize(last);
        const int top = rect.top() + cell.TopLevel * levelHeight;
        const int bottom = cell.BottomLevel == layout.Levels() - 1 ? rect.bottom() : top + levelHeight - 1;
        const QRect cellRect(QPoint(left, top), QPoint(right - 1, bottom));
        // Only the column's own bottom cell gets the column background, its alignment and the sort
        // marker; shared upper cells are centred.
        const bool ownCell = cell.FirstColumn == cell.LastColumn && cell.BottomLevel == layout.Levels() - 1;
        painter->save();
        // Clipping to this section means each section paints its own slice of a shared cell, and
        // its centred text lines up across the span.
        painter->setClipRect(rect.intersected(cellRect));
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = cellRect;
        option.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        if (params.Background.isValid() && ownCell)
            painter->fillRect(cellRect.adjusted(1, 1, -1, -1), params.Background);
        painter->setFont(params.Font);
        painter->setPen(params.FontColor.isValid() ? params.FontColor : palette().color(QPalette::ButtonText));
        QRect textRect = cellRect;
        // Leaves room at the right so the text does not run under the marker.
        if (ownCell)
            textRect.setRight(textRect.right() - MarkerWidth - TextMargin);
        DrawCellText(painter, textRect, cell.Text, ownCell ? HorizontalAlignment(params.Alignment) : Qt::AlignHCenter);
        if (ownCell)
            PaintMarker(painter, cellRect, logicalIndex);
        painter->restore();
    }
}

// A triangle at the right of the title: pointing down for the down marker,
// up for the up marker; with more than one marked column, the column's
// place in the sort order beside it.
void THeaderViewEh::PaintMarker(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const TColumnEh *column = m_grid->ColumnOfSection(logicalIndex);
    // Nothing is drawn for a section with no column or with no marker.
    if (!column || column->Title().SortMarker() == smNoneEh)
        return;
    const int centerY = rect.center().y();
    const int right = rect.right() - TextMargin - 1;
    const int left = right - MarkerWidth + 1;
    QPolygon triangle;
    // The down marker has its flat edge up and its point 4 px lower; the up marker is the mirror
    // image.
    if (column->Title().SortMarker() == smDownEh)
        triangle << QPoint(left, centerY - 2) << QPoint(right, centerY - 2) << QPoint((left + right) / 2, centerY + 2);
    else
        triangle << QPoint(left, centerY + 2) << QPoint(right, centerY + 2) << QPoint((left + right) / 2, centerY - 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(palette().color(QPalette::ButtonText));
    painter->setPen(Qt::NoPen);
    painter->drawPolygon(triangle);
    // The sort position is drawn only when two or more columns are marked.
    if (m_grid->Columns()->SortMarkedColumns().size() < 2)
        return;
    QFont small = painter->font();
    // The number uses 70% of the title font, and never less than 5 points.
    small.setPointSizeF(std::max(5.0, small.pointSizeF() * 0.7));
    painter->setFont(small);
    painter->setPen(palette().color(QPalette::ButtonText));
    // A 12 px box to the left of the triangle, from the cell top to 4 px below its centre.
    const QRect indexRect(left - 12, rect.top(), 12, centerY - rect.top() + 4);
    painter->drawText(indexRect, Qt::AlignRight | Qt::AlignVCenter, QString::number(column->Title().SortIndex()));
}

// ---------------------------------------------------------------- delegate

TDBGridEhDelegate::TDBGridEhDelegate(TDBGridEh *grid)
    : QStyledItemDelegate(grid), m_grid(grid)
{
}

void TDBGridEhDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TColCellParamsEh params;
    // The grid fills in the background, font, colours, text, checkbox state, alignment and focus
    // state for this cell.
    m_grid->DataCellParams(index, params);
    painter->save();
    painter->fillRect(option.rect, params.Background);
    painter->setFont(params.Font);
    painter->setPen(params.FontColor);
    const TColumnEh *column = m_grid->ColumnOfSection(index.column());
    const ::Field *field = m_grid->Model()->FieldAt(index.column());
    // Graphic columns decode the field's bytes as an image; a row with no record number or bytes
    // that do not decode leave only the background.
    if (column && column->DrawsGraphic() && field) {
        const int recNo = m_grid->Model()->RecNoOfRow(index.row());
        const QImage image = recNo > 0 ? QImage::fromData(m_grid->GetDataSet()->ValueAt(recNo, *field).ToBytes())
                                       : QImage();
        if (!image.isNull())
            painter->drawImage(option.rect, image.scaled(option.rect.size(), Qt::KeepAspectRatio));
    } else if (params.CheckboxState) {
        QStyleOptionViewItem check(option);
        check.rect = CheckboxRect(*m_grid, option.rect, params.Alignment);
        // Checked shows on and unchecked shows off; any other state shows the partial mark.
        check.state = QStyle::State_Enabled
                      | (*params.CheckboxState == Qt::Checked     ? QStyle::State_On
                         : *params.CheckboxState == Qt::Unchecked ? QStyle::State_Off
                                                                  : QStyle::State_NoChange);
        m_grid->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, m_grid);
    } else {
        DrawCellText(painter, option.rect, params.Text, HorizontalAlignment(params.Alignment));
    }
    // A focused cell gets a dotted frame one pixel inside its bottom and right edges.
    if (params.State.testFlag(gdFocused)) {
        painter->setPen(QPen(params.FontColor, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QWidget *TDBGridEhDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // A limit of 0 or less leaves the editor unlimited, and only line-edit editors take a limit.
    const int limit = m_grid->GetEditLimit();
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && limit > 0)
        line->setMaxLength(limit);
    return editor;
}

bool TDBGridEhDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    TColumnEh *column = m_grid->ColumnOfSection(index.column());
    // Columns that cannot change fall back to default handling.
    if (!column || column->ReadOnly() || !index.flags().testFlag(Qt::ItemIsEditable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A checkbox needs at least two key values to step between.
    const bool checkbox = column->Checkboxes() && column->KeyList().size() >= 2;
    // Called only for the mouse event types below, which is what makes the static_cast hold.
    const auto onCheckbox = [&] {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        return checkbox && mouse->button() == Qt::LeftButton
               && CheckboxRect(*m_grid, option.rect, column->Alignment()).contains(mouse->position().toPoint());
    };
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // Each click on the box turns it: the first at its release, the
        // second of a double click at the double click.
        return onCheckbox() && StepValue(*column, index);
    case QEvent::MouseButtonPress:
        // The press on the box is consumed so it does not start editing; the value steps at the
        // release.
        return onCheckbox();
    case QEvent::MouseButtonDblClick:
        // With DblClickNextVal a double click anywhere in the cell steps the value, not only on
        // the box.
        return (onCheckbox() || column->DblClickNextVal()) && StepValue(*column, index);
    case QEvent::KeyPress:
        // Space steps the value only in checkbox columns.
        return checkbox && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Space && StepValue(*column, index);
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

bool TDBGridEhDelegate::StepValue(const TColumnEh &column, const QModelIndex &index) const
{
    ::Field *field = m_grid->Model()->FieldAt(index.column());
    if (!field)
        return false;
    // Makes the clicked row current and puts the data set into edit before the column steps the
    // field. The event counts as handled only when the column reports a step.
    m_grid->Model()->SetCurrentRow(index.row());
    m_grid->GetDataSet()->Edit();
    return column.StepValue(*field);
}

// ---------------------------------------------------------------- footer

TDBGridEhFooterBar::TDBGridEhFooterBar(TDBGridEh *grid)
    : QWidget(grid), m_grid(grid)
{
    setAutoFillBackground(false);
}

int TDBGridEhFooterBar::RowHeight() const
{
    // Footer rows are as high as the grid's data rows.
    return m_grid->verticalHeader()->defaultSectionSize();
}

QSize TDBGridEhFooterBar::sizeHint() const
{
    // Height is row height times footer rows; three rows of 20 give 60.
    return QSize(m_grid->width(), RowHeight() * m_grid->FooterRowCount());
}

QRect TDBGridEhFooterBar::CellRect(int section, int footerRow) const
{
    const QHeaderView *header = m_grid->horizontalHeader();
    // A hidden section gives an empty rect, which callers skip.
    if (header->isSectionHidden(section))
        return QRect();
    // Cells are shifted right by the row indicator's width when that header is shown.
    const int indicator = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
    // Frozen sections are placed from the left edge; others use the scrolled position, which can
    // fall under the frozen area.
    const int left = indicator + (section < m_grid->FrozenCols() ? FrozenSectionLeft(header, section)
                                                                   : header->sectionViewportPosition(section));
    return QRect(left, footerRow * RowHeight(), header->sectionSize(section), RowHeight());
}

void TDBGridEhFooterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = m_grid->FooterColor().isValid() ? m_grid->FooterColor()
                                                              : palette().color(QPalette::Window);
    painter.fillRect(rect(), background);
    const int sections = m_grid->horizontalHeader()->count();
    const int indicator = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
    // Scrolled columns first: the frozen ones are drawn over them.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            painter.fillRect(QRect(0, 0, indicator, height()), background);
        for (int section = 0; section < sections; ++section) {
            if ((section < m_grid->FrozenCols()) != (pass == 1))
                continue;
            for (int footerRow = 0; footerRow < m_grid->FooterRowCount(); ++footerRow) {
                const QRect cell = CellRect(section, footerRow);
                // In the scrolled pass, cells that start left of the indicator are skipped rather
                // than drawn over it.
                if (cell.isEmpty() || (pass == 0 && cell.left() < indicator))
                    continue;
                TColumnEh *column = m_grid->ColumnOfSection(section);
                const TColumnFooterEh *footer = column ? column->FooterOfRow(footerRow) : nullptr;
                // A section without a footer still gets the background and a frame, but no text.
                painter.fillRect(cell, footer && footer->Color().isValid() ? footer->Color() : background);
                painter.setPen(palette().color(QPalette::Mid));
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
                if (!footer)
                    continue;
                // Uses the column's font, made bold or not as the footer says.
                QFont font = column->Font();
                font.setBold(footer->Bold());
                painter.setFont(font);
                painter.setPen(palette().color(QPalette::WindowText));
                DrawCellText(&painter, cell, m_grid->FooterText(section, footerRow),
                             HorizontalAlignment(footer->Alignment()));
            }
        }
    }
}

int TDBGridEhFooterBar::SectionAt(const QPoint &point, int &footerRow) const
{
    // The footer row comes from the height; a zero row height gives row 0.
    footerRow = RowHeight() > 0 ? point.y() / RowHeight() : 0;
    const int sections = m_grid->horizontalHeader()->count();
    // Frozen columns lie on top.
    for (int section = 0; section < std::min(sections, m_grid->FrozenCols()); ++section) {
        if (CellRect(section, footerRow).contains(point))
            return section;
    }
    for (int section = m_grid->FrozenCols(); section < sections; ++section) {
        if (CellRect(section, footerRow).contains(point))
            return section;
    }
    return -1;
}

bool TDBGridEhFooterBar::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    int footerRow = 0;
    const int section = SectionAt(help->pos(), footerRow);
    TColumnEh *column = section >= 0 ? m_grid->ColumnOfSection(section) : nullptr;
    const TColumnFooterEh *footer = column ? column->FooterOfRow(footerRow) : nullptr;
    // A tip shows only for footers with tooltips on and non-empty text; otherwise any shown tip is
    // hidden. The event counts as handled either way.
    if (footer && footer->ToolTips() && !m_grid->FooterText(section, footerRow).isEmpty())
        QToolTip::showText(help->globalPos(), m_grid->FooterText(section, footerRow), this);
    else
        QToolTip::hideText();
    return true;
}

// ---------------------------------------------------------------- filter row

TDBGridEhFilterBar::TDBGridEhFilterBar(TDBGridEh *grid)
    : QWidget(grid), m_grid(grid), m_frozenPart(new QWidget(this)), m_scrolledPart(new QWidget(this))
{
    setAutoFillBackground(true);
    // Starts hidden; Place shows it when the filter row is on.
    hide();
}

int TDBGridEhFilterBar::RowHeight() const
{
    // Edits are 8 px taller than the grid's font.
    return m_grid->fontMetrics().height() + 8;
}

QLineEdit *TDBGridEhFilterBar::Edit(int section) const
{
    // value() gives null for a section with no edit.
    return m_edits.value(section);
}

void TDBGridEhFilterBar::Sync()
{
    const int sections = m_grid->Model()->columnCount();
    // Edits follow the model's column count: surplus ones are deleted from the end and new ones
    // appended.
    while (m_edits.size() > sections)
        delete m_edits.takeLast();
    while (m_edits.size() < sections) {
        auto *edit = new QLineEdit(this);
        const int section = int(m_edits.size());
        edit->setObjectName(QStringLiteral("STFilter%1").arg(section));
        // textEdited fires only for user edits, so the setText calls in Sync do not feed back into
        // SetColumnFilterText; the section number is captured when the edit is created.
        connect(edit, &QLineEdit::textEdited, this, [this, section](const QString &text) { Edited(section, text); });
        m_edits.append(edit);
    }
    for (int section = 0; section < sections; ++section) {
        const TColumnEh *column = m_grid->ColumnOfSection(section);
        QLineEdit *edit = m_edits.at(section);
        const QString text = column ? column->STFilterText() : QString();
        // Only a changed text is set, so an edit whose text already matches is left alone.
        if (edit->text() != text)
            edit->setText(text);
        ShowState(section);
    }
    // Edits may have been added or removed, so they are positioned again.
    Place();
}

void TDBGridEhFilterBar::Edited(int section, const QString &text)
{
    // The grid keeps the text on the column; ShowState then rechecks it.
    m_grid->SetColumnFilterText(m_grid->ColumnOfSection(section), text);
    ShowState(section);
}

// A usable column takes text; a text that cannot filter it is shown on a
// warning colour with the reason as its hint.
void TDBGridEhFilterBar::ShowState(int section)
{
    QLineEdit *edit = m_edits.at(section);
    const ::Field *field = m_grid->Model()->FieldAt(section);
    const TColumnEh *column = m_grid->ColumnOfSection(section);
    // An edit is enabled only with a field, a column and a field type the filter can use.
    edit->setEnabled(field && column && STFilterFieldUsable(*field));
    const TSTFilterCondition condition = field && column ? STFilterCondition(*field, column->STFilterText())
                                                          : TSTFilterCondition();
    QPalette palette = m_grid->palette();
    // Starting from the grid's palette each time also clears the warning colour once the error is
    // gone.
    if (!condition.Error.isEmpty())
        palette.setColor(QPalette::Base, QColor(255, 200, 200));
    edit->setPalette(palette);
    edit->setToolTip(condition.Error.isEmpty() ? DbWidgetsTexts::SFilterHint : condition.Error);
}

void TDBGridEhFilterBar::Place()
{
    const QHeaderView *header = m_grid->horizontalHeader();
    // The bar hides when the filter row is off or the titles are hidden.
    if (!m_grid->STFilter().Visible || !header->isVisible()) {
        hide();
        return;
    }
    const int indicator = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
    const QRect titles = header->geometry();
    const int height = RowHeight();
    // Covers the bottom strip of the header that sizeHint reserved, widened left by the indicator
    // width.
    setGeometry(titles.left() - indicator, titles.bottom() + 1 - height, titles.width() + indicator, height);
    int frozenWidth = 0;
    // Counts frozen widths only over existing edits and skips hidden sections.
    for (int section = 0; section < std::min(m_grid->FrozenCols(), int(m_edits.size())); ++section) {
        if (!header->isSectionHidden(section))
            frozenWidth += header->sectionSize(section);
    }
    // Two child areas: the frozen one at a fixed left, the scrolled one to its right, so edits
    // scrolled under the frozen columns are clipped.
    m_frozenPart->setGeometry(indicator, 0, frozenWidth, height);
    m_scrolledPart->setGeometry(indicator + frozenWidth, 0, std::max(0, titles.width() - frozenWidth), height);
    for (int section = 0; section < m_edits.size(); ++section) {
        QLineEdit *edit = m_edits.at(section);
        const bool frozen = section < m_grid->FrozenCols();
        // Edits are reparented on every call because the number of frozen columns can change.
        edit->setParent(frozen ? m_frozenPart : m_scrolledPart);
        const int left = frozen ? FrozenSectionLeft(header, section)
                                : header->sectionViewportPosition(section) - frozenWidth;
        edit->setGeometry(left, 0, header->sectionSize(section), height);
        edit->setVisible(!header->isSectionHidden(section));
    }
    show();
    // Raised so the edits stay above the header they cover.
    raise();
}

// ---------------------------------------------------------------- frozen columns

TDBGridEhFrozenView::TDBGridEhFrozenView(TDBGridEh *grid)
    : QTableView(grid), m_grid(grid)
{
    // Sharing the model, selection model and delegate keeps selection and cell painting the same
    // as in the grid.
    setModel(grid->model());
    setSelectionModel(grid->selectionModel());
    setItemDelegate(grid->itemDelegate());
    // Its own THeaderViewEh paints titles and markers like the grid's; widths are fixed because
    // they are copied from the grid.
    setHorizontalHeader(new THeaderViewEh(grid, this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    // Takes no focus and selects nothing itself; clicks go through RowClicked on the grid.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameShape(QFrame::NoFrame);
    // Two-way scroll sync; a slider emits valueChanged only when its value changes, so the pair
    // settles instead of looping.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, grid->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(grid->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    // Title clicks here go to the grid's handler, as the grid's own header does.
    connect(static_cast<THeaderViewEh *>(horizontalHeader()), &THeaderViewEh::titleClicked, grid,
            &TDBGridEh::TitleClicked);
}

void TDBGridEhFrozenView::ShowColumns(int count)
{
    // Kept for FrozenWidth.
    m_count = count;
    const QHeaderView *gridHeader = m_grid->horizontalHeader();
    // Header height and row height are copied from the grid so rows and titles line up.
    horizontalHeader()->setFixedHeight(gridHeader->height());
    verticalHeader()->setDefaultSectionSize(m_grid->verticalHeader()->defaultSectionSize());
    for (int section = 0; section < model()->columnCount(); ++section) {
        // Sections past the frozen count, and sections the grid hides, are hidden; every width
        // follows the grid.
        setColumnHidden(section, section >= count || gridHeader->isSectionHidden(section));
        setColumnWidth(section, gridHeader->sectionSize(section));
    }
    setShowGrid(m_grid->showGrid());
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

int TDBGridEhFrozenView::FrozenWidth() const
{
    int width = 0;
    // The stored count is bounded by the model's columns, and hidden columns add nothing.
    for (int section = 0; section < std::min(m_count, model()->columnCount()); ++section) {
        if (!isColumnHidden(section))
            width += columnWidth(section);
    }
    return width;
}

void TDBGridEhFrozenView::mousePressEvent(QMouseEvent *event)
{
    // The grid handles the click first; the base class sees it only when the grid does not.
    if (!m_grid->RowClicked(indexAt(event->position().toPoint()), event))
        QTableView::mousePressEvent(event);
}

void TDBGridEhFrozenView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Also emits the grid's doubleClicked with the index under the pointer, as a double click on
    // the grid itself would.
    Q_EMIT m_grid->doubleClicked(indexAt(event->position().toPoint()));
}

void TDBGridEhFrozenView::wheelEvent(QWheelEvent *event)
{
    // Wheel scrolling goes to the grid's viewport; the scroll-bar sync then moves this view.
    QCoreApplication::sendEvent(m_grid->viewport(), event);
}
