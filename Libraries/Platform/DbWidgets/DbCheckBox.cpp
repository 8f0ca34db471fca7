/*
 * Binds a check box to one field through its link. A data change shows the field as a check state.
 * A click toggles the state and marks the link modified. When the link updates the record,
 * WriteState puts the state into the field, either as a Boolean or as one of the two texts.
 * Leaving the box runs that update through CommitOnLeave.
 */
#include "DbWidgets/DbCheckBox.h"

#include "DbWidgets/DbControlSupport.h"

#include <QApplication>

DbCheckBox::DbCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    m_link.SetControl(this);
    // The link calls this with the field when it updates the record, so the field gets the box's
    // state only at commit.
    m_link.OnUpdateData = [this](::Field &field) { WriteState(field); };
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbCheckBox::ShowField);
    connect(&m_link, &FieldDataLink::activeChanged, this, &DbCheckBox::UpdateState);
    // The box starts enabled only when the link already has a field.
    UpdateState();
}

void DbCheckBox::SetValueChecked(const QString &value)
{
    m_valueChecked = value;
    // Shown afresh, since the same field text may now stand for another state.
    ShowField();
}

void DbCheckBox::SetValueUnchecked(const QString &value)
{
    m_valueUnchecked = value;
    ShowField();
}

void DbCheckBox::ShowField()
{
    const ::Field *field = m_link.GetField();
    Qt::CheckState state = Qt::PartiallyChecked;
    // A missing field or a Null value leaves the box partly checked. So does a text that matches
    // neither value, e.g. "2" with the defaults "1" and "0".
    if (!field || field->IsNull())
        ;
    else if (field->DataType() == ftBoolean)
        state = field->AsBoolean() ? Qt::Checked : Qt::Unchecked;
    else if (field->Text() == m_valueChecked)
        state = Qt::Checked;
    else if (field->Text() == m_valueUnchecked)
        state = Qt::Unchecked;
    // Tristate follows the state, so a box that shows a real value is a plain two-state box.
    setTristate(state == Qt::PartiallyChecked);
    setCheckState(state);
}

void DbCheckBox::UpdateState()
{
    // A box the user may not change looks so.
    setEnabled(m_link.GetField() != nullptr && !ReadOnly());
}

void DbCheckBox::WriteState(::Field &field)
{
    // A partly checked box counts as unchecked and writes False or ValueUnchecked.
    const bool checked = checkState() == Qt::Checked;
    if (field.DataType() == ftBoolean)
        field.SetAsBoolean(checked);
    else
        field.SetText(checked ? m_valueChecked : m_valueUnchecked);
}

void DbCheckBox::nextCheckState()
{
    // If the box is read-only or its record cannot go into edit, the click only beeps and the
    // state stays as it was.
    if (!Changeable() || !m_link.Edit()) {
        QApplication::beep();
        return;
    }
    // Any click ends the partial state: partly checked goes to Checked, since only Checked turns
    // into Unchecked.
    setTristate(false);
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    m_link.SetModified();
}

void DbCheckBox::focusOutEvent(QFocusEvent *event)
{
    QCheckBox::focusOutEvent(event);
    // Deactivating the window or opening a popup commits nothing.
    if (DbControl::WindowSwitchOnly(event))
        return;
    // The field is shown afresh only when the commit was taken; after a refusal the box keeps the
    // user's state.
    if (DbControl::CommitOnLeave(*this, m_link))
        ShowField();
}
