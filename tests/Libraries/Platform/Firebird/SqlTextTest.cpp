/*
 * Checks the Firebird layer's text handling without a database. It covers turning named :params
 * into positional ? marks, binding values by name, building the attach string from connection
 * lines, and splitting a script into statements at its current terminator. The table-driven cases
 * use gtest value-parameterized suites, and each case's name field becomes the test name suffix.
 */
#include "Firebird/ConnectionParams.h"
#include "Firebird/DatabaseScript.h"
#include "Firebird/FbError.h"
#include "Firebird/SqlParams.h"

#include <gtest/gtest.h>

namespace {

// One SQL text, the text ParseNamedParams should return for it, and the parameter names in order
// of appearance.
struct ParamCase
{
    // Used as the gtest name suffix, so it must be a valid and unique test identifier.
    const char *name;
    QString sql;
    QString text;
    // Holds one entry per place, duplicates included, as the RepeatedName case shows, so entry i
    // names the value for the i-th ?.
    QStringList placeNames;
};

class NamedParams : public ::testing::TestWithParam<ParamCase>
{};

TEST_P(NamedParams, BecomePlacesOutsideQuotesAndComments)
{
    const Fb::ParsedSql parsed = Fb::ParseNamedParams(GetParam().sql);
    EXPECT_EQ(parsed.Text, GetParam().text);
    EXPECT_EQ(parsed.PlaceNames, GetParam().placeNames);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NamedParams,
    ::testing::Values(ParamCase{"Plain",
                                QStringLiteral("select * from t where a = :A and b=:b_2"),
                                QStringLiteral("select * from t where a = ? and b=?"),
                                {QStringLiteral("A"), QStringLiteral("b_2")}},
                      ParamCase{"RepeatedName",
                                QStringLiteral(":data between x and y and :data > 0"),
                                QStringLiteral("? between x and y and ? > 0"),
                                {QStringLiteral("data"), QStringLiteral("data")}},
                      ParamCase{"QuotedTextAndNames",
                                QStringLiteral("select ':no', 'it''s :no', \"A:B\" from t where c = :yes"),
                                QStringLiteral("select ':no', 'it''s :no', \"A:B\" from t where c = ?"),
                                {QStringLiteral("yes")}},
                      ParamCase{"Comments",
                                QStringLiteral("select 1 -- :no\nfrom t /* :no */ where d = :OLD_U_ID"),
                                QStringLiteral("select 1 -- :no\nfrom t /* :no */ where d = ?"),
                                {QStringLiteral("OLD_U_ID")}},
                      ParamCase{"PolishName",
                                QStringLiteral("where a = :Ilość"),
                                QStringLiteral("where a = ?"),
                                {QStringLiteral("Ilość")}},
                      ParamCase{"ColonWithoutName",
                                QStringLiteral("select a :: b, ': ' from t"),
                                QStringLiteral("select a :: b, ': ' from t"),
                                {}}),
    [](const auto &info) { return std::string(info.param.name); });

// SetNames merges names that differ only in case. A later SetNames keeps the value of a name that
// survives it, while a name never given a value stays unassigned. Looking up an unknown name
// throws EFbError.
TEST(FbSqlParams, BindByNameOnceAndKeepValuesOfKeptNames)
{
    Fb::SqlParams params;
    params.SetNames({QStringLiteral("id"), QStringLiteral("NAZWA"), QStringLiteral("ID")});
    // id and ID are the same parameter, so three names give two entries.
    ASSERT_EQ(params.Count(), 2);
    params.ParamByName(QStringLiteral("Id")).Value = 7;
    // id is kept with its value 7 even though the list order changed.
    params.SetNames({QStringLiteral("nazwa"), QStringLiteral("id")});
    EXPECT_EQ(params.ParamByName(QStringLiteral("ID")).Value.ToInt(), 7);
    EXPECT_TRUE(params.ParamByName(QStringLiteral("NAZWA")).Value.IsUnassigned());
    EXPECT_THROW(params.ParamByName(QStringLiteral("brak")), Fb::EFbError);
}

// Lines fed to SetLine in order, and the attach string and embedded flag they should yield.
struct TargetCase
{
    const char *name;
    QStringList lines;
    QString target;
    bool embedded;
};

class AttachTarget : public ::testing::TestWithParam<TargetCase>
{};

// A local path opens the embedded engine; a server (or TCPIP alone) puts
// the host in front of the path.
TEST_P(AttachTarget, FollowsServerAndProtocol)
{
    Fb::ConnectionParams params;
    for (const QString &line : GetParam().lines)
        params.SetLine(line);
    EXPECT_EQ(params.AttachTarget(), GetParam().target);
    EXPECT_EQ(params.IsEmbedded(), GetParam().embedded);
}

// Beyond the rule above, Port turns the prefix into host/port:, and a host already inside Database
// counts as remote. Keys ignore case, as database, SERVER and port show. In LaterLineWins the last
// Server= line holds only a space and clears the server, so the target falls back to the plain
// local path and the engine is embedded again.
INSTANTIATE_TEST_SUITE_P(
    Params, AttachTarget,
    ::testing::Values(TargetCase{"LocalPath",
                                 {QStringLiteral("Database=/srv/Frq.fdb"), QStringLiteral("Protocol=local")},
                                 QStringLiteral("/srv/Frq.fdb"),
                                 true},
                      TargetCase{"Server",
                                 {QStringLiteral("Database=/srv/Frq.fdb"), QStringLiteral("Server=baza")},
                                 QStringLiteral("baza:/srv/Frq.fdb"),
                                 false},
                      TargetCase{"ServerAndPort",
                                 {QStringLiteral("database=/srv/Frq.fdb"), QStringLiteral("SERVER=baza"),
                                  QStringLiteral("port=3051")},
                                 QStringLiteral("baza/3051:/srv/Frq.fdb"),
                                 false},
                      TargetCase{"TcpWithoutServer",
                                 {QStringLiteral("Database=/srv/Frq.fdb"), QStringLiteral("Protocol=TCPIP")},
                                 QStringLiteral("localhost:/srv/Frq.fdb"),
                                 false},
                      TargetCase{"HostInDatabase",
                                 {QStringLiteral("Database=baza:/srv/Frq.fdb")},
                                 QStringLiteral("baza:/srv/Frq.fdb"),
                                 false},
                      TargetCase{"LaterLineWins",
                                 {QStringLiteral("Server=baza"), QStringLiteral("Database=/a.fdb"),
                                  QStringLiteral("Server= ")},
                                 QStringLiteral("/a.fdb"),
                                 true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FbDatabaseScript, SplitsAtTheTerminatorThatSetTermChooses)
{
    const QString script = QStringLiteral("-- header; with a semicolon\n"
                                          "SET SQL DIALECT 3;\n"
                                          "CREATE TABLE T (A VARCHAR(5) DEFAULT ';');\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO T VALUES ('x;y');\nEND^\n"
                                          "/* a comment ^ */ SET TERM ; ^\n"
                                          "INSERT INTO T VALUES ('a''b');\n"
                                          "  \n-- trailing comment only\n");
    const QList<Fb::ScriptStatement> statements = Fb::DatabaseScript::Split(script);
    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0].Text, QStringLiteral("SET SQL DIALECT 3"));
    EXPECT_EQ(statements[0].Line, 2);
    EXPECT_EQ(statements[1].Text, QStringLiteral("CREATE TABLE T (A VARCHAR(5) DEFAULT ';')"));
    // The terminator is cut off, but the text between, newlines and inner ';' included, is kept as
    // written.
    EXPECT_EQ(statements[2].Text, QStringLiteral("CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO T VALUES ('x;y');\nEND"));
    EXPECT_EQ(statements[2].Line, 5);
    EXPECT_EQ(statements[3].Text, QStringLiteral("INSERT INTO T VALUES ('a''b')"));
    EXPECT_EQ(statements[3].Line, 10);
}

TEST(FbDatabaseScript, RefusesAStatementLeftWithoutTerminator)
{
    // After SET TERM ^ the ';' no longer ends CREATE TABLE, so the text reaches its end with no
    // terminator and Split throws instead of returning it.
    EXPECT_THROW(Fb::DatabaseScript::Split(QStringLiteral("SET TERM ^ ;\nCREATE TABLE X (A INTEGER);\n")),
                 Fb::EFbError);
}

} // namespace
