// The engine's folders when several users of one machine run the program:
// copies of programs run as two user ids (the tests run as root and hand
// their copies to the other ids), each on its own database, with the
// engine's default folders under a temporary folder of the test's own.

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

class EngineFoldersOfUsers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "running copies as other users needs root";
        ASSERT_TRUE(m_folder.isValid());
        // The users reach their own folders through the test's, and share a
        // temporary folder as they share /tmp.
        ASSERT_EQ(::chmod(QFile::encodeName(m_folder.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir().mkpath(Temp()));
        ASSERT_EQ(::chmod(QFile::encodeName(Temp()).constData(), 01777), 0);
        for (const uid_t user : {Anna, Bartek}) {
            ASSERT_TRUE(QDir().mkpath(Home(user)));
            ASSERT_EQ(::chown(QFile::encodeName(Home(user)).constData(), user, user), 0);
        }
    }

    QString Temp() const { return m_folder.filePath(QStringLiteral("tmp")); }
    QString Home(uid_t user) const { return m_folder.filePath(QStringLiteral("home-%1").arg(user)); }
    QString Database(uid_t user) const { return Home(user) + QStringLiteral("/baza.fdb"); }
    // The lock folder a user's copies share.
    QString LockFolder(uid_t user) const { return Temp() + QStringLiteral("/FrachtomatTT-firebird-%1").arg(user); }

    // A copy of the program run as the user, on the user's database.
    void Start(QProcess &copy, uid_t user, const QStringList &arguments = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"FIREBIRD", "FIREBIRD_LOCK", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("HOME"), Home(user));
        environment.insert(QStringLiteral("TMPDIR"), Temp());
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString id = QString::number(user);
        copy.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                                          QStringLiteral("--clear-groups"), QStringLiteral(PM_FB_USER),
                                                          Database(user)}
                                                  + arguments);
        ASSERT_TRUE(copy.waitForStarted(10000));
    }

    // The lines a copy printed until it ended.
    QStringList Run(uid_t user) const
    {
        QProcess copy;
        Start(copy, user);
        EXPECT_TRUE(copy.waitForFinished(60000));
        return QString::fromUtf8(copy.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_folder;
};

// Whoever starts first, the other user's program works, and neither user
// can look into the other's lock folder.
TEST_F(EngineFoldersOfUsers, EachUsersProgramWorksWhoeverStartedFirst)
{
    EXPECT_EQ(Run(Anna), QStringList({QStringLiteral("OPEN ") + LockFolder(Anna), QStringLiteral("OK")}));
    EXPECT_EQ(Run(Bartek), QStringList({QStringLiteral("OPEN ") + LockFolder(Bartek), QStringLiteral("OK")}));
    EXPECT_EQ(Run(Anna).value(1), QStringLiteral("OK"));
    for (const uid_t user : {Anna, Bartek}) {
        struct stat status = {};
        ASSERT_EQ(::stat(QFile::encodeName(LockFolder(user)).constData(), &status), 0);
        EXPECT_EQ(status.st_uid, user);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
    }
}

// A folder another user made at the place of a user's lock folder is
// refused with a message naming it, not used.
TEST_F(EngineFoldersOfUsers, AnotherUsersFolderInTheWayIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(LockFolder(Anna)));
    ASSERT_EQ(::chown(QFile::encodeName(LockFolder(Anna)).constData(), Bartek, Bartek), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(LockFolder(Anna)).constData(), 0777), 0);
    EXPECT_EQ(Run(Anna), QStringList(QStringLiteral("BLAD ")
                                     + FbTexts::SEnvironmentFolderForeign.arg(QDir::toNativeSeparators(LockFolder(Anna)))));
    EXPECT_FALSE(QFileInfo::exists(Database(Anna)));
}

// Two copies of one user share the lock folder, and so one database.
TEST_F(EngineFoldersOfUsers, CopiesOfOneUserShareTheDatabase)
{
    EXPECT_EQ(Run(Anna).value(1), QStringLiteral("OK"));
    QProcess first;
    Start(first, Anna, {QStringLiteral("hold")});
    ASSERT_TRUE(first.waitForReadyRead(60000));
    EXPECT_EQ(QString::fromUtf8(first.readLine()).trimmed(), QStringLiteral("OPEN ") + LockFolder(Anna));
    EXPECT_EQ(Run(Anna).value(1), QStringLiteral("OK"));
    first.write("\n");
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(first.readAll()).trimmed(), QStringLiteral("OK"));
}

} // namespace
