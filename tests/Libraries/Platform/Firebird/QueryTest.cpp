#include "FbTestSupport.h"

#include "Db/DataSource.h"
#include "Db/Field.h"
#include "Firebird/FbError.h"
#include "Firebird/Query.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

const QString ContractsSql = QStringLiteral("select U_ID, U_PWZ_ID, U_NAZWA, U_STAWKA from T_UMOWY order by U_ID");

// The contracts query with the update statements the program writes for it.
struct Contracts
{
    explicit Contracts(Fb::Connection &connection)
    {
        query.SetConnection(&connection);
        query.SetSQL(ContractsSql);
        query.SetKeyFields(QStringLiteral("U_ID"));
        query.SetGeneratorName(QStringLiteral("G_U_ID"));
        query.SetAutoIncField(QStringLiteral("U_ID"));
        update.InsertSQL = QStringLiteral("insert into T_UMOWY (U_ID, U_PWZ_ID, U_NAZWA, U_STAWKA) "
                                          "values (:NEW_U_ID, :NEW_U_PWZ_ID, :NEW_U_NAZWA, :NEW_U_STAWKA)");
        update.ModifySQL = QStringLiteral("update T_UMOWY set U_NAZWA = :U_NAZWA, U_STAWKA = :NEW_U_STAWKA "
                                          "where U_ID = :OLD_U_ID");
        update.DeleteSQL = QStringLiteral("delete from T_UMOWY where U_ID = :OLD_U_ID");
        update.LockSQL = QStringLiteral("select U_ID from T_UMOWY where U_ID = :OLD_U_ID for update with lock");
        update.FetchRowSQL = ContractsSql;
        update.FetchRowSQL.replace(QStringLiteral("order by U_ID"), QStringLiteral("where U_ID = :OLD_U_ID"));
        query.SetUpdateObject(&update);
    }

    Fb::UpdateSql update;
    Fb::Query query;
};

// A database, the contracts query on one connection and a second connection
// that looks at the database from outside.
class ContractsQuery : public ::testing::Test
{
protected:
    const FbTest::TempDatabase database;
    const std::unique_ptr<Fb::Connection> connection = database.Connect();
    const std::unique_ptr<Fb::Connection> other = database.Connect();
    Contracts contracts{*connection};
    Fb::Query &query = contracts.query;
};

Variant Value(Fb::Connection &connection, const QString &sql)
{
    Fb::Statement statement(connection, sql);
    return statement.FetchAll().value(0).value(0);
}

Fb::EFbError LockFails(Fb::Connection &connection, int contract)
{
    Fb::Transaction transaction(&connection);
    transaction.Options().Wait = false;
    Fb::Statement lock(connection, QStringLiteral("select U_ID from T_UMOWY where U_ID = %1 with lock").arg(contract),
                       &transaction);
    try {
        lock.Execute();
    } catch (const Fb::EFbError &error) {
        return error;
    }
    return Fb::EFbError(QStringLiteral("granted"));
}

// Opening fetches every row; the columns become fields of the kinds the
// dataset layer knows, money as exact currency.
TEST(FbQuery, FetchesEveryRowIntoTypedFields)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    Fb::Query query;
    query.SetConnection(connection.get());
    query.SetSQL(QStringLiteral("select u.*, p.PWZ_NAZWA, p.PWZ_OPIS, p.PWZ_DATA_OD, 1 + 1, 2 + 2 from T_UMOWY u "
                                "join T_PRZEWOZNICY p on p.PWZ_ID = u.U_PWZ_ID where u.U_PWZ_ID = :p order by u.U_ID"));
    query.Params().ParamByName(QStringLiteral("P")).Value = 1;
    query.Open();
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_ID"))->DataType(), ftInteger);
    EXPECT_TRUE(query.FieldByName(QStringLiteral("U_NAZWA"))->Required());
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_NAZWA"))->Size(), 50);
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_STAWKA"))->DataType(), ftBCD);
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_ILOSC"))->DataType(), ftLargeint);
    EXPECT_EQ(query.FieldByName(QStringLiteral("PWZ_OPIS"))->DataType(), ftMemo);
    EXPECT_EQ(query.FieldByName(QStringLiteral("PWZ_DATA_OD"))->DataType(), ftDate);
    EXPECT_NE(query.FindField(QStringLiteral("ADD_1")), nullptr); // a second unnamed sum is told apart
    query.Last();
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_STAWKA"))->Value().ToCurrency(), Currency::FromRaw(70500));
    EXPECT_EQ(query.FieldByName(QStringLiteral("PWZ_NAZWA"))->Value().ToString(), QStringLiteral("PKP Cargo; Łódź"));
}

