/*
 * Checks that each program database is built from its scripts with the schema it needs, that the
 * contracts database is created at first start, and that the program's queries and grants work on
 * the sample content. Creation tests build schema-only and sample files under the test process's
 * temp folder and inspect them as SYSDBA. The EnsureProgramDatabase and CreateDatabaseFromScripts
 * tests cover new folders, existing files, paths with ':' and failing scripts. Query and grant
 * cases run against the shared sample databases from SamplePath, either connecting as the program
 * does or as a named user with an optional role.
 */
#include "DatabasesTestSupport.h"

#include "Databases/DatabasesTexts.h"
#include "Firebird/FbError.h"
#include "Rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace DbTest;

namespace {

// The status code ProgramGrants requires on every refused statement; a refusal carrying any other
// code fails the case.
constexpr qint64 NoPermission = 335544352;

// Only joins the name to the temp folder; nothing is created or checked, so two tests using one
// name would share a file. A name with '/' gives subfolders that the code under test or the caller
// must make.
QString FreshPath(const QString &name)
{
    return QDir(TempFolder()).filePath(name);
}

// The table text is appended after "from" unquoted, so callers may pass a where clause with it, as
// in "t_waluty where wlt_symbol in ('PLN', 'EUR')".
qint64 Count(Fb::Connection &connection, const QString &table)
{
    return SelectValue(connection, QStringLiteral("select count(*) from ") + table).ToInt64();
}

// ---------------------------------------------------------------------------

struct CreationCase
{
    const char *name;
    ProgramDatabase database;
    const char *characterSet;
    // Each name must match exactly one row across rdb$relations and rdb$procedures, so they are
    // written upper-case, as the catalogue stores unquoted names.
    std::vector<const char *> objects; // tables, views and procedures
    // Counted in both runs, so it must be a table of the schema itself: 0 rows are expected for
    // Schema and more than 0 for SchemaAndSample.
    const char *sampleTable;           // empty without the sample content
};

class ProgramDatabaseCreation : public ::testing::TestWithParam<CreationCase>
{
};

// Each database is built from its own scripts with every object the program
// uses, in its character set; the sample content comes only on request.
TEST_P(ProgramDatabaseCreation, HoldsItsSchemaAndTheSampleOnlyOnRequest)
{
    const CreationCase &c = GetParam();
    for (const DatabaseContent content : {DatabaseContent::Schema, DatabaseContent::SchemaAndSample}) {
        // The content's enum value goes into the file name, so the two builds of one case get
        // separate files.
        const QString path = FreshPath(QStringLiteral("%1-%2.fdb").arg(QLatin1String(c.name)).arg(int(content)));
        CreateProgramDatabase(c.database, path, content);
        // SYSDBA with UTF8 reads the catalogue whatever roles and character set the database
        // itself has.
        auto connection = Connect(path, QStringLiteral("SYSDBA"), QStringLiteral("UTF8"));
        // trim drops the padding of the catalogue's fixed-width name column, so the set name
        // compares equal to "UTF8" or "WIN1250".
        EXPECT_EQ(SelectValue(*connection, QStringLiteral("select trim(rdb$character_set_name) from rdb$database"))
                      .ToString(),
                  QLatin1String(c.characterSet));
        for (const char *object : c.objects) {
            const QString name = QLatin1String(object);
            // A table or view counts in rdb$relations and a procedure in rdb$procedures; a sum of
            // 0 means the object is missing, and 2 would mean the name is used in both.
            EXPECT_EQ(SelectValue(*connection, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = '%1'")
                                                   .arg(name))
                              .ToInt() +
                          SelectValue(*connection, QStringLiteral("select count(*) from rdb$procedures where rdb$procedure_name = '%1'")
                                                       .arg(name))
                              .ToInt(),
                      1)
                << object;
        }
        const qint64 sampleRows = Count(*connection, QLatin1String(c.sampleTable));
        if (content == DatabaseContent::Schema)
            EXPECT_EQ(sampleRows, 0);
        else
            EXPECT_GT(sampleRows, 0);
    }
}

// Contracts is the only database in WIN1250; distances and goods are UTF8.
const CreationCase CreationCases[] = {
    {"Distances",
     ProgramDatabase::Distances,
     "UTF8",
     {"T_OKRESY", "T_CZYNNOSCI", "T_STACJE", "T_ODLEGLOSCI", "T_STACJE_CZYNNOSCI", "T_STACJE_WEZLOWE",
      "SP_ODLEGLOSC_OBLICZ"},
     "T_STACJE"},
    {"Contracts",
     ProgramDatabase::Contracts,
     "WIN1250",
     {"T_PRZEWOZNICY", "V_PRZEWOZNICY", "T_UMOWY", "T_UMOWY_POZYCJE", "V_UMOWY_POZYCJE", "T_UMOWY_POZYCJE_WARUNKI",
      "T_WARUNKI_CZYNNIKI", "T_JEDNOSTKI", "T_WALUTY", "T_TARYFY", "V_TARYFY", "T_SZABLONY", "V_SZABLONY",
      "T_REJESTR_ZMIAN", "SP_ZMIANA_OSTATNIA"},
     "T_UMOWY"},
    {"Goods",
     ProgramDatabase::Goods,
     "UTF8",
     {"T_DANE_NHM", "T_DANE_NHM_OZNACZENIA", "T_RID_SPIS_ALFABETYCZNY", "T_RID_SPIS_NUMERYCZNY", "T_TWR_POZYCJE",
      "T_TWR_KLASY"},
     "T_DANE_NHM"},
};

// Test names come from each case's name field, so the names must be unique and valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(Databases, ProgramDatabaseCreation, ::testing::ValuesIn(CreationCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The units, currencies and condition factors the program's logic names are
// part of the schema: a contracts database created at first start has them.
TEST(ContractsSchema, HoldsTheUnitsCurrenciesAndFactorsTheProgramNames)
{
    const QString path = FreshPath(QStringLiteral("contracts-schema.fdb"));
    CreateProgramDatabase(ProgramDatabase::Contracts, path, DatabaseContent::Schema);
    // Connecting as the program rather than SYSDBA also shows that the program's user can read
    // these tables in a schema-only database.
    auto connection = ConnectAsProgram(ProgramDatabase::Contracts, path);
    QStringList units;
    for (const Fb::Row &row : Select(*connection, QStringLiteral("select jdn_symbol from t_jednostki order by jdn_symbol")))
        units << row.value(0).ToString();
    // Listed in the order the query's "order by jdn_symbol" returns under the database's
    // collation; the comparison is of whole ordered lists.
    EXPECT_EQ(units, QStringList({QStringLiteral("osie i km"), QStringLiteral("przesyłka"), QStringLiteral("tona"),
                                  QStringLiteral("tona i km"), QStringLiteral("wagon"), QStringLiteral("wagon i km")}));
    EXPECT_EQ(Count(*connection, QStringLiteral("t_waluty where wlt_symbol in ('PLN', 'EUR')")), 2);
    // Ids 1 to 9 with their type names must match exactly and in order, so any renumbering or
    // retyping in the scripts fails here.
    EXPECT_EQ(Select(*connection, QStringLiteral("select wrc_id, wrc_typ from t_warunki_czynniki order by wrc_id")),
              (QList<Fb::Row>{{Variant(1), Variant(QStringLiteral("string"))},
                              {Variant(2), Variant(QStringLiteral("string"))},
                              {Variant(3), Variant(QStringLiteral("integer"))},
                              {Variant(4), Variant(QStringLiteral("integer"))},
                              {Variant(5), Variant(QStringLiteral("float"))},
                              {Variant(6), Variant(QStringLiteral("string"))},
                              {Variant(7), Variant(QStringLiteral("string"))},
                              {Variant(8), Variant(QStringLiteral("string"))},
                              {Variant(9), Variant(QStringLiteral("integer"))}}));
}

// ---------------------------------------------------------------------------

// At first start the contracts database is created with the folders it lies
// in; later starts find it and leave it as it is.
TEST(EnsureProgramDatabase, CreatesTheMissingFileOnceAndKeepsAnExistingOne)
{
    // None of the folders exist yet, so EnsureProgramDatabase has to make them; true means it
    // created the file.
    const QString path = FreshPath(QStringLiteral("all-users/Pelmor/FrachtomatTT/Frq.fdb"));
    ASSERT_TRUE(EnsureProgramDatabase(ProgramDatabase::Contracts, path, DatabaseContent::SchemaAndSample));
    {
        auto connection = ConnectAsProgram(ProgramDatabase::Contracts, path);
        // Removing sample contract 5 marks this file: if the second call rebuilt the database, the
        // count would be back to 5, not 4.
        Fb::Statement(*connection, QStringLiteral("delete from t_umowy where u_id = 5")).Execute();
    }
    // False here means the file was found and left untouched.
    EXPECT_FALSE(EnsureProgramDatabase(ProgramDatabase::Contracts, path, DatabaseContent::SchemaAndSample));
    auto connection = ConnectAsProgram(ProgramDatabase::Contracts, path);
    EXPECT_EQ(Count(*connection, QStringLiteral("t_umowy")), 4) << "the existing database was kept";
    // Hidden files are listed too, so no temporary or leftover file may remain beside the
    // database.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Frq.fdb")});
}

// A path that holds ':' is refused before any folder is made, as the engine
// would take what stands before it for a server; where only a link's name
// holds it, the database is made where the link leads.
TEST(EnsureProgramDatabase, RefusesAPathWithAColonAndFollowsALinkWhoseNameHoldsOne)
{
    const QString base = FreshPath(QStringLiteral("colon"));
    // The colon stands in a folder that does not exist yet.
    const QString withColon = base + QStringLiteral("/nowy:folder/Frq.fdb");
    try {
        EnsureProgramDatabase(ProgramDatabase::Contracts, withColon, DatabaseContent::SchemaAndSample);
        FAIL() << "the path with ':' was taken";
    } catch (const EFCreateError &e) {
        // The message is the text from DatabasesTexts with the full refused path filled in.
        EXPECT_EQ(e.Message(), DatabasesTexts::SDwukropekWNowejSciezce.arg(withColon));
    }
    // Even the folder before the colon must be absent, which shows the check runs before any
    // folder is made.
    EXPECT_FALSE(QFileInfo::exists(base));

    const QString linked = FreshPath(QStringLiteral("colon-linked"));
    ASSERT_TRUE(QDir().mkpath(linked));
    // Only this link's name holds the colon; the folder it points to has a plain path.
    const QString link = FreshPath(QStringLiteral("colon-link:folder"));
    ASSERT_TRUE(QFile::link(linked, link));
    const QString throughLink = link + QStringLiteral("/Pelmor/Frq.fdb");
    // Succeeds although the given path contains ':', and the file must then appear under the
    // link's target.
    ASSERT_TRUE(EnsureProgramDatabase(ProgramDatabase::Contracts, throughLink, DatabaseContent::SchemaAndSample));
    EXPECT_TRUE(QFileInfo::exists(linked + QStringLiteral("/Pelmor/Frq.fdb")));
    auto connection = ConnectAsProgram(ProgramDatabase::Contracts, throughLink);
    // Five contracts show the sample content was loaded through the link.
    EXPECT_EQ(Count(*connection, QStringLiteral("t_umowy")), 5);
}

// A script that fails leaves neither the database nor a half-built file; an
// existing file is never replaced.
TEST(CreateDatabaseFromScripts, LeavesNothingWhenAScriptFailsAndRefusesAnExistingFile)
{
    const QString folder = FreshPath(QStringLiteral("failing"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("Frq.fdb"));
    // The first schema script gives the real tables, so the CHF insert succeeds; the next insert
    // names a table that does not exist, so the failure comes after part of the build is done.
    const QStringList scripts = {ProgramDatabaseScripts(ProgramDatabase::Contracts, DatabaseContent::Schema).first(),
                                 QStringLiteral("insert into t_waluty (wlt_symbol) values ('CHF');\n"
                                                "insert into t_tabela_ktorej_nie_ma values (1);\n")};
    try {
        CreateDatabaseFromScripts(path, QStringLiteral("WIN1250"), scripts);
        FAIL() << "the failing script passed";
    } catch (const Fb::EFbError &e) {
        // The engine's message names the missing table in upper case.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("T_TABELA_KTOREJ_NIE_MA"))) << e.Message().toStdString();
    }
    // Hidden files are included: neither the half-built database nor any side file may be left in
    // the folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A file that is not a database is put at the target path first.
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("nie baza");
    existing.close();
    // Creation must refuse the existing file, and the check below requires its bytes to be
    // unchanged.
    EXPECT_THROW(CreateProgramDatabase(ProgramDatabase::Contracts, path, DatabaseContent::Schema), EFCreateError);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("nie baza"));
}

// ---------------------------------------------------------------------------

using Params = std::vector<std::pair<const char *, Variant>>;

struct QueryCase
{
    const char *name;
    ProgramDatabase database;
    const char *sql;
    // Name and value pairs bound through ParamByName; each name must match a :name in sql.
    Params params;
    // The exact row count the sample content yields for this query.
    int rows;
};

class ProgramQueries : public ::testing::TestWithParam<QueryCase>
{
};

// Every query the program's data modules run works on the database as the
// program connects to it (its user, role and character set) and finds the
// sample rows it should.
TEST_P(ProgramQueries, RunAsTheProgramConnects)
{
    const QueryCase &c = GetParam();
    // Each case opens its own connection as the program does, with its user, role and character
    // set, on the shared sample file.
    auto connection = ConnectAsProgram(c.database, SamplePath(c.database));
    Fb::Statement statement(*connection, QString::fromUtf8(c.sql));
    // Names are turned from Latin-1 into the parameter names used in the SQL.
    for (const auto &[name, value] : c.params)
        statement.Params().ParamByName(QLatin1String(name)).Value = value;
    EXPECT_EQ(statement.FetchAll().size(), c.rows);
}

// A date inside the 2020 period, used by every date-bound distances query below.
const Variant Summer2020 = Variant(TDateTime::Encode(2020, 6, 1, 12, 30));
// The primary key of the single sample template; TemplateLock expects one row for it.
const Variant SampleTemplateId = Variant(QStringLiteral("{6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}"));

// The factor table is joined twice, once for the base factor and once for the value factor; left
// joins keep a condition that lacks either one.
const char *const ConditionsSql =
    "select upw.*, podst.wrc_nazwa as wrc_podst_nazwa, podst.wrc_typ as wrc_podst_typ, "
    "wart.wrc_nazwa as wrc_wart_nazwa, wart.wrc_typ as wrc_wart_typ "
    "from t_umowy_pozycje_warunki upw "
    "left outer join t_warunki_czynniki podst on podst.wrc_id = upw.upw_podst_wrc_id "
    "left outer join t_warunki_czynniki wart on wart.wrc_id = upw.upw_wartosc_wrc_id "
    "where upw.upw_up_id = :up_id order by upw.upw_id";

// Counts follow the sample scripts and must change with them. For example, ChangesAfter finds no
// register row above id 0, while LastChange still returns one row from its procedure.
const QueryCase QueryCases[] = {
    // tariff distances
    {"Periods", ProgramDatabase::Distances, "select * from t_okresy ok order by ok.ok_od", {}, 3},
    {"Functions", ProgramDatabase::Distances, "select * from T_CZYNNOSCI cz", {}, 6},
    {"Stations", ProgramDatabase::Distances,
     "select st.*, od.od_id from T_STACJE st left outer join t_odleglosci od on od.od_st_st_id1 = st.st_st_id and "
     "od.od_st_st_id1 = od.od_st_st_id2 and :data between od.od_data_od and od.od_data_do where :data between "
     "st.st_data_od and st.st_data_do and st.st_aktywna > 0",
     {{"data", Summer2020}}, 49},
    {"StationFunctions", ProgramDatabase::Distances,
     "select * from T_STACJE_CZYNNOSCI sc where :data between sc.sc_data_od and sc.sc_data_do",
     {{"data", Summer2020}}, 74},
    {"JunctionLinks", ProgramDatabase::Distances,
     "select * from T_STACJE_WEZLOWE sw where :data between sw.sw_data_od and sw.sw_data_do", {{"data", Summer2020}}, 45},
    {"Distance", ProgramDatabase::Distances, "select * from SP_ODLEGLOSC_OBLICZ(:ID1, :ID2, :data)",
     {{"ID1", Variant(5)}, {"ID2", Variant(12)}, {"data", Summer2020}}, 1},
    // contracts
    {"Carriers", ProgramDatabase::Contracts, "select * from v_przewoznicy", {}, 5},
    {"Units", ProgramDatabase::Contracts, "select * from t_jednostki jdn order by jdn.jdn_symbol", {}, 6},
    {"Currencies", ProgramDatabase::Contracts, "select * from t_waluty wlt order by wlt.wlt_symbol", {}, 2},
    {"Factors", ProgramDatabase::Contracts, "select wrc.* from t_warunki_czynniki wrc order by wrc.wrc_nazwa", {}, 9},
    {"Tariffs", ProgramDatabase::Contracts, "select * from v_taryfy", {}, 4},
    {"Contracts", ProgramDatabase::Contracts,
     "select u.*, pwz.pwz_symbol from t_umowy u join v_przewoznicy pwz on pwz.pwz_pwz_id = u.u_pwz_pwz_id", {}, 5},
    {"ContractRefresh", ProgramDatabase::Contracts,
     "select u.*, pwz.pwz_symbol from t_umowy u join v_przewoznicy pwz on pwz.pwz_pwz_id = u.u_pwz_pwz_id "
     "where u.u_id = :old_u_id",
     {{"old_u_id", Variant(3)}}, 1},
    {"Positions", ProgramDatabase::Contracts, "select up.* from v_umowy_pozycje up where up.up_u_id = :u_id",
     {{"u_id", Variant(1)}}, 4},
    {"Conditions", ProgramDatabase::Contracts, ConditionsSql, {{"up_id", Variant(8)}}, 2},
    {"Templates", ProgramDatabase::Contracts, "select * from v_szablony", {}, 1},
    {"ChangesAfter", ProgramDatabase::Contracts,
     "select rz.* from t_rejestr_zmian rz where rz.rz_id > :rz_id order by rz.rz_id", {{"rz_id", Variant(0)}}, 0},
    {"LastChange", ProgramDatabase::Contracts, "select * from SP_ZMIANA_OSTATNIA", {}, 1},
    {"CarrierLock", ProgramDatabase::Contracts,
     "SELECT pwz_pwz_id FROM t_przewoznicy WHERE pwz_pwz_ID = :OLD_pwz_pwz_ID for update with lock",
     {{"OLD_pwz_pwz_ID", Variant(2)}}, 1},
    {"ContractLock", ProgramDatabase::Contracts, "SELECT U_ID FROM T_UMOWY WHERE U_ID = :OLD_U_ID for update with lock",
     {{"OLD_U_ID", Variant(1)}}, 1},
    {"PositionLock", ProgramDatabase::Contracts,
     "SELECT U_ID as up_u_id FROM T_UMOWY WHERE U_ID = :OLD_UP_U_ID for update with lock", {{"OLD_UP_U_ID", Variant(1)}}, 1},
    {"ConditionLock", ProgramDatabase::Contracts,
     "select u.u_id from t_umowy u where u.u_id = (select up.up_u_id from t_umowy_pozycje up where up.up_id = "
     ":old_upw_up_id) for update with lock",
     {{"old_upw_up_id", Variant(6)}}, 1},
    {"TemplateLock", ProgramDatabase::Contracts,
     "select sz_id from t_szablony sz where sz.sz_id = :old_sz_id for update with lock", {{"old_sz_id", SampleTemplateId}}, 1},
    {"ActiveContractsOfCarrier", ProgramDatabase::Contracts,
     "select * from t_umowy u where u.u_pwz_pwz_id = :przewoznikId and u.u_aktywny > 0", {{"przewoznikId", Variant(1)}},
     2},
    {"ActivePositionsOfCarrier", ProgramDatabase::Contracts,
     "select * from t_umowy u left outer join t_umowy_pozycje up on up.up_u_id = u.u_id and up.up_aktywna > 0 "
     "where u.u_pwz_pwz_id = :przewoznikId",
     {{"przewoznikId", Variant(1)}}, 4},
    // goods
    {"NhmGoods", ProgramDatabase::Goods,
     "select nhm_id, nhm_numer, nhm_nazwa, nhm_oznaczenia, nhm_data_od, nhm_data_do from t_dane_nhm", {}, 20},
    {"NhmMarkings", ProgramDatabase::Goods, "select * from t_dane_nhm_oznaczenia", {}, 5},
    {"RidAlphabetical", ProgramDatabase::Goods, "select * from t_rid_spis_alfabetyczny", {}, 10},
    {"RidNumerical", ProgramDatabase::Goods,
     "select rsn_id, rsn_nazwa, rsn_numer_un, rsn_kod_klasyfikacyjny, rsn_grupa_opakowania, rsn_nalepki, "
     "rsn_numer_zagrozenia, rsn_kategoria_transportowa, rsn_klasa, rsn_adnotacje, rsn_data_od, rsn_data_do "
     "from t_rid_spis_numeryczny",
     {}, 10},
    {"HighRiskGoods", ProgramDatabase::Goods,
     "select wrp_id, wrp_data_od, wrp_data_do, wrp_wrk_id, wrp_numer_un, wrp_nazwa, wrp_klasa, wrp_podklasa, "
     "wrp_kod_klasyfikacyjny, wrp_grupa_pakowania, wrp_numer_zagrozenia, wrk_nazwa "
     "from t_twr_pozycje join t_twr_klasy on wrk_id = wrp_wrk_id",
     {}, 10},
};

INSTANTIATE_TEST_SUITE_P(Queries, ProgramQueries, ::testing::ValuesIn(QueryCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

struct GrantCase
{
    const char *name;
    ProgramDatabase database;
    const char *user;
    // An empty role means connecting with none, as the cases without a role show.
    const char *role;
    const char *sql;
    bool allowed;
};

class ProgramGrants : public ::testing::TestWithParam<GrantCase>
{
};

// The distance and goods databases are read through their roles, which
// only the program's users hold, and never written through them.
TEST_P(ProgramGrants, LetTheProgramsRoleReadAndNothingElse)
{
    const GrantCase &c = GetParam();
    // UTF8 is used throughout because both databases under test here are UTF8.
    auto connection = Connect(SamplePath(c.database), QLatin1String(c.user), QStringLiteral("UTF8"), QLatin1String(c.role));
    Fb::Statement statement(*connection, QLatin1String(c.sql));
    try {
        // FetchAll runs writes as well; a refused delete, update or insert surfaces as EFbError
        // here.
        statement.FetchAll();
        // Reached only when the engine accepted the statement.
        EXPECT_TRUE(c.allowed) << "the statement was allowed";
    } catch (const Fb::EFbError &e) {
        EXPECT_FALSE(c.allowed) << e.Message().toStdString();
        // Requiring the permission code keeps a case meant to be refused from passing through some
        // other error, such as a syntax error.
        EXPECT_TRUE(e.HasStatusCode(NoPermission)) << e.Message().toStdString();
    }
}

// The role lets the program's user read; without it the same user is refused; writes are refused
// even with it; and JAN is refused although naming R_WOT.
const GrantCase GrantCases[] = {
    {"DistancesReadWithTheRole", ProgramDatabase::Distances, "WOK", "R_WOT",
     "select count(*) from T_STACJE join T_STACJE_WEZLOWE on SW_NORM_ST_ST_ID = ST_ST_ID", true},
    {"DistanceProcedureWithTheRole", ProgramDatabase::Distances, "WOK", "R_WOT",
     "select * from SP_ODLEGLOSC_OBLICZ(12, 5, current_date)", true},
    {"DistancesNotReadWithoutTheRole", ProgramDatabase::Distances, "WOK", "", "select count(*) from T_STACJE", false},
    {"DistanceProcedureNotRunWithoutTheRole", ProgramDatabase::Distances, "WOK", "",
     "select * from SP_ODLEGLOSC_OBLICZ(12, 5, current_date)", false},
    {"DistancesNotWrittenWithTheRole", ProgramDatabase::Distances, "WOK", "R_WOT", "delete from T_ODLEGLOSCI", false},
    {"StationsNotChangedWithTheRole", ProgramDatabase::Distances, "WOK", "R_WOT", "update T_STACJE set ST_AKTYWNA = 0",
     false},
    {"RoleOfAnotherUserGivesNothing", ProgramDatabase::Distances, "JAN", "R_WOT", "select count(*) from T_OKRESY", false},
    {"GoodsReadWithTheRole", ProgramDatabase::Goods, "FRACHTOMAT", "R_TOWARY",
     "select count(*) from t_twr_pozycje join t_twr_klasy on wrk_id = wrp_wrk_id", true},
    {"GoodsNotReadWithoutTheRole", ProgramDatabase::Goods, "FRACHTOMAT", "", "select count(*) from t_dane_nhm", false},
    {"GoodsNotWrittenWithTheRole", ProgramDatabase::Goods, "FRACHTOMAT", "R_TOWARY",
     "insert into t_dane_nhm_oznaczenia (nhmo_id, nhmo_symbol, nhmo_opis, nhmo_data_od) values (99, 'X', 'x', current_date)",
     false},
};

INSTANTIATE_TEST_SUITE_P(Grants, ProgramGrants, ::testing::ValuesIn(GrantCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
