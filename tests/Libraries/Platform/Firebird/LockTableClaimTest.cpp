// One database file opened embedded by several processes of one user: the
// copies that share a lock table share the file, with its row locks; a copy
// with another lock table is refused the file while the others have it.

#include "FbTestSupport.h"

#include "Firebird/FbError.h"
#include "Firebird/FbTexts.h"
#include "Firebird/LockTableClaim.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Refusal(const QString &database)
{
    return QStringLiteral("BLAD ") + FbTexts::SDatabaseInUseElsewhere.arg(QDir::toNativeSeparators(database));
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

class OneDatabaseOfOneUser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_EQ(FbTest::RunCopy(Copy(QStringLiteral("tmp1")), Database(), QStringLiteral("pierwsza")).value(1),
                  QStringLiteral("OK"));
    }

    QString Database() const { return m_folder.filePath(QStringLiteral("baza.fdb")); }
    // A copy with the user's home and its own temporary folder.
    FbTest::CopyFolders Copy(const QString &temp) const
    {
        QDir(m_folder.path()).mkpath(temp);
        QDir(m_folder.path()).mkpath(QStringLiteral("home"));
        return {m_folder.filePath(QStringLiteral("home")), m_folder.filePath(temp)};
    }

    QTemporaryDir m_folder;
};

// Copies started with different temporary folders find one lock table: the
// second is refused the row the first holds, and both rows are kept.
TEST_F(OneDatabaseOfOneUser, CopiesWithTwoTemporaryFoldersShareTheRowLocks)
{
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(FbTest::StartHoldingCopy(first, Copy(QStringLiteral("tmp1")), Database()));
    const QStringList second = FbTest::RunCopy(Copy(QStringLiteral("tmp2")), Database(), QStringLiteral("druga"));
    EXPECT_EQ(second.mid(1), QStringList({QStringLiteral("ZABLOKOWANY"), QStringLiteral("OK")}));
    EXPECT_EQ(FbTest::EndHeldCopy(first), QStringList(QStringLiteral("OK")));
    EXPECT_EQ(Sorted(FbTest::CopiesRows(Database())), Sorted({"pierwszy", "pierwsza", "druga", "hold"}));
    EXPECT_EQ(FbTest::ValidationReport(Database()), QString());
}

// A copy with a lock folder of its own is refused the file while another
// has it open, with a message naming the file; once alone it opens it.
TEST_F(OneDatabaseOfOneUser, ACopyWithAnotherLockFolderIsRefusedTheFileWhileOthersHaveIt)
{
    FbTest::CopyFolders other = Copy(QStringLiteral("tmp2"));
    other.Lock = m_folder.filePath(QStringLiteral("tmp2/blokady"));
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(FbTest::StartHoldingCopy(first, Copy(QStringLiteral("tmp1")), Database()));
    EXPECT_EQ(FbTest::RunCopy(other, Database(), QStringLiteral("druga")), QStringList(Refusal(Database())));
    EXPECT_EQ(FbTest::EndHeldCopy(first), QStringList(QStringLiteral("OK")));
    EXPECT_EQ(FbTest::RunCopy(other, Database(), QStringLiteral("druga")).value(1), QStringLiteral("OK"));
    EXPECT_EQ(Sorted(FbTest::CopiesRows(Database())), Sorted({"pierwszy", "pierwsza", "hold", "druga"}));
    EXPECT_EQ(FbTest::ValidationReport(Database()), QString());
}

