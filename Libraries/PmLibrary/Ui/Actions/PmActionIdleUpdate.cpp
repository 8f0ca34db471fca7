/*
 * Keeps actions up to date while the program is idle. The constructor starts a periodic timer and
 * installs an application-wide event filter that arms a zero-interval single-shot timer on input,
 * and both timers call UpdateNow. UpdateNow walks guarded snapshots of the list and action
 * registries: first the actions of lists whose window is shown, through their list, then the free
 * actions that a visible widget displays. One program-wide instance lives between
 * PmActionIdleUpdateInitialize and PmActionIdleUpdateFinalize.
 */
#include "Ui/Actions/PmActionIdleUpdate.h"

#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmApplication.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// Input-like events arm the after-input timer; all other event types, such as paint or timer
// events, do not.
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// A list is due unless the window it belongs to is hidden.
bool ListDue(const TCustomActionList *list)
{
    // The nearest widget among the owners decides; a list with no widget owner at all counts as
    // due.
    for (QObject *owner = list->parent(); owner; owner = owner->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(owner))
            return widget->isVisible();
    }
    return true;
}

// An action outside any list is due while a shown widget displays it.
bool ActionDue(const TCustomAction *action)
{
    // Actions in a list are updated through their list in the first loop, so here they are skipped
    // rather than updated twice.
    if (action->ActionList())
        return false;
    for (QObject *object : action->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (widget && widget->isVisible())
            return true;
    }
    return false;
}

template <class T>
QList<QPointer<T>> Snapshot(const QList<T *> &items)
{
    // Guarded pointers turn null when an item is deleted during an update, so the loops can skip
    // it instead of touching freed memory.
    QList<QPointer<T>> snapshot;
    for (T *item : items)
        snapshot.append(item);
    return snapshot;
}

std::unique_ptr<TPmActionIdleUpdate> &ProgramIdleUpdate()
{
    static std::unique_ptr<TPmActionIdleUpdate> idleUpdate;
    return idleUpdate;
}

} // namespace

TPmActionIdleUpdate::TPmActionIdleUpdate()
{
    // A zero interval runs the update once the event loop is idle after the input; because the
    // filter only starts an inactive timer, a burst of input events gives one update.
    m_afterInput.setSingleShot(true);
    m_afterInput.setInterval(0);
    connect(&m_afterInput, &QTimer::timeout, this, &TPmActionIdleUpdate::UpdateNow);
    m_periodic.setInterval(PeriodMs);
    connect(&m_periodic, &QTimer::timeout, this, &TPmActionIdleUpdate::UpdateNow);
    m_periodic.start();
    qApp->installEventFilter(this);
}

TPmActionIdleUpdate::~TPmActionIdleUpdate()
{
    qApp->removeEventFilter(this);
}

void TPmActionIdleUpdate::UpdateNow()
{
    // An update that runs a nested event loop (a dialog) would let the timers fire again and start
    // UpdateNow inside itself; this flag turns that call into a no-op.
    if (m_updating)
        return;
    m_updating = true;
    // The actions of each list from the last to the first, as the list
    // updates them; one failing update does not keep the others back.
    for (const QPointer<TCustomActionList> &list : Snapshot(TCustomActionList::AllLists())) {
        if (!list || !ListDue(list))
            continue;
        const QList<QPointer<TCustomAction>> actions = Snapshot(list->Actions());
        for (auto action = actions.crbegin(); action != actions.crend(); ++action)
            RunGuarded(*action, [&] {
                // Rechecked inside the guard: an earlier update may have deleted the action or the
                // list, or moved the action to another list.
                if (*action && list && (*action)->ActionList() == list)
                    list->UpdateAction(*action);
            });
    }
    for (const QPointer<TCustomAction> &action : Snapshot(TCustomAction::AllActions()))
        RunGuarded(action, [&] {
            if (action && ActionDue(action))
                action->IdleUpdate();
        });
    m_updating = false;
}

bool TPmActionIdleUpdate::eventFilter(QObject *watched, QEvent *event)
{
    if (IsInput(event->type()) && !m_afterInput.isActive())
        m_afterInput.start();
    // The base filter returns false, so the event is never consumed here.
    return QObject::eventFilter(watched, event);
}

void PmActionIdleUpdateInitialize()
{
    // A second call builds the new instance first; the old one is then destroyed and removes its
    // own event filter.
    ProgramIdleUpdate() = std::make_unique<TPmActionIdleUpdate>();
}

void PmActionIdleUpdateFinalize()
{
    ProgramIdleUpdate().reset();
}
