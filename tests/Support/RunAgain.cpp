/*
 * Reruns the current gtest case in a child process: RunCaseAgain builds a --gtest_filter for the
 * case, starts it through the launcher and turns the child's exit status and output into
 * expectations, and RunAgainAsAnotherUser, in a root process only, prepares a temporary folder
 * owned by AnotherUser and launches the rerun through setpriv. In the rerun, FolderPreparedByRoot
 * reads back the folder passed through PM_PREPARED_BY_ROOT.
 */
#include "RunAgain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const char *const PreparedVariable = "PM_PREPARED_BY_ROOT";

// A code the launcher ends with when it could not prepare the run.
constexpr int NotPrepared = 77;

} // namespace

bool RunCaseAgain(const QStringList &launcher, const QProcessEnvironment &environment)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("%1.%2").arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()));
    QProcessEnvironment own = environment;
    // The sharding variables are dropped so that the child's single filtered case is not assigned
    // to another shard and left unrun.
    own.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    own.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    QProcess run;
    run.setProcessEnvironment(own);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(launcher.first(), launcher.mid(1) + QStringList{QCoreApplication::applicationFilePath(),
                                                              QStringLiteral("--gtest_filter=") + name});
    EXPECT_TRUE(run.waitForFinished(90000));
    // Checked before the expectations, so a launcher that could not prepare the run records no
    // failure.
    if (run.exitStatus() == QProcess::NormalExit && run.exitCode() == NotPrepared)
        return false;
    const std::string output = run.readAll().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << "the test run again crashed:\n" << output;
    EXPECT_EQ(run.exitCode(), 0) << "the test run again failed:\n" << output;
    // A skipped case also exits 0, but gtest then reports 0 tests passed, so only this line proves
    // that the case ran and passed.
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << "the test run again passed no case:\n" << output;
    return true;
}

bool RunAgainAsAnotherUser(const std::function<void(const QString &folder)> &prepare)
{
    // The rerun itself runs as AnotherUser, so there this returns false and the test body goes on.
    if (::geteuid() != 0)
        return false;
    // The other user's process makes its own private folders in a temporary
    // folder of its own; the results of the run are this process's to write.
    QTemporaryDir temp;
    EXPECT_TRUE(temp.isValid());
    EXPECT_EQ(::chown(QFile::encodeName(temp.path()).constData(), AnotherUser, AnotherUser), 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    if (prepare) {
        const QString prepared = temp.filePath(QStringLiteral("prepared"));
        EXPECT_TRUE(QDir().mkpath(prepared));
        EXPECT_EQ(::chown(QFile::encodeName(prepared).constData(), AnotherUser, AnotherUser), 0);
        prepare(prepared);
        environment.insert(QLatin1String(PreparedVariable), prepared);
    }
    // Without the inherited root and results folder, the child's PrivateFolders makes its own root
    // under the new TMPDIR, and its main writes no results file.
    for (const char *variable : {"PM_PRIVATE_ROOT", "PM_TEST_RESULTS", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QLatin1String(variable));
    const QString id = QString::number(AnotherUser);
    RunCaseAgain({QStringLiteral("setpriv"), QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                  QStringLiteral("--clear-groups")},
                 environment);
    return true;
}

QString FolderPreparedByRoot()
{
    return qEnvironmentVariable(PreparedVariable);
}
