/*
 * Test support for the database tests: a global gtest environment creates a temporary folder per
 * process and prepares the engine to run from it. Sample databases are built there on first
 * request, one per kind, and cached; tests take copies so their writes stay apart. Connection
 * helpers open each database with the user, character set and role used for it, and Select,
 * SelectValue and Execute wrap statements. ChangeRecord edits the database file directly to remove
 * or garble one record, and RunUntil pumps Qt events until a condition holds or 20 seconds pass.
 */
#include "DatabasesTestSupport.h"

#include "Firebird/FbEnvironment.h"
#include "Firebird/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>

namespace DbTest {

namespace {

// Shared by every helper below; set only between the environment's SetUp and TearDown.
std::unique_ptr<QTemporaryDir> Folder;
// Paths point inside Folder, so they are valid only while Folder exists.
std::map<ProgramDatabase, QString> Samples;

// Every test process runs the engine from a folder of its own.
class EngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(Folder->isValid());
        // Runs before any test, so every connection in the process uses these root and lock paths.
        Fb::Environment::Prepare(Folder->filePath(QStringLiteral("root")), Folder->filePath(QStringLiteral("lock")));
    }

    void TearDown() override
    {
        // Cleared before the folder goes, since its paths would no longer exist.
        Samples.clear();
        Folder.reset();
    }
};

// Registered during static initialisation; gtest takes ownership of the environment.
const auto *const Registered = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace

QString TempFolder()
{
    return Folder->path();
}

QString SamplePath(ProgramDatabase database)
{
    auto found = Samples.find(database);
    if (found == Samples.end()) {
        const QString path = Folder->filePath(QStringLiteral("sample-") + ProgramDatabaseFileName(database));
        // The first call per database builds schema and sample; later calls reuse the path.
        CreateProgramDatabase(database, path, DatabaseContent::SchemaAndSample);
        found = Samples.emplace(database, path).first;
    }
    return found->second;
}

QString CopyOfSample(ProgramDatabase database)
{
    // A fresh UUID name keeps copies from colliding within the shared folder.
    const QString copy = Folder->filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb"));
    if (!QFile::copy(SamplePath(database), copy))
        throw std::runtime_error("cannot copy the sample database");
    return copy;
}

std::unique_ptr<Fb::Connection> Connect(const QString &path, const QString &user, const QString &characterSet,
                                        const QString &role)
{
    Fb::ConnectionParams params;
    params.SetValue(Fb::ConnectionParams::Database, path);
    params.SetValue(Fb::ConnectionParams::UserName, user);
    params.SetValue(Fb::ConnectionParams::CharacterSet, characterSet);
    // An empty role leaves the parameter unset instead of sending an empty name.
    if (!role.isEmpty())
        params.SetValue(Fb::ConnectionParams::RoleName, role);
    auto connection = std::make_unique<Fb::Connection>();
    connection->SetParams(params);
    connection->Open();
    return connection;
}

std::unique_ptr<Fb::Connection> ConnectAsProgram(ProgramDatabase database, const QString &path)
{
    switch (database) {
    case ProgramDatabase::Distances:
        return Connect(path, QStringLiteral("WOK"), QStringLiteral("UNICODE_FSS"), QStringLiteral("R_WOT"));
    case ProgramDatabase::Contracts:
        // The contracts database is opened without a role.
        return Connect(path, QStringLiteral("sysdba"), QStringLiteral("WIN1250"));
    case ProgramDatabase::Goods:
        return Connect(path, QStringLiteral("frachtomat"), QStringLiteral("UTF8"), QStringLiteral("R_TOWARY"));
    }
    // Reached only for a value outside the three cases.
    return nullptr;
}

QList<Fb::Row> Select(Fb::Connection &connection, const QString &sql)
{
    Fb::Statement statement(connection, sql);
    return statement.FetchAll();
}

void Execute(Fb::Connection &connection, const QString &sql)
{
    Fb::Transaction transaction(&connection);
    transaction.StartTransaction();
    // Committed in its own transaction, so other connections see the change at once.
    Fb::Statement(connection, sql, &transaction).Execute();
    transaction.Commit();
}

