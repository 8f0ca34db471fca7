/*
 * Implements actions, their lists and a permission layer on top of them. Every action and list
 * adds itself to a process-wide registry on construction and leaves it on destruction; the idle
 * updater walks these registries. An action joins a list through SetActionList, which also adds it
 * to the list's owning widget and reapplies shortcuts, and a list deletes its remaining actions
 * when destroyed. Execute runs the handler or looks for a target widget; TPmCustomAction adds a
 * re-entry lock and a busy cursor. Permission actions register with the single notifier, which
 * asks an application permission interface, or else a default value, and refreshes every
 * registered action when either of them changes.
 */
#include "Ui/Actions/PmActions.h"

#include "CoreGui/PmScreenCursor.h"
#include "Rtl/Exceptions.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/PmUiTexts.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWidget>

#include <memory>

namespace {

// Holds raw pointers: each action removes itself in its destructor, so no entry outlives its
// object.
QList<TCustomAction *> &ActionRegistry()
{
    static QList<TCustomAction *> actions;
    return actions;
}

QList<TCustomActionList *> &ListRegistry()
{
    static QList<TCustomActionList *> lists;
    return lists;
}

// Points to the one live notifier; the notifier constructor refuses a second one.
TPmPermissionActionNotifier *&NotifierInstance()
{
    static TPmPermissionActionNotifier *instance = nullptr;
    return instance;
}

// Runs the process when there is one; whether it did.
bool ExecuteProcess(IPmProcess *process)
{
    if (!process)
        return false;
    process->Execute();
    return true;
}

std::unique_ptr<TPmPermissionActionNotifier> &StartUpNotifier()
{
    static std::unique_ptr<TPmPermissionActionNotifier> notifier;
    return notifier;
}

} // namespace

TCustomAction::TCustomAction(QObject *owner)
    : QAction(owner)
{
    ActionRegistry().append(this);
    connect(this, &QAction::triggered, this, &TCustomAction::Triggered);
}

TCustomAction::~TCustomAction()
{
    // When its list deletes it, the list has already taken this action out of its action list, so
    // RemoveAction only detaches it from the list's widget.
    ActionRegistry().removeOne(this);
    if (m_actionList)
        m_actionList->RemoveAction(this);
}

const QList<TCustomAction *> &TCustomAction::AllActions()
{
    return ActionRegistry();
}

void TCustomAction::SetActionList(TCustomActionList *list)
{
    // The same list again does nothing, so shortcuts and the change hook are not rerun.
    if (m_actionList == list)
        return;
    if (m_actionList)
        m_actionList->RemoveAction(this);
    m_actionList = list;
    if (list)
        list->AddAction(this);
    // Shortcuts are reapplied because whether they are suspended can depend on the list.
    ApplyShortCuts();
    ActionListChanged();
}

bool TCustomAction::Suspended() const
{
    // Any list state other than asNormal suspends the action; an action outside any list is never
    // suspended.
    return m_actionList && m_actionList->State() != asNormal;
}

void TCustomAction::SetHint(const QString &hint)
{
    setToolTip(hint);
    setStatusTip(hint);
}

void TCustomAction::SetShortCut(const QKeySequence &shortCut)
{
    m_shortCut = shortCut;
    ApplyShortCuts();
}

void TCustomAction::SetSecondaryShortCuts(const QList<QKeySequence> &shortCuts)
{
    m_secondaryShortCuts = shortCuts;
    ApplyShortCuts();
}

void TCustomAction::ApplyShortCuts()
{
    QList<QKeySequence> inForce;
    // While suspended, the action gets an empty shortcut list and keeps the stored sequences for
    // later. Example: main Ctrl+S with secondary F2 puts both in force; suspended, none.
    if (!ShortCutsSuspended()) {
        if (!m_shortCut.isEmpty())
            inForce.append(m_shortCut);
        inForce += m_secondaryShortCuts;
    }
    setShortcuts(inForce);
}

bool TCustomAction::Execute()
{
    // A suspended action is refused before its update; Update runs before the enabled check so
    // that the handler can disable the action just in time.
    if (Suspended())
        return false;
    Update();
    if (!isEnabled())
        return false;
    if (OnExecute) {
        OnExecute(this);
        return true;
    }
    return ExecuteOnTarget();
}

