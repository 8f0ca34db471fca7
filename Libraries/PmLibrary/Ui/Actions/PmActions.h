#pragma once

#include "Core/PmClasses.h"
#include "Core/PmProcesses.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QPointer>

#include <functional>

class TCustomActionList;

namespace PmActionEnums {
Q_NAMESPACE
enum TActionListState { asNormal, asSuspended, asSuspendedEnabled };
Q_ENUM_NS(TActionListState)
} // namespace PmActionEnums
using PmActionEnums::asNormal;
using PmActionEnums::asSuspended;
using PmActionEnums::asSuspendedEnabled;
using PmActionEnums::TActionListState;

// A command of the windows, bound to their menu items, buttons and tool
// bars: it runs OnExecute (or acts on a target) when chosen and is brought
// up to date by OnUpdate while the program is idle. Shortcuts work in the
// window of the widgets the action is added to; an action list owned by a
// window adds its actions to that window.
class TCustomAction : public QAction
{
    Q_OBJECT

public:
    using TActionEvent = std::function<void(TCustomAction *sender)>;

    explicit TCustomAction(QObject *owner = nullptr);
    ~TCustomAction() override;

    TCustomActionList *ActionList() const { return m_actionList; }
    void SetActionList(TCustomActionList *list);
    // Its list is not in the normal state.
    bool Suspended() const;

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    // Shown as tool tip and in the status bar.
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &hint);
    QKeySequence ShortCut() const { return m_shortCut; }
    void SetShortCut(const QKeySequence &shortCut);
    QList<QKeySequence> SecondaryShortCuts() const { return m_secondaryShortCuts; }
    void SetSecondaryShortCuts(const QList<QKeySequence> &shortCuts);
    bool AutoCheck() const { return isCheckable(); }
    void SetAutoCheck(bool value) { setCheckable(value); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool value) { setChecked(value); }
    bool Enabled() const { return isEnabled(); }
    virtual void SetEnabled(bool value) { setEnabled(value); }
    bool Visible() const { return isVisible(); }
    virtual void SetVisible(bool value) { setVisible(value); }
    bool DisableIfNoHandler() const { return m_disableIfNoHandler; }
    void SetDisableIfNoHandler(bool value) { m_disableIfNoHandler = value; }

    // Brings the action up to date and, when it is enabled and its list is
    // not suspended, runs OnExecute, or acts on the first target that it
    // handles (the focused control and the window of its own, then those of
    // the program, then the widgets showing the action). Whether something
    // handled it.
    virtual bool Execute();
    // OnUpdate when assigned; whether it was.
    virtual bool Update();
    // The idle update: Update, and when nothing handled it and
    // DisableIfNoHandler, the action is enabled only with an OnExecute.
    void IdleUpdate();

    TActionEvent OnExecute;
    TActionEvent OnUpdate;

    // Every action, for the idle update.
    static const QList<TCustomAction *> &AllActions();
    // Puts the shortcuts in force, or none while suspended.
    void ApplyShortCuts();

protected:
    // The window of the widget that owns the action; none for an action
    // that no widget owns.
    QWidget *OwnWindow() const;
    // The control focused in its own window, or in the program's for an
    // action of no window.
    QWidget *FocusedControl() const;
    virtual bool HandlesTarget(QWidget *target);
    virtual void ExecuteTarget(QWidget *target);
    // No shortcut works while this is true.
    virtual bool ShortCutsSuspended() const { return false; }
    // The action joined or left a list.
    virtual void ActionListChanged() {}

private:
    bool ExecuteOnTarget();
    void Triggered();

    QPointer<TCustomActionList> m_actionList;
    QKeySequence m_shortCut;
    QList<QKeySequence> m_secondaryShortCuts;
    bool m_disableIfNoHandler = true;
};

// The actions of a window. It frees the actions still in it when it goes.
class TCustomActionList : public QObject
{
    Q_OBJECT

public:
    explicit TCustomActionList(QObject *owner = nullptr);
    ~TCustomActionList() override;

    int ActionCount() const { return int(m_actions.size()); }
    TCustomAction *Actions(int index) const { return m_actions.at(index); }
    const QList<TCustomAction *> &Actions() const { return m_actions; }
    TActionListState State() const { return m_state; }
    // asSuspendedEnabled also enables every action.
    void SetState(TActionListState state);

    // The idle update of one action, in the normal state only.
    virtual void UpdateAction(TCustomAction *action);
    // Every action from the last to the first.
    void UpdateActions();

    // Every list, for the idle update.
    static const QList<TCustomActionList *> &AllLists();

protected:
    // The idle update of the action whatever the list's state.
    static void UpdateActionNow(TCustomAction *action) { action->IdleUpdate(); }

private:
    friend class TCustomAction;
    void AddAction(TCustomAction *action);
    void RemoveAction(TCustomAction *action);

