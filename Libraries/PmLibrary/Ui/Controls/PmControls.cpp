/*
 * Helpers over Qt widgets for focus, docking, sizing, help contexts, list boxes and owner drawing.
 * Focus moves go through ControlTrySetFocus, which acts only on shown, enabled, focusable widgets.
 * They walk a container's descendants in the window's focus chain, rotated to start after a given
 * widget. ControlSetExtent sizes a pane inside a splitter through SplitterPaneSizeSet and leaves a
 * TSplitterPaneSizeKept child on the pane, which re-applies the size when the splitter grows. Help
 * contexts live in a dynamic property and are looked up along the parent chain with
 * TControlParentsEnumerator.
 */
#include "Ui/Controls/PmControls.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include <algorithm>

#include <climits>

namespace {

// Name of the dynamic property; a widget that never had it set reads as 0, which
// ControlHelpContext treats as having no context.
const char *const HelpContextProperty = "HelpContext";

// The widgets of a layout and its nested layouts, in their order, leaving
// out the size grip.
void CollectPanels(const QLayout *layout, QList<QWidget *> &panels)
{
    // Nested layouts are walked depth-first, so their widgets appear where the layout sits in its
    // parent.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->layout())
            CollectPanels(item->layout(), panels);
        else if (item->widget() && !qobject_cast<QSizeGrip *>(item->widget()))
            panels.append(item->widget());
    }
}

bool CanFocus(const QWidget *control)
{
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

bool TakesTabFocus(const QWidget *control)
{
    // The TabFocus bit must be set, so StrongFocus and WheelFocus widgets count and
    // ClickFocus-only ones do not.
    return (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The descendants of the container in tab order, starting after `from`
// (or at the start of the chain) and wrapping around.
QList<QWidget *> DescendantsInTabOrder(QWidget *container, QWidget *from, bool forward)
{
    QList<QWidget *> chain;
    // The focus chain runs through every widget of the window, so only the container's descendants
    // are kept; the walk stops on coming back to the container.
    for (QWidget *w = container->nextInFocusChain(); w != container; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w))
            chain.append(w);
    }
    if (!forward)
        std::reverse(chain.begin(), chain.end());
    // indexOf gives -1 for a null or absent `from`, so start is 0 and the chain is kept as it is.
    // Example: chain a, b, c with `from` = b gives c, a, b.
    const qsizetype start = chain.indexOf(from) + 1;
    return chain.mid(start) + chain.mid(0, start);
}

} // namespace

bool TControlParentsEnumerator::MoveNext()
{
    // The first call yields the start control, and later calls climb one parent each; once past
    // the top the walk stays at null. The QPointer fields also turn null when a widget is deleted,
    // which ends the walk too.
    if (!m_started) {
        m_started = true;
        m_current = m_start;
    } else if (m_current) {
        m_current = m_current->parentWidget();
    }
    return m_current != nullptr;
}