bool TCustomAction::Update()
{
    // Returns whether an update handler ran; IdleUpdate uses false to fall back to enabling by
    // OnExecute.
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

void TCustomAction::IdleUpdate()
{
    // With no update handler and m_disableIfNoHandler set, the action is enabled exactly when it
    // has an execute handler.
    if (!Update() && m_disableIfNoHandler)
        SetEnabled(bool(OnExecute));
}

bool TCustomAction::HandlesTarget(QWidget *)
{
    return false;
}

void TCustomAction::ExecuteTarget(QWidget *)
{
}

QWidget *TCustomAction::OwnWindow() const
{
    // The window of the nearest widget owner; nullptr when no owner is a widget.
    for (QObject *owner = parent(); owner; owner = owner->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(owner))
            return widget->window();
    }
    return nullptr;
}

QWidget *TCustomAction::FocusedControl() const
{
    const QWidget *window = OwnWindow();
    // With no window of its own, the action falls back to the application's focus widget.
    return window ? window->focusWidget() : QApplication::focusWidget();
}

bool TCustomAction::ExecuteOnTarget()
{
    // The action's own window comes before the one the program's focus is
    // in, which may be another (a window left open behind a dialog).
    QList<QWidget *> targets{FocusedControl(), OwnWindow(), QApplication::focusWidget(), QApplication::activeWindow()};
    // Widgets that display the action come last; associated objects that are not widgets add
    // nullptr, which the loop below skips.
    for (QObject *object : associatedObjects())
        targets.append(qobject_cast<QWidget *>(object));
    // The first candidate that HandlesTarget accepts runs and ends the search, so duplicates in
    // the list do no harm. The base HandlesTarget accepts nothing, so the base class returns false
    // here.
    for (QWidget *target : std::as_const(targets)) {
        if (target && HandlesTarget(target)) {
            ExecuteTarget(target);
            return true;
        }
    }
    return false;
}

void TCustomAction::Triggered()
{
    RunGuarded(this, [this] { Execute(); });
}

TCustomActionList::TCustomActionList(QObject *owner)
    : QObject(owner)
{
    ListRegistry().append(this);
}

TCustomActionList::~TCustomActionList()
{
    ListRegistry().removeOne(this);
    // Deletes from the end; each action's destructor then finds itself already taken out of the
    // list.
    while (!m_actions.isEmpty())
        delete m_actions.takeLast();
}

const QList<TCustomActionList *> &TCustomActionList::AllLists()
{
    return ListRegistry();
}

void TCustomActionList::SetState(TActionListState state)
{
    m_state = state;
    // Entering asSuspendedEnabled enables every action at once; other states leave the enabled
    // flags as they are.
    if (state == asSuspendedEnabled) {
        for (TCustomAction *action : std::as_const(m_actions))
            action->SetEnabled(true);
    }
}

void TCustomActionList::UpdateAction(TCustomAction *action)
{
    // Outside asNormal the update is skipped, so suspended actions keep their current state.
    if (m_state == asNormal)
        UpdateActionNow(action);
}

void TCustomActionList::UpdateActions()
{
    // Works on a copy because an update may add actions to this list or remove them. The copy is
    // walked from last to first, as the idle updater does.
    const QList<TCustomAction *> actions = m_actions;
    for (auto action = actions.crbegin(); action != actions.crend(); ++action)
        UpdateAction(*action);
}

void TCustomActionList::AddAction(TCustomAction *action)
{
    m_actions.append(action);
    // Adding the action to the owning widget is what lets Qt fire its shortcuts in that window.
    if (auto *window = qobject_cast<QWidget *>(parent()))
        window->addAction(action);
}

void TCustomActionList::RemoveAction(TCustomAction *action)
{
    m_actions.removeOne(action);
    if (auto *window = qobject_cast<QWidget *>(parent()))
        window->removeAction(action);
}

TPmCustomAction::TPmCustomAction(QObject *owner)
    : TCustomAction(owner)
{
    // These actions prevent double execution by default.
    SetPreventDblExecute(true);
}

void TPmCustomAction::SetPreventDblExecute(bool value)
{
    if (value == PreventDblExecute())
        return;
    // A null counter turns prevention off, and Execute then takes the plain path.
    m_executing = value ? IntfPtr<IPmLockCounter>(new TPmLockCounter) : nullptr;
}

void TPmCustomAction::SetShortcutSuspend(bool value)
{
    m_shortcutSuspend = value;
    ApplyShortCuts();
}

