#pragma once

#include "DbWidgets/FieldDataLink.h"

#include <QString>

#include <functional>

class QAction;
class QFocusEvent;
class QMenu;
class QPoint;
class QWidget;

// The binding every data-aware control has: its data source, its field
// and a read-only flag of its own (the control is read-only also while
// the field may not be changed).
class DbFieldControl
{
public:
    virtual ~DbFieldControl() = default;

    ::DataSource *GetDataSource() const { return m_link.GetDataSource(); }
    void SetDataSource(::DataSource *dataSource) { m_link.SetDataSource(dataSource); }
    QString FieldName() const { return m_link.FieldName(); }
    void SetFieldName(const QString &name) { m_link.SetFieldName(name); }
    ::Field *GetField() const { return m_link.GetField(); }
    const FieldDataLink &Link() const { return m_link; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly)
    {
        m_readOnly = readOnly;
        UpdateState();
    }

protected:
    // The field may be changed through the control.
    bool Changeable() const { return !m_readOnly && m_link.CanModify(); }
    // Shows whether the control is enabled and read-only afresh.
    virtual void UpdateState() = 0;

    FieldDataLink m_link;

private:
    bool m_readOnly = false;
};

// What every data-aware control does alike when the user leaves it: its
// pending value goes into the field, and a value the field refuses is
// reported and the control takes the focus back, keeping what was typed.
namespace DbControl {

// The window was deactivated or a popup opened: the user has not entered or
// left the control.
bool WindowSwitchOnly(const QFocusEvent *event);

// The user changed the control's value, whichever way (a key, the context
// menu, the middle button): the change is pending in the record, which goes
// into edit; where it cannot, the change is given up with the bell.
void TakeChange(FieldDataLink &link);

// Writes the control's pending value into the field; false with the field's
// refusal.
bool TryCommit(FieldDataLink &link, QString &refusal);

// The commit on leaving the control: true when the field took the value;
// otherwise the refusal is shown and the control focused again once the
// focus has finished moving. Until then the link refuses the value without
// a word, so that the refusal is told once.
bool CommitOnLeave(QWidget &control, FieldDataLink &link);

// A value the control refuses is shown, and the control focused again, once
// the event that brought it has been handled; `shown` is called when the
// user has read it, while the control still exists.
void ShowRefusal(QWidget &control, const QString &refusal, const std::function<void()> &shown = {});

// A key the control does not take: the bell, which many systems never
// sound, and why in a tip at the point (the caret), where the user looks.
void ShowKeyRefusal(QWidget &control, const QPoint &at, const QString &refusal);

// The paste item of a line edit's standard context menu, for a control that
// pastes its own way; Qt tells it only by its text.
QAction *LinePasteAction(const QMenu &menu);

// A control that cannot be typed in shows the window's background, so that
// it does not look like one that can; the background it had before comes
// back when it can be edited again.
void ShowReadOnly(QWidget &control, bool readOnly);

} // namespace DbControl
