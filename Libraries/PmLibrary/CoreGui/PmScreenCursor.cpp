/*
 * Keeps one program-wide count of nested busy operations in a function-local static and drives
 * Qt's override cursor from it. BeginScreenCursor raises the count and shows the given kind;
 * EndScreenCursor lowers it and drops the override only when the count reaches 0.
 * PushScreenCursorLevel saves the count and kind on a stack and restarts at 0, and
 * PopScreenCursorLevel brings them back, so the two must come in pairs.
 */
#include "CoreGui/PmScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <vector>

namespace {

struct TCursorLevelData
{
    int CursorCount;
    TCursor CursorKind;
};

struct TCursorState
{
    int Level = 0;
    TCursor CurrentKind = crDefault;
    // One saved count and kind per Push not yet popped.
    std::vector<TCursorLevelData> Stack;
    // Whether an override cursor of ours is on Qt's stack.
    bool OverrideSet = false;
};

TCursorState &State()
{
    static TCursorState state;
    return state;
}

void ShowCursor(TCursor cursor)
{
    // Without a QGuiApplication, as in a console run, the count still changes but no cursor is
    // touched.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    TCursorState &state = State();
    // crDefault, the empty optional, removes our override. A shape replaces an override of ours in
    // place instead of stacking a second one, so a single restoreOverrideCursor always undoes it.
    if (!cursor) {
        if (state.OverrideSet)
            QGuiApplication::restoreOverrideCursor();
        state.OverrideSet = false;
    } else if (state.OverrideSet) {
        QGuiApplication::changeOverrideCursor(QCursor(*cursor));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(*cursor));
        state.OverrideSet = true;
    }
}

} // namespace

void BeginScreenCursor(TCursor cursor)
{
    TCursorState &state = State();
    if (++state.Level > 0) {
        state.CurrentKind = cursor;
        ShowCursor(cursor);
    }
}

void BeginWaitCursor()
{
    BeginScreenCursor(crHourGlass);
}

void EndScreenCursor(bool reset)
{
    TCursorState &state = State();
    if (state.Level > 0)
        state.Level = reset ? 0 : state.Level - 1;
    if (state.Level == 0)
        ShowCursor(crDefault);
}

void EndWaitCursor()
{
    EndScreenCursor(false);
}

void PushScreenCursorLevel(TCursor cursor)
{
    TCursorState &state = State();
    state.Stack.push_back({state.Level, state.CurrentKind});
    state.Level = 0;
    ShowCursor(cursor);
}

void PopScreenCursorLevel()
{
    TCursorState &state = State();
    if (state.Stack.empty())
        return;
    const TCursorLevelData saved = state.Stack.back();
    state.Stack.pop_back();
    state.Level = saved.CursorCount;
    state.CurrentKind = saved.CursorKind;
    if (state.Level > 0)
        ShowCursor(state.CurrentKind);
}

int ScreenCursorLevel()
{
    return State().Level;
}
