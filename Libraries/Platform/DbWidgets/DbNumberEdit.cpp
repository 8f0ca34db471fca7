#include "DbWidgets/DbNumberEdit.h"

#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/RtlTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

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

bool DbNumberEdit::Commit()
{
    try {
        m_link.UpdateRecord();
        return true;
    } catch (const Exception &error) {
        QMessageBox box(QMessageBox::Critical, RtlTexts::SMsgDlgError, error.Message(), QMessageBox::Ok, this);
        box.exec();
        return false;
    }
}

void DbNumberEdit::ShowField()
{
    const ::Field *field = m_link.GetField();
    if (!field)
        setText(QString());
    else
        setText(hasFocus() ? field->Text() : field->DisplayText());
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
    if ((plainCharacter && !Accepts(typed.front())) || !m_link.Edit()) {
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
    if (!m_link.Modified())
        ShowField();
    selectAll();
}

void DbNumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!Commit()) {
        setFocus();
        return;
    }
    ShowField();
}
