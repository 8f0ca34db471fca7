/*
 * Checks the contracts database schema through plain connections, without the program's data
 * layer. Parameterised tests change each registered table from one connection and expect one
 * register row plus a 'zmiana_danych' alert at a second connection, and expect refusals to carry
 * the status codes and names the program looks for. Other tests check the cascade delete of a
 * contract and read the sample template back, matching its stations against the sample distance
 * database. Each test that writes works on its own copy of the sample, so keys and register ids
 * start from the sample's state.
 */
#include "DatabasesTestSupport.h"

#include "Data/PmWotCrypt.h"
#include "Db/MemTableStream.h"
#include "Db/RecordStore.h"
#include "Firebird/EventAlerter.h"
#include "Firebird/FbError.h"
#include "Firebird/Transaction.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace DbTest;

namespace {

// Id of the sample template; the TemplateDeactivated case spells the same id in its SQL.
const QString TemplateId = QStringLiteral("{6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}");

// The server's id for this connection; register rows and SP_ZMIANA_OSTATNIA results are compared
// against it.
qint64 ConnectionId(Fb::Connection &connection)
{
    return SelectValue(connection, QStringLiteral("select current_connection from rdb$database")).ToInt64();
}

// ---------------------------------------------------------------------------

struct ChangeCase
{
    // name becomes the test name suffix, sql is run by the changing connection, and table and
    // recordId are the register row the change must leave, with the key kept as text.
    const char *name;
    const char *sql;
    const char *table;
    const char *recordId;
};

// Has no state of its own; each instance gets one entry of ChangeCases.
class ContractsChangeRegister : public ::testing::TestWithParam<ChangeCase>
{
};

// A change to any registered table, made by one copy of the program,
// leaves one register row naming the table, the record and the changing
// connection, and once committed tells every other copy listening for
// 'zmiana_danych'; the last change and the reader's own connection come
// from SP_ZMIANA_OSTATNIA. The sample's register starts empty.
TEST_P(ContractsChangeRegister, RegistersTheChangeAndTellsTheOtherCopies)
{
    const ChangeCase &c = GetParam();
    // A fresh copy per case, so the register is empty and new keys are predictable, e.g. the next
    // carrier takes key 6.
    const QString path = CopyOfSample(ProgramDatabase::Contracts);
    // Two connections to the same file stand in for two copies of the program.
    auto changing = ConnectAsProgram(ProgramDatabase::Contracts, path);
    auto listening = ConnectAsProgram(ProgramDatabase::Contracts, path);

    Fb::Statement last(*listening, QStringLiteral("execute procedure SP_ZMIANA_OSTATNIA"));
    // Before any change the procedure gives 0 as the last change, together with the caller's own
    // connection id.
    last.Execute();
    EXPECT_EQ(last.Current(), (Fb::Row{Variant(0), Variant(ConnectionId(*listening))}));

    Fb::EventAlerter alerter;
    alerter.SetConnection(listening.get());
    alerter.SetNames({QStringLiteral("zmiana_danych")});
    QStringList alerts;
    QObject::connect(&alerter, &Fb::EventAlerter::Alert, [&alerts](const QString &name, int) { alerts << name; });
    alerter.Register();
    // The commit below must come only after the alerter listens; RunUntil gives up after 20
    // seconds.
    ASSERT_TRUE(RunUntil([&alerter] { return alerter.Listening(); }));

    Fb::Transaction transaction(changing.get());
    transaction.StartTransaction();
    Fb::Statement(*changing, QString::fromUtf8(c.sql), &transaction).Execute();
    // The alert is expected only once the change is committed, hence the explicit transaction.
    transaction.Commit();
    ASSERT_TRUE(RunUntil([&] { return !alerts.isEmpty(); }));
    EXPECT_EQ(alerts.first(), QStringLiteral("zmiana_danych"));

    // Exactly one row with id 1; for NewCarrierTakesTheNextKey that is (1, 'T_PRZEWOZNICY', '6',
    // the changing connection's id).
    EXPECT_EQ(Select(*listening, QStringLiteral("select rz.* from t_rejestr_zmian rz where rz.rz_id > 0 order by rz.rz_id")),
              (QList<Fb::Row>{{Variant(1), Variant(QString::fromLatin1(c.table)), Variant(QString::fromUtf8(c.recordId)),
                               Variant(ConnectionId(*changing))}}));
    // After the change the last change is 1, while the connection column still names the reader,
    // not the changer.
    EXPECT_EQ(Select(*listening, QStringLiteral("select * from SP_ZMIANA_OSTATNIA")),
              (QList<Fb::Row>{{Variant(1), Variant(ConnectionId(*listening))}}));
}

// Changes made through a view are registered under the base table, e.g. v_przewoznicy under
// T_PRZEWOZNICY.
const ChangeCase ChangeCases[] = {
    {"NewCarrierTakesTheNextKey",
     "insert into t_przewoznicy (pwz_symbol, pwz_nazwa, pwz_data_od) values ('NOWY', 'Nowy Przewoźnik', current_date)",
     "T_PRZEWOZNICY", "6"},
    {"CarrierChangedThroughItsView", "update v_przewoznicy set pwz_nazwa = 'Linia Szeroka' where pwz_pwz_id = 2",
     "T_PRZEWOZNICY", "2"},
    {"NewContractTakesTheNextKey",
     "insert into t_umowy (u_nazwa, u_pwz_pwz_id, u_obowiazuje_od) values ('Ł/2024/1', 2, current_date)", "T_UMOWY", "6"},
    {"ContractDeactivated", "update t_umowy set u_aktywny = 0 where u_id = 3", "T_UMOWY", "3"},
    {"NewPositionThroughItsView",
     "insert into v_umowy_pozycje (up_u_id, up_symbol, up_znizka_taryfowa, up_obowiazuje_od) values (3, 'Zniżka', '-5%', "
     "current_date)",
     "T_UMOWY_POZYCJE", "11"},
    {"NewCondition", "insert into t_umowy_pozycje_warunki (upw_up_id, upw_podst_wrc_id, upw_wartosc) values (7, 3, '4')",
     "T_UMOWY_POZYCJE_WARUNKI", "13"},
    {"ConditionDeleted", "delete from t_umowy_pozycje_warunki where upw_id = 12", "T_UMOWY_POZYCJE_WARUNKI", "12"},
    {"TariffRenamed", "update t_taryfy set t_nazwa = 'Cennik Trans-Kolej' where t_id = 4", "T_TARYFY", "4"},
    {"TemplateDeactivated",
     "update v_szablony set sz_aktywny = 0 where sz_id = '{6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}'", "T_SZABLONY",
     "{6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}"},
};

INSTANTIATE_TEST_SUITE_P(Changes, ContractsChangeRegister, ::testing::ValuesIn(ChangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A contract goes with its positions and their conditions, and every record
// that went is registered.
TEST(ContractsDatabase, DeletesAContractWithItsPositionsAndConditions)
{
    auto connection = ConnectAsProgram(ProgramDatabase::Contracts, CopyOfSample(ProgramDatabase::Contracts));
    // No explicit transaction; the checks below read on the same connection.
    Fb::Statement(*connection, QStringLiteral("delete from t_umowy where u_id = 1")).Execute();
    EXPECT_EQ(SelectValue(*connection, QStringLiteral("select count(*) from t_umowy_pozycje where up_u_id = 1")).ToInt(), 0);
    EXPECT_EQ(SelectValue(*connection, QStringLiteral("select count(*) from t_umowy_pozycje_warunki where upw_up_id <= 4"))
                  .ToInt(),
              0);
    // One contract, 4 positions and 7 conditions went, and the register holds one row per removed
    // record of each table.
    EXPECT_EQ(Select(*connection, QStringLiteral("select rz_nazwa, count(*) from t_rejestr_zmian group by rz_nazwa "
                                                 "order by rz_nazwa")),
              (QList<Fb::Row>{{Variant(QStringLiteral("T_UMOWY")), Variant(qint64(1))},
                              {Variant(QStringLiteral("T_UMOWY_POZYCJE")), Variant(qint64(4))},
                              {Variant(QStringLiteral("T_UMOWY_POZYCJE_WARUNKI")), Variant(qint64(7))}}));
}

// ---------------------------------------------------------------------------

struct RefusalCase
{
    const char *name;
    const char *sql;
    // With 0, Execute must succeed and touch exactly one row.
    qint64 status; // 0: the change is allowed
    // Text that must appear in the error message: the offending value or the constraint name.
    const char *messagePart;
};

class ContractsRefusals : public ::testing::TestWithParam<RefusalCase>
{
};

// The program tells a duplicate contract number and a carrier still bound
// to a contract by these status codes and the names in the message.
TEST_P(ContractsRefusals, RefuseWithTheCodeTheProgramRecognises)
{
    const RefusalCase &c = GetParam();
    auto connection = ConnectAsProgram(ProgramDatabase::Contracts, CopyOfSample(ProgramDatabase::Contracts));
    Fb::Statement statement(*connection, QString::fromUtf8(c.sql));
    try {
        // Reaching the next line means the statement was allowed, which only the status-0 case
        // expects.
        EXPECT_EQ(statement.Execute(), 1);
        EXPECT_EQ(c.status, 0) << "the change was allowed";
    } catch (const Fb::EFbError &e) {
        // The streamed message shows the server's text when a check fails.
        EXPECT_TRUE(e.HasStatusCode(c.status)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.messagePart))) << e.Message().toStdString();
    }
}

// The Polish case checks that WIN1250 characters survive into the message; the last case deletes
// carrier 5, which no contract uses.
const RefusalCase RefusalCases[] = {
    {"DuplicateContractNumber",
     "insert into t_umowy (u_nazwa, u_pwz_pwz_id, u_obowiazuje_od) values ('C/2019/001', 2, current_date)",
     Fb::StatusCodes::UniqueIndex, "C/2019/001"},
    {"DuplicatePolishContractNumber", "update t_umowy set u_nazwa = 'TKŚ/2021/3' where u_id = 1",
     Fb::StatusCodes::UniqueIndex, "TKŚ/2021/3"},
    {"CarrierWithContracts", "delete from t_przewoznicy where pwz_pwz_id = 1", Fb::StatusCodes::ForeignKey,
     "FK_U_PRZEWOZNICY"},
    {"CarrierWithContractsThroughTheView", "delete from v_przewoznicy where pwz_pwz_id = 4", Fb::StatusCodes::ForeignKey,
     "FK_U_PRZEWOZNICY"},
    {"ContractOfAnUnknownCarrier",
     "insert into t_umowy (u_nazwa, u_pwz_pwz_id, u_obowiazuje_od) values ('X/1', 99, current_date)",
     Fb::StatusCodes::ForeignKey, "FK_U_PRZEWOZNICY"},
    {"CarrierWithoutContracts", "delete from v_przewoznicy where pwz_pwz_id = 5", 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Refusals, ContractsRefusals, ::testing::ValuesIn(RefusalCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

// The sample template is a positions table the program can read back, and
// its stations are those of the sample distance database.
TEST(ContractsDatabase, SampleTemplateHoldsPositionsBetweenSampleStations)
{
    // Reads the sample itself, not a copy, because nothing here writes.
    auto contracts = ConnectAsProgram(ProgramDatabase::Contracts, SamplePath(ProgramDatabase::Contracts));
    QByteArray stream = SelectValue(*contracts, QStringLiteral("select sz_dane from v_szablony where sz_id = '%1' and "
                                                               "sz_aktywny > 0")
                                                    .arg(TemplateId))
                            .ToBytes();
    QBuffer buffer(&stream);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const std::shared_ptr<RecordStore> positions = ReadRecordStore(buffer);
    // The sample template holds exactly two positions.
    ASSERT_EQ(positions->Records().size(), 2u);

    auto distances = ConnectAsProgram(ProgramDatabase::Distances, SamplePath(ProgramDatabase::Distances));
    for (const auto &record : positions->Records())
        for (const QString &end : {QStringLiteral("StacjaNadania"), QStringLiteral("StacjaPrzeznacz")}) {
            const auto value = [&](const QString &suffix) {
                return record->Values[positions->ColumnIndex(end + suffix)];
            };
            // Station rows are looked up by st_st_id, keeping only the version valid today.
            const QList<Fb::Row> rows =
                Select(*distances, QStringLiteral("select st_st_id, st_id, st_numer, st_nazwa from t_stacje where "
                                                  "st_st_id = %1 and current_date between st_data_od and st_data_do")
                                       .arg(value(QStringLiteral("Id")).ToInt()));
            ASSERT_EQ(rows.size(), 1);
            // The decoding key is built from both ids of the station row.
            const qint64 key = ShippedKey.RecordKey(rows[0][0].ToInt(), rows[0][1].ToInt());
            // The decoded number is zero-padded to six digits, e.g. 123 gives "000123", the form
            // the template stores.
            EXPECT_EQ(QStringLiteral("%1").arg(WotCrypt::PlainInt(rows[0][2].ToInt(), key), 6, 10, QLatin1Char('0')),
                      value(QStringLiteral("Nr")).ToString());
            EXPECT_EQ(ShippedKey.PlainText(rows[0][3].ToString()), value(QStringLiteral("Nazwa")).ToString());
        }
}

} // namespace
