/*
 * Assignment uses double dispatch: Assign calls the source's AssignTo, and the base AssignTo makes
 * the destination raise an error naming both classes. TComponent watches other objects through
 * their destroyed signal, keeping one connection per watched object in m_watched.
 */
#include "Rtl/Persistent.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

void TPersistent::Assign(const TPersistent *source)
{
    if (!source)
        AssignError(nullptr);
    source->AssignTo(this);
}

void TPersistent::DefineProperties(TFiler *)
{
}

void TPersistent::AssignTo(TPersistent *dest) const
{
    // The destination raises the error, so the message reads "source class to destination class".
    dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent *source) const
{
    const QString sourceName = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(RtlTexts::SAssignError.arg(sourceName, ClassName()));
}

TComponent::TComponent(QObject *owner)
{
    setParent(owner);
}

void TComponent::Notification(QObject *, TOperation)
{
}

void FreeNotification(QObject *component, TComponent *notified)
{
    if (!component || !notified || notified->m_watched.contains(component))
        return;
    // Using notified as the context object drops the connection when notified is destroyed. The
    // stored connection lets RemoveFreeNotification undo the watch.
    notified->m_watched.insert(component, QObject::connect(component, &QObject::destroyed, notified,
                                                           [notified](QObject *destroyed) {
                                                               // The entry is removed before Notification runs, so
                                                               // the handler never sees a stale watch.
                                                               notified->m_watched.remove(destroyed);
                                                               notified->Notification(destroyed, TOperation::opRemove);
                                                           }));
}

void RemoveFreeNotification(QObject *component, TComponent *notified)
{
    if (notified)
        QObject::disconnect(notified->m_watched.take(component));
}

bool IsComponent(const QObject *object)
{
    // A QObject that is not a TPersistent at all still counts as a component.
    return object && (!qobject_cast<const TPersistent *>(object) || qobject_cast<const TComponent *>(object));
}
