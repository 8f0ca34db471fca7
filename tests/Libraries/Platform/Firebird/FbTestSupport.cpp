/*
 * Supports the engine tests in several ways. A global gtest environment prepares the embedded
 * engine once per test process, in temporary root and lock folders. TempDatabase builds databases
 * from the schema fixture. StartCopy and its wrappers run the user program as separate processes,
 * with an environment built from CopyFolders, optionally under another uid and inside a mount
 * namespace showing a view of a folder. Callers talk to a copy through its stdout lines and end a
 * held copy by writing a newline, so StartCopy must come before ReadCopyLine or EndHeldCopy;
 * CopiesRows and ValidationReport then inspect the database file.
 */
#include "FbTestSupport.h"

#include "Firebird/DatabaseScript.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace FbTest {

namespace {

// Every test process prepares the engine once, in folders of its own.
class EngineEnvironment : public ::testing::Environment
{
public:
    // Runs once before any test; the engine is given the root and lock subfolders of a temporary
    // folder that lives until TearDown.
    void SetUp() override
    {
        m_folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_folder->isValid());
        Fb::Environment::Prepare(m_folder->filePath(QStringLiteral("root")),
                                 m_folder->filePath(QStringLiteral("lock")));
    }

    // Runs after all tests; destroying the QTemporaryDir removes the folders the engine used.
    void TearDown() override { m_folder.reset(); }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Registration happens during static initialisation and gtest takes ownership of the environment;
// the pointer is kept only so the call has a place to run.
const auto *const Registered = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace

QString RootFolder()
{
    return Fb::Environment::RootFolder();
}

QString LockFolder()
{
    return Fb::Environment::LockFolder();
}

// A fixture that cannot be opened throws instead of yielding empty text, so a missing schema fails
// the test at once.
QString ReadFixture(const QString &name)
{
    QFile file(QStringLiteral(PM_FB_TEST_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

Fb::ConnectionParams LocalParams(const QString &path, const QString &charSet)
{
    Fb::ConnectionParams params;
    params.SetValue(Fb::ConnectionParams::Database, path);
    params.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("SYSDBA"));
    params.SetValue(Fb::ConnectionParams::CharacterSet, charSet);
    return params;
}

// m_path is built from m_folder in the initialiser list, so m_folder must be declared before
// m_path. The connection is never opened here; CreateDatabase gets only its parameters and the
// schema script.
TempDatabase::TempDatabase(const QString &defaultCharSet) : m_path(m_folder.filePath(QStringLiteral("test.fdb")))
{
    Fb::Connection connection;
    connection.SetParams(LocalParams(m_path));
    Fb::DatabaseScript::CreateDatabase(connection, defaultCharSet, ReadFixture(QStringLiteral("schema.sql")));
}

// Each call returns a separate, already open connection that the caller owns.
std::unique_ptr<Fb::Connection> TempDatabase::Connect(const QString &charSet) const
{
    auto connection = std::make_unique<Fb::Connection>();
    connection->SetParams(LocalParams(m_path, charSet));
    connection->Open();
    return connection;
}

namespace {

// Runs a command with a view of a folder mounted for it alone (in a
// namespace of the user's own where the test is not root): "$1" seen at
// "$2" through bindfs, readable for the other users a copy may run as, or
// through an overlay mount with "$1" as its upper layer ("$3"). With "$4",
// the command sees the files passwd and group in that folder as the
// machine's.
const QString ViewScript = QStringLiteral(R"(
source=$1 view=$2 kind=$3 users=$4
shift 4
unviewable() {
    echo "BRAK WIDOKU"
    exit 0
}
if [ -n "$users" ]; then
    mount --bind "$users/passwd" /etc/passwd && mount --bind "$users/group" /etc/group || unviewable
fi
if [ "$kind" = overlay ]; then
    mkdir -p "$view.lower" "$view.work"
    mount -t overlay overlay -o "lowerdir=$view.lower,upperdir=$source,workdir=$view.work" "$view" 2>/dev/null ||
        unviewable
    exec "$@"
fi
bindfs -f -o allow_other "$source" "$view" 2>/dev/null &
fuse=$!
tries=0
until mountpoint -q "$view"; do
    tries=$((tries + 1))
    if [ $tries -gt 400 ] || ! kill -0 $fuse 2>/dev/null; then
        unviewable
    fi
    sleep 0.05
done
"$@"
status=$?
umount "$view"
wait $fuse
exit $status
)");

// Outside root, the user namespace with root mapped lets the script mount. The "sh" after the
// script becomes $0, so the folders are $1 to $4 and the copy's command follows them after shift
// 4. An empty Users leaves $4 empty, and passwd and group stay as they are.
QStringList ViewCommand(const CopyFolders &folders)
{
    QStringList command{QStringLiteral("unshare")};
    if (::geteuid() != 0)
        command << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    return command << QStringLiteral("--mount") << QStringLiteral("sh") << QStringLiteral("-c") << ViewScript
                   << QStringLiteral("sh") << folders.ViewOf << folders.View
                   << (folders.Overlay ? QStringLiteral("overlay") : QStringLiteral("bindfs")) << folders.Users;
}

} // namespace

void StartCopy(QProcess &copy, const CopyFolders &folders, const QString &database, const QString &name)
{
    // Inherited engine and XDG variables are dropped so that only the folders in CopyFolders reach
    // the copy; HOME and TMPDIR are always set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"FIREBIRD", "FIREBIRD_LOCK", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.remove(QLatin1String(variable));
    environment.insert(QStringLiteral("HOME"), folders.Home);
    environment.insert(QStringLiteral("TMPDIR"), folders.Temp);
    if (!folders.Cache.isEmpty())
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folders.Cache);
    if (!folders.Lock.isEmpty())
        environment.insert(QStringLiteral("FIREBIRD_LOCK"), folders.Lock);
    if (!folders.Runtime.isEmpty())
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.Runtime);
    // In the tests, a copy started this way prints CLAIMING and waits for a newline before going
    // on.
    if (folders.HoldInClaim)
        environment.insert(QStringLiteral("FB_USER_HOLD_CLAIM"), QStringLiteral("1"));
    copy.setProcessEnvironment(environment);
    // The copy's stderr goes straight to the test's stderr, leaving stdout for its protocol lines.
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList command{QStringLiteral(PM_FB_USER), database, name};
    // The view wrapper is added after setpriv, so it ends up outside it: the namespace and mounts
    // are made with the test's rights, and only the copy runs as the user. For Anna the command
    // starts "setpriv --reuid=40001 --regid=40001 --clear-groups", followed by PM_FB_USER.
    if (folders.User) {
        const QString id = QString::number(*folders.User);
        command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + id,
                              QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups")}
                  + command;
    }
    if (!folders.View.isEmpty())
        command = ViewCommand(folders) + command;
    // The ASSERT returns only from this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    copy.start(command.first(), command.mid(1));
    ASSERT_TRUE(copy.waitForStarted(10000));
}

// Returns whatever the copy printed within 60 seconds, as non-empty lines.
QStringList RunCopy(const CopyFolders &folders, const QString &database, const QString &name)
{
    QProcess copy;
    StartCopy(copy, folders, database, name);
    EXPECT_TRUE(copy.waitForFinished(60000));
    return QString::fromUtf8(copy.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Collects every line up to the first one starting with "OPEN ", warnings included, and leaves the
// copy running until EndHeldCopy. An empty line means ReadCopyLine gave up, which fails here.
void StartHoldingCopy(QProcess &copy, const CopyFolders &folders, const QString &database, QStringList *opening)
{
    StartCopy(copy, folders, database, QStringLiteral("hold"));
    QStringList lines;
    while (lines.isEmpty() || !lines.last().startsWith(u"OPEN ")) {
        lines.append(ReadCopyLine(copy));
        ASSERT_FALSE(lines.last().isEmpty()) << lines.join(u'\n').toStdString();
    }
    if (opening)
        *opening = lines;
}

// Returns an empty string when no whole line arrives within 60 seconds of waiting.
QString ReadCopyLine(QProcess &copy)
{
    while (!copy.canReadLine()) {
        if (!copy.waitForReadyRead(60000))
            return QString();
    }
    return QString::fromUtf8(copy.readLine()).trimmed();
}

// Waiters in /proc/locks carry " -> ". The inode field follows the device numbers after a colon,
// so inode 1234 is matched as ":1234 ". A missing file or an unreadable /proc/locks gives false.
bool ALockOfTheFileIsAwaited(const QString &file)
{
    struct stat status = {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(file).constData(), &status) != 0 || !locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inode = ':' + QByteArray::number(quint64(status.st_ino)) + ' ';
    for (const QByteArray &line : locks.readAll().split('\n'))
        if (line.contains(" -> ") && line.contains(inode))
            return true;
    return false;
}

// The newline lets the held copy finish, and the rest of its stdout is returned as lines.
QStringList EndHeldCopy(QProcess &copy)
{
    copy.write("\n");
    EXPECT_TRUE(copy.waitForFinished(60000));
    return QString::fromUtf8(copy.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Rows come in the engine's order, which is why the tests sort them before comparing.
QStringList CopiesRows(const QString &database)
{
    Fb::Connection connection;
    connection.SetParams(LocalParams(database));
    connection.Open();
    QStringList names;
    Fb::Statement select(connection, QStringLiteral("select KTO from T_WIERSZE"));
    for (const Fb::Row &row : select.FetchAll())
        names.append(row[0].ToString());
    return names;
}

// gfix uses this process's engine root but a fresh lock folder of its own. An empty result means
// it exited 0 without output, which is what a sound file gives; a failure is prefixed "exit N: ".
QString ValidationReport(const QString &database)
{
    QTemporaryDir lock;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), RootFolder());
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), lock.path());
    QProcess gfix;
    gfix.setProcessEnvironment(environment);
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral(PM_GFIX), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                         QStringLiteral("SYSDBA"), database});
    if (!gfix.waitForFinished(60000))
        return QStringLiteral("gfix did not end");
    const QString report = QString::fromLocal8Bit(gfix.readAll()).trimmed();
    return gfix.exitCode() == 0 ? report : QStringLiteral("exit %1: %2").arg(gfix.exitCode()).arg(report);
}

} // namespace FbTest

namespace FbTest {

// The condition is checked before any waiting, so one that already holds returns true at once.
// Each round processes events for at most 20 ms, and false comes only once more than msecs have
// passed.
bool RunUntil(const std::function<bool()> &done, int msecs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > msecs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace FbTest
