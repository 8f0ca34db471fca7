/*
 * Runs statements against throwaway databases from FbTest::TempDatabase and checks that values
 * cross the Firebird boundary unchanged. The cases cover Polish text under each pairing of
 * database and connection character sets, text the connection set cannot encode, and exact NUMERIC
 * and DECIMAL money. They also cover dates and times before old epochs, binary blobs, nulls,
 * booleans and 64-bit integers. Each test prepares a Statement on a connection, sets parameters by
 * name through Params(), executes or fetches all rows, and checks Variant conversions and Fields()
 * metadata. The updates and the row count assume rows with PWZ_ID 1 and 2 already exist.
 */
#include "FbTestSupport.h"

#include "Firebird/FbError.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"

#include <gtest/gtest.h>

namespace {

using Fb::Statement;

// Holds every Polish diacritic in both cases, plus an en dash and a semicolon inside a value.
const QString Polish = QStringLiteral("Zażółć gęślą jaźń – ŻÓŁĆ; Świętochłowice");

// The character set the database is created with and the one the connection talks in; they may
// differ.
struct CharSetCase
{
    const char *name;
    QString database;
    QString connection;
};

class PolishText : public ::testing::TestWithParam<CharSetCase>
{};

// Text goes in and comes back whole through every column kind, whatever
// the database's and the connection's character sets, and a parameter used
// twice is bound once by name.
TEST_P(PolishText, RoundTripsThroughParametersAndColumns)
{
    const FbTest::TempDatabase database(GetParam().database);
    auto connection = database.Connect(GetParam().connection);

    Statement insert(*connection,
                     QStringLiteral("insert into T_PRZEWOZNICY (PWZ_ID, PWZ_SYMBOL, PWZ_NAZWA, PWZ_KOD, PWZ_OPIS) "
                                    "values (:id, :symbol, :nazwa, :kod, :nazwa)"));
    insert.Params().ParamByName(QStringLiteral("ID")).Value = 10;
    insert.Params().ParamByName(QStringLiteral("symbol")).Value = QStringLiteral("ŁÓDŹ");
    insert.Params().ParamByName(QStringLiteral("nazwa")).Value = Polish;
    insert.Params().ParamByName(QStringLiteral("kod")).Value = QStringLiteral("żółw");
    EXPECT_EQ(insert.Params().Count(), 4);
    // Execute returns the number of affected rows, here the single inserted one.
    EXPECT_EQ(insert.Execute(), 1);

    Statement select(*connection, QStringLiteral("select PWZ_NAZWA, PWZ_KOD, PWZ_OPIS, char_length(PWZ_NAZWA) "
                                                 "from T_PRZEWOZNICY where PWZ_SYMBOL = :symbol"));
    select.Params().ParamByName(QStringLiteral("symbol")).Value = QStringLiteral("ŁÓDŹ");
    const QList<Fb::Row> rows = select.FetchAll();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].ToString(), Polish);
    EXPECT_EQ(rows[0][1].ToString(), QStringLiteral("żółw")); // CHAR(6), its padding dropped
    EXPECT_EQ(rows[0][2].ToString(), Polish);
    // char_length counts characters on the server, and every character of Polish is a single
    // QString unit, so the two counts agree only if nothing was lost or split.
    EXPECT_EQ(rows[0][3].ToInt(), Polish.size());

    // A literal in the statement text travels in the connection's set too.
    Statement literal(*connection, QStringLiteral("select PWZ_NAZWA from T_PRZEWOZNICY where PWZ_ID = 1"));
    // value() instead of [] makes an empty result fail the comparison rather than index out of
    // range.
    EXPECT_EQ(literal.FetchAll().value(0).value(0).ToString(), QStringLiteral("PKP Cargo; Łódź"));

    // The same 100 is expected under every character set, so Size reports characters, not bytes.
    EXPECT_EQ(select.Fields()[0].Size, 100);
    EXPECT_EQ(select.Fields()[1].Type, Fb::FieldType::FixedChar);
    EXPECT_EQ(select.Fields()[2].Type, Fb::FieldType::Memo);
}

// The last two cases make the connection set differ from the database set, so text is transcoded
// in both directions.
INSTANTIATE_TEST_SUITE_P(
    CharSets, PolishText,
    ::testing::Values(CharSetCase{"Utf8", QStringLiteral("UTF8"), QStringLiteral("UTF8")},
                      CharSetCase{"Win1250", QStringLiteral("WIN1250"), QStringLiteral("WIN1250")},
                      CharSetCase{"UnicodeFss", QStringLiteral("UNICODE_FSS"), QStringLiteral("UNICODE_FSS")},
                      CharSetCase{"Win1250OverUtf8", QStringLiteral("WIN1250"), QStringLiteral("UTF8")},
                      CharSetCase{"Utf8OverWin1250", QStringLiteral("UTF8"), QStringLiteral("WIN1250")}),
    [](const auto &info) { return std::string(info.param.name); });

