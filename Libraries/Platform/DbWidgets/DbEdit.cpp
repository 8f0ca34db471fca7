/*
 * A line edit bound to one field. With the focus it shows the field's edit text, without it the
 * display text, and the link writes the edit's text back when it updates the record. The edit
 * inserts printable keys itself, after TypedChar has mapped them and Refusal has had a chance to
 * refuse them, so descendants can change both. Other keys that change the text go to QLineEdit
 * once the record is in edit. Changes made through the menu or the mouse arrive through textEdited
 * and TakeChange.
 */
#include "DbWidgets/DbEdit.h"

#include "DbWidgets/DbControlSupport.h"
#include "DbWidgets/DbWidgetsTexts.h"

#include <QApplication>
#include <QKeyEvent>

DbEdit::DbEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_link.SetControl(this);
    setAcceptDrops(false);
    m_link.OnUpdateData = [this](::Field &field) { field.SetText(text()); };
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbEdit::ShowField);
    connect(&m_link, &FieldDataLink::activeChanged, this, &DbEdit::UpdateState);
    // textEdited fires only for user changes, such as a paste from the context menu, and not for
    // setText in ShowField.
    connect(this, &QLineEdit::textEdited, this, [this] { DbControl::TakeChange(m_link); });
    UpdateState();
}

void DbEdit::ShowField()
{
    const ::Field *field = m_link.GetField();
    const QString shown = field ? ShownText(*field) : QString();
    // The same text again would lose the user's selection.
    if (shown != text())
        setText(shown);
}

QString DbEdit::ShownText(const ::Field &field) const
{
    // The focus picks the form: edit text while typing, display text otherwise; focusInEvent
    // refreshes it on entry, and a commit on leaving shows the display text.
    return hasFocus() ? field.Text() : field.DisplayText();
}

void DbEdit::UpdateState()
{
    setEnabled(m_link.GetField() != nullptr);
    setReadOnly(!Changeable());
    DbControl::ShowReadOnly(*this, isReadOnly());
}

int DbEdit::EffectiveMaxLength() const
{
    // An explicit MaxLength wins; at 0 or less the limit falls back to the size of a string field,
    // and other fields have no limit.
    if (m_maxLength > 0)
        return m_maxLength;
    const ::Field *field = m_link.GetField();
    const bool text = field && (field->DataType() == ftString || field->DataType() == ftWideString);
    return text ? field->Size() : 0;
}

QString DbEdit::KeptText() const
{
    // E.g. with text "abcd" and "bc" selected, the kept text is "ad", because a typed key replaces
    // the selection.
    return text().remove(selectionStart(), int(selectedText().size()));
}

int DbEdit::InsertPosition() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

QString DbEdit::Refusal(QChar) const
{
    const int limit = EffectiveMaxLength();
    // A key is refused only when the kept text already reaches the limit. E.g. with limit 10 and
    // 10 characters, nothing selected refuses the key; with 2 of them selected the key goes in.
    if (limit <= 0 || KeptText().size() < limit)
        return {};
    return DbWidgetsTexts::SEditFull.arg(GetField()->DisplayName()).arg(limit);
}

void DbEdit::RefuseKey(const QString &refusal)
{
    // The tip appears just below the caret, in global coordinates.
    DbControl::ShowKeyRefusal(*this, mapToGlobal(cursorRect().bottomLeft()), refusal);
}

bool DbEdit::ChangesText(QKeyEvent *event) const
{
    return event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
        || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine);
}

void DbEdit::keyPressEvent(QKeyEvent *event)
{
    // Esc with a pending change resets the link and selects the text; without a pending change Esc
    // goes on to QLineEdit.
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        m_link.Reset();
        selectAll();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Shifted characters count as plain; shortcuts such as Ctrl+V do not.
    const bool plainCharacter = typed.size() == 1 && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Read-only edits, and keys that neither type nor change the text (navigation, selection), go
    // straight to QLineEdit.
    if (isReadOnly() || (!plainCharacter && !ChangesText(event))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Accepted before the edit check, so a refused key does not reach the parent.
    event->accept();
    if (!m_link.Edit()) {
        QApplication::beep();
        return;
    }
    if (plainCharacter) {
        const QChar key = TypedChar(typed.front());
        if (const QString refusal = Refusal(key); !refusal.isEmpty()) {
            RefuseKey(refusal);
            return;
        }
        // Inserted here rather than by QLineEdit so that the mapped character goes in; insert
        // replaces the selection.
        insert(QString(key));
        m_link.SetModified();
        return;
    }
    // Deleting, cutting, pasting, undo and redo run in QLineEdit, with the record already in edit.
    QLineEdit::keyPressEvent(event);
}

void DbEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (DbControl::WindowSwitchOnly(event))
        return;
    // A pending change is kept; otherwise the field's edit text replaces its display text.
    if (!m_link.Modified())
        ShowField();
    selectAll();
}

void DbEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (DbControl::WindowSwitchOnly(event))
        return;
    // The field is shown afresh only when the commit was taken; after a refusal the edit keeps its
    // text.
    if (DbControl::CommitOnLeave(*this, m_link))
        ShowField();
}
