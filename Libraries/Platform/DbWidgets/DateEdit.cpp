#include "DbWidgets/DateEdit.h"

#include "DbWidgets/DbControlSupport.h"
#include "Rtl/RtlTexts.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <memory>
#include <utility>

namespace {

bool OnlyAModifier(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

bool IsEscape(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier;
}

} // namespace

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // A click in the text lands on the date, not on the keys shown.
    lineEdit()->installEventFilter(this);
    // So does a section chosen by the program.
    const auto moved = [this] {
        if (!m_showingTyping)
            EndTyping();
    };
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, moved);
    connect(lineEdit(), &QLineEdit::selectionChanged, this, moved);
}

// Qt's own reading would rework the keys shown as it goes.
QValidator::State DateEdit::validate(QString &text, int &pos) const
{
    if (m_typing)
        return QValidator::Intermediate;
    return QDateEdit::validate(text, pos);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
        Paste(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const bool typing = TypingUnderWay();
    if (!isReadOnly() && IsTypingKey(*event)) {
        Type(event->text().front());
        event->accept();
        return;
    }
    if (typing && event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        Erase();
        event->accept();
        return;
    }
    // Escape gives a typing up and goes no further: the window's own Escape
    // (closing it, cancelling a choice) waits for the next one.
    if (typing && IsEscape(*event)) {
        GiveTypingUp();
        event->accept();
        return;
    }
    if (typing && !OnlyAModifier(*event))
        EndTyping();
    QDateEdit::keyPressEvent(event);
}

bool DateEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && IsEscape(*static_cast<QKeyEvent *>(event))
        && TypingUnderWay()) {
        event->accept();
        return true;
    }
    return QDateEdit::event(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    EndTyping();
    QDateEdit::focusOutEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent *event)
{
    EndTyping();
    QDateEdit::mousePressEvent(event);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    EndTyping();
    return QDateEdit::focusNextPrevChild(next);
}

// Qt's menu of the line and the spin box, with the paste this edit's own.
void DateEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(lineEdit()->createStandardContextMenu());
    if (QAction *paste = DbControl::LinePasteAction(*menu)) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, [this] { Paste(QGuiApplication::clipboard()->text()); });
    }
    menu->addSeparator();
    QAction *up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    up->setEnabled(stepEnabled().testFlag(StepUpEnabled));
    QAction *down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    down->setEnabled(stepEnabled().testFlag(StepDownEnabled));
    const QAction *chosen = menu->exec(event->globalPos());
    if (chosen == up)
        stepBy(1);
    else if (chosen == down)
        stepBy(-1);
    event->accept();
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != lineEdit())
        return QDateEdit::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const bool middle = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
                        && mouse->button() == Qt::MiddleButton;
    // The middle button pastes the selection where the system has one.
    if (middle && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        if (event->type() == QEvent::MouseButtonRelease)
            Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        EndTyping();
    return QDateEdit::eventFilter(watched, event);
}

void DateEdit::stepBy(int steps)
{
    EndTyping();
    QDateEdit::stepBy(steps);
}

// Any character typed; a separator only within a typing, as outside one it
// is Qt's move to the next section.
bool DateEdit::IsTypingKey(const QKeyEvent &event) const
{
    const QString text = event.text();
    if (text.size() != 1 || !text.front().isPrint()
        || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    return m_typing || !TypedDate::IsSeparator(text.front());
}

// The lowest date stands for none where the edit has a text for it.
bool DateEdit::ShowsNoDate() const
{
    return !specialValueText().isEmpty() && date() == minimumDate();
}

bool DateEdit::InRange(const QDate &date) const
{
    return date.isValid() && date >= minimumDate() && date <= maximumDate();
}

// Another date set meanwhile (by the program) replaces the typing.
bool DateEdit::TypingUnderWay()
{
    if (m_typing && date() != m_typing->Held)
        m_typing.reset();
    return m_typing.has_value();
}

void DateEdit::Type(QChar key)
{
    if (!m_typing) {
        // With no date shown, the keys fill today's from its first section.
        const bool none = ShowsNoDate();
        const QLineEdit &line = *lineEdit();
        const int from = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
        m_typing = Typing{date(), date(),
                          TypedDate(none ? QDate::currentDate() : date(),
                                    none ? 0 : TypedDate::SectionAt(line.text(), from))};
    }
    m_typing->Keys.Type(key);
    ShowTyping();
}

void DateEdit::Paste(const QString &text)
{
    EndTyping();
    for (const QChar key : text.trimmed())
        Type(key);
    EndTyping();
}

void DateEdit::Erase()
{
    if (m_typing->Keys.Erase())
        ShowTyping();
    else
        GiveTypingUp();
}

// Qt shows the date the keys make so far, with their section current; the
// keys are shown over it.
void DateEdit::ShowTyping()
{
    const TypedDate keys = m_typing->Keys;
    const QDate typed = keys.Date();
    m_typing->Held = InRange(typed) ? typed : m_typing->Before;
    setDate(m_typing->Held);
    // What the change of date brought (a message, say) may have ended it.
    if (!TypingUnderWay())
        return;
    const QScopedValueRollback showing(m_showingTyping, true);
    setSelectedSection(sectionAt(keys.Section()));
    QLineEdit &line = *lineEdit();
    const QSignalBlocker quiet(line);
    line.setText(keys.Text());
    if (keys.SelectionLength() > 0)
        line.setSelection(keys.SelectionStart(), keys.SelectionLength());
    else
        line.setCursorPosition(keys.SelectionStart());
}

bool DateEdit::EndTyping()
{
    if (!TypingUnderWay())
        return true;
    const Typing typing = *std::exchange(m_typing, std::nullopt);
    const QDate typed = typing.Keys.Date();
    const bool taken = InRange(typed);
    setDate(taken ? typed : typing.Before);
    setSelectedSection(sectionAt(typing.Keys.Section()));
    if (!taken)
        DbControl::ShowRefusal(*this, RtlTexts::SInvalidDate.arg(typing.Keys.Text()));
    return taken;
}

void DateEdit::GiveTypingUp()
{
    if (TypingUnderWay())
        setDate(std::exchange(m_typing, std::nullopt)->Before);
}
