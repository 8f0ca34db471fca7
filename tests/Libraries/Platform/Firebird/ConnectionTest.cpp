#include "FbTestSupport.h"

#include "Firebird/DatabaseScript.h"
#include "Firebird/FbApi.h"
#include "Firebird/FbError.h"
#include "Firebird/FbTexts.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

QList<Fb::Row> Select(Fb::Connection &connection, const QString &sql)
{
    Fb::Statement statement(connection, sql);
    return statement.FetchAll();
}

// The script's tables, generator, triggers, selectable procedure and the
// data it inserts after SET TERM are all in place.
TEST(FbConnection, CreatesADatabaseFromAScript)
{
    const FbTest::TempDatabase database(QStringLiteral("WIN1250"));
    auto connection = database.Connect();

    Fb::Statement procedure(*connection, QStringLiteral("select O_NAZWA, O_STAWKA from SP_UMOWY(:przewoznik)"));
    procedure.Params().ParamByName(QStringLiteral("przewoznik")).Value = 1;
    const QList<Fb::Row> rows = procedure.FetchAll();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].ToString(), QStringLiteral("U/1/2020"));
    EXPECT_EQ(rows[0][1].ToCurrency(), Currency::FromRaw(125000));
    EXPECT_EQ(rows[1][1].ToCurrency(), Currency::FromRaw(70500));

    EXPECT_EQ(Select(*connection, QStringLiteral("select min(U_ID), max(U_ID) from T_UMOWY")).value(0),
              (Fb::Row{Variant(1), Variant(2)}));
    EXPECT_EQ(Select(*connection, QStringLiteral("select count(*) from T_REJESTR")).value(0).value(0).ToInt(), 2);
    EXPECT_EQ(Select(*connection, QStringLiteral("select rdb$character_set_name from rdb$database"))
                  .value(0)
                  .value(0)
                  .ToString(),
              QStringLiteral("WIN1250"));
}

// A user takes the rights of the role the connection names: reading what the
// role may read, refused the rest with the engine's own status code.
TEST(FbConnection, ConnectsWithTheUserAndRoleOfItsParameters)
{
    const FbTest::TempDatabase database;
    auto connection = std::make_unique<Fb::Connection>();
    Fb::ConnectionParams params = FbTest::LocalParams(database.Path());
    params.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("jan"));
    params.SetValue(Fb::ConnectionParams::RoleName, QStringLiteral("R_CZYTELNIK"));
    params.SetValue(Fb::ConnectionParams::Password, QStringLiteral("ignored-by-the-embedded-engine"));
    connection->SetParams(params);
    connection->Open();

    EXPECT_EQ(Select(*connection, QStringLiteral("select current_user, current_role from rdb$database")).value(0),
              (Fb::Row{Variant(QStringLiteral("JAN")), Variant(QStringLiteral("R_CZYTELNIK"))}));
    EXPECT_EQ(Select(*connection, QStringLiteral("select count(*) from T_PRZEWOZNICY")).value(0).value(0).ToInt(), 2);
    try {
        Select(*connection, QStringLiteral("select count(*) from T_UMOWY"));
        FAIL() << "the role reads what it was not granted";
    } catch (const Fb::EFbError &error) {
        EXPECT_EQ(error.ErrorCode(), 335544352); // no permission
        EXPECT_EQ(error.Kind(), Fb::ErrorKind::Other);
    }
}

// A script that fails leaves no database behind and names its statement.
TEST(FbConnection, DropsTheNewDatabaseWhenItsScriptFails)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.fdb"));
    Fb::Connection connection;
    connection.SetParams(FbTest::LocalParams(path));
    try {
        Fb::DatabaseScript::CreateDatabase(
            connection, QStringLiteral("UTF8"),
            QStringLiteral("CREATE TABLE A (X INTEGER);\n\nCREATE TABLE A (Y INTEGER);\n"));
        FAIL() << "the script ran";
    } catch (const Fb::EFbError &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Błąd w instrukcji 2 skryptu (wiersz 3)")))
            << error.Message().toStdString();
        EXPECT_NE(error.ErrorCode(), 0);
    }
    EXPECT_FALSE(connection.Connected());
    EXPECT_FALSE(QFile::exists(path));
}

struct ErrorCase
{
    const char *name;
    QString sql;
    qint64 statusCode;
    Fb::ErrorKind kind;
    QString inMessage;
};

class EngineErrors : public ::testing::TestWithParam<ErrorCase>
{};

