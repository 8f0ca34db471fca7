#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test of the application in folders of its own: the user's configuration
// folder (XDG_CONFIG_HOME), both registry roots and the program's folder.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString ConfigFolder() const { return m_folder.filePath(QStringLiteral("config")); }
    QString ProgramFolder() const { return m_folder.filePath(QStringLiteral("program")); }
    QString TempPath(const QString &name) const { return m_folder.filePath(name); }

    // A value of the machine-wide key "Software\Pelmor\FrachtomatTT".
    static void WriteMachineValue(const QString &name, const QString &value);
    static QString ReadMachineValue(const QString &name);
    // The settings file next to the program.
    void WriteProgramIni(const QString &content) const;

private:
    QTemporaryDir m_folder;
    QByteArray m_configHome;
    QByteArray m_dataDirs;
};
