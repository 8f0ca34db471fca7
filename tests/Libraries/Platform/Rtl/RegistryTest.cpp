/*
 * Checks a registry that keeps each root in its own INI file inside one folder. SetUp points the
 * class at a fresh temporary folder and TearDown clears the override, so each test starts from an
 * empty store and leaves no override for later tests. Tests either write INI text by hand and read
 * it through a Registry, or write through one Registry and read through another to show the values
 * reached the files.
 */
#include "Rtl/Registry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { Registry::SetFolderOverride(m_folder.path()); }
    void TearDown() override { Registry::SetFolderOverride(QString()); }

    // ASSERT_TRUE returns only from this helper, so a failed open leaves the test running without
    // the file.
    void writeFile(const char *name, const char *content)
    {
        QFile file(m_folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_folder;
};

TEST_F(RegistryTest, RootsAreSeparateFilesAndKeysUseBackslashes)
{
    // The first key segment is the INI section and the rest of the key path, joined with
    // backslashes, prefixes each value name. The key Software\A\B with value V is therefore
    // section Software, entry A\B\V.
    writeFile("local_machine.ini",
              "[Software]\nPelmor\\FrachtomatTT\\DBSerwer=host/3050\nPelmor\\FrachtomatTT\\Puste=\n"
              "Pelmor\\FrachtomatTT\\Liczba=12\nPelmor\\FrachtomatTT\\Lista=a,b\n");
    Registry machine(RegistryRoot::LocalMachine);
    ASSERT_TRUE(machine.OpenKeyReadOnly(QStringLiteral("Software\\Pelmor\\FrachtomatTT")));
    EXPECT_EQ(machine.ReadString(QStringLiteral("DBSerwer")), QStringLiteral("host/3050"));
    EXPECT_TRUE(machine.ValueExists(QStringLiteral("Puste")));
    EXPECT_EQ(machine.ReadString(QStringLiteral("Puste")), QString());
    EXPECT_FALSE(machine.ValueExists(QStringLiteral("Brak")));
    EXPECT_EQ(machine.ReadInteger(QStringLiteral("Liczba")), 12);
    EXPECT_EQ(machine.ReadString(QStringLiteral("Lista")), QStringLiteral("a,b"));
    // A text that is not a number makes ReadInteger throw rather than return a value, and a key
    // opened read-only refuses writes with the same exception.
    EXPECT_THROW(machine.ReadInteger(QStringLiteral("DBSerwer")), ERegistryException);
    EXPECT_THROW(machine.WriteInteger(QStringLiteral("Liczba"), 1), ERegistryException);

    Registry user(RegistryRoot::CurrentUser);
    // The current-user root reads another file, absent here, so the same path does not exist under
    // it.
    EXPECT_FALSE(user.OpenKeyReadOnly(QStringLiteral("Software\\Pelmor\\FrachtomatTT")));
    EXPECT_FALSE(user.ValueExists(QStringLiteral("DBSerwer")));
}

TEST_F(RegistryTest, CreatedKeyKeepsWrittenValues)
{
    {
        Registry user;
        // With create false an absent key is not opened; with true the whole path is made.
        EXPECT_FALSE(user.OpenKey(QStringLiteral("Software\\Pelmor\\FrachtomatTT\\DSA"), false));
        ASSERT_TRUE(user.OpenKey(QStringLiteral("Software\\Pelmor\\FrachtomatTT\\DSA"), true));
        user.WriteInteger(QStringLiteral("TaryfaNiezgodneStacje"), 1);
        user.WriteString(QStringLiteral("Tekst"), QStringLiteral("Łódź, Kaliska"));
    }
    Registry again;
    // KeyExists also holds for a leading part of a created path.
    EXPECT_TRUE(again.KeyExists(QStringLiteral("Software\\Pelmor")));
    // Leading and trailing backslashes do not change the key that opens.
    ASSERT_TRUE(again.OpenKeyReadOnly(QStringLiteral("\\Software\\Pelmor\\FrachtomatTT\\DSA\\")));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("TaryfaNiezgodneStacje")), 1);
    EXPECT_EQ(again.ReadString(QStringLiteral("Tekst")), QStringLiteral("Łódź, Kaliska"));
    Registry machine(RegistryRoot::LocalMachine);
    EXPECT_FALSE(machine.KeyExists(QStringLiteral("Software")));
}

TEST_F(RegistryTest, RootThatCannotBeWrittenOpensOnlyForReading)
{
    // A folder that cannot be made (its parent is a file) stands for a root
    // the user has no right to write.
    QFile blocker(m_folder.filePath(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The override is replaced inside the test; TearDown still clears it afterwards.
    Registry::SetFolderOverride(blocker.fileName());
    Registry machine(RegistryRoot::LocalMachine);
    EXPECT_FALSE(machine.OpenKey(QStringLiteral("Software\\Pelmor\\FrachtomatTT"), true));
    EXPECT_THROW(machine.WriteInteger(QStringLiteral("WynikiSprzedazDokl"), 1), ERegistryException);
}

} // namespace