    QList<TCustomAction *> m_actions;
    TActionListState m_state = asNormal;
};

// An action that refuses to run again while it runs (a modal dialog or
// message processing inside its handler) and shows the busy cursor
// meanwhile; its shortcuts can be suspended by itself or by its list; a
// descendant's DefaultExecute runs when nothing else handles it.
class TPmCustomAction : public TCustomAction
{
    Q_OBJECT
    Q_PROPERTY(bool CursorBusyActive READ CursorBusyActive WRITE SetCursorBusyActive)
    PM_DEFAULT(CursorBusyActive, "True")
    Q_PROPERTY(Qt::CursorShape CursorBusyKind READ CursorBusyKind WRITE SetCursorBusyKind)
    PM_DEFAULT(CursorBusyKind, "WaitCursor")
    Q_PROPERTY(bool PreventDblExecute READ PreventDblExecute WRITE SetPreventDblExecute)
    PM_DEFAULT(PreventDblExecute, "True")
    Q_PROPERTY(bool ShortcutSuspend READ ShortcutSuspend WRITE SetShortcutSuspend)
    PM_DEFAULT(ShortcutSuspend, "False")

public:
    explicit TPmCustomAction(QObject *owner = nullptr);

    bool CursorBusyActive() const { return m_cursorBusyActive; }
    void SetCursorBusyActive(bool value) { m_cursorBusyActive = value; }
    Qt::CursorShape CursorBusyKind() const { return m_cursorBusyKind; }
    void SetCursorBusyKind(Qt::CursorShape kind) { m_cursorBusyKind = kind; }
    bool PreventDblExecute() const { return m_executing != nullptr; }
    void SetPreventDblExecute(bool value);
    bool ShortcutSuspend() const { return m_shortcutSuspend; }
    void SetShortcutSuspend(bool value);

    // A nested execution of a guarded action is refused: false at once.
    bool Execute() override;
    // Copies the four properties above.
    void Assign(const TPmCustomAction *source);

protected:
    virtual bool DoExecute();
    // What runs when nothing else handles the action; false in the base.
    virtual bool DefaultExecute() { return false; }
    bool ShortCutsSuspended() const override;

private:
    bool m_cursorBusyActive = true;
    Qt::CursorShape m_cursorBusyKind = Qt::WaitCursor;
    IntfPtr<IPmLockCounter> m_executing;
    bool m_shortcutSuspend = false;
};

class TPmAction : public TPmCustomAction
{
    Q_OBJECT

public:
    explicit TPmAction(QObject *owner = nullptr) : TPmCustomAction(owner) {}
};

// Whether the program's user holds a named permission.
class IPermissionAppIntf : public virtual IInterface
{
public:
    virtual bool HasPermission(const QString &permissionName) = 0;
};
Q_DECLARE_INTERFACE(IPermissionAppIntf, "{6EEAC63C-E472-4510-ADAC-B19BFD81C8DE}")

class TPmCustomPermissionAction;
class TPmCustomActionList;

class TPmPermissionActionOptions : public TPersistent
{
    Q_OBJECT

public:
    enum TPmActionOptionValue { aovVisibleIfNotAllowed = 1 };
    Q_DECLARE_FLAGS(TPmActionOptionValues, TPmActionOptionValue)
    Q_FLAG(TPmActionOptionValues)

    Q_PROPERTY(TPmActionOptionValues AssignedValues READ AssignedValues WRITE SetAssignedValues)
    Q_PROPERTY(QString PermissionName READ PermissionName WRITE SetPermissionName)
    Q_PROPERTY(bool UsePermissionPrefix READ UsePermissionPrefix WRITE SetUsePermissionPrefix)
    PM_DEFAULT(UsePermissionPrefix, "True")
    Q_PROPERTY(bool VisibleIfNotAllowed READ VisibleIfNotAllowed WRITE SetVisibleIfNotAllowed)
    PM_STORED(VisibleIfNotAllowed, VisibleIfNotAllowedStored)

public:
    explicit TPmPermissionActionOptions(TPmCustomPermissionAction *action) : m_action(action) {}

    QObject *GetOwner() const override;
    TPmActionOptionValues AssignedValues() const { return m_assignedValues; }
    void SetAssignedValues(TPmActionOptionValues values) { m_assignedValues = values; }
    QString PermissionName() const { return m_permissionName; }
    void SetPermissionName(const QString &name) { SetOptions(name, m_usePermissionPrefix); }
    bool UsePermissionPrefix() const { return m_usePermissionPrefix; }
    void SetUsePermissionPrefix(bool value) { SetOptions(m_permissionName, value); }
    // Both with one refresh of the action's permission.
    void SetOptions(const QString &permissionName, bool usePermissionPrefix);
    // The list's value while the action's own was never assigned.
    bool VisibleIfNotAllowed() const;
    void SetVisibleIfNotAllowed(bool value);
    Q_INVOKABLE bool VisibleIfNotAllowedStored() const { return m_assignedValues.testFlag(aovVisibleIfNotAllowed); }

