#include "DbWidgets/DbNumberEdit.h"

#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/RtlTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// The window was deactivated or a popup opened: the user has not entered or
// left the edit.
bool WindowSwitchOnly(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

} // namespace

DbNumberEdit::DbNumberEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAcceptDrops(false);
    m_link.OnUpdateData = [this](::Field &field) { field.SetText(text()); };
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbNumberEdit::ShowField);
    connect(&m_link, &FieldDataLink::activeChanged, this, &DbNumberEdit::UpdateReadOnly);
    connect(this, &QLineEdit::textEdited, &m_link, &FieldDataLink::SetModified);
    UpdateReadOnly();
}

void DbNumberEdit::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    UpdateReadOnly();
}

bool DbNumberEdit::TryCommit(QString &refusal)
{
    try {
        m_link.UpdateRecord();
        return true;
    } catch (const Exception &error) {
        refusal = error.Message();
        return false;
    }
}

void DbNumberEdit::ShowRefusal(const QString &refusal)
{
    QMessageBox box(QMessageBox::Critical, RtlTexts::SMsgDlgError, refusal, QMessageBox::Ok, this);
    box.exec();
}

void DbNumberEdit::ShowField()
{
    const ::Field *field = m_link.GetField();
    const QString shown = !field ? QString() : hasFocus() ? field->Text() : field->DisplayText();
    // The same text again would lose the user's selection.
    if (shown != text())
        setText(shown);
}

void DbNumberEdit::UpdateReadOnly()
{
    setReadOnly(m_readOnly || !m_link.CanModify());
}

bool DbNumberEdit::Accepts(QChar key) const
{
    const QString kept = text().remove(selectionStart(), int(selectedText().size()));
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (m_maxLength > 0 && kept.size() >= m_maxLength)
        return false;
    if (key.isDigit())
        return !(kept.startsWith(u'-') && caret == 0);
    if (key == u'-')
        return caret == 0 && !kept.startsWith(u'-');
    const ::Field *field = m_link.GetField();
    const bool fraction = field && (field->DataType() == ftFloat || field->DataType() == ftCurrency
                                    || field->DataType() == ftBCD);
    return key == FormatSettings::DecimalSeparator && fraction && !kept.contains(key);
}

bool DbNumberEdit::ChangesText(QKeyEvent *event) const
{
    return event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
        || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine);
}

void DbNumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        m_link.Reset();
        selectAll();
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool plainCharacter = typed.size() == 1 && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (isReadOnly() || (!plainCharacter && !ChangesText(event))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!m_link.Edit() || (plainCharacter && !Accepts(typed.front()))) {
        QApplication::beep();
        return;
    }
    if (plainCharacter) {
        insert(typed);
        m_link.SetModified();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DbNumberEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (WindowSwitchOnly(event))
        return;
    if (!m_link.Modified())
        ShowField();
    selectAll();
}

void DbNumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (WindowSwitchOnly(event))
        return;
    QString refusal;
    if (TryCommit(refusal)) {
        ShowField();
        return;
    }
    // Told and focused again once the focus has finished moving.
    QMetaObject::invokeMethod(
        this,
        [this, refusal] {
            ShowRefusal(refusal);
            setFocus();
        },
        Qt::QueuedConnection);
}
