/*
 * Binds DateEdit to a date field. The minimum date, shown blank through the special value text,
 * stands for Null: Value maps it to a null date and ShowDate maps null back to it. Keys, the
 * calendar and the wheel all reach the field through EnterValue, which puts the record into edit
 * and marks the link modified. m_showing keeps the dateChanged handler from taking dates the code
 * sets itself. When the link updates the record, it writes Value into the field as a date time or
 * clears the field.
 */
#include "DbWidgets/DbDateEdit.h"

#include "DbWidgets/DbControlSupport.h"
#include "Rtl/DateTime.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The edit's lowest date stands for the empty value.
const QDate &EmptyDate()
{
    static const QDate date(1899, 12, 30);
    return date;
}

} // namespace

DbDateEdit::DbDateEdit(QWidget *parent)
    : DateEdit(parent)
{
    m_link.SetControl(this);
    setMinimumDate(EmptyDate());
    // A single space as special value text makes the minimum date show as blank.
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    m_link.OnUpdateData = [this](::Field &field) {
        // A null Value, which is the minimum date, clears the field.
        if (Value().isNull())
            field.Clear();
        else
            field.SetAsDateTime(TDateTime::FromDate(Value()));
    };
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbDateEdit::ShowField);
    connect(&m_link, &FieldDataLink::activeChanged, this, &DbDateEdit::UpdateState);
    // The calendar and the wheel change the date without a key press.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        // Dates set by ShowDate are skipped; otherwise showing the field would mark it modified.
        if (!m_showing)
            EnterValue(Value());
    });
    UpdateState();
    ShowDate(QDate());
}

QDate DbDateEdit::Value() const
{
    return date() == EmptyDate() ? QDate() : date();
}

void DbDateEdit::EnterValue(const QDate &value)
{
    // Going into edit shows the field again, so the date is set afterwards.
    if (isReadOnly() || !m_link.Edit()) {
        // If the edit is read-only or the record cannot enter edit, the field's date is shown
        // again and the new date is dropped.
        ShowField();
        return;
    }
    ShowDate(value);
    m_link.SetModified();
}

void DbDateEdit::ShowDate(const QDate &value)
{
    m_showing = true;
    // A null date becomes the minimum date, which shows blank.
    setDate(value.isValid() ? value : EmptyDate());
    m_showing = false;
}

void DbDateEdit::ShowField()
{
    const ::Field *field = m_link.GetField();
    ShowDate(field && !field->IsNull() ? field->AsDateTime().ToDate() : QDate());
}

void DbDateEdit::UpdateState()
{
    setEnabled(m_link.GetField() != nullptr);
    setReadOnly(!Changeable());
    DbControl::ShowReadOnly(*this, isReadOnly());
}

void DbDateEdit::keyPressEvent(QKeyEvent *event)
{
    // Esc with a pending change drops both the typing under way and the link's change.
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        GiveTypingUp();
        m_link.Reset();
        event->accept();
        return;
    }
    // Delete with the whole text selected empties the edit instead of one section.
    const bool clearing = event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier
        && lineEdit()->selectedText() == lineEdit()->text();
    const bool changing = clearing || !event->text().isEmpty() || event->key() == Qt::Key_Up
        || event->key() == Qt::Key_Down || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    // A key that would change the date is swallowed with the bell when the record cannot enter
    // edit.
    if (!isReadOnly() && changing && !m_link.Edit()) {
        event->accept();
        QApplication::beep();
        return;
    }
    if (clearing && !isReadOnly()) {
        EnterValue(QDate());
        event->accept();
        return;
    }
    DateEdit::keyPressEvent(event);
}

void DbDateEdit::focusOutEvent(QFocusEvent *event)
{
    DateEdit::focusOutEvent(event);
    if (DbControl::WindowSwitchOnly(event))
        return;
    // The field is shown afresh only when the commit was taken; after a refusal the edit keeps its
    // date.
    if (DbControl::CommitOnLeave(*this, m_link))
        ShowField();
}
