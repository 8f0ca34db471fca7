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

#include <pwd.h>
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
    std::string ThroughAViewOfTheSharedFolder(bool overlay, const QString &fileSystem);

    QTemporaryDir m_folder;
};

void WriteFile(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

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
// (the cache folder when it is shared, the temporary folder's old names) do
// not keep the user from the database and are not used. The user is told
// which folder was in the way, and every copy of the user's takes the same
// folders in the user's runtime folder: two copies share the database and
// its row locks, and nothing is left in the temporary folder.
TEST_F(EngineFoldersOfUsers, AnotherUsersFoldersInTheWayDoNotKeepAUserFromTheDatabase)
{
    FbTest::CopyFolders anna = Copy(Anna);
    anna.Cache = Shared();
    anna.Runtime = m_folder.filePath(QStringLiteral("run-%1").arg(Anna));
    ASSERT_TRUE(QDir().mkpath(anna.Runtime));
    Give(anna.Runtime, Anna, 0700);
    const QStringList inTheWay{Shared() + QStringLiteral("/FrachtomatTT"),
                               Shared() + QStringLiteral("/FrachtomatTT/firebird"),
                               Shared() + QStringLiteral("/FrachtomatTT/firebird-lock"),
                               Temp(Anna) + QStringLiteral("/FrachtomatTT-firebird-%1").arg(Anna),
                               Temp(Anna) + QStringLiteral("/FrachtomatTT-firebird-root-%1").arg(Anna)};
    for (const QString &folder : inTheWay) {
        ASSERT_TRUE(QDir().mkpath(folder));
        Give(folder, Bartek, 0777);
    }
    const QString ownInstead = anna.Runtime + QStringLiteral("/FrachtomatTT");
    const QStringList opening{
        QStringLiteral("UWAGA ") + FbTexts::SEnvironmentFolderReplaced.arg(inTheWay.first(), ownInstead),
        QStringLiteral("OPEN ") + ownInstead + QStringLiteral("/firebird-lock")};

    QProcess first;
    QStringList firstOpening;
    ASSERT_NO_FATAL_FAILURE(FbTest::StartHoldingCopy(first, anna, Database(Anna), &firstOpening));
    EXPECT_EQ(firstOpening, opening);
    EXPECT_EQ(FbTest::RunCopy(anna, Database(Anna), QStringLiteral("druga")),
              opening + QStringList({QStringLiteral("ZABLOKOWANY"), QStringLiteral("OK")}));
    EXPECT_EQ(FbTest::EndHeldCopy(first), QStringList(QStringLiteral("OK")));

    QStringList rows = FbTest::CopiesRows(Database(Anna));
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("druga"), QStringLiteral("hold"), QStringLiteral("pierwszy")}));
    EXPECT_EQ(Mode(ownInstead + QStringLiteral("/firebird-lock")), QStringLiteral("%1 700").arg(Anna));
    EXPECT_EQ(QDir(Temp(Anna)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("FrachtomatTT-firebird-%1").arg(Anna),
                           QStringLiteral("FrachtomatTT-firebird-root-%1").arg(Anna)}));
}

// Where neither the cache folder nor a runtime folder can be the user's
// (another user made them first, and also the one Qt falls back to in the
// temporary folder), the user's copies take a folder of the row in the
// temporary folder. One there that another user made, or that the user may
// not open, is passed over for the next; when every one is taken the user
// is told that they belong to another user.
TEST_F(EngineFoldersOfUsers, FoldersOfTheTemporaryRowThatTheUserMayNotOpenArePassedOver)
{
    FbTest::CopyFolders anna = Copy(Anna);
    anna.Cache = Shared();
    const struct passwd *account = ::getpwuid(Anna);
    const QString inTheWay = Shared() + QStringLiteral("/FrachtomatTT");
    const QString qtRuntime = Temp(Anna) + QStringLiteral("/runtime-")
                              + QString::fromLocal8Bit(account ? account->pw_name : "");
    for (const QString &folder : {inTheWay, qtRuntime}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        Give(folder, Bartek, 0700);
    }
    const auto named = [this](int index) {
        return Temp(Anna) + QStringLiteral("/FrachtomatTT-%1-%2").arg(Anna).arg(index);
    };
    const QStringList onTheSecond{
        QStringLiteral("UWAGA ") + FbTexts::SEnvironmentFolderReplaced.arg(inTheWay, named(1)),
        QStringLiteral("OPEN ") + named(1) + QStringLiteral("/firebird-lock"), QStringLiteral("OK")};
    const struct
    {
        const char *Case;
        int Taken;
        uid_t Owner;
        mode_t Mode;
        QStringList Lines;
    } cases[] = {
        {"another user's at 0700", 1, Bartek, 0700, onTheSecond},
        {"the user's own, closed to the user", 1, Anna, 0, onTheSecond},
        {"all of them another user's", 8, Bartek, 0700,
         {QStringLiteral("BLAD ") + FbTexts::SEnvironmentFoldersForeign.arg(named(0), named(7))}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        QStringList taken;
        for (int index = 0; index < c.Taken; ++index) {
            ASSERT_TRUE(QDir().mkpath(named(index)));
            Give(named(index), c.Owner, c.Mode);
            taken.append(QFileInfo(named(index)).fileName());
        }
        EXPECT_EQ(FbTest::RunCopy(anna, Database(Anna), QStringLiteral("a")), c.Lines);
        QStringList left = QDir(Temp(Anna)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.removeOne(QFileInfo(qtRuntime).fileName());
        EXPECT_EQ(left, taken);
        for (int index = 0; index < c.Taken; ++index)
            ASSERT_TRUE(QDir(named(index)).removeRecursively());
    }
    QStringList rows = FbTest::CopiesRows(Database(Anna));
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("pierwszy")}));
}