bool ControlTrySetFocus(QWidget *control)
{
    if (!control || !CanFocus(control))
        return false;
    // A true result only says that setFocus was called.
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

bool ControlSetFocus(QWidget *control, bool useService)
{
    // With the flag set it returns false without touching the focus.
    return !useService && ControlTrySetFocus(control);
}

bool FocusFirstControl(QWidget *control)
{
    if (!control)
        return false;
    // The control's own attempt is ignored in the result, so a control with no focusable
    // descendants may take the focus and still yield false.
    ControlTrySetFocus(control);
    for (QWidget *w : DescendantsInTabOrder(control, nullptr, true)) {
        if (TakesTabFocus(w) && ControlTrySetFocus(w))
            return true;
    }
    return false;
}

bool ControlSelectNext(QWidget *container, bool forward, bool tabStopsOnly)
{
    // The window's focus widget is the starting point; when it lies outside the container, the
    // walk begins at the container's first descendant.
    QWidget *focused = container->window()->focusWidget();
    for (QWidget *w : DescendantsInTabOrder(container, focused, forward)) {
        // The focused widget ends the rotated list and is skipped, so with no other candidate the
        // focus stays where it was and the result is false.
        if (w != focused && (!tabStopsOnly || TakesTabFocus(w)) && ControlTrySetFocus(w))
            return true;
    }
    return false;
}

bool ControlVisibleWithParents(const QWidget *control)
{
    // QWidget::isVisible and isEnabled already report false when an ancestor is hidden or
    // disabled; a null control gives false.
    return control && control->isVisible();
}

bool ControlEnabledWithParents(const QWidget *control)
{
    return control && control->isEnabled();
}

void ControlDockClient(QWidget *control, QWidget *dockSite, bool visible)
{
    // Passing Qt::Widget as the flags turns a top-level form into a plain child of the site.
    control->setParent(dockSite, Qt::Widget);
    QLayout *layout = dockSite->layout();
    // A site without a layout gets a margin-free vertical layout. A site that already has one gets
    // the control appended after its other widgets.
    if (!layout) {
        layout = new QVBoxLayout(dockSite);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(control);
    // setParent hides the widget, so its visibility is set only after it has been reparented and
    // added to the layout.
    control->setVisible(visible);
}

bool IsForm(const QWidget *widget)
{
    // Any top-level window counts, and dialogs and main windows count even while docked into
    // another control.
    return qobject_cast<const QDialog *>(widget) || qobject_cast<const QMainWindow *>(widget) || widget->isWindow();
}

QWidget *ControlParentForm(const QWidget *control, bool includeDocked)
{
    for (QWidget *w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (IsForm(w) && (includeDocked || w->isWindow()))
            return w;
    }
    return nullptr;
}

namespace {

// The pane's size in its splitter, the other panes sharing what is left as
// they shared it before.
void SplitterPaneSizeSet(QSplitter *splitter, QWidget *pane, int size)
{
    // Example: sizes 100, 200 and 300 with pane 0 set to 200 give total 600, others 500 and left
    // 400, so the sizes become 200, 160 and 240.
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(pane);
    int total = 0;
    for (const int other : sizes)
        total += other;
    if (total <= 0) {
        // Not laid out yet: the splitter's room less its handles.
        const QSize room = splitter->contentsRect().size();
        // The room is measured along the splitter's orientation, less one handle between each pair
        // of panes.
        total = (splitter->orientation() == Qt::Horizontal ? room.width() : room.height())
                - int(sizes.size() - 1) * splitter->handleWidth();
    }
    const int others = total - sizes.at(index);
    // A size larger than the total leaves the other panes nothing rather than a negative share.
    const int left = std::max(0, total - size);
    for (int i = 0; i < sizes.size(); ++i) {
        // The product is widened to 64 bits before dividing, so large sizes cannot overflow. When
        // the other panes had no room at all, they split what is left equally.
        if (i == index)
            sizes[i] = size;
        else
            sizes[i] = others > 0 ? int(qint64(sizes.at(i)) * left / others) : left / int(sizes.size() - 1);
    }
    splitter->setSizes(sizes);
}

// A pane given its size keeps it when the splitter is resized (a splitter
// otherwise scales every pane, and one not laid out yet scales the sizes it
// was given to the room it gets); dragging the handle gives it a new size
// to keep.
class TSplitterPaneSizeKept : public QObject
{
public:
    // The keeper is a child of the pane, so it is deleted with the pane. It filters the splitter's
    // events and follows its handle moves.
    TSplitterPaneSizeKept(QSplitter *splitter, QWidget *pane, int size)
        : QObject(pane), m_splitter(splitter), m_pane(pane), m_size(size)
    {
        splitter->installEventFilter(this);
        // A drag of any handle records the pane's size after the move as the size to keep.
        connect(splitter, &QSplitter::splitterMoved, this, [this] { m_size = PaneSize(); });
    }
    void SetSize(int size) { m_size = size; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The kept size is re-applied only when the splitter gives more room than that size and
        // the pane has some other size; a smaller splitter keeps its own scaling.
        if (watched == m_splitter && event->type() == QEvent::Resize && Room() > m_size && PaneSize() != m_size)
            SplitterPaneSizeSet(m_splitter, m_pane, m_size);
        return false;
    }

private:
    int Room() const { return m_splitter->orientation() == Qt::Horizontal ? m_splitter->width() : m_splitter->height(); }
    int PaneSize() const { return m_splitter->orientation() == Qt::Horizontal ? m_pane->width() : m_pane->height(); }

    QSplitter *m_splitter;
    QWidget *m_pane;
    int m_size;
};

} // namespace

void ControlSetExtent(QWidget *control, Qt::Orientation orientation, int size)
{
    // A storage without a value gives the size the control has.
    if (size == (orientation == Qt::Horizontal ? control->width() : control->height()))
        return;
    // Outside a splitter, or in one of the other orientation, only the requested axis of the
    // control is resized.
    auto *splitter = qobject_cast<QSplitter *>(control->parentWidget());
    if (!splitter || splitter->orientation() != orientation) {
        if (orientation == Qt::Horizontal)
            control->resize(size, control->height());
        else
            control->resize(control->width(), size);
        return;
    }
    SplitterPaneSizeSet(splitter, control, size);
    // There is at most one keeper per pane: an existing one takes the new size, and otherwise one
    // is created.
    for (QObject *child : control->children())
        if (auto *kept = dynamic_cast<TSplitterPaneSizeKept *>(child)) {
            kept->SetSize(size);
            return;
        }
    new TSplitterPaneSizeKept(splitter, control, size);
}

void FormCenterOnMainForm(QWidget *form)
{
    QRect area = form->screen() ? form->screen()->availableGeometry() : QRect();
    // The first visible main window other than the form itself gives the area, as its frame
    // geometry.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(window) && window->isVisible() && window != form) {
            area = window->frameGeometry();
            break;
        }
    // Example: an area centred at (500, 400) and a form of 200 by 100 move the form to (400, 350).
    form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
}

int ControlOwnHelpContext(const QWidget *control)
{
    // A missing or non-numeric property reads as 0.
    return control->property(HelpContextProperty).toInt();
}

void SetControlHelpContext(QWidget *control, int context)
{
    control->setProperty(HelpContextProperty, context);
}

int ControlHelpContext(QWidget *control)
{
    TControlParentsEnumerator parents(control);
    while (parents.MoveNext()) {
        const int context = ControlOwnHelpContext(parents.GetCurrent());
        // Zero and negative contexts count as unset, and the search goes on with the parent.
        if (context > 0)
            return context;
    }
    return 0;
}

void GroupBoxFontBold(QGroupBox *box, bool detachChildren)
{
    if (detachChildren) {
        // Only direct children are detached; grandchildren follow their own parents as before.
        for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QFont own = child->font();
            // Marking every property as resolved makes the child's font its own, so the box's bold
            // font no longer reaches it.
            own.setResolveMask(QFont::AllPropertiesResolved);
            child->setFont(own);
        }
    }
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
}

