#include "PrivateFolders.h"

#include <gtest/gtest.h>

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

} // namespace

// A test executable that needs a library's start-up registrations adds a
// ::testing::Environment for them in one of its own sources.
int main(int argc, char **argv)
{
    const PrivateFolders folders;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FoldersOutsideCheck);
    return RUN_ALL_TESTS();
}
