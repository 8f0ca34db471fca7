#include "NotRegularFiles.h"

#include "Rtl/FileContent.h"
#include "Rtl/RtlTexts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Outcome = FileContent::Outcome;

} // namespace

void PrintTo(FileContent::Outcome outcome, std::ostream *os)
{
    static const char *const names[] = {"Read", "Missing", "NotAFile", "Unreadable", "TooLarge"};
    *os << names[int(outcome)];
}

namespace {

struct ContentCase
{
    const char *name;
    QByteArray content; // of a regular file
    qint64 maxSize;
    Outcome outcome;
    qint64 size; // of a file too large
};

// A regular file is read whole up to the limit, and no further.
TEST(FileContent, ARegularFileIsReadUpToTheLimit)
{
    const ContentCase cases[] = {
        {"empty", "", 10, Outcome::Read, 0},
        {"below the limit", "[DB]\n", 10, Outcome::Read, 0},
        {"at the limit", "0123456789", 10, Outcome::Read, 0},
        {"one byte over", "0123456789A", 10, Outcome::TooLarge, 11},
        {"far over", QByteArray(300000, 'x'), 100000, Outcome::TooLarge, 300000},
        {"unlimited", QByteArray(300000, 'x'), FileContent::Unlimited, Outcome::Read, 0},
    };
    for (const ContentCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plik"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        const FileContent read(path, c.maxSize);
        EXPECT_EQ(read.Result(), c.outcome);
        EXPECT_EQ(read.Bytes(), c.outcome == Outcome::Read ? c.content : QByteArray());
        if (c.outcome == Outcome::TooLarge) {
            EXPECT_EQ(read.Size(), c.size);
        }
    }
}

// A file of /proc says it holds nothing and gives more: what it gives
// counts, and reading stops past the limit.
TEST(FileContent, AFileThatGivesMoreThanItsSizeStopsPastTheLimit)
{
    ASSERT_EQ(QFile(QStringLiteral("/proc/self/status")).size(), 0);
    const FileContent read(QStringLiteral("/proc/self/status"), 100);
    EXPECT_EQ(read.Result(), Outcome::TooLarge);
    EXPECT_EQ(read.Size(), 101);
    EXPECT_TRUE(read.Bytes().isEmpty());
}

// What is no regular file is refused before it is opened, a missing file is
// told apart.
TEST(FileContent, WhatIsNoRegularFileIsRefusedUnopened)
{
    for (const NotRegularFile &kind : NotRegularFiles) {
        SCOPED_TRACE(kind.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plik"));
        ASSERT_TRUE(kind.make(path));
        const FileContent read(path, FileContent::Unlimited);
        EXPECT_EQ(read.Result(), Outcome::NotAFile);
        EXPECT_EQ(read.Reason(), RtlTexts::SNotAFile);
    }
    QTemporaryDir folder;
    const FileContent missing(folder.filePath(QStringLiteral("brak")), 10);
    EXPECT_EQ(missing.Result(), Outcome::Missing);
    EXPECT_FALSE(missing.Reason().isEmpty());
}

} // namespace