    void Assign(const TPersistent *source) override;

private:
    TPmCustomPermissionAction *m_action;
    TPmActionOptionValues m_assignedValues;
    QString m_permissionName;
    bool m_usePermissionPrefix = true;
    bool m_visibleIfNotAllowed = true;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TPmPermissionActionOptions::TPmActionOptionValues)

// The program-wide permissions: the permission actions and the service that
// grants permissions by name. Without a service every name gets
// DefaultPermissionValue (True).
class TPmPermissionActionNotifier : public QObject
{
    Q_OBJECT

public:
    // Raises Exception "Obiekt klasy %s istnieje już w bieżącej instancji
    // aplikacji." when one exists.
    TPmPermissionActionNotifier();
    ~TPmPermissionActionNotifier() override;

    // The one notifier, nullptr outside its lifetime.
    static TPmPermissionActionNotifier *Instance();

    void AddAction(TPmCustomPermissionAction *action);
    void RemoveAction(TPmCustomPermissionAction *action);
    bool HasAppPermissions() const { return bool(m_permissionAppIntf); }
    bool HasPermission(const QString &permissionName) const;
    // Every registered action refreshes its permission.
    void RefreshPermissionActions();
    bool DefaultPermissionValue() const { return m_defaultPermissionValue; }
    // Refreshes every action when no service is set.
    void SetDefaultPermissionValue(bool value);
    IntfPtr<IPermissionAppIntf> PermissionAppIntf() const { return m_permissionAppIntf; }
    // Refreshes every action when the service changes.
    void SetPermissionAppIntf(const IntfPtr<IPermissionAppIntf> &service);

private:
    QList<TPmCustomPermissionAction *> m_actions;
    bool m_defaultPermissionValue = true;
    IntfPtr<IPermissionAppIntf> m_permissionAppIntf;
};

// An action allowed or not by a named permission: a disallowed action is
// disabled, and hidden unless VisibleIfNotAllowed. The state the program
// sets (Enabled, Visible) is kept apart from the permission, so that an
// action allowed again shows as the program last set it.
class TPmCustomPermissionAction : public TPmCustomAction
{
    Q_OBJECT
    Q_PROPERTY(bool Allowed READ Allowed WRITE SetAllowed)
    PM_DEFAULT(Allowed, "True")
    Q_PROPERTY(TPmPermissionActionOptions *PermissionOptions READ PermissionOptions WRITE SetPermissionOptions)

public:
    // Registers with the notifier and takes the permission from it.
    explicit TPmCustomPermissionAction(QObject *owner = nullptr);
    ~TPmCustomPermissionAction() override;

    bool Allowed() const { return m_allowed; }
    // Raises Exception "Niedozwolona modyfikacja uprawnienia." when code
    // grants what the permission service refuses.
    void SetAllowed(bool value);
    TPmPermissionActionOptions *PermissionOptions() const { return m_permissionOptions; }
    void SetPermissionOptions(const TPmPermissionActionOptions *options) { m_permissionOptions->Assign(options); }
    // The permission name, preceded by the list's prefix when
    // UsePermissionPrefix and the list is a TPmCustomActionList.
    QString EffectivePermissionName() const;
    // Allowed := the notifier's answer for the effective name.
    void RefreshPermission();
    // Enabled and Visible as shown again after a permission change.
    void PermissionStateChanged();

    // While an update runs, only the pending value changes.
    void SetEnabled(bool value) override;
    void SetVisible(bool value) override;
    // A disallowed action is disabled without asking OnUpdate; Enabled
    // changes once per update.
    bool Update() override;

protected:
    void ActionListChanged() override;

private:
    friend class TPmPermissionActionNotifier;
    TPmCustomActionList *PmActionList() const;

    TPmPermissionActionOptions *m_permissionOptions;
    TPmPermissionActionNotifier *m_notifier = nullptr;
    bool m_allowed = true;
    bool m_settingPermission = false;
    int m_enabledUpdateCount = 0;
    bool m_pendingEnabled = true;
    bool m_wantedEnabled = true;
    bool m_wantedVisible = true;
};

class TPmPermissionAction : public TPmCustomPermissionAction
{
    Q_OBJECT

public:
    explicit TPmPermissionAction(QObject *owner = nullptr) : TPmCustomPermissionAction(owner) {}
};

