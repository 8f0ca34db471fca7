/*
 * Tests of Fb::Transaction against a temporary database holding T_UMOWY, which starts with two
 * rows as the counts show, and T_PRZEWOZNICY with a row of PWZ_ID 1. A row locked in one
 * connection's transaction is refused to another connection's transaction until the holder
 * commits. Several transactions share one connection, each with its own isolation. Retaining
 * commits and rollbacks keep a transaction running. Closing the connection ends its transactions
 * and loses their uncommitted work. The helpers run one statement on a connection, inside the
 * transaction passed or with none passed.
 */
#include "FbTestSupport.h"

#include "Firebird/FbError.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"

#include <gtest/gtest.h>

namespace {

// Locks the single carrier row in the transaction that runs it, so Execute reports 1 row while the
// lock is granted.
const QString LockCarrier = QStringLiteral("select PWZ_ID from T_PRZEWOZNICY where PWZ_ID = 1 with lock");

// The count is read as the first cell of the first row that FetchAll returns.
int CountContracts(Fb::Connection &connection, Fb::Transaction *transaction = nullptr)
{
    Fb::Statement count(connection, QStringLiteral("select count(*) from T_UMOWY"), transaction);
    return count.FetchAll()[0][0].ToInt();
}

void ExecuteSql(Fb::Connection &connection, const QString &sql, Fb::Transaction *transaction = nullptr)
{
    Fb::Statement statement(connection, sql, transaction);
    statement.Execute();
}

// name becomes the test's suffix; wait and lockTimeout go into the waiting transaction's options;
// statusCode must be among the error's codes.
struct LockCase
{
    const char *name;
    bool wait;
    int lockTimeout;
    qint64 statusCode;
};

class RowLock : public ::testing::TestWithParam<LockCase>
{};

// A row one connection holds locked is refused to another, after its lock
// timeout or at once without waiting, as a lock conflict; once the holder
// commits the row can be locked.
TEST_P(RowLock, HeldByOneConnectionIsRefusedToAnother)
{
    const FbTest::TempDatabase database;
    auto holder = database.Connect();
    auto other = database.Connect();
    Fb::Transaction holding(holder.get());
    holding.StartTransaction();
    Fb::Statement hold(*holder, LockCarrier, &holding);
    ASSERT_EQ(hold.Execute(), 1);

    // The waiting transaction is never started explicitly. The failed lock is expected to leave it
    // inactive, and after the commit a plain Execute is expected to run it again.
    Fb::Transaction waiting(other.get());
    waiting.Options().Wait = GetParam().wait;
    waiting.Options().LockTimeout = GetParam().lockTimeout;
    Fb::Statement take(*other, LockCarrier, &waiting);
    try {
        take.Execute();
        FAIL() << "the locked row was granted";
    } catch (const Fb::EFbError &error) {
        EXPECT_EQ(error.Kind(), Fb::ErrorKind::RecordLocked);
        EXPECT_TRUE(error.HasStatusCode(GetParam().statusCode)) << error.Message().toStdString();
    }
    EXPECT_FALSE(waiting.Active());

    // Committing the holder releases its lock, so the retried lock gets its one row.
    holding.Commit();
    EXPECT_EQ(take.Execute(), 1);
}

// One case waits with a LockTimeout of 1 and the other does not wait. Both expect the same
// record-locked status code.
INSTANTIATE_TEST_SUITE_P(Waits, RowLock,
                         ::testing::Values(LockCase{"WaitWithTimeout", true, 1, 335544451},
                                           LockCase{"NoWait", false, 0, 335544451}),
                         [](const auto &info) { return std::string(info.param.name); });

// One connection carries several transactions at once, each with its own
// isolation; retaining keeps a transaction running past its commit or
// rollback.
TEST(FbTransaction, SeveralPerConnectionWithTheirOwnIsolation)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    // Started before any insert, the snapshot keeps seeing the two original rows for as long as it
    // runs.
    Fb::Transaction snapshot(connection.get());
    snapshot.Options().Level = Fb::Isolation::Snapshot;
    snapshot.StartTransaction();
    EXPECT_EQ(CountContracts(*connection, &snapshot), 2);

    Fb::Transaction writing(connection.get());
    writing.StartTransaction();
    ExecuteSql(*connection, QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA) values (2, 'A')"), &writing);
    // Row 'A' is committed, yet the transaction stays active for the next insert.
    writing.CommitRetaining();
    EXPECT_TRUE(writing.Active());
    ExecuteSql(*connection, QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA) values (2, 'B')"), &writing);
    // Undoes only 'B'; 'A' was already committed.
    writing.RollbackRetaining();
    EXPECT_TRUE(writing.Active());

    // Never started and read-only; it sees 3 rows because 'A' was committed and 'B' was not.
    Fb::Transaction reading(connection.get());
    reading.Options().ReadOnly = true;
    EXPECT_EQ(CountContracts(*connection, &reading), 3);
    EXPECT_EQ(CountContracts(*connection, &snapshot), 2);
    // A read-only transaction refuses the delete with an EFbError.
    EXPECT_THROW(ExecuteSql(*connection, QStringLiteral("delete from T_UMOWY"), &reading), Fb::EFbError);

    // Nothing uncommitted is left in writing, so 'A' survives and the final count is 3.
    writing.Rollback();
    snapshot.Commit();
    EXPECT_EQ(CountContracts(*connection), 3);
}

// Closing a connection rolls back the work its transactions left open.
TEST(FbTransaction, ClosingTheConnectionRollsBack)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    Fb::Transaction transaction(connection.get());
    transaction.StartTransaction();
    // The delete stays uncommitted, so closing the connection discards it and both rows are back
    // after reopening.
    ExecuteSql(*connection, QStringLiteral("delete from T_UMOWY"), &transaction);
    connection->Close();
    EXPECT_FALSE(transaction.Active());
    connection->Open();
    EXPECT_EQ(CountContracts(*connection), 2);
}

} // namespace
