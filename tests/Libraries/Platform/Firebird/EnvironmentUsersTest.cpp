// The engine's folders when several users of one machine run the program:
// copies of programs run as two user ids (the tests run as root and hand
// their copies to the other ids), with the engine's default folders, each
// user's home and a temporary folder they share.

#include "FbTestSupport.h"

#include "Firebird/FbTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Anna = 40001;
constexpr uid_t Bartek = 40002;

void Give(const QString &path, uid_t user, mode_t mode)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, user), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class EngineFoldersOfUsers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "running copies as other users needs root";
        ASSERT_TRUE(m_folder.isValid());
        // The users reach their own folders through the test's, and share
        // the temporary folders as they share /tmp, and a folder for a
        // database of them both.
        Give(m_folder.path(), 0, 0755);
        for (const QString &shared : {Temp(Anna), Temp(Bartek), Shared()}) {
            ASSERT_TRUE(QDir().mkpath(shared));
            Give(shared, 0, 01777);
        }
        for (const uid_t user : {Anna, Bartek}) {
            ASSERT_TRUE(QDir().mkpath(Home(user)));
            Give(Home(user), user, 0755);
        }
    }

    QString Temp(uid_t user) const { return m_folder.filePath(QStringLiteral("tmp-%1").arg(user)); }
    QString Home(uid_t user) const { return m_folder.filePath(QStringLiteral("home-%1").arg(user)); }
    QString Shared() const { return m_folder.filePath(QStringLiteral("wspolny")); }
    QString Database(uid_t user) const { return Home(user) + QStringLiteral("/baza.fdb"); }
    QString SharedDatabase() const { return Shared() + QStringLiteral("/baza.fdb"); }
    // The lock folder a user's copies share.
    QString LockFolder(uid_t user) const { return Home(user) + QStringLiteral("/.cache/FrachtomatTT/firebird-lock"); }
    FbTest::CopyFolders Copy(uid_t user) const { return {Home(user), Temp(user), QString(), QString(), user}; }

    QTemporaryDir m_folder;
};

QString Mode(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1 %2").arg(status.st_uid).arg(status.st_mode & 0777, 0, 8);
}

// Whoever starts first, the other user's program works, each user's lock
// folder is in the user's own home, and neither can look into the other's.
TEST_F(EngineFoldersOfUsers, EachUsersProgramWorksWhoeverStartedFirst)
{
    EXPECT_EQ(FbTest::RunCopy(Copy(Anna), Database(Anna), QStringLiteral("a")),
              QStringList({QStringLiteral("OPEN ") + LockFolder(Anna), QStringLiteral("OK")}));
    EXPECT_EQ(FbTest::RunCopy(Copy(Bartek), Database(Bartek), QStringLiteral("b")),
              QStringList({QStringLiteral("OPEN ") + LockFolder(Bartek), QStringLiteral("OK")}));
    EXPECT_EQ(FbTest::RunCopy(Copy(Anna), Database(Anna), QStringLiteral("a")).value(1), QStringLiteral("OK"));
    EXPECT_EQ(Mode(LockFolder(Anna)), QStringLiteral("%1 700").arg(Anna));
    EXPECT_EQ(Mode(LockFolder(Bartek)), QStringLiteral("%1 700").arg(Bartek));
}

// Folders another user made first where a user's engine folders would be
// (the temporary folder's old names, the cache folder when it is shared)
// do not keep the user from the database, and are not used.
TEST_F(EngineFoldersOfUsers, AnotherUsersFoldersInTheWayDoNotKeepAUserFromTheDatabase)
{
    FbTest::CopyFolders anna = Copy(Anna);
    anna.Cache = Shared();
    const QStringList inTheWay{Shared() + QStringLiteral("/FrachtomatTT"),
                               Shared() + QStringLiteral("/FrachtomatTT/firebird"),
                               Shared() + QStringLiteral("/FrachtomatTT/firebird-lock"),
                               Temp(Anna) + QStringLiteral("/FrachtomatTT-firebird-%1").arg(Anna),
                               Temp(Anna) + QStringLiteral("/FrachtomatTT-firebird-root-%1").arg(Anna)};
    for (const QString &folder : inTheWay) {
        ASSERT_TRUE(QDir().mkpath(folder));
        Give(folder, Bartek, 0777);
    }
    const QStringList lines = FbTest::RunCopy(anna, Database(Anna), QStringLiteral("a"));
    ASSERT_EQ(lines.value(1), QStringLiteral("OK")) << lines.join(u'\n').toStdString();
    const QString lockFolder = lines.value(0).mid(5);
    EXPECT_FALSE(inTheWay.contains(lockFolder)) << lockFolder.toStdString();
    EXPECT_EQ(Mode(lockFolder), QStringLiteral("%1 700").arg(Anna));
}

// Two users on one database file that both may write: the second is refused
// it while the first has it open, nothing either saved is lost, the file
// stays sound, and once the first has ended the second opens it.
TEST_F(EngineFoldersOfUsers, TwoUsersNeverHaveOneDatabaseOpenTogether)
{
    ASSERT_EQ(FbTest::RunCopy(Copy(Anna), SharedDatabase(), QStringLiteral("a")).value(1), QStringLiteral("OK"));
    Give(SharedDatabase(), Anna, 0666);
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(FbTest::StartHoldingCopy(first, Copy(Anna), SharedDatabase()));
    EXPECT_EQ(FbTest::RunCopy(Copy(Bartek), SharedDatabase(), QStringLiteral("b")),
              QStringList(QStringLiteral("BLAD ")
                          + FbTexts::SDatabaseInUseElsewhere.arg(QDir::toNativeSeparators(SharedDatabase()))));
    ASSERT_EQ(FbTest::EndHeldCopy(first), QStringList(QStringLiteral("OK")));
    EXPECT_EQ(FbTest::RunCopy(Copy(Bartek), SharedDatabase(), QStringLiteral("b")).value(1), QStringLiteral("OK"));
    QStringList rows = FbTest::CopiesRows(SharedDatabase());
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("hold"),
                                 QStringLiteral("pierwszy")}));
    EXPECT_EQ(FbTest::ValidationReport(SharedDatabase()), QString());
}

} // namespace
