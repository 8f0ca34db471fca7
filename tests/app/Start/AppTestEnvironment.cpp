/*
 * Supplies the shared fixture for the application tests. A global gtest environment starts the
 * program's modules once for the whole test process, with the database engine kept in a temporary
 * folder. AppTest then gives each test its own temporary folders for configuration, per-machine
 * data, the registry and the program. Its SetUp saves and replaces XDG_CONFIG_HOME and
 * XDG_DATA_DIRS, and TearDown clears the overrides and restores the saved values.
 */
#include "AppTestEnvironment.h"

#include "Start/AppModules.h"
#include "ProgramSettings/SettingsTexts.h"
#include "engine/EngineFolders.h"
#include "Firebird/FbEnvironment.h"
#include "Rtl/Registry.h"

#include <QDir>
#include <QFile>

namespace {

// The start-up registrations of the whole program, as its main runs them.
class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The engine of the test process in folders of its own, away from
        // any running copy of the program.
        ASSERT_TRUE(m_silnik.isValid());
        // The engine gets its root and lock folders before the modules are added and initialized.
        Fb::Environment::Prepare(m_silnik.filePath(QStringLiteral("root")), m_silnik.filePath(QStringLiteral("lock")));
        ProgramModulyDodaj(m_startUp);
        m_startUp.Initialize();
    }
    void TearDown() override { m_startUp.Finalize(); }

private:
    QTemporaryDir m_silnik;
    TPmStartUp m_startUp;
};

// Registering at static initialization makes gtest run SetUp before the first test and TearDown
// after the last; gtest owns the object.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace

void AppTest::SetUp()
{
    // A fatal failure here makes gtest skip the test body.
    ASSERT_TRUE(m_folder.isValid());
    ASSERT_TRUE(QDir().mkpath(ProgramFolder()));
    // The old values are kept for TearDown; an unset variable is kept as an empty QByteArray.
    m_configHome = qgetenv("XDG_CONFIG_HOME");
    m_dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigFolder()));
    // The per-machine data folder, where the contracts database is made.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_folder.filePath(QStringLiteral("machine"))));
    Registry::SetFolderOverride(m_folder.filePath(QStringLiteral("registry")));
    SetEngineProgramFolder(ProgramFolder());
}

void AppTest::TearDown()
{
    SetEngineProgramFolder(QString());
    Registry::SetFolderOverride(QString());
    qputenv("XDG_CONFIG_HOME", m_configHome);
    qputenv("XDG_DATA_DIRS", m_dataDirs);
}

void AppTest::WriteMachineValue(const QString &name, const QString &value)
{
    Registry machine(RegistryRoot::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(SettingsTexts::SKluczUstawien, true));
    machine.WriteString(name, value);
}

QString AppTest::ReadMachineValue(const QString &name)
{
    Registry machine(RegistryRoot::LocalMachine);
    // The read-only open never creates the key; an absent key yields an empty QString.
    return machine.OpenKeyReadOnly(SettingsTexts::SKluczUstawien) ? machine.ReadString(name) : QString();
}

void AppTest::WriteProgramIni(const QString &content) const
{
    // The program's folder was made by SetUp; each call overwrites the file with the content as
    // UTF-8.
    QFile file(ProgramFolder() + QStringLiteral("/FrachtomatTT.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
}