bool TPmCustomAction::Execute()
{
    if (!m_executing)
        return TCustomAction::Execute();
    // A second Execute while one is still running, for example from a nested event loop in the
    // handler, returns false.
    if (m_executing->Disabled())
        return false;
    // Copied so that Enable reaches the same counter even if the handler changes prevention
    // meanwhile.
    const IntfPtr<IPmLockCounter> executing = m_executing;
    executing->Disable();
    // Read before running, so the cleanup ends exactly the cursor that was begun.
    const bool busyCursor = m_cursorBusyActive;
    if (busyCursor)
        BeginScreenCursor(m_cursorBusyKind);
    // The action can run again even when the cursor cannot be put back.
    const auto release = ScopeCleanup([&] {
        executing->Enable();
        if (busyCursor)
            EndWaitCursor();
    });
    return DoExecute();
}

void TPmCustomAction::Assign(const TPmCustomAction *source)
{
    SetCursorBusyActive(source->CursorBusyActive());
    SetCursorBusyKind(source->CursorBusyKind());
    SetPreventDblExecute(source->PreventDblExecute());
    SetShortcutSuspend(source->ShortcutSuspend());
}

bool TPmCustomAction::DoExecute()
{
    if (TCustomAction::Execute())
        return true;
    // When neither a handler nor a target ran, DefaultExecute runs, but only for an action that is
    // not suspended and is enabled.
    return !Suspended() && isEnabled() && DefaultExecute();
}

bool TPmCustomAction::ShortCutsSuspended() const
{
    const auto *list = qobject_cast<const TPmCustomActionList *>(ActionList());
    // Suspended either by the action's own flag or by its Pm list's flag.
    return m_shortcutSuspend || (list && list->ShortcutSuspend());
}

QObject *TPmPermissionActionOptions::GetOwner() const
{
    return m_action;
}

void TPmPermissionActionOptions::SetOptions(const QString &permissionName, bool usePermissionPrefix)
{
    // Unchanged options skip the permission refresh.
    if (permissionName == m_permissionName && usePermissionPrefix == m_usePermissionPrefix)
        return;
    m_permissionName = permissionName;
    m_usePermissionPrefix = usePermissionPrefix;
    m_action->RefreshPermission();
}

bool TPmPermissionActionOptions::VisibleIfNotAllowed() const
{
    const auto *list = qobject_cast<const TPmCustomActionList *>(m_action->ActionList());
    // The list's setting applies until the value has been set on this action itself; without a Pm
    // list the action's own value is used.
    if (list && !m_assignedValues.testFlag(aovVisibleIfNotAllowed))
        return list->PermissionOptions()->VisibleIfNotAllowed();
    return m_visibleIfNotAllowed;
}

void TPmPermissionActionOptions::SetVisibleIfNotAllowed(bool value)
{
    m_visibleIfNotAllowed = value;
    m_assignedValues |= aovVisibleIfNotAllowed;
    m_action->PermissionStateChanged();
}

void TPmPermissionActionOptions::Assign(const TPersistent *source)
{
    const auto *options = qobject_cast<const TPmPermissionActionOptions *>(source);
    if (!options) {
        TPersistent::Assign(source);
        return;
    }
    // The flags and values are copied first, so the refresh inside SetOptions and the state change
    // both see the copied settings.
    m_assignedValues = options->m_assignedValues;
    m_visibleIfNotAllowed = options->m_visibleIfNotAllowed;
    SetOptions(options->m_permissionName, options->m_usePermissionPrefix);
    m_action->PermissionStateChanged();
}

TPmPermissionActionNotifier::TPmPermissionActionNotifier()
{
    // Only one notifier may exist at a time: constructing a second one throws.
    if (NotifierInstance())
        throw Exception(PmUiTexts::SSingleInstanceExists.arg(QString::fromLatin1(metaObject()->className())));
    NotifierInstance() = this;
}

TPmPermissionActionNotifier::~TPmPermissionActionNotifier()
{
    // Actions that outlive the notifier forget it, so their destructors do not call into it and
    // RefreshPermission becomes a no-op for them.
    for (TPmCustomPermissionAction *action : std::as_const(m_actions))
        action->m_notifier = nullptr;
    NotifierInstance() = nullptr;
}

TPmPermissionActionNotifier *TPmPermissionActionNotifier::Instance()
{
    return NotifierInstance();
}

void TPmPermissionActionNotifier::AddAction(TPmCustomPermissionAction *action)
{
    m_actions.append(action);
}

void TPmPermissionActionNotifier::RemoveAction(TPmCustomPermissionAction *action)
{
    m_actions.removeOne(action);
}

