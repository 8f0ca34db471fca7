#pragma once

#include <Qt>

#include <optional>

// A cursor kind: a Qt cursor shape, or crDefault, with which no cursor is
// forced and every widget shows its own.
using TCursor = std::optional<Qt::CursorShape>;
inline constexpr TCursor crDefault = std::nullopt;
inline constexpr TCursor crHourGlass = Qt::WaitCursor;

// The program-wide busy cursor: nested long operations show it once, and the
// default cursor returns only when the outermost one ends. Callers bracket
// their work with TPmWaitCursor, or with BeginWaitCursor and EndWaitCursor.
// Without a GUI application the level is kept and nothing is shown.

// One level more; the cursor becomes the current kind and is shown.
void BeginScreenCursor(TCursor cursor);
void BeginWaitCursor();
// One level less, or level 0 with the reset flag; at level 0 the default
// cursor is shown (also by an End without a matching Begin).
void EndScreenCursor(bool reset = false);
void EndWaitCursor();
// For an operation that shows its own cursor whatever the level: saves the
// level and the current kind, starts again at level 0 and shows the cursor.
void PushScreenCursorLevel(TCursor cursor);
// Restores the saved level and kind, showing the kind when the level is
// above 0 (otherwise the cursor on screen stays); nothing without a Push.
void PopScreenCursorLevel();
// The nesting level (0: no busy operation).
int ScreenCursorLevel();

// The busy cursor for the lifetime of the guard.
class TPmWaitCursor
{
public:
    TPmWaitCursor() { BeginWaitCursor(); }
    ~TPmWaitCursor() { EndWaitCursor(); }
    TPmWaitCursor(const TPmWaitCursor &) = delete;
    TPmWaitCursor &operator=(const TPmWaitCursor &) = delete;
};