// Two users start on one database at the same instant: the second start
// waits while the first is inside its claim and looks once that is settled.
// The first opens, the second is told the file is open elsewhere, and the
// file stays sound.
TEST_F(EngineFoldersOfUsers, OfTwoUsersStartingAtOnceExactlyOneOpens)
{
    ASSERT_EQ(FbTest::RunCopy(Copy(Anna), SharedDatabase(), QStringLiteral("a")).value(1), QStringLiteral("OK"));
    Give(SharedDatabase(), Anna, 0666);
    FbTest::CopyFolders anna = Copy(Anna);
    FbTest::CopyFolders bartek = Copy(Bartek);
    anna.HoldInClaim = true;
    bartek.HoldInClaim = true;
    QProcess first;
    QProcess second;
    ASSERT_NO_FATAL_FAILURE(FbTest::StartCopy(first, anna, SharedDatabase(), QStringLiteral("hold")));
    ASSERT_EQ(FbTest::ReadCopyLine(first), QStringLiteral("CLAIMING"));
    ASSERT_NO_FATAL_FAILURE(FbTest::StartCopy(second, bartek, SharedDatabase(), QStringLiteral("b")));
    ASSERT_TRUE(FbTest::RunUntil(
        [&] { return second.canReadLine() || FbTest::ALockOfTheFileIsAwaited(SharedDatabase()); }, 60000));

    first.write("\n");
    EXPECT_EQ(FbTest::ReadCopyLine(first), QStringLiteral("OPEN ") + LockFolder(Anna));
    ASSERT_EQ(FbTest::ReadCopyLine(second), QStringLiteral("CLAIMING"));
    second.write("\n");
    EXPECT_EQ(FbTest::ReadCopyLine(second),
              QStringLiteral("BLAD ") + FbTexts::SDatabaseInUseElsewhere.arg(QDir::toNativeSeparators(SharedDatabase())));
    EXPECT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(FbTest::EndHeldCopy(first), QStringList(QStringLiteral("OK")));
    QStringList rows = FbTest::CopiesRows(SharedDatabase());
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("a"), QStringLiteral("hold"), QStringLiteral("pierwszy")}));
    EXPECT_EQ(FbTest::ValidationReport(SharedDatabase()), QString());
}

// A database the user may not read, or may not write, is said so in Polish
// with the file, not in the engine's words.
TEST_F(EngineFoldersOfUsers, ADatabaseTheUserMayNotReadOrWriteIsSaidSo)
{
    ASSERT_EQ(FbTest::RunCopy(Copy(Bartek), Database(Bartek), QStringLiteral("b")).value(1), QStringLiteral("OK"));
    for (const auto &[mode, message] :
         {std::pair{mode_t(0600), FbTexts::SNoAccessToFile.arg(Database(Bartek))},
          std::pair{mode_t(0644), FbTexts::SNoWriteAccessToDatabase.arg(Database(Bartek))}}) {
        Give(Database(Bartek), Bartek, mode);
        EXPECT_EQ(FbTest::RunCopy(Copy(Anna), Database(Bartek), QStringLiteral("a")),
                  QStringList(QStringLiteral("BLAD ") + message));
    }
}

