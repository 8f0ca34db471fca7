#pragma once

#include <QWidget>

class TPmFlowLayout;

enum TAutoScaleKind { askNone, askWhenToSmall, askAllControls };

// A panel that lays its controls out left to right, wrapping to a new row
// when the width is used up, and may size its height to what the rows
// need: askAllControls always, askWhenToSmall only growing, askNone never.
class TPmFlowPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TPmFlowPanel(QWidget *parent = nullptr);

    TAutoScaleKind AutoScale() const { return m_autoScale; }
    void SetAutoScale(TAutoScaleKind kind);
    void AddControl(QWidget *control);
    // The controls created as the panel's children go into its rows.
    void AddChildControls();
    // The height the rows need at the panel's width.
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
