/*
 * Implements the memo's tie to its field through a FieldDataLink. The link's dataChanged redraws
 * the text from the field, its activeChanged refreshes the enabled and read-only state, and each
 * user edit is handed to DbControl::TakeChange. Keys and pastes first ask the link to put the
 * dataset into edit. Leaving the focus commits the pending text through OnUpdateData, which writes
 * toPlainText into the field.
 */
#include "DbWidgets/DbMemo.h"

#include "DbWidgets/DbControlSupport.h"

#include <QApplication>
#include <QKeyEvent>

DbMemo::DbMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    m_link.SetControl(this);
    m_link.OnUpdateData = [this](::Field &field) { field.SetText(toPlainText()); };
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbMemo::ShowField);
    connect(&m_link, &FieldDataLink::activeChanged, this, &DbMemo::UpdateState);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // ShowField raises m_showing around setPlainText, so showing the field's own value is not
        // taken as a user change.
        if (!m_showing)
            DbControl::TakeChange(m_link);
    });
    UpdateState();
}

void DbMemo::ShowField()
{
    const ::Field *field = m_link.GetField();
    const QString shown = field ? field->Text() : QString();
    // An equal text is left alone, because setPlainText would reset the cursor and the undo
    // history.
    if (shown == toPlainText())
        return;
    m_showing = true;
    setPlainText(shown);
    m_showing = false;
}

void DbMemo::UpdateState()
{
    setEnabled(m_link.GetField() != nullptr);
    setReadOnly(!Changeable());
    DbControl::ShowReadOnly(*this, isReadOnly());
}

void DbMemo::keyPressEvent(QKeyEvent *event)
{
    // Escape drops only a pending change and shows the field again; without one it goes on to the
    // base class.
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        m_link.Reset();
        event->accept();
        return;
    }
    // Only keys that produce text and are not Ctrl or Alt chords count as changes, so moving
    // around and shortcuts never put the dataset into edit.
    const bool changes = !event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // When the dataset cannot go into edit, the key is swallowed with a beep instead of changing
    // text the field could not take.
    if (!isReadOnly() && changes && !m_link.Edit()) {
        event->accept();
        QApplication::beep();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::insertFromMimeData(const QMimeData *source)
{
    // A paste is dropped without a word when the dataset cannot be put into edit.
    if (m_link.Edit())
        QPlainTextEdit::insertFromMimeData(source);
}

void DbMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // A focus loss that WindowSwitchOnly reports as a mere window switch commits nothing and keeps
    // the change pending.
    if (DbControl::WindowSwitchOnly(event))
        return;
    if (DbControl::CommitOnLeave(*this, m_link))
        ShowField();
}
