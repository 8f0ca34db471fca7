#pragma once

#include <QStandardPaths>
#include <QString>

// The real path of `relative` under `root`, each name matched ignoring case
// because data and settings name files in any case: "\DANE\x.VAL" and
// "Dane/X.val" find the same file. "\" and "/" both separate names, a
// leading one is ignored. A name that matches exactly wins over one that
// differs in case only. Empty when a name is missing, and when ".." would
// leave the root.
QString ResolvePathCaseInsensitive(const QString &root, const QString &relative);

// The user's folder of that kind, or empty when it cannot be used: the
// system names none, or making it would start at the file system's root
// (no home folder, or one that does not exist).
QString UsableUserLocation(QStandardPaths::StandardLocation location);
