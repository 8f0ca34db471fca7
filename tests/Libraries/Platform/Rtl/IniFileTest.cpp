/*
 * Tests IniFile, which loads a settings file into memory and reads and writes typed values by
 * section and key, ignoring case. Changes reach the disk only when UpdateFile runs. Each test
 * builds its files in a QTemporaryDir, so nothing outlives the test. The cases cover files written
 * by hand, and damage detection that keeps one copy of the damaged original. They also cover typed
 * round trips, listing and deleting, a 20,000-key section, sections named twice, files refused as
 * not regular or too large, and a save that cannot be written.
 */
#include "NotRegularFiles.h"

#include "Rtl/Exceptions.h"
#include "Rtl/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns an empty array both for an empty file and for one that cannot be opened. Callers only
// compare it with expected content.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file of the size, sparse: quickly made however large.
bool fileOfZeros(const QString &path, qint64 size)
{
    QFile file(path);
    // Fails if either the open or the resize fails, and callers assert on the result.
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

TEST(IniFile, ReadsWhatWasWrittenByHandIgnoringCase)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("FrachtomatTT.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text starts with a UTF-8 byte order mark and uses CRLF line ends, and both must be
    // ignored. Spaces around a plain value are trimmed, a double-quoted value keeps its inner
    // spaces, and a key may contain parentheses.
    file.write("\xEF\xBB\xBF; settings\r\n[DB]\r\nDBSerwer = localhost:3050 \r\nNormPos(1920x1080)=1,2,3\r\n"
               "Liczba=12\r\nZla=12a\r\nCytat=\" a \"\r\n[DBTowary]\r\nuser_name=SYSDBA\r\n");
    file.close();

    const IniFile ini(path);
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("db")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Brak")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("db"), QStringLiteral("dbserwer"), QString()), QStringLiteral("localhost:3050"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("DB"), QStringLiteral("NormPos(1920x1080)"), QString()), QStringLiteral("1,2,3"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("DB"), QStringLiteral("Liczba"), -1), 12);
    // "12a" is not a whole number, so the default -1 comes back.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("DB"), QStringLiteral("Zla"), -1), -1);
    EXPECT_EQ(ini.ReadString(QStringLiteral("DB"), QStringLiteral("Cytat"), QString()), QStringLiteral(" a "));
    EXPECT_EQ(ini.ReadString(QStringLiteral("DBTowary"), QStringLiteral("user_name"), QString()), QStringLiteral("SYSDBA"));
    // user_name exists only in another section, so the default is returned.
    EXPECT_EQ(ini.ReadString(QStringLiteral("DB"), QStringLiteral("user_name"), QStringLiteral("brak")), QStringLiteral("brak"));
}

// A file nothing could have written whole is damaged; writing keeps a copy
// of it beside the new file, once.
TEST(IniFile, ADamagedFileIsToldAndKeptBeforeItIsWritten)
{
    struct Case
    {
        const char *name;
        QByteArray content;
        bool damaged;
    };
    // Damage means content no writer produces: an empty file, invalid UTF-8, NUL bytes, a key
    // before any section, or a line that is neither a key nor a section.
    const Case cases[] = {
        {"sound", "; settings\n[DB]\nDBSerwer=x\n\n[Okna]\n", false},
        {"empty", "", true},
        {"not UTF-8", "[DB]\nDBSerwer=\xff\xfe\n", true},
        {"zero bytes", QByteArray("[DB]\nA=1\n\0\0\0", 13), true},
        {"a key before any section", "A=1\n[DB]\n", true},
        {"a line that is no key", "[DB]\n#$%^&\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("FrachtomatTT.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        IniFile ini(path);
        EXPECT_EQ(ini.Damaged(), c.damaged);
        ini.WriteString(QStringLiteral("DB"), QStringLiteral("DBSerwer"), QStringLiteral("nowy"));
        // UpdateFile runs twice to check the damaged original is copied only on the first save.
        // After that save the file is no longer Damaged.
        ini.UpdateFile();
        ini.UpdateFile();
        EXPECT_FALSE(ini.Damaged());
        // The copy's name is the file name plus a suffix and a varying tail, so it is matched by
        // wildcard.
        const QStringList copies = QDir(folder.path()).entryList({QStringLiteral("FrachtomatTT.ini.uszkodzony-*")});
        ASSERT_EQ(copies.size(), c.damaged ? 1 : 0);
        if (c.damaged) {
            // The copy holds the original bytes unchanged.
            EXPECT_EQ(fileContent(folder.filePath(copies.first())), c.content);
        }
        // A fresh IniFile reads the new value back, so the new file was written whole.
        EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("DB"), QStringLiteral("DBSerwer"), QString()),
                  QStringLiteral("nowy"));
    }
}

