/*
 * Runs a dialog modally and runs a procedure with the frame's repainting paused; each releases
 * what it takes even when an exception leaves.
 */
#include "CoreGui/PmForms.h"

#include "Rtl/ScopeCleanup.h"

#include <QMdiArea>

bool ExecuteModalForm(std::unique_ptr<QDialog> form)
{
    return form->exec() == QDialog::Accepted;
}

void ExecuteWithRedrawLocked(QWidget *frame, const std::function<void()> &procedure)
{
    // The first QMdiArea among the frame's descendants, if there is one, is the part whose
    // repainting is paused.
    QWidget *area = frame->findChild<QMdiArea *>();
    if (!area)
        area = frame;
    area->setUpdatesEnabled(false);
    // Enabling updates again repaints the area and its children.
    const auto unlock = ScopeCleanup([area] { area->setUpdatesEnabled(true); });
    procedure();
}
