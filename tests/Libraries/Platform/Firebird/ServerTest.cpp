#include "FbTestSupport.h"

#include "Firebird/DatabaseScript.h"
#include "Firebird/EventAlerter.h"
#include "Firebird/Statement.h"

#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr quint16 ServerPort = 3050;

bool ServerListens()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(ServerPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool listens = ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(probe);
    return listens;
}

// Over TCP/IP to a server on this machine, with the server's credentials
// from ISC_USER and ISC_PASSWORD: a database made from the script, Polish
// text and money through a WIN1250 connection, and an event between two
// connections.
TEST(FbServer, WorksOverTcpWithALocalServer)
{
    if (!ServerListens())
        GTEST_SKIP() << "No Firebird server listens on localhost:" << ServerPort << "; the TCP/IP test needs one.";
    const QString password = qEnvironmentVariable("ISC_PASSWORD");
    if (password.isEmpty())
        GTEST_SKIP() << "A Firebird server listens on localhost, but ISC_USER and ISC_PASSWORD do not name its user.";

    // The server creates the file as its own user.
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    Fb::ConnectionParams params =
        FbTest::LocalParams(folder.filePath(QStringLiteral("tcp.fdb")), QStringLiteral("WIN1250"));
    params.SetValue(Fb::ConnectionParams::Server, QStringLiteral("localhost"));
    params.SetValue(Fb::ConnectionParams::UserName, qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")));
    params.SetValue(Fb::ConnectionParams::Password, password);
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
    ASSERT_TRUE(FbTest::RunUntil([&alerter] { return alerter.Listening(); }));

    Fb::Statement insert(
        other, QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA, U_STAWKA) values (1, :nazwa, :stawka)"));
    insert.Params().ParamByName(QStringLiteral("nazwa")).Value = QStringLiteral("Umowa łódzka");
    insert.Params().ParamByName(QStringLiteral("stawka")).Value = Currency::FromRaw(123456789012345600);
    insert.Execute();
    EXPECT_TRUE(FbTest::RunUntil([&] { return alerts > 0; }));

    Fb::Statement select(connection,
                         QStringLiteral("select U_STAWKA, mon$remote_protocol from T_UMOWY, mon$attachments "
                                        "where U_NAZWA = :nazwa and mon$attachment_id = current_connection"));
    select.Params().ParamByName(QStringLiteral("nazwa")).Value = QStringLiteral("Umowa łódzka");
    const QList<Fb::Row> rows = select.FetchAll();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].ToCurrency().Raw(), 123456789012345600);
    EXPECT_TRUE(rows[0][1].ToString().startsWith(QStringLiteral("TCP")));

    alerter.Unregister();
    other.Close();
    connection.DropDatabase();
}

} // namespace
