/*
 * Enforces the input policy through one application-wide event filter, which the Initialize and
 * Finalize pair creates and destroys. On Polish, value controls lose wheel focus. A wheel over an
 * unfocused value control is ignored and swallowed, so it goes on to the parent. A
 * ShortcutOverride for a text-editing key is refused when a matching shortcut is in force, so the
 * shortcut runs instead of the editor.
 */
#include "Ui/Application/PmInputPolicy.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// The keys an editor changes its text with besides typing, Delete and
// Backspace, in the platform's key scheme.
bool IsTextEditingKey(const QKeyEvent &event)
{
    static constexpr QKeySequence::StandardKey EditingKeys[] = {
        QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
        QKeySequence::DeleteCompleteLine, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord};
    return std::any_of(std::begin(EditingKeys), std::end(EditingKeys),
                       [&event](QKeySequence::StandardKey key) { return event.matches(key); });
}

QKeySequence SequenceOf(const QKeyEvent &event)
{
    // The keypad flag is dropped, so a key pressed on the number pad compares equal to a shortcut
    // stored without that flag.
    return QKeySequence(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
}

std::unique_ptr<TPmInputPolicy> &ProgramInputPolicy()
{
    static std::unique_ptr<TPmInputPolicy> policy;
    return policy;
}

} // namespace

TPmInputPolicy::TPmInputPolicy()
{
    qApp->installEventFilter(this);
}

TPmInputPolicy::~TPmInputPolicy()
{
    qApp->removeEventFilter(this);
}

bool TPmInputPolicy::IsValueControl(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

bool TPmInputPolicy::ShortcutInForce(const QWidget *focus, const QKeySequence &key)
{
    // Walks from the focused widget up through its parents, so an action added to the window or to
    // any container in between is found.
    for (const QWidget *holder = focus; holder; holder = holder->parentWidget()) {
        const QList<QAction *> actions = holder->actions();
        const bool found = std::any_of(actions.cbegin(), actions.cend(), [&](const QAction *action) {
            // A WidgetShortcut action counts only on the focused widget itself; actions with any
            // other context count on every ancestor.
            const bool inContext = action->shortcutContext() != Qt::WidgetShortcut || holder == focus;
            return inContext && action->isEnabled() && action->isVisible() && action->shortcuts().contains(key);
        });
        if (found)
            return true;
    }
    return false;
}

bool TPmInputPolicy::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (auto *control = qobject_cast<QWidget *>(watched);
            control && IsValueControl(control) && control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::Wheel:
        // Qt hands an ignored wheel on to the parent.
        if (auto *control = qobject_cast<QWidget *>(watched); control && IsValueControl(control) && !control->hasFocus()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::ShortcutOverride: {
        // Neither the editor nor its parents may claim the key: the shortcut takes it.
        const QWidget *focus = QApplication::focusWidget();
        const auto &key = *static_cast<QKeyEvent *>(event);
        // Returning true keeps the override from reaching the editor, and because the event stays
        // ignored, the shortcut takes the key.
        if (focus && watched->isWidgetType() && IsTextEditingKey(key) && ShortcutInForce(focus, SequenceOf(key))) {
            event->ignore();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PmInputPolicyInitialize()
{
    ProgramInputPolicy() = std::make_unique<TPmInputPolicy>();
}

void PmInputPolicyFinalize()
{
    ProgramInputPolicy().reset();
}