TEST(IniFile, TypedValuesSurviveASaveAndLoad)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bag.ini"));
    const TDateTime moment = TDateTime::Encode(2019, 5, 6, 13, 45, 10, 123);
    const TDateTime day = TDateTime::Encode(2019, 5, 6);
    // 0.1 + 0.2 has no short decimal form, so its exact return shows floats are saved with enough
    // digits to restore the same double.
    const double floats[] = {0.1 + 0.2, -1.5, 1e20, 1.2346, 0};
    {
        IniFile ini(path);
        // Leading and trailing spaces and an "=" inside the value must all come back unchanged
        // after a save and load.
        ini.WriteString(QStringLiteral("Wagon"), QStringLiteral("Nazwa"), QStringLiteral(" Łódź=Kaliska "));
        ini.WriteInteger(QStringLiteral("Wagon"), QStringLiteral("Osie"), -4);
        ini.WriteString(QStringLiteral("Wagon"), QStringLiteral("Cytat"), QStringLiteral("\"x\""));
        ini.WriteBool(QStringLiteral("Wagon"), QStringLiteral("Calopoc"), true);
        ini.WriteDateTime(QStringLiteral("Wagon"), QStringLiteral("Chwila"), moment);
        ini.WriteDateTime(QStringLiteral("Wagon"), QStringLiteral("Dzien"), day);
        for (int i = 0; i < 5; ++i)
            ini.WriteFloat(QStringLiteral("Liczby"), QStringLiteral("F%1").arg(i), floats[i]);
        // Section and key differ only in case, so this overwrites Osie instead of adding a key,
        // and the file keeps the first spelling.
        ini.WriteInteger(QStringLiteral("wagon"), QStringLiteral("OSIE"), 6); // the same key again
        ini.UpdateFile();
    }
    // Matching "\n" right after the value shows lines end in LF with no CR, and a date-only value
    // is saved without a time.
    EXPECT_TRUE(fileContent(path).contains("Dzien=2019-05-06\n"));
    EXPECT_TRUE(fileContent(path).contains("Osie=6\n"));
    const IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Wagon"), QStringLiteral("Nazwa"), QString()), QStringLiteral(" Łódź=Kaliska "));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Wagon"), QStringLiteral("Cytat"), QString()), QStringLiteral("\"x\""));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Wagon"), QStringLiteral("Osie"), 0), 6);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Wagon"), QStringLiteral("Calopoc"), false));
    EXPECT_EQ(ini.ReadDateTime(QStringLiteral("Wagon"), QStringLiteral("Chwila"), TDateTime()), moment);
    EXPECT_EQ(ini.ReadDateTime(QStringLiteral("Wagon"), QStringLiteral("Dzien"), TDateTime()), day);
    // The -7 default never appears, and each double must match exactly.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ini.ReadFloat(QStringLiteral("Liczby"), QStringLiteral("F%1").arg(i), -7), floats[i]) << i;
}

TEST(IniFile, ListsErasesAndDeletesIgnoringCase)
{
    QTemporaryDir folder;
    IniFile ini(folder.filePath(QStringLiteral("u.ini")));
    // A backslash is an ordinary character in a section name, so "Main\dbg" is a section of its
    // own.
    for (const char *section : {"Main", "Main\\dbg", "Inne"})
        ini.WriteString(QString::fromUtf8(section), QStringLiteral("NormPos"), QStringLiteral("1,2,3,4"));
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("ShowCmd"), QStringLiteral("1"));
    // Sections and keys are listed in the order first written, in their written spelling, whatever
    // case the lookup uses.
    EXPECT_EQ(ini.ReadSections(), QStringList({QStringLiteral("Main"), QStringLiteral("Main\\dbg"), QStringLiteral("Inne")}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("MAIN")), QStringList({QStringLiteral("NormPos"), QStringLiteral("ShowCmd")}));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("Brak")).isEmpty());
    ini.DeleteKey(QStringLiteral("main"), QStringLiteral("normpos"));
    // EraseSection removes the whole section, found ignoring case.
    ini.EraseSection(QStringLiteral("inne"));
    EXPECT_EQ(ini.ReadSections(), QStringList({QStringLiteral("Main"), QStringLiteral("Main\\dbg")}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Main")), QStringList({QStringLiteral("ShowCmd")}));
}

// A section of 20,000 keys (a grid's stored layout can grow so) is read
// key by key as the program reads it. The keys keep the file's order, are
// found ignoring case, the first of two equal keys counts, and deleting
// keys keeps every other one found. What a lookup costs is NamedEntries'.
TEST(IniFile, EveryKeyOfALargeSectionIsFoundInFileOrder)
{
    const int keyCount = 20000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("uklad.ini"));
    // A section before the large one holds its own Kolumna1, to check that lookups stay within the
    // named section.
    QByteArray text = "[Inna]\nKolumna1=obca\n[Kolumny]\n";
    QStringList written;
    for (int i = 0; i < keyCount; ++i) {
        written.append(QStringLiteral("Kolumna%1").arg(i));
        text += written.last().toUtf8() + '=' + QByteArray::number(i) + '\n';
    }
    // A second spelling of Kolumna7 at the end, which lookups must not see.
    text += "KOLUMNA7=drugi raz\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    IniFile ini(path);
    const QString section = QStringLiteral("kolumny");
    const QStringList keys = ini.ReadSection(section);
    // ReadSection lists every line's key, duplicates included, so it returns keyCount + 1 names.
    EXPECT_EQ(keys, written + QStringList{QStringLiteral("KOLUMNA7")});
    // Upper-cased keys test the case-insensitive lookup. For KOLUMNA7, the first entry's value 7
    // wins over "drugi raz".
    for (int i = 0; i < keyCount; ++i)
        ASSERT_EQ(ini.ReadInteger(section, keys[i].toUpper(), -1), i) << qPrintable(keys[i]);

    // Deleting kolumna7 removes both of its entries. With Kolumna100 that is three keys gone from
    // keyCount + 1, leaving keyCount - 2.
    ini.DeleteKey(section, QStringLiteral("kolumna7"));
    ini.DeleteKey(section, QStringLiteral("Kolumna100"));
    EXPECT_EQ(ini.ReadSection(section).size(), keyCount - 2);
    EXPECT_FALSE(ini.ValueExists(section, QStringLiteral("Kolumna7")));
    // The neighbours of each deleted key, and the first and last keys, are still found with their
    // own values.
    for (const int i : {0, 6, 8, 99, 101, keyCount - 1})
        EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("kolumna%1").arg(i), -1), i) << i;
    // A key written again after being deleted goes to the end of its section, in the spelling
    // given.
    ini.WriteString(section, QStringLiteral("kolumna7"), QStringLiteral("nowa"));
    EXPECT_EQ(ini.ReadSection(section).last(), QStringLiteral("kolumna7"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("INNA"), QStringLiteral("kolumna1"), QString()), QStringLiteral("obca"));
}

