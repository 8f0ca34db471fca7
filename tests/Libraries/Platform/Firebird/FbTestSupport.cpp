#include "FbTestSupport.h"

#include "Firebird/DatabaseScript.h"
#include "Firebird/FbEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace FbTest {

namespace {

// Every test process prepares the engine once, in folders of its own.
class EngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_folder->isValid());
        Fb::Environment::Prepare(m_folder->filePath(QStringLiteral("root")),
                                 m_folder->filePath(QStringLiteral("lock")));
    }

    void TearDown() override { m_folder.reset(); }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

const auto *const Registered = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace

QString RootFolder()
{
    return Fb::Environment::RootFolder();
}

QString LockFolder()
{
    return Fb::Environment::LockFolder();
}

QString ReadFixture(const QString &name)
{
    QFile file(QStringLiteral(PM_FB_TEST_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

Fb::ConnectionParams LocalParams(const QString &path, const QString &charSet)
{
    Fb::ConnectionParams params;
    params.SetValue(Fb::ConnectionParams::Database, path);
    params.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("SYSDBA"));
    params.SetValue(Fb::ConnectionParams::CharacterSet, charSet);
    return params;
}

TempDatabase::TempDatabase(const QString &defaultCharSet) : m_path(m_folder.filePath(QStringLiteral("test.fdb")))
{
    Fb::Connection connection;
    connection.SetParams(LocalParams(m_path));
    Fb::DatabaseScript::CreateDatabase(connection, defaultCharSet, ReadFixture(QStringLiteral("schema.sql")));
}

std::unique_ptr<Fb::Connection> TempDatabase::Connect(const QString &charSet) const
{
    auto connection = std::make_unique<Fb::Connection>();
    connection->SetParams(LocalParams(m_path, charSet));
    connection->Open();
    return connection;
}

} // namespace FbTest

namespace FbTest {

bool RunUntil(const std::function<bool()> &done, int msecs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > msecs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace FbTest
