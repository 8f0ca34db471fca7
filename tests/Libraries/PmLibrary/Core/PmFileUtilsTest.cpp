/*
 * Checks the file helpers. TPmFileNameMacroResolver expands macros, matched in any letter case, to
 * standard folders and to defined values. Other tests cover the program file's folder and name,
 * the log file path, appending lines to a stream and to a file, and the folder creation that the
 * file case needs.
 */
#include "Core/PmFileUtils.h"
#include "TestTexts.h"
#include "Core/PmProperties.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileNameMacros, FolderMacrosAndDefinedOnes)
{
    TPmFileNameMacroResolver resolver;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // %DEFAULT_FOLDER% expands to empty until a folder is defined, which leaves "[]";
    // %COMMON_APPDATA% takes the second standard data location, and value(1) yields an empty
    // string if there is none.
    const struct { const char *text; QString expected; } cases[] = {
        {"%APPDIR%/Dane", QCoreApplication::applicationDirPath() + u("/Dane")},
        {"%appdir%\\x.ini", QCoreApplication::applicationDirPath() + u("\\x.ini")},
        {"%PERSONAL_FOLDER%|%COMMON_DOCUMENTS%", documents + u("|") + documents},
        {"%APPDATA%", QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)},
        {"%LOCAL_APPDATA%", QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)},
        {"%COMMON_APPDATA%", QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).value(1)},
        {"%DESKTOP%", QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)},
        {"[%DEFAULT_FOLDER%]", u("[]")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resolver.ExpandFileNameValue(u(c.text)), c.expected) << c.text;

    resolver.DefineDefaultFolder(u("/srv/tt"));
    // A defined macro may contain other macros, which expand in turn; the definition at 743 makes
    // the two refer to each other, after which any expansion, even of text with no macro, throws.
    resolver.DefineMacro(u("%RAPORT%"), u("%DEFAULT_FOLDER%/Wyniki.xml"));
    EXPECT_EQ(resolver.ExpandFileNameValue(u("%raport%")), u("/srv/tt/Wyniki.xml"));
    EXPECT_EQ(resolver.MacrosValues().Values(u("%RAPORT%")).FieldName(), u("%RAPORT%"));
    resolver.DefineMacro(u("%DEFAULT_FOLDER%"), u("%RAPORT%"));
    EXPECT_THROW(resolver.ExpandFileNameValue(u("x")), Exception);
}

TEST(FileNameMacros, ResolveFileNameWithAndWithoutDefaultFolder)
{
    // With an empty default folder the macro is simply removed and the separator after it stays.
    EXPECT_EQ(TPmFileNameMacroResolver::ResolveFileName(u("%DEFAULT_FOLDER%\\plik.txt"), QString()), u("\\plik.txt"));
    EXPECT_EQ(TPmFileNameMacroResolver::ResolveFileName(u("%DEFAULT_FOLDER%/plik.txt"), u("/tmp/a")), u("/tmp/a/plik.txt"));
}

TEST(ProgramFolder, NamesOfTheProgramFile)
{
    const QString program = QCoreApplication::applicationFilePath();
    EXPECT_EQ(ExeFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(ExePathWithoutExt(), program); // a Linux program file has no extension
    // Only the last extension goes; both separators are handled, a dot in a folder name is
    // ignored, and empty input gives empty output.
    const struct { const char *path; const char *expected; } cases[] = {
        {"C:\\Program Files\\Pelmor\\FrachtomatTT.exe", "FrachtomatTT"},
        {"/opt/tt/dane.v1/tt_cargo.xml", "tt_cargo"},
        {"archiwum.tar.gz", "archiwum.tar"},
        {"/opt/tt/bez_rozszerzenia", "bez_rozszerzenia"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileNameWithoutExt(u(c.path)), u(c.expected)) << c.path;
    // The log name is the program's file name plus ".log"; a blank folder falls back to the
    // application's local data location.
    const QString logName = QFileInfo(program).fileName() + u(".log");
    EXPECT_EQ(LogFilePath(u("/var/tmp/logi")), u("/var/tmp/logi/") + logName);
    EXPECT_EQ(LogFilePath(u("  ")), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u("/") + logName);
}

TEST(LogFile, LinesOnAStream)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    buffer.write("start\r\n");
    buffer.seek(0);
    // Empty text writes nothing under any flags.
    AppendToLogStream(buffer, QString(), true, true);
    AppendToLogStream(buffer, QString(), false, false);
    EXPECT_EQ(buffer.data(), QByteArray("start\r\n"));
    // Writing goes to the end even though the buffer was positioned at 0. With the first flag set
    // and no time stamp a line starts with a space; with it cleared, a blank line comes first.
    // Each line ends in CRLF and is UTF-8.
    AppendToLogStream(buffer, u("Błąd: brak stawki"), true, false);
    AppendToLogStream(buffer, u("drugi"), false, false);
    EXPECT_EQ(buffer.data(), QByteArray("start\r\n Błąd: brak stawki\r\n\r\ndrugi\r\n"));

    QBuffer stamped;
    stamped.open(QIODevice::WriteOnly);
    AppendToLogStream(stamped, u("x"), true, true);
    // With the time stamp, the line starts with the date and the time to milliseconds, then a
    // space and the text.
    const QRegularExpression line(u("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} x\\r\\n$"));
    EXPECT_TRUE(line.match(QString::fromUtf8(stamped.data())).hasMatch()) << stamped.data().constData();
}

TEST(LogFile, AppendsToAFileInAFolderItCreates)
{
    QTemporaryDir root;
    const QString folder = root.filePath(u("logi/2019"));
    // Missing folders along the path are created, and each call appends one line.
    AppendToLogFile(u("pierwszy"), folder, true, false);
    AppendToLogFile(u("żółw"), folder, true, false);
    QFile file(LogFilePath(folder));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), u(" pierwszy\r\n żółw\r\n"));

    // A file in the place of a folder makes folder creation fail, which surfaces as EInOutError.
    QFile blocker(root.filePath(u("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        AppendToLogFile(u("x"), root.filePath(u("plik/pod")), true, false);
        FAIL() << "no exception";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.Message(), u("Nie można utworzyć katalogu."));
    }
}

} // namespace
