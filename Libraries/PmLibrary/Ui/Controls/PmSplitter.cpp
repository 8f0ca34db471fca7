/*
 * Splits a widget into two panes with a handle that carries a minimise and a maximise button.
 * Minimising gives the whole extent to the first pane and maximising gives it to the second. Each
 * button toggles between its state and Restore, which brings back the second pane's remembered
 * size unless OnRestore refuses. Dragging the handle off both ends returns the state to normal,
 * and RestorePos reports the live second size while normal.
 */
#include "Ui/Controls/PmSplitter.h"

#include <QBoxLayout>
#include <QToolButton>

namespace {

// The handle width and each button's short side; the long side is three times this, 27.
constexpr int HandleThickness = 9;

// The handle between the two panes with the two buttons in its middle.
class TPmSplitterHandle : public QSplitterHandle
{
public:
    TPmSplitterHandle(Qt::Orientation AOrientation, TPmSplitter *ASplitter) : QSplitterHandle(AOrientation, ASplitter)
    {
        // A vertical splitter has a horizontal handle, so its buttons sit side by side, centred by
        // the stretches on both sides.
        const bool vertical = AOrientation == Qt::Vertical;
        QBoxLayout *layout = vertical ? static_cast<QBoxLayout *>(new QHBoxLayout(this))
                                      : static_cast<QBoxLayout *>(new QVBoxLayout(this));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        layout->addStretch();
        // Minimising gives the second pane's room to the first, maximising
        // the reverse: the arrows point where the handle goes.
        m_minimize = Button(QStringLiteral("Minimize"), vertical ? Qt::DownArrow : Qt::RightArrow, layout);
        m_maximize = Button(QStringLiteral("Maximize"), vertical ? Qt::UpArrow : Qt::LeftArrow, layout);
        layout->addStretch();
        // A click in the state this button leads to undoes it; otherwise the splitter enters that
        // state.
        connect(m_minimize, &QToolButton::clicked, ASplitter, [ASplitter] {
            if (ASplitter->State() == TPmSplitter::ssMinimized)
                ASplitter->Restore();
            else
                ASplitter->Minimize();
        });
        connect(m_maximize, &QToolButton::clicked, ASplitter, [ASplitter] {
            if (ASplitter->State() == TPmSplitter::ssMaximized)
                ASplitter->Restore();
            else
                ASplitter->Maximize();
        });
    }

    QToolButton *m_minimize;
    QToolButton *m_maximize;

private:
    QToolButton *Button(const QString &AName, Qt::ArrowType AArrow, QBoxLayout *ALayout)
    {
        auto *button = new QToolButton(this);
        button->setObjectName(AName);
        button->setArrowType(AArrow);
        button->setAutoRaise(true);
        // No focus, so a click leaves the focus where it was; the arrow cursor replaces the
        // handle's resize cursor over the buttons.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        if (orientation() == Qt::Vertical)
            button->setFixedSize(3 * HandleThickness, HandleThickness);
        else
            button->setFixedSize(HandleThickness, 3 * HandleThickness);
        ALayout->addWidget(button);
        return button;
    }
};

} // namespace

TPmSplitter::TPmSplitter(Qt::Orientation AOrientation, QWidget *parent) : QSplitter(AOrientation, parent)
{
    setHandleWidth(HandleThickness);
    // A handle dragged away from an end leaves the minimised or maximised state.
    connect(this, &QSplitter::splitterMoved, this, [this] {
        const QList<int> panes = sizes();
        // Only with exactly two panes both above zero; a drag that ends at an edge keeps the
        // state.
        if (panes.size() == 2 && panes[0] > 0 && panes[1] > 0)
            m_state = ssNormal;
    });
}

QSplitterHandle *TPmSplitter::createHandle()
{
    return new TPmSplitterHandle(orientation(), this);
}

QToolButton *TPmSplitter::MinimizeButton() const
{
    // Handle 1 lies before the second pane, and QSplitter never shows handle 0; createHandle makes
    // every handle a TPmSplitterHandle.
    return count() > 1 ? static_cast<TPmSplitterHandle *>(handle(1))->m_minimize : nullptr;
}

QToolButton *TPmSplitter::MaximizeButton() const
{
    return count() > 1 ? static_cast<TPmSplitterHandle *>(handle(1))->m_maximize : nullptr;
}

int TPmSplitter::Total() const
{
    int total = 0;
    for (const int size : sizes())
        total += size;
    return total;
}

int TPmSplitter::RestorePos() const
{
    const QWidget *pane = widget(1);
    // A hidden or missing second pane counts as 0, so the stored position is reported.
    const int second = pane && !pane->isHidden() ? sizes().value(1) : 0;
    return m_state == ssNormal && second > 0 ? second : m_restorePos;
}

void TPmSplitter::SetSecondSize(int ASize)
{
    // The first pane takes the rest but at least 1: a total of 300 and ASize 100 give 200 and 100.
    setSizes({std::max(1, Total() - ASize), ASize});
}

void TPmSplitter::SetState(TState AState)
{
    if (AState == m_state)
        return;
    // Only leaving the normal state stores the position, so going straight from minimised to
    // maximised keeps the earlier one.
    if (m_state == ssNormal)
        RememberRestorePos();
    m_state = AState;
    setSizes(AState == ssMinimized ? QList<int>{Total(), 0} : QList<int>{0, Total()});
}

void TPmSplitter::Restore()
{
    if (m_state == ssNormal || (OnRestore && !OnRestore()))
        return;
    m_state = ssNormal;
    // With no stored size, the sizes 2 and 1 are shared out proportionally, giving the first pane
    // about two thirds.
    if (m_restorePos > 0)
        SetSecondSize(m_restorePos);
    else
        setSizes({2, 1});
}
