#pragma once

#include "Inspector/InspectorTestClasses.h"

#include <QString>

// The finders offered for TInspectedSettings.Finder: two with display names
// and one plain entry.
TStringList &InspectedFinders();

// Serialized state of an object, to tell whether anything changed.
QByteArray StateOf(const QObject *object);

// Settings with values in every property, two rules and a fast finder.
void FillSettings(TInspectedSettings &settings);