void ListDrawItemCenter(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                        const std::optional<QString> &text)
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    // A given text, even an empty one, replaces the model's display text.
    const QString shown = text ? *text : index.data(Qt::DisplayRole).toString();
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, shown);
}

int ListBoxFocusedSelectedPosition(const QListWidget *list)
{
    const QListWidgetItem *current = list->currentItem();
    int position = 0;
    // Example: with rows 1, 3 and 4 selected and row 3 current, the result is 2. A current item
    // that is not selected, or no current item, gives -1.
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        if (!item->isSelected())
            continue;
        ++position;
        if (item == current)
            return position;
    }
    return -1;
}

void ListBoxFocusSelected(QListWidget *list, int position)
{
    int found = 0;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        // Only selected items are counted; a position of zero, a negative one or one beyond the
        // number selected changes nothing.
        if (item->isSelected() && ++found == position) {
            // NoUpdate moves the current item without touching the selection.
            list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

bool ListBoxSelectionContiguous(const QListWidget *list)
{
    bool runSeen = false;
    bool runEnded = false;
    // Scanning up from the last row, a selected row after a run has ended breaks the run. Example:
    // with rows 1, 2 and 4 selected, the run ends at row 3 and the check fails at row 2.
    for (int row = list->count() - 1; row >= 0; --row) {
        const bool selected = list->item(row)->isSelected();
        if (selected && runEnded)
            return false;
        runEnded = runEnded || (runSeen && !selected);
        runSeen = runSeen || selected;
    }
    return true;
}

int ControlScreenY(const QWidget *control, int y)
{
    return control->mapToGlobal(QPoint(0, y)).y();
}

void TextEllipsisFit(const QFontMetrics &metrics, QString &text, int width, int margin)
{
    // Example: width 100 and margin 4 leave 92 pixels; a room of zero or less empties the text.
    const int room = width - 2 * margin;
    text = room > 0 ? metrics.elidedText(text, Qt::ElideRight, room) : QString();
}

int TextWrappedHeight(const QFontMetrics &metrics, const QString &text, int width, int margin,
                      Qt::Alignment alignment)
{
    // The width is at least one pixel and the height is large enough not to limit the text, so
    // only the wrapping width decides the result.
    const QRect room(0, 0, qMax(1, width - 2 * margin), INT_MAX / 2);
    return metrics.boundingRect(room, int(alignment) | Qt::TextWordWrap | Qt::TextExpandTabs, text).height();
}

int DrawCaptionBoldValue(QPainter *painter, const QRect &rect, const QString &caption, const QString &value)
{
    const QFont plain = painter->font();
    QFont bold = plain;
    bold.setBold(true);
    const QFontMetrics plainMetrics(plain);
    const QFontMetrics boldMetrics(bold);
    const int captionWidth = plainMetrics.horizontalAdvance(caption);
    const int valueWidth = boldMetrics.horizontalAdvance(value);
    const int height = qMax(plainMetrics.height(), boldMetrics.height());
    // Both parts share one line, 2 pixels in from the rectangle's left edge and centred in its
    // height.
    const QRect line(rect.left() + 2, rect.top() + (rect.height() - height) / 2, captionWidth + valueWidth, height);
    painter->drawText(QRect(line.left(), line.top(), captionWidth, height), Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter->setFont(bold);
    painter->drawText(QRect(line.left() + captionWidth, line.top(), valueWidth, height),
                      Qt::AlignLeft | Qt::AlignVCenter, value);
    painter->setFont(plain);
    // The returned width includes the 2-pixel indent, so the caller can place the next item at
    // rect.left() plus this value.
    return 2 + captionWidth + valueWidth;
}

void StatusPanelFillWidth(QStatusBar *statusBar, int index)
{
    QList<QWidget *> panels;
    // The other panels' current widths are used, so they should already be laid out.
    CollectPanels(statusBar->layout(), panels);
    if (index < 0 || index >= panels.size())
        return;
    // Example: a client width of 800 with other panels of 150 and 200 fixes the panel at 450; a
    // negative remainder becomes 0.
    int width = statusBar->contentsRect().width();
    for (int i = 0; i < panels.size(); ++i) {
        if (i != index)
            width -= panels.at(i)->width();
    }
    panels.at(index)->setFixedWidth(qMax(0, width));
}
