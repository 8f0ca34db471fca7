/*
 * Tests the D-Bus service file helpers: the file's text and its quoting, writing into a folder
 * made as needed, and removing the file even when it is already gone. It also tests the error when
 * the folder cannot be made.
 */
#include "Automation/ServiceFile.h"

#include "Rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ServiceFile, TheProgramIsQuotedAsTheBusSplitsTheLine)
{
    // Example: the path is wrapped in single quotes, so its space stays within one argument, and
    // the apostrophe becomes '\'' (close, escaped quote, reopen). " -automation" follows.
    EXPECT_EQ(ServiceFileText(QStringLiteral("A.B"), QStringLiteral("/opt/Mój program/it's")),
              QStringLiteral("[D-BUS Service]\nName=A.B\nExec='/opt/Mój program/it'\\''s' -automation\n"));
}

TEST(ServiceFile, IsWrittenWithItsFolderAndRemoved)
{
    QTemporaryDir folder;
    const QString uslugi = folder.filePath(QStringLiteral("dbus-1/services"));
    ServiceFileWrite(uslugi, QStringLiteral("A.B"), QStringLiteral("/bin/program"));
    QFile plik(uslugi + QStringLiteral("/A.B.service"));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(plik.readAll()),
              ServiceFileText(QStringLiteral("A.B"), QStringLiteral("/bin/program")));
    plik.close();
    ServiceFileRemove(uslugi, QStringLiteral("A.B"));
    EXPECT_FALSE(plik.exists());
    // Removing a file that is already gone does not throw.
    EXPECT_NO_THROW(ServiceFileRemove(uslugi, QStringLiteral("A.B")));
}

TEST(ServiceFile, AFolderThatCannotBeMadeIsReported)
{
    QTemporaryDir folder;
    // A plain file stands where the folder must be made, so the folder cannot be created under it.
    const QString zajety = folder.filePath(QStringLiteral("plik"));
    QFile(zajety).open(QIODevice::WriteOnly);
    try {
        ServiceFileWrite(zajety + QStringLiteral("/services"), QStringLiteral("A.B"), QStringLiteral("/bin/program"));
        // Reached only when the write did not throw.
        FAIL() << "the file was written under a file";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Nie można zapisać pliku usługi ")))
            << e.Message().toStdString();
    }
}

} // namespace
