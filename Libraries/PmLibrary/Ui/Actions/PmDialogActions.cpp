/*
 * Dialog actions close the form of their target with a modal result, and the help action opens the
 * help topic of the focused control. Both accept any widget as target, so Execute acts on the
 * first one it tries. Both stay enabled without an OnExecute.
 */
#include "Ui/Actions/PmDialogActions.h"

#include "Ui/Application/AppHelp.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/PmUiTexts.h"

#include <QDialog>

TDialogAction::TDialogAction(QObject *owner)
    : TCustomAction(owner)
{
    SetDisableIfNoHandler(false);
}

bool TDialogAction::HandlesTarget(QWidget *)
{
    return true;
}

void TDialogAction::ExecuteTarget(QWidget *target)
{
    // A target that is itself a top-level form is closed directly, and any other widget closes its
    // parent form; a form that is not a QDialog is left open.
    QWidget *form = IsForm(target) && target->isWindow() ? target : ControlParentForm(target);
    if (auto *dialog = qobject_cast<QDialog *>(form))
        dialog->done(m_modalResult);
}

TDialogActionOK::TDialogActionOK(QObject *owner)
    : TDialogAction(owner)
{
    SetCaption(PmUiTexts::SDialogOkCaption);
    SetHint(PmUiTexts::SDialogOkHint);
    SetModalResult(mrOk);
}

TDialogActionCancel::TDialogActionCancel(QObject *owner)
    : TDialogAction(owner)
{
    SetCancel(true);
    SetCaption(PmUiTexts::SDialogCancelCaption);
    SetHint(PmUiTexts::SDialogCancelHint);
    SetModalResult(mrCancel);
}

TPmHelpContextAction::TPmHelpContextAction(QObject *owner)
    : TCustomAction(owner)
{
    SetDisableIfNoHandler(false);
}

bool TPmHelpContextAction::HandlesTarget(QWidget *)
{
    return true;
}

void TPmHelpContextAction::ExecuteTarget(QWidget *target)
{
    ApplicationHelpContext(ControlHelpContext(target));
}

bool TPmHelpContextAction::Update()
{
    if (TCustomAction::Update())
        return true;
    QWidget *focused = FocusedControl();
    // With UpdateActionActive false the action stays enabled; otherwise it needs a focused control
    // whose help context is above 0.
    SetEnabled(!m_updateActionActive || (focused && ControlHelpContext(focused) > 0));
    return true;
}
