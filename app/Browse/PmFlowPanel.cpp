/*
 * The panel hands its controls to a private flow layout that either places them or only measures
 * them. The layout places items line after line and starts a new line when the next item would
 * pass the line's length. The panel reads that measurement to fix its own height (rows) or width
 * (columns) as AutoScale says. A resize posts one queued rescale, and the lock counter keeps the
 * panel's own size changes from starting another.
 */
#include "Browse/PmFlowPanel.h"

#include <QLayout>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

// Lines of items along the flow, wrapping at the length the flow has; the
// lines follow one another across it.
class TPmFlowLayout : public QLayout
{
public:
    explicit TPmFlowLayout(QWidget *parent) : QLayout(parent) { setSpacing(4); }
    ~TPmFlowLayout() override
    {
        // takeAt returns nullptr once the list is empty, which ends the loop. Deleting a widget
        // item leaves the widget itself to its parent.
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    TFlowStyle Style() const { return m_style; }
    void SetStyle(TFlowStyle style)
    {
        m_style = style;
        invalidate();
    }
    // This relies on the enum's order: the first four values are the row styles.
    bool AlongRows() const { return m_style <= fsRightLeftBottomTop; }
    // What the lines need across the flow when the flow has the given length.
    int CrossExtent(int length) const
    {
        // The zero across size does not matter here, because positions across are worked out only
        // when placing.
        return AlongRows() ? Arrange(QRect(0, 0, length, 0), false) : Arrange(QRect(0, 0, 0, length), false);
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return AlongRows(); }
    int heightForWidth(int width) const override { return CrossExtent(width); }
    // The hint is the largest single item plus margins, which is enough for one item per line.
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override
    {
        QSize size;
        for (const QLayoutItem *item : m_items)
            size = size.expandedTo(item->minimumSize());
        const QMargins margins = contentsMargins();
        return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        // Qt calls this with the layout's rectangle, and each time the items are placed anew.
        Arrange(rect, true);
    }

private:
    // Places the items (or only measures them); the extent across the flow
    // used, margins included.
    int Arrange(const QRect &rect, bool place) const
    {
        const QRect area = rect.marginsRemoved(contentsMargins());
        const bool rows = AlongRows();
        const int length = rows ? area.width() : area.height();
        const bool backwardsAlong = m_style == fsRightLeftTopBottom || m_style == fsRightLeftBottomTop
                                    || m_style == fsBottomTopLeftRight || m_style == fsBottomTopRightLeft;
        const bool backwardsAcross = m_style == fsLeftRightBottomTop || m_style == fsRightLeftBottomTop
                                     || m_style == fsTopBottomRightLeft || m_style == fsBottomTopRightLeft;
        int along = 0;
        int across = 0;
        int lineThickness = 0;
        for (QLayoutItem *item : m_items) {
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            const int itemLength = rows ? hint.width() : hint.height();
            const int itemThickness = rows ? hint.height() : hint.width();
            // A line wraps only when it already holds an item, so an item longer than the line
            // gets a line of its own. For example, with length 100, spacing 4 and items 60 and 50
            // long, along becomes 64 after the first item; 64+50 > 100, so the second item starts
            // the next line.
            if (along > 0 && along + itemLength > length) {
                along = 0;
                across += lineThickness + spacing();
                lineThickness = 0;
            }
            if (place) {
                // Backwards flow mirrors the position: an item 30 long at along 0 in a length of
                // 100 lands at 70.
                const int alongPos = backwardsAlong ? length - along - itemLength : along;
                const int acrossLength = rows ? area.height() : area.width();
                // Lines counted from the far edge put the first line against the bottom or the
                // right.
                const int acrossPos = backwardsAcross ? acrossLength - across - itemThickness : across;
                const QPoint topLeft = rows ? QPoint(area.x() + alongPos, area.y() + acrossPos)
                                            : QPoint(area.x() + acrossPos, area.y() + alongPos);
                item->setGeometry(QRect(topLeft, hint));
            }
            along += itemLength + spacing();
            lineThickness = std::max(lineThickness, itemThickness);
        }
        const QMargins margins = contentsMargins();
        // The result is the last line's offset plus its thickness plus margins; with no visible
        // item it is just the margins.
        return across + lineThickness + (rows ? margins.top() + margins.bottom() : margins.left() + margins.right());
    }

    QList<QLayoutItem *> m_items;
    TFlowStyle m_style = fsLeftRightTopBottom;
};

TPmFlowPanel::TPmFlowPanel(QWidget *parent)
    : QWidget(parent)
    , m_layout(new TPmFlowLayout(this))
{
    m_layout->setContentsMargins(4, 4, 4, 4);
}

void TPmFlowPanel::SetAutoScale(TAutoScaleKind kind)
{
    m_autoScale = kind;
    PanelScale();
}

TFlowStyle TPmFlowPanel::FlowStyle() const
{
    return m_layout->Style();
}

void TPmFlowPanel::SetFlowStyle(TFlowStyle style)
{
    m_layout->SetStyle(style);
    PanelScale();
}

// Every style along rows grows the panel downwards; the columns' styles
// sideways.
bool TPmFlowPanel::GrowsDownwards() const
{
    return m_layout->AlongRows();
}

void TPmFlowPanel::AddControl(QWidget *control)
{
    m_layout->addWidget(control);
    PanelScale();
}

void TPmFlowPanel::AddChildControls()
{
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        AddControl(control);
}

int TPmFlowPanel::NeededExtent() const
{
    // Rows are measured at the current width, columns at the current height.
    return m_layout->CrossExtent(GrowsDownwards() ? width() : height());
}

void TPmFlowPanel::PanelScale()
{
    // The flag is cleared first, so a resize after this point may post a rescale again.
    m_scalePosted = false;
    if (m_autoScale == askNone || m_lock > 0)
        return;
    const int needed = NeededExtent();
    const int current = GrowsDownwards() ? height() : width();
    // With needed 80 and current 120, askAllControls gives 80, while askWhenToSmall keeps 120.
    const int extent = m_autoScale == askAllControls ? needed : std::max(needed, current);
    // The size calls below may deliver resize events; the lock keeps resizeEvent from posting a
    // rescale for them.
    ++m_lock;
    if (GrowsDownwards()) {
        // This frees the other dimension, which a fixed size from the other kind of style may
        // still hold.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(extent);
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(extent);
    }
    --m_lock;
}

void TPmFlowPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_autoScale == askNone || m_lock > 0 || m_scalePosted)
        return;
    m_scalePosted = true;
    // The call is queued so the rescale runs after the resize is done, and only once for a burst
    // of resizes.
    QMetaObject::invokeMethod(this, &TPmFlowPanel::PanelScale, Qt::QueuedConnection);
}