class TPmPermissionActionListOptions : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Prefix READ Prefix WRITE SetPrefix)
    PM_STORED(Prefix, PrefixStored)
    Q_PROPERTY(bool VisibleIfNotAllowed READ VisibleIfNotAllowed WRITE SetVisibleIfNotAllowed)
    PM_DEFAULT(VisibleIfNotAllowed, "True")

public:
    explicit TPmPermissionActionListOptions(TPmCustomActionList *list = nullptr) : m_list(list) {}

    QString Prefix() const { return m_prefix; }
    // The list's permission actions refresh their permission.
    void SetPrefix(const QString &prefix);
    Q_INVOKABLE bool PrefixStored() const { return !m_prefix.trimmed().isEmpty(); }
    bool VisibleIfNotAllowed() const { return m_visibleIfNotAllowed; }
    // The list's permission actions show their state again.
    void SetVisibleIfNotAllowed(bool value);

private:
    TPmCustomActionList *m_list;
    QString m_prefix;
    bool m_visibleIfNotAllowed = true;
};

class TPmCustomActionList : public TCustomActionList
{
    Q_OBJECT
    Q_PROPERTY(TPmPermissionActionListOptions *PermissionOptions READ PermissionOptions WRITE SetPermissionOptions)
    Q_PROPERTY(bool ShortcutSuspend READ ShortcutSuspend WRITE SetShortcutSuspend)
    PM_DEFAULT(ShortcutSuspend, "False")
    Q_PROPERTY(bool UpdateAsNormal READ UpdateAsNormal WRITE SetUpdateAsNormal)
    PM_DEFAULT(UpdateAsNormal, "True")

public:
    explicit TPmCustomActionList(QObject *owner = nullptr);
    ~TPmCustomActionList() override;

    TPmPermissionActionListOptions *PermissionOptions() const { return m_permissionOptions; }
    void SetPermissionOptions(const TPmPermissionActionListOptions *options) { m_permissionOptions->Assign(options); }
    bool ShortcutSuspend() const { return m_shortcutSuspend; }
    void SetShortcutSuspend(bool value);
    bool UpdateAsNormal() const { return m_updateAsNormal; }
    void SetUpdateAsNormal(bool value) { m_updateAsNormal = value; }

    // Sets ShortcutSuspend of every TPmCustomAction of the list.
    void SetActionsShortCutSuspend(bool value);
    // With UpdateAsNormal the action is updated in the normal state, also
    // while the list is suspended.
    void UpdateAction(TCustomAction *action) override;
    // Runs the operation on every permission action of the list.
    void ForEachPermissionAction(const std::function<void(TPmCustomPermissionAction *)> &operation) const;

private:
    TPmPermissionActionListOptions *m_permissionOptions;
    bool m_shortcutSuspend = false;
    bool m_updateAsNormal = true;
};

class TPmActionList : public TPmCustomActionList
{
    Q_OBJECT

public:
    explicit TPmActionList(QObject *owner = nullptr) : TPmCustomActionList(owner) {}
};

// A permission action that runs the process it owns when nothing else
// handles it, enabled while allowed and the process is available (or an
// OnExecute is assigned) unless OnUpdate settles it.
class TPmCustomPermissionProcessAction : public TPmPermissionAction
{
    Q_OBJECT

public:
    explicit TPmCustomPermissionProcessAction(QObject *owner = nullptr);

    TPmCustomProcess *Process() const { return m_process; }
    // Drops the previous process and keeps this one.
    void SetProcess(TPmCustomProcess *process);

    bool Update() override;

protected:
    bool DefaultExecute() override;

private:
    TPmCustomProcess *m_process = nullptr;
    IntfPtr<IPmProcess> m_processReference;
};

class TPmPermissionProcessAction : public TPmCustomPermissionProcessAction
{
    Q_OBJECT
    Q_PROPERTY(TPmCustomProcess *Process READ Process WRITE SetProcess)

public:
    explicit TPmPermissionProcessAction(QObject *owner = nullptr) : TPmCustomPermissionProcessAction(owner) {}
};

// A permission action over a process interface: it runs the process when
// nothing else handles it; while allowed it is enabled as the process is
// available (without a process as the program set it).
class TPmPermissionProcessIntfAction : public TPmPermissionAction
{
    Q_OBJECT

public:
    explicit TPmPermissionProcessIntfAction(QObject *owner = nullptr);

    IntfPtr<IPmProcess> Process() const { return m_process; }
    void SetProcess(const IntfPtr<IPmProcess> &process) { m_process = process; }

    // Always reports the state as not settled.
    bool Update() override;

protected:
    bool DefaultExecute() override;

private:
    IntfPtr<IPmProcess> m_process;
};

// Start-up of the actions unit: the program-wide permission notifier.
void PmActionsInitialize();
void PmActionsFinalize();