// A character the connection's set lacks is refused before it reaches the
// database, never stored as "?".
TEST(FbStatement, RefusesTextTheConnectionCharacterSetCannotHold)
{
    const FbTest::TempDatabase database(QStringLiteral("UTF8"));
    // A UTF8 database could store Greek, but a WIN1250 connection cannot carry it.
    auto connection = database.Connect(QStringLiteral("WIN1250"));
    Statement insert(*connection, QStringLiteral("insert into T_PRZEWOZNICY (PWZ_ID, PWZ_SYMBOL) values (3, :symbol)"));
    insert.Params().ParamByName(QStringLiteral("symbol")).Value = QStringLiteral("Αθήνα");
    EXPECT_THROW(insert.Execute(), Fb::EFbError);
    Statement count(*connection, QStringLiteral("select count(*) from T_PRZEWOZNICY"));
    // Still 2, the rows the database starts with, so the refused insert left nothing behind.
    EXPECT_EQ(count.FetchAll()[0][0].ToInt(), 2);
}

struct MoneyCase
{
    const char *name;
    const char *column;
    qint64 raw; // in 1/10000
    // What the column holds after the value is brought to its own scale; equal to raw unless the
    // column keeps fewer than four decimals.
    qint64 storedRaw;
};

class ExactMoney : public ::testing::TestWithParam<MoneyCase>
{};

// NUMERIC and DECIMAL values travel as exact Currency both ways; amounts
// that double cannot hold come back to the last unit.
TEST_P(ExactMoney, TravelsAsCurrencyWithoutRoundingThroughDouble)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    const QString column = QString::fromLatin1(GetParam().column);
    Statement insert(*connection,
                     QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA, %1) values (1, 'K', :kwota)").arg(column));
    insert.Params().ParamByName(QStringLiteral("kwota")).Value = Currency::FromRaw(GetParam().raw);
    insert.Execute();

    // Adds a computed column next to the stored one; both must return the same raw amount as
    // Currency.
    Statement select(*connection, QStringLiteral("select %1, %1 + 0 from T_UMOWY where U_NAZWA = 'K'").arg(column));
    const QList<Fb::Row> rows = select.FetchAll();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].type(), Variant::Type::Currency);
    EXPECT_EQ(rows[0][0].ToCurrency().Raw(), GetParam().storedRaw);
    EXPECT_EQ(rows[0][1].ToCurrency().Raw(), GetParam().storedRaw);
    EXPECT_EQ(select.Fields()[0].Type, Fb::FieldType::Currency);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ExactMoney,
    ::testing::Values(MoneyCase{"LargeTwoDecimals", "U_STAWKA", 123456789012345600, 123456789012345600},
                      MoneyCase{"OneGrosz", "U_STAWKA", 100, 100},
                      MoneyCase{"NegativeSevenGrosze", "U_STAWKA", -700, -700},
                      MoneyCase{"RoundedToColumnScale", "U_STAWKA", 12345, 12300},
                      MoneyCase{"FourDecimalsLargest", "U_STAWKA4", 999999999999999999, 999999999999999999},
                      MoneyCase{"FourDecimalsSmallest", "U_STAWKA4", -1, -1},
                      MoneyCase{"IntegerBackedNumeric", "U_KWOTA", 99999999900, 99999999900}),
    [](const auto &info) { return std::string(info.param.name); });

// Sums of amounts stay exact: ten times 0.10 is 1.00, not 0.9999999.
TEST(FbStatement, SumsOfAmountsStayExact)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    Statement insert(*connection,
                     QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA, U_STAWKA) values (2, :n, :s)"));
    for (int i = 0; i < 10; ++i) {
        insert.Params().ParamByName(QStringLiteral("n")).Value = QString::number(i);
        // 1000 raw is 0.10, so ten rows sum to 10000 raw.
        insert.Params().ParamByName(QStringLiteral("s")).Value = Currency::FromRaw(1000);
        insert.Execute();
    }
    Statement sum(*connection, QStringLiteral("select sum(U_STAWKA), count(*) from T_UMOWY where U_PWZ_ID = :p"));
    sum.Params().ParamByName(QStringLiteral("p")).Value = 2;
    const Fb::Row row = sum.FetchAll().value(0);
    // Compares Currency values, not doubles, so any rounding in the sum would fail the check.
    EXPECT_EQ(row[0].ToCurrency(), Currency(1));
    EXPECT_EQ(row[1].ToInt64(), 10);
}

struct DateCase
{
    const char *name;
    TDateTime value;
};

class DatesAndTimes : public ::testing::TestWithParam<DateCase>
{};

