/*
 * Reads a named value from the registry's open key and returns the caller's default when no such
 * value exists.
 */
#include "Core/PmRegistry.h"

int RegistryReadIntegerDef(const Registry &registry, const QString &name, int defaultValue)
{
    return registry.ValueExists(name) ? registry.ReadInteger(name) : defaultValue;
}

QString RegistryReadStringDef(const Registry &registry, const QString &name, const QString &defaultValue)
{
    return registry.ValueExists(name) ? registry.ReadString(name) : defaultValue;
}
