#pragma once

#include "Rtl/PublishedProperties.h"
#include "Ui/Actions/PmActions.h"

// Modal results of the dialog actions.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// An action that closes the form of its target (the focused control's
// form that is not docked into another control) with its modal result.
class TDialogAction : public TCustomAction
{
    Q_OBJECT

public:
    explicit TDialogAction(QObject *owner = nullptr);

    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }
    bool Default() const { return m_default; }
    void SetDefault(bool value) { m_default = value; }
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result) { m_modalResult = result; }

protected:
    bool HandlesTarget(QWidget *target) override;
    void ExecuteTarget(QWidget *target) override;

private:
    bool m_cancel = false;
    bool m_default = false;
    int m_modalResult = 0;
};

class TDialogActionOK : public TDialogAction
{
    Q_OBJECT

public:
    explicit TDialogActionOK(QObject *owner = nullptr);
};

class TDialogActionCancel : public TDialogAction
{
    Q_OBJECT

public:
    explicit TDialogActionCancel(QObject *owner = nullptr);
};

// Opens the help topic of the focused control's help context (its own or
// its nearest parent's). With UpdateActionActive it is enabled only while
// the focused control has such a context.
class TPmHelpContextAction : public TCustomAction
{
    Q_OBJECT
    Q_PROPERTY(bool UpdateActionActive READ UpdateActionActive WRITE SetUpdateActionActive)
    PM_DEFAULT(UpdateActionActive, "False")

public:
    explicit TPmHelpContextAction(QObject *owner = nullptr);

    bool UpdateActionActive() const { return m_updateActionActive; }
    void SetUpdateActionActive(bool value) { m_updateActionActive = value; }

    bool Update() override;

protected:
    bool HandlesTarget(QWidget *target) override;
    void ExecuteTarget(QWidget *target) override;

private:
    bool m_updateActionActive = false;
};
