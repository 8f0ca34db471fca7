/*
 * Runs one end-to-end check against a real Firebird server reached over TCP/IP, and is skipped
 * unless the environment names a server. A WIN1250 connection creates a database from the schema
 * fixture. A second connection then inserts a row; that insert fires an event the first
 * connection's alerter must hear, and it stores Polish text and a large money amount. The first
 * connection reads them back together with the protocol of its own attachment. Teardown runs in
 * order: unregister the alerter, close the second connection, then drop the database.
 */
#include "FbTestSupport.h"

#include "Firebird/DatabaseScript.h"
#include "Firebird/EventAlerter.h"
#include "Firebird/Statement.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Over TCP/IP to the server that PM_FB_TEST_SERVER and PM_FB_TEST_PORT name
// (scripts/test starts one on this machine), as the user PM_FB_TEST_USER with
// PM_FB_TEST_PASSWORD: a database made from the script, Polish text and money
// through a WIN1250 connection, and an event between two connections.
TEST(FbServer, WorksOverTcpWithALocalServer)
{
    const QString server = qEnvironmentVariable("PM_FB_TEST_SERVER");
    // An unset or empty variable skips the test rather than failing it, so runs without a server
    // still pass.
    if (server.isEmpty())
        GTEST_SKIP() << "PM_FB_TEST_SERVER names no Firebird server; scripts/test starts one for this test.";

    // The server creates the file as its own user.
    QTemporaryDir folder;
    // Owner-only permissions would stop a server running under another account from writing here,
    // so read, write and search rights are granted to others as well.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    Fb::ConnectionParams params =
        FbTest::LocalParams(folder.filePath(QStringLiteral("tcp.fdb")), QStringLiteral("WIN1250"));
    params.SetValue(Fb::ConnectionParams::Server, server);
    params.SetValue(Fb::ConnectionParams::Port, qEnvironmentVariable("PM_FB_TEST_PORT"));
    params.SetValue(Fb::ConnectionParams::UserName, qEnvironmentVariable("PM_FB_TEST_USER"));
    params.SetValue(Fb::ConnectionParams::Password, qEnvironmentVariable("PM_FB_TEST_PASSWORD"));
    // Confirms that setting Server really moved the params off the embedded engine; without it the
    // test could pass without ever touching TCP.
    ASSERT_FALSE(params.IsEmbedded());

    Fb::Connection connection;
    connection.SetParams(params);
    Fb::DatabaseScript::CreateDatabase(connection, QStringLiteral("UTF8"),
                                       FbTest::ReadFixture(QStringLiteral("schema.sql")));
    Fb::Connection other;
    other.SetParams(params);
    other.Open();

    Fb::EventAlerter alerter;
    alerter.SetConnection(&connection);
    alerter.SetNames({QStringLiteral("zmiana_danych")});
    int alerts = 0;
    QObject::connect(&alerter, &Fb::EventAlerter::Alert, [&alerts](const QString &, int count) { alerts += count; });
    alerter.Register();
    // Waits until the alerter listens before anything is inserted, so the insert's event cannot
    // come before registration is complete.
    ASSERT_TRUE(FbTest::RunUntil([&alerter] { return alerter.Listening(); }));

    Fb::Statement insert(
        other, QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA, U_STAWKA) values (1, :nazwa, :stawka)"));
    insert.Params().ParamByName(QStringLiteral("nazwa")).Value = QStringLiteral("Umowa łódzka");
    // 123456789012345600 raw units of 1/10000 is 12345678901234.56, and that raw integer is larger
    // than 2^53, so a double could not carry it exactly.
    insert.Params().ParamByName(QStringLiteral("stawka")).Value = Currency::FromRaw(123456789012345600);
    insert.Execute();
    // Only requires at least one alert; the handler adds up the counts each signal carries, so
    // several deliveries also pass.
    EXPECT_TRUE(FbTest::RunUntil([&] { return alerts > 0; }));

    // Joining mon$attachments on current_connection picks the reading connection's own attachment,
    // so the single row pairs the stored amount with that connection's remote protocol.
    Fb::Statement select(connection,
                         QStringLiteral("select U_STAWKA, mon$remote_protocol from T_UMOWY, mon$attachments "
                                        "where U_NAZWA = :nazwa and mon$attachment_id = current_connection"));
    select.Params().ParamByName(QStringLiteral("nazwa")).Value = QStringLiteral("Umowa łódzka");
    const QList<Fb::Row> rows = select.FetchAll();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].ToCurrency().Raw(), 123456789012345600);
    // A protocol starting with TCP shows the attachment went over the network and not through the
    // embedded engine.
    EXPECT_TRUE(rows[0][1].ToString().startsWith(QStringLiteral("TCP")));

    alerter.Unregister();
    other.Close();
    connection.DropDatabase();
}

} // namespace
