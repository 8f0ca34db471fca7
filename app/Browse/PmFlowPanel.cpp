#include "Browse/PmFlowPanel.h"

#include <QLayout>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

// Rows of items left to right, wrapping at the width.
class TPmFlowLayout : public QLayout
{
public:
    explicit TPmFlowLayout(QWidget *parent) : QLayout(parent) { setSpacing(4); }
    ~TPmFlowLayout() override
    {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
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
        Arrange(rect, true);
    }

private:
    // Places the items (or only measures them); the height used.
    int Arrange(const QRect &rect, bool place) const
    {
        const QRect area = rect.marginsRemoved(contentsMargins());
        int x = area.x();
        int y = area.y();
        int rowHeight = 0;
        for (QLayoutItem *item : m_items) {
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            if (x > area.x() && x + hint.width() > area.right() + 1) {
                x = area.x();
                y += rowHeight + spacing();
                rowHeight = 0;
            }
            if (place)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + spacing();
            rowHeight = std::max(rowHeight, hint.height());
        }
        return y + rowHeight - rect.y() + contentsMargins().bottom();
    }

    QList<QLayoutItem *> m_items;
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
    return m_layout->heightForWidth(width());
}

void TPmFlowPanel::PanelScale()
{
    m_scalePosted = false;
    if (m_autoScale == askNone || m_lock > 0)
        return;
    const int needed = NeededExtent();
    const int height = m_autoScale == askAllControls ? needed : std::max(needed, this->height());
    ++m_lock;
    setFixedHeight(height);
    --m_lock;
}

void TPmFlowPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_autoScale == askNone || m_lock > 0 || m_scalePosted)
        return;
    m_scalePosted = true;
    QMetaObject::invokeMethod(this, &TPmFlowPanel::PanelScale, Qt::QueuedConnection);
}