// Through a FUSE view (bindfs) of the database's folder, the claims of those
// who reach the file otherwise are not seen: a database that no one else
// may write is the user's own and opens, one that others may write is
// refused. New databases of the engine are writable for the user's group,
// which is the user's alone.
TEST_F(OneDatabaseOfOneUser, ThroughAFuseViewOnlyADatabaseNoOneElseMayWriteOpens)
{
    QTemporaryDir view;
    FbTest::CopyFolders throughView = Copy(QStringLiteral("tmp2"));
    throughView.ViewOf = m_folder.path();
    throughView.View = view.path();
    const QString database = view.filePath(QStringLiteral("baza.fdb"));
    for (const auto &[mode, opens] : {std::pair{mode_t(0600), true}, std::pair{mode_t(0660), true},
                                      std::pair{mode_t(0664), true}, std::pair{mode_t(0666), false}}) {
        SCOPED_TRACE(QString::number(mode, 8).toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(Database()).constData(), mode), 0);
        const QStringList lines = FbTest::RunCopy(throughView, database, QStringLiteral("widok"));
        if (lines == QStringList(FbTest::NoView))
            GTEST_SKIP() << "no FUSE view can be made here";
        if (opens)
            EXPECT_EQ(lines.value(1), QStringLiteral("OK")) << lines.join(u'\n').toStdString();
        else
            EXPECT_EQ(lines, QStringList(QStringLiteral("BLAD ") + FbTexts::SDatabaseOnFileSystemHidingClaims.arg(
                                                                      database, QStringLiteral("FUSE"))));
    }
    EXPECT_EQ(FbTest::ValidationReport(Database()), QString());
}

// Copies of the user's stay in the folder the first took though a folder
// before it in the order is cleared while it runs: the cache's, the runtime
// folders, the first of the row in the temporary folder, or all of them.
// They share the database and its row locks, the user is told of what is
// still in the way, and the folder of the row goes with the last copy.
TEST_F(OneDatabaseOfOneUser, CopiesStayInTheFolderTheFirstTookWhenTheWayBeforeItIsCleared)
{
    const struct passwd *user = ::getpwuid(::geteuid());
    const QString qtRuntime = QStringLiteral("runtime-") + QString::fromLocal8Bit(user ? user->pw_name : "");
    const struct
    {
        const char *Case;
        QStringList InTheWay;
        QStringList Cleared;
        const char *Taken;
        const char *StillInTheWay;
    } cases[] = {
        {"the cache's folder", {"cache"}, {"cache"}, "in-runtime", nullptr},
        {"the runtime folders", {"cache", "runtime", "qt"}, {"runtime", "qt"}, "row-0", "cache"},
        {"the first folder of the row", {"cache", "runtime", "qt", "row-0"}, {"row-0"}, "row-1", "cache"},
        {"all of them", {"cache", "runtime", "qt", "row-0"}, {"cache", "runtime", "qt", "row-0"}, "row-1", nullptr},
    };
    QStringList added;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const QString base = QStringLiteral("%1").arg(added.size());
        FbTest::CopyFolders copy = Copy(base + QStringLiteral("/tmp"));
        copy.Cache = m_folder.filePath(base + QStringLiteral("/cache"));
        copy.Runtime = m_folder.filePath(base + QStringLiteral("/runtime"));
        const QMap<QString, QString> places{
            {QStringLiteral("cache"), copy.Cache + QStringLiteral("/FrachtomatTT")},
            {QStringLiteral("runtime"), copy.Runtime},
            {QStringLiteral("in-runtime"), copy.Runtime + QStringLiteral("/FrachtomatTT")},
            {QStringLiteral("qt"), copy.Temp + u'/' + qtRuntime},
            {QStringLiteral("row-0"), copy.Temp + QStringLiteral("/FrachtomatTT-%1-0").arg(::geteuid())},
            {QStringLiteral("row-1"), copy.Temp + QStringLiteral("/FrachtomatTT-%1-1").arg(::geteuid())}};
        ASSERT_TRUE(QDir().mkpath(copy.Cache));
        ASSERT_TRUE(QDir().mkpath(copy.Runtime) && QFile::setPermissions(copy.Runtime, QFileDevice::ReadOwner
                                                                                           | QFileDevice::WriteOwner
                                                                                           | QFileDevice::ExeOwner));
        for (const QString &name : c.InTheWay) {
            QDir().rmdir(places[name]);
            ASSERT_TRUE(QFile(places[name]).open(QIODevice::WriteOnly));
        }
        const QString taken = places[QLatin1String(c.Taken)];
        const QString open = QStringLiteral("OPEN ") + taken + QStringLiteral("/firebird-lock");
        QProcess first;
        QStringList opening;
        ASSERT_NO_FATAL_FAILURE(FbTest::StartHoldingCopy(first, copy, Database(), &opening));
        EXPECT_EQ(opening, QStringList({QStringLiteral("UWAGA ")
                                            + FbTexts::SEnvironmentFolderReplaced.arg(places["cache"], taken),
                                        open}));
        for (const QString &name : c.Cleared)
            ASSERT_TRUE(QFile::remove(places[name]));
        QStringList second{open, QStringLiteral("ZABLOKOWANY"), QStringLiteral("OK")};
        if (c.StillInTheWay)
            second.prepend(QStringLiteral("UWAGA ")
                           + FbTexts::SEnvironmentFolderReplaced.arg(places[QLatin1String(c.StillInTheWay)], taken));
        EXPECT_EQ(FbTest::RunCopy(copy, Database(), QStringLiteral("druga")), second);
        EXPECT_EQ(FbTest::EndHeldCopy(first), QStringList(QStringLiteral("OK")));
        added << QStringLiteral("druga") << QStringLiteral("hold");
        QStringList left = QDir(copy.Temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &name : c.InTheWay)
            if (!c.Cleared.contains(name) && name != u"cache" && name != u"runtime")
                left.removeOne(QFileInfo(places[name]).fileName());
        EXPECT_EQ(left, QStringList()) << "the temporary folder keeps only what was in the way";
    }
    EXPECT_EQ(Sorted(FbTest::CopiesRows(Database())), Sorted(added + QStringList({"pierwszy", "pierwsza"})));
    EXPECT_EQ(FbTest::ValidationReport(Database()), QString());
}