// Post and delete carry the record to the database through the update
// statements; a new record takes the generator's next key at once.
TEST_F(ContractsQuery, AppliesTheUpdateStatementsOnPostAndDelete)
{
    query.Open();

    query.Append();
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_ID"))->Value().ToInt64(), 3);
    query.FieldByName(QStringLiteral("U_PWZ_ID"))->SetValue(2);
    query.FieldByName(QStringLiteral("U_NAZWA"))->SetValue(QStringLiteral("Nowa – żółta"));
    query.FieldByName(QStringLiteral("U_STAWKA"))->SetValue(Currency::FromRaw(1234500));
    query.Post();
    EXPECT_EQ(Value(*other, QStringLiteral("select U_NAZWA from T_UMOWY where U_ID = 3")).ToString(),
              QStringLiteral("Nowa – żółta"));

    ASSERT_TRUE(query.Locate(QStringLiteral("U_ID"), Variant(1)));
    query.Edit();
    query.FieldByName(QStringLiteral("U_STAWKA"))->SetValue(Currency::FromRaw(99900));
    query.Post();
    EXPECT_EQ(Value(*other, QStringLiteral("select U_STAWKA from T_UMOWY where U_ID = 1")).ToCurrency(),
              Currency::FromRaw(99900));

    query.Delete();
    EXPECT_EQ(Value(*other, QStringLiteral("select count(*) from T_UMOWY where U_ID = 1")).ToInt(), 0);
    EXPECT_EQ(query.RecordCount(), 2);
}

// Editing a record locks its row: another connection is refused it until
// the edit ends, and a second copy's edit gets the lock error, which its
// handler may let pass.
TEST_F(ContractsQuery, LocksTheRowWhileTheRecordIsEdited)
{
    Fb::Query &mine = query;
    mine.Open();
    mine.Edit();
    EXPECT_EQ(LockFails(*other, 1).Kind(), Fb::ErrorKind::RecordLocked);

    other->DefaultTransaction()->Options().LockTimeout = 1;
    Contracts theirs(*other);
    theirs.query.Open();
    QList<Fb::UpdateRequest> failed;
    Fb::UpdateAction reply = Fb::UpdateAction::Fail;
    theirs.query.OnUpdateError = [&](Fb::Query &, const Fb::EFbError &error, Fb::UpdateRequest request,
                                     Fb::UpdateAction &action) {
        EXPECT_EQ(error.AccessCode(), Fb::AccessCodes::RecordLocked);
        failed.append(request);
        action = reply;
    };
    EXPECT_THROW(theirs.query.Edit(), Fb::EFbError);
    EXPECT_EQ(theirs.query.State(), dsBrowse);
    reply = Fb::UpdateAction::Skip;
    theirs.query.Edit();
    EXPECT_EQ(theirs.query.State(), dsEdit);
    EXPECT_EQ(failed, (QList<Fb::UpdateRequest>{Fb::UpdateRequest::Lock, Fb::UpdateRequest::Lock}));
    theirs.query.Cancel();

    mine.Cancel();
    EXPECT_EQ(LockFails(*other, 1).Message(), QStringLiteral("granted"));

    // Posting commits the change with the lock's transaction and frees the row.
    mine.Edit();
    mine.FieldByName(QStringLiteral("U_NAZWA"))->SetValue(QStringLiteral("Zmieniona"));
    mine.Post();
    EXPECT_EQ(LockFails(*other, 1).Message(), QStringLiteral("granted"));
    EXPECT_EQ(Value(*other, QStringLiteral("select U_NAZWA from T_UMOWY where U_ID = 1")).ToString(),
              QStringLiteral("Zmieniona"));
}

