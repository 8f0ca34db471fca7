#pragma once

#include <QString>

class FieldDataLink;
class QFocusEvent;
class QWidget;

// What every data-aware control does alike when the user leaves it: its
// pending value goes into the field, and a value the field refuses is
// reported and the control takes the focus back, keeping what was typed.
namespace DbControl {

// The window was deactivated or a popup opened: the user has not entered or
// left the control.
bool WindowSwitchOnly(const QFocusEvent *event);

// Writes the control's pending value into the field; false with the field's
// refusal.
bool TryCommit(FieldDataLink &link, QString &refusal);

// The commit on leaving the control: true when the field took the value;
// otherwise the refusal is shown and the control focused again once the
// focus has finished moving.
bool CommitOnLeave(QWidget &control, FieldDataLink &link);

} // namespace DbControl