// Dates, timestamps and times come back as the same TDateTime, also before
// the day count's epoch and before the engine's.
TEST_P(DatesAndTimes, RoundTripAsTDateTime)
{
    const FbTest::TempDatabase database;
    auto connection = database.Connect();
    const TDateTime value = GetParam().value;
    Statement update(*connection, QStringLiteral("update T_PRZEWOZNICY set PWZ_DATA_OD = :d, PWZ_ZMIANA = :t, "
                                                 "PWZ_GODZINA = :t where PWZ_ID = 1"));
    // DateOf drops the time part for the DATE column, while the one :t parameter feeds both the
    // timestamp and the TIME column.
    update.Params().ParamByName(QStringLiteral("d")).Value = value.DateOf();
    update.Params().ParamByName(QStringLiteral("t")).Value = value;
    EXPECT_EQ(update.Execute(), 1);
    Statement select(*connection,
                     QStringLiteral("select PWZ_DATA_OD, PWZ_ZMIANA, PWZ_GODZINA from T_PRZEWOZNICY where PWZ_ID = 1"));
    const Fb::Row row = select.FetchAll().value(0);
    // Each column is compared only on what it can hold: the date for DATE, the whole value for the
    // timestamp, and the time for TIME.
    EXPECT_EQ(row[0].ToDateTime().ToDate(), value.ToDate());
    EXPECT_EQ(row[1].ToDateTime().ToDateTime(), value.ToDateTime());
    EXPECT_EQ(row[2].ToDateTime().ToTime(), value.ToTime());
    EXPECT_EQ(select.Fields()[0].Type, Fb::FieldType::Date);
    EXPECT_EQ(select.Fields()[1].Type, Fb::FieldType::DateTime);
    EXPECT_EQ(select.Fields()[2].Type, Fb::FieldType::Time);
}

INSTANTIATE_TEST_SUITE_P(Values, DatesAndTimes,
                         ::testing::Values(DateCase{"Ordinary", TDateTime::Encode(2020, 2, 29, 13, 45, 7, 250)},
                                           DateCase{"Midnight", TDateTime::Encode(2019, 1, 1)},
                                           DateCase{"OpenEnd", TDateTime::Encode(5000, 1, 1)},
                                           DateCase{"BeforeDayCountEpoch", TDateTime::Encode(1850, 3, 4, 6, 30)},
                                           DateCase{"BeforeEngineEpoch",
                                                    TDateTime::Encode(1700, 12, 31, 23, 59, 59, 999)}),
                         [](const auto &info) { return std::string(info.param.name); });

// Binary blobs keep every byte; Null, booleans and big integers keep their kind.
TEST(FbStatement, KeepsBinaryBlobsNullsBooleansAndBigIntegers)
{
    const FbTest::TempDatabase database(QStringLiteral("WIN1250"));
    auto connection = database.Connect(QStringLiteral("WIN1250"));
    QByteArray logo;
    // Since 7 is odd, i*7 cycles through all 256 byte values, zero included, and 70000 bytes is
    // more than 65535, so a lost or altered byte anywhere shows up.
    for (int i = 0; i < 70000; ++i)
        logo.append(char(i * 7));
    Statement update(*connection, QStringLiteral("update T_PRZEWOZNICY set PWZ_LOGO = :logo, PWZ_AKTYWNY = :aktywny, "
                                                 "PWZ_NAZWA = :nazwa where PWZ_ID = 2"));
    update.Params().ParamByName(QStringLiteral("logo")).Value = logo;
    update.Params().ParamByName(QStringLiteral("aktywny")).Value = true;
    // Variant::Null() binds SQL NULL, which is not the same as leaving the parameter unassigned.
    update.Params().ParamByName(QStringLiteral("nazwa")).Value = Variant::Null();
    update.Execute();
    Statement insert(*connection,
                     QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA, U_ILOSC) values (2, 'B', :ilosc)"));
    // 9007199254740993 is 2^53 + 1, the smallest positive integer a double cannot hold, so a path
    // through double would return 9007199254740992.
    insert.Params().ParamByName(QStringLiteral("ilosc")).Value = qint64(9007199254740993LL);
    insert.Execute();

    Statement select(*connection,
                     QStringLiteral("select p.PWZ_LOGO, p.PWZ_AKTYWNY, p.PWZ_NAZWA, u.U_ILOSC "
                                    "from T_PRZEWOZNICY p join T_UMOWY u on u.U_PWZ_ID = p.PWZ_ID where p.PWZ_ID = 2"));
    const Fb::Row row = select.FetchAll().value(0);
    EXPECT_EQ(row[0].ToBytes(), logo);
    EXPECT_EQ(row[1].type(), Variant::Type::Boolean);
    EXPECT_TRUE(row[1].ToBool());
    EXPECT_TRUE(row[2].IsNull());
    EXPECT_EQ(row[3].ToInt64(), 9007199254740993LL);
    EXPECT_EQ(select.Fields()[0].Type, Fb::FieldType::Blob);
    EXPECT_EQ(select.Fields()[3].Type, Fb::FieldType::LargeInt);
}

} // namespace
