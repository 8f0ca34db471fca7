/*
 * Holds what data-aware controls do alike. A change marks the link modified and puts the record
 * into edit. Leaving a control tries the link's record update, and a refusal opens a queued
 * message box, after which the focus comes back to the control. The link's refusal-waiting flag
 * stays set while that box is pending, so a second failing commit in the meantime stays silent.
 * The file also gives the bell and tip for a refused key, finds the paste item of a line edit's
 * menu, and swaps the palette for read-only controls.
 */
#include "DbWidgets/DbControlSupport.h"

#include "DbWidgets/FieldDataLink.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace DbControl {

bool WindowSwitchOnly(const QFocusEvent *event)
{
    // The focus moved because the window lost activation or a popup opened.
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

void TakeChange(FieldDataLink &link)
{
    link.SetModified();
    if (!link.Edit()) {
        // When edit fails, Reset right after SetModified gives the change up.
        link.Reset();
        QApplication::beep();
    }
}

bool TryCommit(FieldDataLink &link, QString &refusal)
{
    try {
        // An Exception from the update becomes the refusal text; exceptions of any other type pass
        // on to the caller.
        link.UpdateRecord();
        return true;
    } catch (const Exception &error) {
        refusal = error.Message();
        return false;
    }
}

// A mouse press on a button that saves takes the focus before the button
// saves: the save commits the refused text again before the refusal is
// shown, and must not tell it a second time.
bool CommitOnLeave(QWidget &control, FieldDataLink &link)
{
    QString refusal;
    if (TryCommit(link, refusal))
        return true;
    // While a refusal box is already queued, the repeated failure is not shown again.
    if (!link.RefusalWaiting()) {
        link.SetRefusalWaiting(true);
        ShowRefusal(control, refusal, [&link] { link.SetRefusalWaiting(false); });
    }
    return false;
}

void ShowRefusal(QWidget &control, const QString &refusal, const std::function<void()> &shown)
{
    QPointer<QWidget> guarded(&control);
    // Queued, so the box opens after the current focus change has finished, not in the middle of
    // it.
    QMetaObject::invokeMethod(
        &control,
        [guarded, refusal, shown] {
            // The control may be destroyed before the queued call runs.
            if (!guarded)
                return;
            QMessageBox box(QMessageBox::Critical, RtlTexts::SMsgDlgError, refusal, QMessageBox::Ok, guarded);
            box.exec();
            // exec runs a nested event loop, during which the control may go away.
            if (!guarded)
                return;
            if (shown)
                shown();
            // The focus goes back so the user can correct the refused value.
            guarded->setFocus();
        },
        Qt::QueuedConnection);
}

void ShowKeyRefusal(QWidget &control, const QPoint &at, const QString &refusal)
{
    QApplication::beep();
    QToolTip::showText(at, refusal, &control);
}

QAction *LinePasteAction(const QMenu &menu)
{
    const QList<QAction *> actions = menu.actions();
    const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
        // Compares the text before any tab, which leaves out the shortcut part, with Qt's own
        // translated Paste label.
        return action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste");
    });
    return paste == actions.cend() ? nullptr : *paste;
}

void ShowReadOnly(QWidget &control, bool readOnly)
{
    // The colours of an enabled control: a disabled one has its own.
    static const char *const editableBase = "DbControlEditableBase";
    QPalette palette = control.palette();
    const QVariant stored = control.property(editableBase);
    // The editable Base colour is saved once in a dynamic property; a second read-only call finds
    // it and leaves the palette alone.
    if (readOnly && !stored.isValid()) {
        control.setProperty(editableBase, palette.color(QPalette::Active, QPalette::Base));
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    } else if (!readOnly && stored.isValid()) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Base, stored.value<QColor>());
        control.setProperty(editableBase, QVariant());
    } else {
        // The state has not changed, so the palette is left as it is.
        return;
    }
    control.setPalette(palette);
}

} // namespace DbControl