struct RefreshCase
{
    const char *name;
    bool fetchRowSql;
};

class RecordRefresh : public ContractsQuery, public ::testing::WithParamInterface<RefreshCase>
{};

// One record is read again, through the fetch statement or, without one,
// through the query's own rows and its key; a record added elsewhere joins
// the dataset without moving the cursor.
TEST_P(RecordRefresh, ReadsOneRecordAgainAndFetchesANewOne)
{
    if (!GetParam().fetchRowSql)
        contracts.update.FetchRowSQL.clear();
    query.Open();
    Fb::Statement(*other, QStringLiteral("update T_UMOWY set U_NAZWA = 'Z innej kopii' where U_ID = 2")).Execute();
    Fb::Statement(*other, QStringLiteral("insert into T_UMOWY (U_ID, U_PWZ_ID, U_NAZWA) values (7, 2, 'Siódma')"))
        .Execute();

    query.Last();
    query.RefreshRecord();
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_NAZWA"))->Value().ToString(), QStringLiteral("Z innej kopii"));

    query.First();
    EXPECT_TRUE(query.FetchRecordByKey({Variant(7)}));
    EXPECT_FALSE(query.FetchRecordByKey({Variant(8)}));
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_ID"))->Value().ToInt(), 1);
    ASSERT_TRUE(query.Locate(QStringLiteral("U_ID"), Variant(7)));
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_NAZWA"))->Value().ToString(), QStringLiteral("Siódma"));

    // A record deleted elsewhere leaves the dataset; the cursor stays.
    Fb::Statement(*other, QStringLiteral("delete from T_UMOWY where U_ID = 7")).Execute();
    query.First();
    EXPECT_FALSE(query.FetchRecordByKey({Variant(7)}));
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.FieldByName(QStringLiteral("U_ID"))->Value().ToInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, RecordRefresh,
                         ::testing::Values(RefreshCase{"FetchStatement", true}, RefreshCase{"OwnRowsByKey", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A detail query takes its parameter from the master's current record and
// runs again when the master moves.
TEST(FbQuery, FollowsItsMasterThroughParameters)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    Fb::Query carriers;
    carriers.SetConnection(connection.get());
    carriers.SetSQL(QStringLiteral("select PWZ_ID, PWZ_SYMBOL from T_PRZEWOZNICY order by PWZ_ID"));
    DataSource carriersSource;
    carriersSource.SetDataSet(&carriers);
    Fb::Query contracts;
    contracts.SetConnection(connection.get());
    contracts.SetSQL(QStringLiteral("select U_NAZWA from T_UMOWY where U_PWZ_ID = :pwz_id order by U_ID"));
    contracts.SetParamSource(&carriersSource);

    carriers.Open();
    contracts.Open();
    EXPECT_EQ(contracts.RecordCount(), 2);
    carriers.Next();
    EXPECT_EQ(contracts.RecordCount(), 0);
    carriers.First();
    EXPECT_EQ(contracts.RecordCount(), 2);
    EXPECT_EQ(contracts.FieldByName(QStringLiteral("U_NAZWA"))->Value().ToString(), QStringLiteral("U/1/2020"));
    carriers.Close();
    EXPECT_EQ(contracts.RecordCount(), 0);
}

// A post the database refuses reaches the handler with its status code and
// leaves the record in insert, nothing stored.
TEST(FbQuery, ReportsARefusedPostAndKeepsTheRecord)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    Fb::Query carriers;
    Fb::UpdateSql update;
    update.InsertSQL = QStringLiteral("insert into T_PRZEWOZNICY (PWZ_ID, PWZ_SYMBOL) values (:PWZ_ID, :PWZ_SYMBOL)");
    carriers.SetConnection(connection.get());
    carriers.SetSQL(QStringLiteral("select PWZ_ID, PWZ_SYMBOL from T_PRZEWOZNICY"));
    carriers.SetUpdateObject(&update);
    qint64 status = 0;
    carriers.OnUpdateError = [&](Fb::Query &, const Fb::EFbError &error, Fb::UpdateRequest request,
                                 Fb::UpdateAction &) {
        EXPECT_EQ(request, Fb::UpdateRequest::Insert);
        status = error.ErrorCode();
    };
    carriers.Open();
    carriers.Append();
    carriers.FieldByName(QStringLiteral("PWZ_ID"))->SetValue(9);
    carriers.FieldByName(QStringLiteral("PWZ_SYMBOL"))->SetValue(QStringLiteral("PKP"));
    EXPECT_THROW(carriers.Post(), Fb::EFbError);
    EXPECT_EQ(status, Fb::StatusCodes::UniqueIndex);
    EXPECT_EQ(carriers.State(), dsInsert);
    EXPECT_EQ(Value(*connection, QStringLiteral("select count(*) from T_PRZEWOZNICY")).ToInt(), 2);
}

// With cached updates the changes wait in the log until they are applied
// in the caller's transaction, and its rollback undoes them.
TEST_F(ContractsQuery, AppliesCachedUpdatesInTheCallersTransaction)
{
    query.SetCachedUpdates(true);
    query.Open();
    query.Edit();
    query.FieldByName(QStringLiteral("U_NAZWA"))->SetValue(QStringLiteral("W pamięci"));
    query.Post();
    query.Next();
    query.Delete();
    EXPECT_EQ(Value(*other, QStringLiteral("select count(*) from T_UMOWY")).ToInt(), 2);

    Fb::Transaction &transaction = *connection->DefaultTransaction();
    transaction.StartTransaction();
    query.ApplyUpdates();
    transaction.Rollback();
    EXPECT_EQ(Value(*other, QStringLiteral("select count(*) from T_UMOWY")).ToInt(), 2);

    query.CancelUpdates();
    query.Edit();
    query.FieldByName(QStringLiteral("U_NAZWA"))->SetValue(QStringLiteral("Zapisana"));
    query.Post();
    transaction.StartTransaction();
    query.ApplyUpdates();
    transaction.Commit();
    query.CommitUpdates();
    EXPECT_EQ(Value(*other, QStringLiteral("select U_NAZWA from T_UMOWY where U_ID = 1")).ToString(),
              QStringLiteral("Zapisana"));
}

} // namespace