// A copy's folders where neither the cache folder nor a runtime folder can
// be the user's: something else stands in the way of each, and of the first
// name of the row in the temporary folder.
class FoldersInTheTemporaryFolder : public OneDatabaseOfOneUser
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OneDatabaseOfOneUser::SetUp());
        m_copy.Cache = m_folder.filePath(QStringLiteral("cache"));
        m_copy.Runtime = m_folder.filePath(QStringLiteral("runtime"));
        const struct passwd *user = ::getpwuid(::geteuid());
        // Qt's runtime folder where the one named is not a folder of the user's.
        const QString qtRuntime = QStringLiteral("runtime-") + QString::fromLocal8Bit(user ? user->pw_name : "");
        ASSERT_TRUE(QDir().mkpath(m_copy.Cache));
        for (const QString &file : {InTheWay(), m_copy.Runtime, m_copy.Temp + u'/' + qtRuntime, Named(0)})
            ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
        m_squatted = {qtRuntime, QFileInfo(Named(0)).fileName()};
    }

    QString InTheWay() const { return m_copy.Cache + QStringLiteral("/FrachtomatTT"); }
    // The folders of the row in the temporary folder.
    QString Named(int index) const
    {
        return m_copy.Temp + QStringLiteral("/FrachtomatTT-%1-%2").arg(::geteuid()).arg(index);
    }
    QStringList Opening(int index) const
    {
        return {QStringLiteral("UWAGA ") + FbTexts::SEnvironmentFolderReplaced.arg(InTheWay(), Named(index)),
                QStringLiteral("OPEN ") + Named(index) + QStringLiteral("/firebird-lock")};
    }
    QStringList TemporaryFolder() const
    {
        return Sorted(QDir(m_copy.Temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    FbTest::CopyFolders m_copy = Copy(QStringLiteral("tmp2"));
    QStringList m_squatted;
};

// The copies take one folder in the temporary folder, the first of the row
// that is free, and tell the user: they share the database and its row
// locks, and the last to end removes the folder.
TEST_F(FoldersInTheTemporaryFolder, AreOneForEveryCopyAndGoWithTheLast)
{
    QProcess first;
    QStringList opening;
    ASSERT_NO_FATAL_FAILURE(FbTest::StartHoldingCopy(first, m_copy, Database(), &opening));
    EXPECT_EQ(opening, Opening(1));
    EXPECT_EQ(FbTest::RunCopy(m_copy, Database(), QStringLiteral("druga")),
              Opening(1) + QStringList({QStringLiteral("ZABLOKOWANY"), QStringLiteral("OK")}));
    EXPECT_EQ(FbTest::EndHeldCopy(first), QStringList(QStringLiteral("OK")));
    EXPECT_EQ(Sorted(FbTest::CopiesRows(Database())), Sorted({"pierwszy", "pierwsza", "druga", "hold"}));
    EXPECT_EQ(TemporaryFolder(), Sorted(m_squatted));
    EXPECT_EQ(FbTest::ValidationReport(Database()), QString());
}

// A folder that a killed copy left behind is removed by the next start:
// one further along the row once the first name is free again, and the one
// the next copy takes, which it makes anew.
TEST_F(FoldersInTheTemporaryFolder, LeftByAKilledCopyGoAtTheNextStart)
{
    QProcess killed;
    ASSERT_NO_FATAL_FAILURE(FbTest::StartHoldingCopy(killed, m_copy, Database()));
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo(Named(1)).isDir());
    ASSERT_TRUE(QFile::remove(Named(0)));
    m_squatted.removeOne(QFileInfo(Named(0)).fileName());

    QProcess next;
    QStringList opening;
    ASSERT_NO_FATAL_FAILURE(FbTest::StartHoldingCopy(next, m_copy, Database(), &opening));
    EXPECT_EQ(opening, Opening(0));
    EXPECT_FALSE(QFileInfo::exists(Named(1)));
    const QString leftBehind = Named(0) + QStringLiteral("/zostawiony");
    ASSERT_TRUE(QFile(leftBehind).open(QIODevice::WriteOnly));
    next.kill();
    ASSERT_TRUE(next.waitForFinished(60000));

    ASSERT_NO_FATAL_FAILURE(FbTest::StartHoldingCopy(next, m_copy, Database(), &opening));
    EXPECT_EQ(opening, Opening(0));
    EXPECT_FALSE(QFileInfo::exists(leftBehind));
    EXPECT_EQ(FbTest::EndHeldCopy(next), QStringList(QStringLiteral("OK")));
    EXPECT_EQ(TemporaryFolder(), Sorted(m_squatted));
    EXPECT_EQ(Sorted(FbTest::CopiesRows(Database())), Sorted({"pierwszy", "pierwsza", "hold"}));
    EXPECT_EQ(FbTest::ValidationReport(Database()), QString());
}

// The claims themselves: any number for one lock folder (also the same
// folder by another path), none for another while one is held. Each folder
// holds in turn, so that the other's mark lies once above its own and once
// below, wherever the two fall.
TEST(LockTableClaim, ClaimsOfOneLockFolderGoTogetherAndExcludeOthers)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plik.fdb"));
    QFile(file).open(QIODevice::WriteOnly);
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b")}) {
        QDir(folder.path()).mkpath(name);
        QFile::link(folder.filePath(name), folder.filePath(name + QStringLiteral("-link")));
    }
    for (const auto &[held, other] : {std::pair{QStringLiteral("a"), QStringLiteral("b")},
                                      std::pair{QStringLiteral("b"), QStringLiteral("a")}}) {
        SCOPED_TRACE(held.toStdString() + " held");
        auto first = std::make_unique<Fb::LockTableClaim>(file, folder.filePath(held));
        EXPECT_NO_THROW(Fb::LockTableClaim(file, folder.filePath(held + QStringLiteral("-link"))));
        EXPECT_THROW(Fb::LockTableClaim(file, folder.filePath(other)), Fb::EFbSharedAccessError);
        first.reset();
        EXPECT_NO_THROW(Fb::LockTableClaim(file, folder.filePath(other)));
    }
}

} // namespace