// A user who reaches a database through a view of the folder another user
// works in would mark a file of another identity than the other's: while
// others may write the file, it is refused through the view. The other's
// rows stay and the file stays sound. Empty when no view can be made here.
std::string EngineFoldersOfUsers::ThroughAViewOfTheSharedFolder(bool overlay, const QString &fileSystem)
{
    EXPECT_EQ(FbTest::RunCopy(Copy(Anna), SharedDatabase(), QStringLiteral("a")).value(1), QStringLiteral("OK"));
    Give(SharedDatabase(), Anna, 0666);
    FbTest::CopyFolders bartek = Copy(Bartek);
    bartek.ViewOf = Shared();
    bartek.View = m_folder.filePath(QStringLiteral("widok"));
    bartek.Overlay = overlay;
    EXPECT_TRUE(QDir().mkpath(bartek.View));
    const QString throughView = bartek.View + QStringLiteral("/baza.fdb");

    QProcess first;
    FbTest::StartHoldingCopy(first, Copy(Anna), SharedDatabase());
    const QStringList lines = FbTest::RunCopy(bartek, throughView, QStringLiteral("b"));
    EXPECT_EQ(FbTest::EndHeldCopy(first), QStringList(QStringLiteral("OK")));
    if (lines == QStringList(FbTest::NoView))
        return "no view of this kind can be made here";
    const QString refusal = FbTexts::SDatabaseOnFileSystemHidingClaims.arg(throughView, fileSystem);
    EXPECT_EQ(lines, QStringList(QStringLiteral("BLAD ") + refusal));
    QStringList rows = FbTest::CopiesRows(SharedDatabase());
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("a"), QStringLiteral("hold"), QStringLiteral("pierwszy")}));
    EXPECT_EQ(FbTest::ValidationReport(SharedDatabase()), QString());
    return std::string();
}

TEST_F(EngineFoldersOfUsers, AViewOfAnotherUsersFolderOpensNoDatabaseOthersMayWrite)
{
    const std::string skipped = ThroughAViewOfTheSharedFolder(false, QStringLiteral("FUSE"));
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

// An overlay mount with the folder as its upper layer shows its files under
// another identity too.
TEST_F(EngineFoldersOfUsers, AnOverlayOfAnotherUsersFolderOpensNoDatabaseOthersMayWrite)
{
    const std::string skipped = ThroughAViewOfTheSharedFolder(true, QStringLiteral("overlay"));
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

// The user's primary group is the user's own only while no one else is in
// it, neither named as its member nor having it as primary group: through a
// FUSE view, the user's database that the group may write opens only then.
TEST_F(EngineFoldersOfUsers, AGroupWithOtherUsersInItIsNotTheUsersOwn)
{
    ASSERT_EQ(FbTest::RunCopy(Copy(Anna), SharedDatabase(), QStringLiteral("a")).value(1), QStringLiteral("OK"));
    Give(SharedDatabase(), Anna, 0660);
    FbTest::CopyFolders anna = Copy(Anna);
    anna.ViewOf = Shared();
    anna.View = m_folder.filePath(QStringLiteral("widok"));
    anna.Users = m_folder.filePath(QStringLiteral("uzytkownicy"));
    ASSERT_TRUE(QDir().mkpath(anna.View));
    ASSERT_TRUE(QDir().mkpath(anna.Users));
    const QString throughView = anna.View + QStringLiteral("/baza.fdb");
    const QString refusal = QStringLiteral("BLAD ")
                            + FbTexts::SDatabaseOnFileSystemHidingClaims.arg(throughView, QStringLiteral("FUSE"));
    const struct
    {
        const char *Case;
        int BarteksGroup;
        const char *AnnasMembers;
        bool Opens;
    } cases[] = {
        {"anna alone", Bartek, "", true},
        {"bartek named as member", Bartek, "anna,bartek", false},
        {"bartek's primary group", Anna, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        WriteFile(anna.Users + QStringLiteral("/passwd"),
                  QStringLiteral("root:x:0:0:root:/root:/bin/sh\n"
                                 "anna:x:%1:%1::%2:/bin/sh\n"
                                 "bartek:x:%3:%4::%5:/bin/sh\n")
                      .arg(Anna)
                      .arg(Home(Anna))
                      .arg(Bartek)
                      .arg(c.BarteksGroup)
                      .arg(Home(Bartek)));
        WriteFile(anna.Users + QStringLiteral("/group"), QStringLiteral("root:x:0:\nanna:x:%1:%2\nbartek:x:%3:\n")
                                                             .arg(Anna)
                                                             .arg(QLatin1String(c.AnnasMembers))
                                                             .arg(Bartek));
        const QStringList lines = FbTest::RunCopy(anna, throughView, QStringLiteral("widok"));
        if (lines == QStringList(FbTest::NoView))
            GTEST_SKIP() << "no FUSE view can be made here";
        if (c.Opens)
            EXPECT_EQ(lines.value(1), QStringLiteral("OK")) << lines.join(u'\n').toStdString();
        else
            EXPECT_EQ(lines, QStringList(refusal));
    }
    EXPECT_EQ(FbTest::ValidationReport(SharedDatabase()), QString());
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