// Rows come in rowsets of the size set, the reader told after each whole
// one; a reader that raises leaves the query as it was, closed or
// with the rows it had, and the cursor free for the next reading.
TEST(FbQuery, ReadsByRowsetsAndACancelledReadingChangesNothing)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    Fb::Query query;
    query.SetConnection(connection.get());
    query.SetSQL(QStringLiteral("with recursive n (i) as (select 1 from rdb$database union all "
                                "select i + 1 from n where i < :ile) select i from n"));
    query.Params().ParamByName(QStringLiteral("ILE")).Value = 5;
    query.SetRowsetSize(2);
    QList<qsizetype> told;
    qsizetype stopAt = 0;
    query.OnFetchProgress = [&](Fb::Query &, qsizetype rows) {
        told.append(rows);
        if (rows == stopAt)
            throw EAbort(QStringLiteral("przerwane"));
    };
    query.Open();
    EXPECT_EQ(told, (QList<qsizetype>{2, 4}));
    EXPECT_EQ(query.RecordCount(), 5);

    query.Params().ParamByName(QStringLiteral("ILE")).Value = 9;
    stopAt = 4;
    told.clear();
    EXPECT_THROW(query.Refresh(), EAbort);
    EXPECT_EQ(told, (QList<qsizetype>{2, 4}));
    EXPECT_EQ(query.RecordCount(), 5);
    query.Close();
    EXPECT_THROW(query.Open(), EAbort);
    EXPECT_FALSE(query.Active());

    stopAt = 0;
    told.clear();
    query.Open();
    EXPECT_EQ(told, (QList<qsizetype>{2, 4, 6, 8}));
    EXPECT_EQ(query.RecordCount(), 9);
}
