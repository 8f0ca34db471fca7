#pragma once

#include <QObject>

class QKeySequence;
class QWidget;

// Keys and the wheel change a control only where the user aims them, in
// every window of the program:
// - a value control (a combo box, a spin or date edit) turns with the wheel
//   only while it has the focus; otherwise the wheel goes on to what holds
//   it (the form scrolls), and the wheel never gives it the focus;
// - a key that runs a shortcut in force where the focus is runs it, also
//   where the focused editor would change its text with it (Ctrl+U empties
//   a line on X11): a window's command never edits the focused field.
// Plain typing, Delete and Backspace stay the editor's own.
class TPmInputPolicy : public QObject
{
    Q_OBJECT

public:
    // Watches the application's events from now on.
    TPmInputPolicy();
    ~TPmInputPolicy() override;

    // The wheel would change what the control holds.
    static bool IsValueControl(const QWidget *widget);
    // An enabled, visible action that the key runs with the focus in the widget.
    static bool ShortcutInForce(const QWidget *focus, const QKeySequence &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Start-up: the program's input policy holds between these two.
void PmInputPolicyInitialize();
void PmInputPolicyFinalize();
