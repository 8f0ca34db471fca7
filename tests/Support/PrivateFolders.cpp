/*
 * Sets up the private folder tree of a test process: the constructor either keeps a root inherited
 * through PM_PRIVATE_ROOT or makes one with mkdtemp and points HOME, the XDG variables and TMPDIR
 * into it, and the destructor removes the root only when this process made it. FoldersOutside
 * compares Qt's current locations against Root(), which is read from the environment on each call.
 */
#include "PrivateFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

const char *const RootVariable = "PM_PRIVATE_ROOT";

bool Inside(const QString &path, const QString &root)
{
    // The trailing slash keeps a sibling with a common prefix out: /tmp/ab is not inside /tmp/a,
    // while /tmp/a itself is.
    return (QDir::cleanPath(path) + u'/').startsWith(QDir::cleanPath(root) + u'/');
}

bool InheritedRootUsable()
{
    const QString root = qEnvironmentVariable(RootVariable);
    // An inherited root is kept only while HOME still lies inside it, so a child whose environment
    // was changed back makes a fresh one.
    return !root.isEmpty() && QDir(root).exists() && Inside(QDir::homePath(), root);
}

QString MakeRoot()
{
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/pm-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in place; without a root the run cannot go on, so the process
    // exits with 2.
    if (!::mkdtemp(pattern.data())) {
        std::perror("private folders");
        std::exit(2);
    }
    return QFile::decodeName(pattern);
}

void Point(const char *variable, const QString &root, const char *name, mode_t mode = 0700)
{
    const QString folder = root + u'/' + QLatin1String(name);
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), mode);
    qputenv(variable, QFile::encodeName(folder));
}

} // namespace

PrivateFolders::PrivateFolders()
{
    if (InheritedRootUsable())
        return;
    const QString root = MakeRoot();
    m_own = true;
    // Copies a test runs as other users reach the folders it makes for them
    // in the temporary folder, and nothing else.
    ::chmod(QFile::encodeName(root).constData(), 0711);
    qputenv(RootVariable, QFile::encodeName(root));
    Point("HOME", root, "home");
    Point("XDG_CONFIG_HOME", root, "home/.config");
    Point("XDG_DATA_HOME", root, "home/.local/share");
    Point("XDG_STATE_HOME", root, "home/.local/state");
    Point("XDG_CACHE_HOME", root, "home/.cache");
    Point("XDG_RUNTIME_DIR", root, "runtime");
    Point("XDG_DATA_DIRS", root, "machine/share");
    Point("XDG_CONFIG_DIRS", root, "machine/etc");
    Point("TMPDIR", root, "tmp", 0711);
    qunsetenv("FIREBIRD");
    qunsetenv("FIREBIRD_LOCK");
}

PrivateFolders::~PrivateFolders()
{
    if (m_own)
        QDir(Root()).removeRecursively();
}

QString PrivateFolders::Root()
{
    return qEnvironmentVariable(RootVariable);
}

QStringList PrivateFolders::FoldersOutside()
{
    QStringList folders{QDir::homePath(), QDir::tempPath()};
    for (const auto location : {QStandardPaths::GenericDataLocation, QStandardPaths::GenericConfigLocation,
                                QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation})
        folders += QStandardPaths::standardLocations(location);
    QStringList outside;
    for (const QString &folder : folders)
        if (!Inside(folder, Root()))
            outside.append(folder);
    return outside;
}
