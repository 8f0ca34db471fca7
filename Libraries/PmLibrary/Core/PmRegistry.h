#pragma once

#include "Rtl/Registry.h"

// The stored value when the open key has a value of that name, else the default.
int RegistryReadIntegerDef(const Registry &registry, const QString &name, int defaultValue);
QString RegistryReadStringDef(const Registry &registry, const QString &name, const QString &defaultValue);
