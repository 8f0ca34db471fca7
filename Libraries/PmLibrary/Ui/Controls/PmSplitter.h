#pragma once

#include <QSplitter>

#include <functional>

class QToolButton;

// A splitter of two panes whose handle carries a minimise and a maximise
// button for the second pane: minimised the pane takes no room, maximised
// it takes all of it; the same button again, or Restore, brings back the
// size it had (RestorePos). A disabled handle moves neither by hand nor by
// its buttons.
class TPmSplitter : public QSplitter
{
    Q_OBJECT

public:
    enum TState { ssNormal, ssMinimized, ssMaximized };

    explicit TPmSplitter(Qt::Orientation AOrientation, QWidget *parent = nullptr);

    TState State() const { return m_state; }
    void Minimize() { SetState(ssMinimized); }
    void Maximize() { SetState(ssMaximized); }
    // Asks OnRestore first: false leaves the splitter as it is.
    void Restore();
    // The size the second pane comes back to: its size while it is shown
    // in the normal state, else the size it had last.
    int RestorePos() const;
    void SetRestorePos(int AValue) { m_restorePos = AValue; }
    // Keeps the second pane's present size as the one to come back to (a
    // pane about to be hidden).
    void RememberRestorePos() { m_restorePos = RestorePos(); }
    // Sets the second pane's size, the first taking the rest.
    void SetSecondSize(int ASize);

    std::function<bool()> OnRestore;

    QToolButton *MinimizeButton() const;
    QToolButton *MaximizeButton() const;

protected:
    QSplitterHandle *createHandle() override;

private:
    void SetState(TState AState);
    int Total() const;

    TState m_state = ssNormal;
    int m_restorePos = 0;
};
