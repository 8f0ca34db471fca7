#include "PrivateFolders.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#ifdef PM_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// A test that changed the environment back to the user's or the machine's
// folders fails before it or the next one writes there.
class FoldersOutsideCheck : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { Check(); }
    void OnTestEnd(const ::testing::TestInfo &) override { Check(); }

    static void Check()
    {
        const QStringList outside = PrivateFolders::FoldersOutside();
        if (!outside.isEmpty())
            ADD_FAILURE() << "the test process would use folders outside its own: "
                          << outside.join(QStringLiteral(", ")).toStdString();
    }
};

// With PM_TEST_RESULTS naming a folder, each test process writes its cases'
// results there, a gtest XML file of its own (shards and single cases of one
// program run at once), from which scripts/test lists the skipped cases.
// An output named on the command line or in GTEST_OUTPUT wins.
void WriteResultsToTheRunsFolder(const char *program)
{
    const QString folder = qEnvironmentVariable("PM_TEST_RESULTS");
    if (folder.isEmpty() || !GTEST_FLAG_GET(output).empty())
        return;
    const QString file = QStringLiteral("%1/%2-%3.xml")
                             .arg(folder, QFileInfo(QString::fromLocal8Bit(program)).fileName())
                             .arg(QCoreApplication::applicationPid());
    GTEST_FLAG_SET(output, "xml:" + file.toStdString());
}

} // namespace

// A test executable that needs a library's start-up registrations adds a
// ::testing::Environment for them in one of its own sources.
int main(int argc, char **argv)
{
    const PrivateFolders folders;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    WriteResultsToTheRunsFolder(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FoldersOutsideCheck);
    return RUN_ALL_TESTS();
}
