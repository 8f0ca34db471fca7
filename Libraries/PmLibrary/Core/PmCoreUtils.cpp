/*
 * Reads the class info entry that PM_NESTED_EVENT_INFO declares for a property.
 */
#include "Core/PmCoreUtils.h"

QString NestedEventPropertyName(const QMetaObject *cls, const QString &propertyName)
{
    const QByteArray key = "pm.nestedEvent." + propertyName.toLatin1();
    return ClassInfoValue(cls, key.constData());
}