bool TPmPermissionActionNotifier::HasPermission(const QString &permissionName) const
{
    // Without an application interface, every permission name gets the default value.
    return m_permissionAppIntf ? m_permissionAppIntf->HasPermission(permissionName) : m_defaultPermissionValue;
}

void TPmPermissionActionNotifier::RefreshPermissionActions()
{
    // Works on a copy because a refresh may create or destroy actions, which would change the list
    // during the loop.
    const QList<TPmCustomPermissionAction *> actions = m_actions;
    for (TPmCustomPermissionAction *action : actions)
        action->RefreshPermission();
}

void TPmPermissionActionNotifier::SetDefaultPermissionValue(bool value)
{
    if (value == m_defaultPermissionValue)
        return;
    m_defaultPermissionValue = value;
    // The default only matters while no interface is set, so only then are the actions refreshed.
    if (!m_permissionAppIntf)
        RefreshPermissionActions();
}

void TPmPermissionActionNotifier::SetPermissionAppIntf(const IntfPtr<IPermissionAppIntf> &service)
{
    if (service == m_permissionAppIntf)
        return;
    m_permissionAppIntf = service;
    RefreshPermissionActions();
}

// The action takes the notifier that exists at construction: an action created before the notifier
// is never registered with it.
TPmCustomPermissionAction::TPmCustomPermissionAction(QObject *owner)
    : TPmCustomAction(owner)
    , m_permissionOptions(new TPmPermissionActionOptions(this))
    , m_notifier(TPmPermissionActionNotifier::Instance())
{
    if (m_notifier)
        m_notifier->AddAction(this);
    RefreshPermission();
}

TPmCustomPermissionAction::~TPmCustomPermissionAction()
{
    if (m_notifier)
        m_notifier->RemoveAction(this);
    delete m_permissionOptions;
}

void TPmCustomPermissionAction::SetAllowed(bool value)
{
    if (value == m_allowed)
        return;
    // Granting is refused when the application's permissions deny the effective name, unless the
    // grant comes from RefreshPermission, which sets m_settingPermission. Revoking is never
    // refused.
    if (!m_settingPermission && value && m_notifier && m_notifier->HasAppPermissions()
        && !m_notifier->HasPermission(EffectivePermissionName()))
        throw Exception(PmUiTexts::SPermissionChangeNotAllowed);
    m_allowed = value;
    PermissionStateChanged();
}

QString TPmCustomPermissionAction::EffectivePermissionName() const
{
    const TPmCustomActionList *list = PmActionList();
    // Example: prefix "Orders." and name "Delete" give "Orders.Delete"; with no prefix use or no
    // Pm list, just "Delete".
    if (list && m_permissionOptions->UsePermissionPrefix())
        return list->PermissionOptions()->Prefix() + m_permissionOptions->PermissionName();
    return m_permissionOptions->PermissionName();
}

void TPmCustomPermissionAction::RefreshPermission()
{
    if (!m_notifier)
        return;
    m_settingPermission = true;
    // Cleared even when SetAllowed throws.
    const auto restore = qScopeGuard([this] { m_settingPermission = false; });
    SetAllowed(m_notifier->HasPermission(EffectivePermissionName()));
}

void TPmCustomPermissionAction::PermissionStateChanged()
{
    // The shown state combines what the code asks for with the permission: a disallowed action is
    // disabled, and also hidden unless VisibleIfNotAllowed.
    setEnabled(m_wantedEnabled && m_allowed);
    setVisible(m_wantedVisible && (m_allowed || m_permissionOptions->VisibleIfNotAllowed()));
}

void TPmCustomPermissionAction::SetEnabled(bool value)
{
    // During Update only the latest wish is recorded; it is applied when the outermost Update
    // ends.
    if (m_enabledUpdateCount > 0) {
        m_pendingEnabled = value;
        return;
    }
    m_wantedEnabled = value;
    PermissionStateChanged();
}

void TPmCustomPermissionAction::SetVisible(bool value)
{
    m_wantedVisible = value;
    PermissionStateChanged();
}

bool TPmCustomPermissionAction::Update()
{
    // The outermost Update seeds the pending value with the current wish, so a handler that never
    // calls SetEnabled leaves the action as it was.
    if (++m_enabledUpdateCount == 1)
        m_pendingEnabled = m_wantedEnabled;
    const auto close = ScopeCleanup([this] {
        if (--m_enabledUpdateCount == 0)
            SetEnabled(m_pendingEnabled);
    });
    // A disallowed action ends disabled without its handler running; true reports the update as
    // settled.
    if (!m_allowed) {
        m_pendingEnabled = false;
        return true;
    }
    return TPmCustomAction::Update();
}

