/*
 * Checks the registry reader against an INI file in a temporary folder that stands in for the
 * local-machine root. A value that is present but empty stays empty, and only absent names take
 * the supplied default, for strings and integers alike.
 */
#include "Core/PmRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PmRegistry, DefaultsOnlyForMissingValues)
{
    QTemporaryDir folder;
    // Set before the Registry below is built, so that it reads the file written into this folder.
    Registry::SetFolderOverride(folder.path());
    QFile file(folder.filePath(QStringLiteral("local_machine.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The form an administrator writes by hand: the key as the section.
    file.write("[Software\\Pelmor\\FrachtomatTT]\nWydrukPlikRaportu=\nWynikiSprzedazDokl=0\n");
    file.close();

    Registry registry(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.OpenKeyReadOnly(QStringLiteral("Software\\Pelmor\\FrachtomatTT")));
    EXPECT_EQ(RegistryReadStringDef(registry, QStringLiteral("WydrukPlikRaportu"), QStringLiteral("domyślny")), QString());
    EXPECT_EQ(RegistryReadStringDef(registry, QStringLiteral("Brak"), QStringLiteral("domyślny")), QStringLiteral("domyślny"));
    EXPECT_EQ(RegistryReadIntegerDef(registry, QStringLiteral("WynikiSprzedazDokl"), 1), 0);
    EXPECT_EQ(RegistryReadIntegerDef(registry, QStringLiteral("Brak"), 4), 4);
    // Clearing the override keeps later tests from reading the temporary folder, which is deleted
    // at the end of this test.
    Registry::SetFolderOverride(QString());
}

} // namespace
