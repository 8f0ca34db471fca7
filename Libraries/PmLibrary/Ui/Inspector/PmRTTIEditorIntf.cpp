/*
 * Two helpers the panels share: moving a panel's registration from one container to another, and
 * building the caption that names an object in a panel's header.
 */
#include "Ui/Inspector/PmRTTIEditorIntf.h"

#include "Rtl/Collections.h"
#include "Rtl/Persistent.h"
#include "Ui/PmUiTexts.h"

void AttachPanel(QObject *panel, IRTTIContainer *&attached, IRTTIContainer *container)
{
    // Either side may be null; the old container is left before the new one is recorded and
    // joined.
    if (attached)
        attached->UnregisterEditor(panel);
    attached = container;
    if (attached)
        attached->RegisterEditor(panel);
}

QString ObjectCaption(const QObject *object, const QString &otherwise)
{
    if (!object)
        return QString();
    const QString className = QString::fromLatin1(object->metaObject()->className());
    if (IsComponent(object))
        return PmUiTexts::SObjectCaption.arg(object->objectName(), className);
    if (const auto *item = qobject_cast<const TCollectionItem *>(object))
        return PmUiTexts::SObjectCaption.arg(item->DisplayName(), className);
    return otherwise;
}