namespace {

// Where a record lies in the file: its entry in its page's list of records
// and its bytes.
struct RecordPlace
{
    // File offset of the record's 4-byte slot in its page's list.
    qsizetype Entry;
    // File offset of the record's first byte; the slot stores it relative to the page.
    qsizetype Begin;
    qsizetype Length;
};

// Changes the file's content at the record on a data page that holds the
// marker; false when no data page holds it.
bool ChangeRecord(const QString &path, const QByteArray &marker,
                  const std::function<void(QByteArray &, const RecordPlace &)> &change)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray content = file.readAll();
    // Reads a little-endian number: bytes 0x00 0x10 at offset 16 give 0x10*256 + 0x00 = 4096.
    const auto number = [&content](qsizetype offset, int size) {
        qsizetype value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value * 256 + quint8(content[offset + i]);
        return value;
    };
    // The page size is in the header page; a data page (type 5) lists its
    // records' places as (offset, length) pairs after a 24-byte head.
    const qsizetype pageSize = number(16, 2);
    // Guards the divisions by page size below.
    if (pageSize == 0)
        return false;
    // An index may hold the marker as well.
    qsizetype at = content.indexOf(marker);
    // The first byte of a page is its type; matches on other pages are skipped.
    while (at >= 0 && content[at / pageSize * pageSize] != 5)
        at = content.indexOf(marker, at + 1);
    if (at < 0)
        return false;
    const qsizetype page = at / pageSize * pageSize;
    // The slot count is read from offset 22 of the page head.
    for (qsizetype slot = 0; slot < number(page + 22, 2); ++slot) {
        const qsizetype entry = page + 24 + 4 * slot;
        const RecordPlace record{entry, page + number(entry, 2), number(entry + 2, 2)};
        // The record whose byte range contains the marker is the one to change.
        if (record.Begin <= at && at < record.Begin + record.Length) {
            change(content, record);
            // The length is unchanged, so writing from offset 0 replaces the file's content in
            // place.
            return file.seek(0) && file.write(content) == content.size();
        }
    }
    return false;
}

} // namespace

bool AddLostTemplate(const QString &path)
{
    const QByteArray marker = "szablon-zgubiony-7Qx2Lm9Zp4Wk";
    Execute(*ConnectAsProgram(ProgramDatabase::Contracts, path),
            QStringLiteral("insert into t_szablony (sz_id, sz_nazwa, sz_dane) values ('zgubiony', 'Zgubiony', '%1')")
                .arg(QString::fromLatin1(marker)));
    // The record is taken off its page.
    return ChangeRecord(path, marker, [](QByteArray &content, const RecordPlace &record) {
        // Zeroing the slot's offset and length leaves the row committed but unreachable from its
        // page.
        content.replace(record.Entry, 4, QByteArray(4, '\0'));
    });
}

bool AddUnreadableContract(const QString &path)
{
    const QByteArray marker = "UMOWA/NIECZYTELNA/5Tq8";
    Execute(*ConnectAsProgram(ProgramDatabase::Contracts, path),
            QStringLiteral("insert into t_umowy (u_id, u_nazwa, u_pwz_pwz_id, u_obowiazuje_od, u_obowiazuje_do, "
                           "u_aktywny) values (99, '%1', 1, '2020-01-01', '5000-01-01', 1)")
                .arg(QString::fromLatin1(marker)));
    // Past its 13-byte head the record's packed data is replaced by runs
    // that unpack to far more than a record holds.
    return ChangeRecord(path, marker, [](QByteArray &content, const RecordPlace &record) {
        // Writes two-byte pairs until the record's end, leaving a trailing odd byte untouched.
        for (qsizetype at = record.Begin + 13; at + 1 < record.Begin + record.Length; at += 2) {
            content[at] = char(0x80);
            content[at + 1] = 'A';
        }
    });
}

Variant SelectValue(Fb::Connection &connection, const QString &sql)
{
    // A query with no rows gives a default Variant instead of failing.
    return Select(connection, sql).value(0).value(0);
}

TDateTime Day(int year, int month, int day)
{
    return TDateTime::Encode(year, month, day);
}

bool RunUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20000)
            return false;
        // Waits up to 20 ms for events, so the loop does not spin while nothing happens.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace DbTest