// Failures carry the engine's status codes, the kind callers branch on and
// the engine's message with the names it gives.
TEST_P(EngineErrors, CarryTheStatusCodeAndMessage)
{
    const FbTest::TempDatabase database(QStringLiteral("WIN1250"));
    auto connection = database.Connect(QStringLiteral("WIN1250"));
    Fb::Statement statement(*connection, GetParam().sql);
    try {
        statement.Execute();
        FAIL() << "the statement ran";
    } catch (const Fb::EFbError &error) {
        EXPECT_TRUE(error.HasStatusCode(GetParam().statusCode)) << error.Message().toStdString();
        EXPECT_EQ(error.Kind(), GetParam().kind);
        EXPECT_TRUE(error.Message().contains(GetParam().inMessage)) << error.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, EngineErrors,
    ::testing::Values(
        ErrorCase{"UniqueIndex", QStringLiteral("insert into T_PRZEWOZNICY (PWZ_ID, PWZ_SYMBOL) values (5, 'PKP')"),
                  335544349, Fb::ErrorKind::UniqueViolation, QStringLiteral("UX_PWZ_SYMBOL")},
        ErrorCase{"UniqueIndexPolishValue",
                  QStringLiteral("update T_PRZEWOZNICY set PWZ_SYMBOL = 'ŁÓDŹ' where PWZ_ID > 0"), 335544349,
                  Fb::ErrorKind::UniqueViolation, QStringLiteral("ŁÓDŹ")},
        ErrorCase{"PrimaryKey", QStringLiteral("insert into T_PRZEWOZNICY (PWZ_ID, PWZ_SYMBOL) values (1, 'X')"),
                  335544665, Fb::ErrorKind::UniqueViolation, QStringLiteral("T_PRZEWOZNICY")},
        ErrorCase{"ForeignKeyOnDelete", QStringLiteral("delete from T_PRZEWOZNICY where PWZ_ID = 1"), 335544466,
                  Fb::ErrorKind::ForeignKeyViolation, QStringLiteral("FK_U_PRZEWOZNICY")},
        ErrorCase{"ForeignKeyOnInsert", QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA) values (99, 'X')"),
                  335544466, Fb::ErrorKind::ForeignKeyViolation, QStringLiteral("FK_U_PRZEWOZNICY")},
        ErrorCase{"UnknownTable", QStringLiteral("delete from T_BRAK"), 335544569, Fb::ErrorKind::Other,
                  QStringLiteral("T_BRAK")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// An engine's failed file operation carries the system's error and the
// file, so that the program can name the cause (a full disk) itself.
TEST(FbConnection, AFailedFileOperationCarriesTheSystemErrorAndTheFile)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("brak.fdb"));
    Fb::Connection connection;
    connection.Params().SetValue(Fb::ConnectionParams::Database, missing);
    connection.Params().SetValue(Fb::ConnectionParams::UserName, QStringLiteral("SYSDBA"));
    try {
        connection.Open();
        FAIL() << "opened";
    } catch (const Fb::EFbError &error) {
        EXPECT_EQ(error.SystemError(), ENOENT);
        EXPECT_EQ(error.FileName(), missing);
    }
}

// A write the disk had no room for is said in Polish with its folder; the
// system's error and the file stay with it for the program.
TEST(FbConnection, AFullDiskIsSaidWithItsFolder)
{
    Fb::Api::Status status;
    Firebird::IStatus *vector = status.operator&();
    const char *const file = "/dane/Pelmor/Frq.fdb";
    const intptr_t errors[] = {isc_arg_gds, isc_io_error, isc_arg_string, intptr_t("write"), isc_arg_string,
                               intptr_t(file), isc_arg_gds, isc_io_write_err, isc_arg_unix, ENOSPC, isc_arg_end};
    vector->setErrors(errors);
    const Fb::EFbError error = Fb::Api::ErrorFromStatus(vector);
    EXPECT_EQ(error.Message(), FbTexts::SNoSpaceLeft.arg(QStringLiteral("/dane/Pelmor")));
    EXPECT_EQ(error.SystemError(), ENOSPC);
    EXPECT_EQ(error.FileName(), QString::fromLatin1(file));
}

struct RefusalCase
{
    const char *name;
    QList<intptr_t> errors;
    QString message;
};

void PrintTo(const RefusalCase &refusal, std::ostream *stream)
{
    *stream << refusal.name;
}

class PermissionRefusals : public ::testing::TestWithParam<RefusalCase>
{};

// A file the user may not open, or a database the user may not write, is
// said in Polish with the file, whatever the engine's words; a privilege
// inside the database keeps them.
TEST_P(PermissionRefusals, AreSaidWithTheFile)
{
    Fb::Api::Status status;
    Firebird::IStatus *vector = status.operator&();
    QList<intptr_t> errors = GetParam().errors;
    errors.append(isc_arg_end);
    vector->setErrors(errors.constData());
    EXPECT_EQ(Fb::Api::ErrorFromStatus(vector).Message(), GetParam().message);
}

const char *const DatabaseFile = "/dane/Pelmor/Wok.dat";

INSTANTIATE_TEST_SUITE_P(
    FbConnection, PermissionRefusals,
    ::testing::Values(
        RefusalCase{"Unreadable",
                    {isc_arg_gds, isc_io_error, isc_arg_string, intptr_t("open"), isc_arg_string,
                     intptr_t(DatabaseFile), isc_arg_gds, isc_io_open_err, isc_arg_unix, EACCES},
                    FbTexts::SNoAccessToFile.arg(QLatin1String(DatabaseFile))},
        RefusalCase{"NotPermitted",
                    {isc_arg_gds, isc_io_error, isc_arg_string, intptr_t("open"), isc_arg_string,
                     intptr_t(DatabaseFile), isc_arg_gds, isc_io_open_err, isc_arg_unix, EPERM},
                    FbTexts::SNoAccessToFile.arg(QLatin1String(DatabaseFile))},
        RefusalCase{"ReadOnly",
                    {isc_arg_gds, isc_no_priv, isc_arg_string, intptr_t("read-write"), isc_arg_string,
                     intptr_t("database"), isc_arg_string, intptr_t(DatabaseFile)},
                    FbTexts::SNoWriteAccessToDatabase.arg(QLatin1String(DatabaseFile))},
        RefusalCase{"TablePrivilege",
                    {isc_arg_gds, isc_no_priv, isc_arg_string, intptr_t("SELECT"), isc_arg_string,
                     intptr_t("TABLE"), isc_arg_string, intptr_t("T_UMOWY")},
                    QStringLiteral("no permission for SELECT access to TABLE T_UMOWY")}),
    [](const auto &info) { return std::string(info.param.name); });

// A path with ':' that names a file here is that file, not a server named
// by what stands before the ':'. The engine takes any path with one for a
// server's, so a link with ':' leads to its file, and a file whose own path
// holds one is refused with the reason.
TEST(FbConnection, APathWithAColonThatIsAFileHereIsThatFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("dane")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("co:lon")));
    const QString plain = folder.filePath(QStringLiteral("dane/t.fdb"));
    {
        Fb::Connection maker;
        maker.SetParams(FbTest::LocalParams(plain));
        maker.CreateDatabase(QStringLiteral("UTF8"));
        Fb::Statement(maker, QStringLiteral("create table T (N integer)")).Execute();
    }
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("dane")), folder.filePath(QStringLiteral("lacze:1"))));
    ASSERT_TRUE(QFile::copy(plain, folder.filePath(QStringLiteral("co:lon/t.fdb"))));

    Fb::Connection throughLink;
    throughLink.SetParams(FbTest::LocalParams(folder.filePath(QStringLiteral("lacze:1/t.fdb"))));
    EXPECT_TRUE(throughLink.Params().IsEmbedded());
    EXPECT_NO_THROW(throughLink.Open());
    EXPECT_TRUE(throughLink.Connected());

    const QString colonFile = folder.filePath(QStringLiteral("co:lon/t.fdb"));
    Fb::Connection colon;
    colon.SetParams(FbTest::LocalParams(colonFile));
    EXPECT_TRUE(colon.Params().IsEmbedded());
    try {
        colon.Open();
        ADD_FAILURE() << "opened";
    } catch (const Fb::EFbError &error) {
        EXPECT_EQ(error.Message(), FbTexts::SColonInLocalPath.arg(colonFile));
    }
}

