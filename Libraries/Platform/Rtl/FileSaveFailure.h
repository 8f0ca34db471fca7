#pragma once

#include <QFileDevice>
#include <QString>

// The first folder on the way to `path` (the path itself included) that the
// current user may not search: no file under it can be reached, nor told to
// exist. Empty when there is none.
QString FirstFolderNotSearchable(const QString &path);

// Why the file could not be written, in the user's words with what to do,
// to be said after its name: a folder on the way that is missing or that
// the user may not search, a folder where the name is, a file or folder the
// user may not write, a read-only file system, a full disk. The file
// device's own words are left for the details.
QString FileSaveFailureReason(const QString &fileName, QFileDevice::FileError error);