void TPmCustomPermissionAction::ActionListChanged()
{
    // A new list can bring another prefix, so another permission name, and another
    // VisibleIfNotAllowed default.
    RefreshPermission();
    PermissionStateChanged();
}

TPmCustomActionList *TPmCustomPermissionAction::PmActionList() const
{
    return qobject_cast<TPmCustomActionList *>(ActionList());
}

void TPmPermissionActionListOptions::SetPrefix(const QString &prefix)
{
    m_prefix = prefix;
    // Each permission action of the list looks up its permission again under the new prefix.
    if (m_list)
        m_list->ForEachPermissionAction([](TPmCustomPermissionAction *action) { action->RefreshPermission(); });
}

void TPmPermissionActionListOptions::SetVisibleIfNotAllowed(bool value)
{
    m_visibleIfNotAllowed = value;
    if (m_list)
        m_list->ForEachPermissionAction([](TPmCustomPermissionAction *action) { action->PermissionStateChanged(); });
}

TPmCustomActionList::TPmCustomActionList(QObject *owner)
    : TCustomActionList(owner)
    , m_permissionOptions(new TPmPermissionActionListOptions(this))
{
}

TPmCustomActionList::~TPmCustomActionList()
{
    delete m_permissionOptions;
}

void TPmCustomActionList::SetShortcutSuspend(bool value)
{
    m_shortcutSuspend = value;
    for (int i = 0; i < ActionCount(); ++i)
        Actions(i)->ApplyShortCuts();
}

void TPmCustomActionList::SetActionsShortCutSuspend(bool value)
{
    for (int i = 0; i < ActionCount(); ++i) {
        if (auto *action = qobject_cast<TPmCustomAction *>(Actions(i)))
            action->SetShortcutSuspend(value);
    }
}

void TPmCustomActionList::UpdateAction(TCustomAction *action)
{
    // With m_updateAsNormal set, the list state is not checked, so its actions update even while
    // the list is suspended.
    if (m_updateAsNormal)
        UpdateActionNow(action);
    else
        TCustomActionList::UpdateAction(action);
}

void TPmCustomActionList::ForEachPermissionAction(
    const std::function<void(TPmCustomPermissionAction *)> &operation) const
{
    for (int i = 0; i < ActionCount(); ++i) {
        if (auto *action = qobject_cast<TPmCustomPermissionAction *>(Actions(i)))
            operation(action);
    }
}

TPmCustomPermissionProcessAction::TPmCustomPermissionProcessAction(QObject *owner)
    : TPmPermissionAction(owner)
{
    // Enablement comes from the process in Update rather than from the no-handler rule.
    SetDisableIfNoHandler(false);
}

void TPmCustomPermissionProcessAction::SetProcess(TPmCustomProcess *process)
{
    m_process = process;
    m_processReference = process;
}

bool TPmCustomPermissionProcessAction::Update()
{
    const bool settled = TPmPermissionAction::Update();
    // When no update handler settled it, the action is enabled when it is allowed and either the
    // process is available or an execute handler exists.
    if (!settled)
        SetEnabled(Allowed() && ((m_process && m_process->Available()) || bool(OnExecute)));
    return settled;
}

bool TPmCustomPermissionProcessAction::DefaultExecute()
{
    return ExecuteProcess(m_process);
}

TPmPermissionProcessIntfAction::TPmPermissionProcessIntfAction(QObject *owner)
    : TPmPermissionAction(owner)
{
    SetDisableIfNoHandler(false);
}

bool TPmPermissionProcessIntfAction::Update()
{
    // Without a process the current enabled flag is kept while the action is allowed. The result
    // is false in every case.
    if (!TPmPermissionAction::Update())
        SetEnabled(m_process ? Allowed() && m_process->Available() : Allowed() && Enabled());
    return false;
}

bool TPmPermissionProcessIntfAction::DefaultExecute()
{
    return ExecuteProcess(m_process.get());
}

void PmActionsInitialize()
{
    // Permission actions created from now on register with this notifier; a second call throws
    // from the constructor while the first notifier still exists.
    StartUpNotifier() = std::make_unique<TPmPermissionActionNotifier>();
}

void PmActionsFinalize()
{
    StartUpNotifier().reset();
}
