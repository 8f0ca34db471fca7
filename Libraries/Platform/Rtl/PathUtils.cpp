/*
 * Resolves relative paths one name at a time against the file system, matching each name
 * regardless of case. Also checks whether a user standard location can be used or created.
 */
#include "Rtl/PathUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QString joinPath(const QString &root, const QStringList &names)
{
    // With no names, the root itself is returned.
    return names.isEmpty() ? root : QDir(root).filePath(names.join(QLatin1Char('/')));
}

// The entry of `folder` whose name is `name` ignoring case; empty when none.
QString findEntry(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // An exact match is tried first, so it wins over any entry that differs only in case.
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    // The entries come in name order, so when several match regardless of case, the first in that
    // order is chosen.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

} // namespace

QString ResolvePathCaseInsensitive(const QString &root, const QString &relative)
{
    QString normalized = relative;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList realNames;
    for (const QString &name : normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            // ".." drops the last resolved name; with nothing left to drop, the path would leave
            // the root, so the result is empty.
            if (realNames.isEmpty())
                return QString();
            realNames.removeLast();
            continue;
        }
        const QString realName = findEntry(joinPath(root, realNames), name);
        if (realName.isEmpty())
            return QString();
        realNames << realName;
    }
    const QString path = joinPath(root, realNames);
    // For an empty or all-"." relative path this checks the root itself.
    return QFileInfo::exists(path) ? path : QString();
}

QString UsableUserLocation(QStandardPaths::StandardLocation location)
{
    const QString path = QDir::cleanPath(QStandardPaths::writableLocation(location));
    if (path.trimmed().isEmpty() || path == u"." || !QFileInfo(path).isAbsolute())
        return QString();
    // A folder under the home folder needs a home folder that exists.
    const QString home = qEnvironmentVariable("HOME");
    const bool homeUsable = !home.trimmed().isEmpty() && QFileInfo(home).isDir() && !QFileInfo(home).isRoot();
    // The trailing "/" on both sides keeps "/home/ab" from counting as lying under "/home/a".
    if (!homeUsable && (path + u'/').startsWith(QDir::cleanPath(QDir::homePath()) + u'/'))
        return QString();
    // The folder exists, or is made under an existing folder other than the root.
    QString existing = path;
    // The loop climbs to the nearest existing ancestor and stops at the root at the latest. For
    // example, if only "/" exists for "/a/b", the result is empty.
    while (!QFileInfo::exists(existing))
        existing = QFileInfo(existing).path();
    return existing != path && QFileInfo(existing).isRoot() ? QString() : path;
}
