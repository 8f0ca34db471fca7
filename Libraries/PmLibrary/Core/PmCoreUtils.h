#pragma once

#include "Rtl/PublishedProperties.h"

#include <QMetaObject>
#include <QString>

// Marks of properties of mapped classes, read by the object-to-dataset
// mapping. The maximum text length of a property is PM_MAX_LENGTH.

// Names the nested object whose events the property means.
#define PM_NESTED_EVENT_INFO(Property, PropertyName) Q_CLASSINFO("pm.nestedEvent." #Property, PropertyName)

// The nested object named for the property's events; empty when none.
QString NestedEventPropertyName(const QMetaObject *cls, const QString &propertyName);