// A section named again further on, in any case, goes on where it was: its
// keys there are found (the first of two equal keys counts, as within one
// section) and it is listed once, under its first name.
TEST(IniFile, ASectionNamedAgainGoesOn)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("FrachtomatTT.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // S is named three times, once as "s". Its keys merge in order a, b, a, c, and a=1 wins over
    // the later a=3.
    file.write("[S]\na=1\n[T]\na=t\n[S]\nb=2\na=3\n[s]\nc=4\n");
    file.close();

    IniFile ini(path);
    EXPECT_FALSE(ini.Damaged());
    // The second pass saves and reloads, checking the merged form is written back and reads the
    // same.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as read" : "written back and read again");
        EXPECT_EQ(ini.ReadSections(), QStringList({QStringLiteral("S"), QStringLiteral("T")}));
        EXPECT_EQ(ini.ReadSection(QStringLiteral("s")),
                  QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("a"), QString()), QStringLiteral("1"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("b"), QString()), QStringLiteral("2"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("c"), QString()), QStringLiteral("4"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("a"), QString()), QStringLiteral("t"));
        ini.UpdateFile();
        ini = IniFile(path);
    }
}

// A file that is no settings file is refused naming it, and nothing is read
// from it: a link to /dev/zero was read until the memory ran out, 100 MB of
// keys took a minute. A file of the largest size allowed is read.
TEST(IniFile, WhatIsNoSettingsFileIsRefusedUnread)
{
    struct Case
    {
        const char *name;
        bool (*make)(const QString &path);
        QString message; // empty: read
    };
    // One byte over MaxFileSize must be refused before reading. Exactly MaxFileSize is read, and
    // because it is all zero bytes it counts as Damaged.
    std::vector<Case> cases = {
        {"larger than any", [](const QString &path) { return fileOfZeros(path, IniFile::MaxFileSize + 1); },
         QStringLiteral("jest za duży: ma %1 bajtów, a plik ustawień może mieć najwyżej %2 bajtów.")
             .arg(IniFile::MaxFileSize + 1).arg(IniFile::MaxFileSize)},
        {"as large as allowed", [](const QString &path) { return fileOfZeros(path, IniFile::MaxFileSize); }, QString()},
    };
    // Every kind of non-regular file is refused with the same reason.
    for (const NotRegularFile &kind : NotRegularFiles)
        cases.push_back({kind.name, kind.make, QStringLiteral("to nie jest zwykły plik")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("FrachtomatTT.ini"));
        ASSERT_TRUE(c.make(path));
        // Only the read case may construct without a throw. A throw in that case fails the second
        // check, because its expected message is empty.
        try {
            const IniFile ini(path);
            EXPECT_TRUE(c.message.isEmpty()) << "read";
            EXPECT_TRUE(ini.Damaged());
        } catch (const EFOpenError &error) {
            EXPECT_TRUE(error.Message().contains(path)) << error.Message().toStdString();
            EXPECT_TRUE(!c.message.isEmpty() && error.Message().contains(c.message)) << error.Message().toStdString();
        }
    }
}

TEST(IniFile, UnwritableFileRaisesAndLeavesNothing)
{
    QTemporaryDir folder;
    // The folder "brak" is never created, so the save cannot be written.
    IniFile ini(folder.filePath(QStringLiteral("brak/plik.ini")));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    // The failed save throws and leaves no file at the path, not even a partial one.
    EXPECT_THROW(ini.UpdateFile(), Exception);
    EXPECT_FALSE(QFile::exists(ini.FileName()));
}

} // namespace