// A copy of a program on the engine's default folders in a folder of the
// test's own.
void StartCopy(QProcess &copy, const QTemporaryDir &folder, const QString &mode)
{
    FbTest::StartCopy(copy, {folder.path(), folder.path(), folder.filePath(QStringLiteral("cache"))},
                      folder.filePath(QStringLiteral("baza.fdb")), mode);
}

// Closing a database's last connection ends whatever errno an earlier,
// interrupted system call left (a signal handled while the event loop
// waited, Qt's SIGCHLD after a child process): with EINTR the engine spun
// for ever.
TEST(FbConnection, TheLastConnectionClosesWithAnInterruptedCallsErrnoLeft)
{
    QTemporaryDir folder;
    QProcess copy;
    StartCopy(copy, folder, QStringLiteral("eintr"));
    EXPECT_TRUE(copy.waitForFinished(30000));
    EXPECT_TRUE(copy.readAllStandardOutput().endsWith("OK\n"));
    if (copy.state() != QProcess::NotRunning) {
        copy.kill();
        copy.waitForFinished();
    }
}

// A process that has opened a database still ends on SIGTERM as it would
// without the engine: the client library took the signal and shut the
// connections down instead, leaving the process running half alive.
TEST(FbConnection, AProcessWithADatabaseOpenEndsOnSigterm)
{
    QTemporaryDir folder;
    QProcess copy;
    StartCopy(copy, folder, QStringLiteral("hold"));
    ASSERT_TRUE(copy.waitForReadyRead(60000));
    ASSERT_TRUE(copy.readLine().startsWith("OPEN"));
    ::kill(pid_t(copy.processId()), SIGTERM);
    EXPECT_TRUE(copy.waitForFinished(20000));
    EXPECT_EQ(copy.exitStatus(), QProcess::CrashExit);
    if (copy.state() != QProcess::NotRunning) {
        copy.kill();
        copy.waitForFinished();
    }
}
