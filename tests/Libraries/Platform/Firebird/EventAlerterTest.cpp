#include "FbTestSupport.h"

#include "Firebird/EventAlerter.h"
#include "Firebird/FbError.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Alerts
{
    QStringList names;
    int count = 0;
};

void Listen(Fb::EventAlerter &alerter, Fb::Connection &connection, const QStringList &names, Alerts &alerts)
{
    alerter.SetConnection(&connection);
    alerter.SetNames(names);
    QObject::connect(&alerter, &Fb::EventAlerter::Alert, [&alerts](const QString &name, int count) {
        alerts.names.append(name);
        alerts.count += count;
    });
    alerter.Register();
    EXPECT_TRUE(FbTest::RunUntil([&alerter] { return alerter.Listening(); }));
}

void InsertContract(Fb::Connection &connection, const QString &name, Fb::Transaction *transaction = nullptr)
{
    Fb::Statement insert(connection, QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA) values (2, :nazwa)"),
                         transaction);
    insert.Params().ParamByName(QStringLiteral("nazwa")).Value = name;
    insert.Execute();
}

void PostMarker(Fb::Connection &connection)
{
    Fb::Statement post(connection, QStringLiteral("execute block as begin post_event 'inne'; end"));
    post.Execute();
}

// The event a trigger posts reaches another connection's alerter only when
// the posting transaction commits, on the main thread, and not at all once
// the alerter stopped listening. That nothing came is known once a later
// event (a marker) has come.
TEST(FbEventAlerter, DeliversAnEventAfterTheCommitAndNotBefore)
{
    const FbTest::TempDatabase database;
    auto listening = database.Connect();
    auto posting = database.Connect();
    Fb::EventAlerter alerter;
    Alerts alerts;
    Listen(alerter, *listening, {QStringLiteral("zmiana_danych"), QStringLiteral("inne")}, alerts);

    Fb::Transaction transaction(posting.get());
    transaction.StartTransaction();
    InsertContract(*posting, QStringLiteral("przed"), &transaction);
    PostMarker(*posting);
    ASSERT_TRUE(FbTest::RunUntil([&] { return alerts.count > 0; }));
    EXPECT_EQ(alerts.names, QStringList{QStringLiteral("inne")});

    transaction.Commit();
    ASSERT_TRUE(FbTest::RunUntil([&] { return alerts.count > 1; }));
    EXPECT_EQ(alerts.names, (QStringList{QStringLiteral("inne"), QStringLiteral("zmiana_danych")}));
    EXPECT_EQ(alerts.count, 2);

    // A second commit is a second alert.
    InsertContract(*posting, QStringLiteral("znowu"));
    ASSERT_TRUE(FbTest::RunUntil([&] { return alerts.count > 2; }));
    EXPECT_EQ(alerts.count, 3);

    // Another alerter of the connection sees the event that this one, no
    // longer listening, must not.
    alerter.Unregister();
    Fb::EventAlerter witness;
    Alerts witnessed;
    Listen(witness, *listening, {QStringLiteral("zmiana_danych")}, witnessed);
    InsertContract(*posting, QStringLiteral("po"));
    ASSERT_TRUE(FbTest::RunUntil([&] { return witnessed.count > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.count, 3);
}

// Closing the connection ends the alerter's listening with it.
TEST(FbEventAlerter, StopsWhenItsConnectionCloses)
{
    const FbTest::TempDatabase database;
    auto listening = database.Connect();
    Fb::EventAlerter alerter;
    Alerts alerts;
    Listen(alerter, *listening, {QStringLiteral("zmiana_danych")}, alerts);
    listening->Close();
    EXPECT_FALSE(alerter.Active());
    EXPECT_THROW(alerter.Register(), Fb::EFbError);
}

// Two processes open one database through the embedded engine at once: the
// other process is refused the row this one holds locked, its insert is seen
// here and its event arrives here.
TEST(FbEventAlerter, TwoProcessesShareOneDatabase)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    Fb::EventAlerter alerter;
    Alerts alerts;
    Listen(alerter, *connection, {QStringLiteral("zmiana_danych")}, alerts);

    Fb::Transaction holding(connection.get());
    holding.StartTransaction();
    Fb::Statement lock(*connection, QStringLiteral("select PWZ_ID from T_PRZEWOZNICY where PWZ_ID = 1 with lock"),
                       &holding);
    ASSERT_EQ(lock.Execute(), 1);

    QProcess peer;
    peer.start(QStringLiteral(PM_FB_PEER),
               {FbTest::RootFolder(), FbTest::LockFolder(), database.Path(), QStringLiteral("z innego procesu")});
    ASSERT_TRUE(peer.waitForFinished(60000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    holding.Commit();

    ASSERT_TRUE(FbTest::RunUntil([&] { return alerts.count > 0; }));
    Fb::Statement select(*connection,
                         QStringLiteral("select count(*) from T_UMOWY where U_NAZWA = 'z innego procesu'"));
    EXPECT_EQ(select.FetchAll()[0][0].ToInt(), 1);
}

} // namespace
