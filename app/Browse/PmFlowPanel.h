#pragma once

#include <QWidget>

class TPmFlowLayout;

enum TAutoScaleKind { askNone, askWhenToSmall, askAllControls };

// How the controls follow one another: along rows (left to right or right
// to left, the rows from the top down or from the bottom up) or along
// columns (top down or bottom up, the columns from the left or from the
// right).
enum TFlowStyle {
    fsLeftRightTopBottom,
    fsRightLeftTopBottom,
    fsLeftRightBottomTop,
    fsRightLeftBottomTop,
    fsTopBottomLeftRight,
    fsBottomTopLeftRight,
    fsTopBottomRightLeft,
    fsBottomTopRightLeft
};

// A panel that lays its controls out in rows, or in columns, wrapping when
// the width (the height) is used up, and may size itself to what they
// need: rows grow the panel downwards, columns sideways; askAllControls
// always, askWhenToSmall only growing, askNone never.
class TPmFlowPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TPmFlowPanel(QWidget *parent = nullptr);

    TAutoScaleKind AutoScale() const { return m_autoScale; }
    void SetAutoScale(TAutoScaleKind kind);
    TFlowStyle FlowStyle() const;
    void SetFlowStyle(TFlowStyle style);
    // The panel grows downwards (rows) rather than sideways (columns).
    bool GrowsDownwards() const;
    void AddControl(QWidget *control);
    // The controls created as the panel's children go into its rows.
    void AddChildControls();
    // The height the rows need at the panel's width, or the width the
    // columns need at its height.
    int NeededExtent() const;
    // Sizes the panel as AutoScale says.
    void PanelScale();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TPmFlowLayout *m_layout;
    TAutoScaleKind m_autoScale = askNone;
    // Blocks re-entry while the panel sets its own size.
    int m_lock = 0;
    bool m_scalePosted = false;
};
