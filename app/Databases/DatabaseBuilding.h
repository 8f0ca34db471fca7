#pragma once

#include <QString>

// A database is built under a name of its own beside its place, and takes
// the place's name once whole. A build that ends half way (a script fails,
// a signal asks the program to end) removes its file when the object goes;
// a file that a killed process left behind goes at a later start, once no
// build runs in that folder.
class DatabaseBuilding
{
public:
    // The folder of the path (which must exist) is held for the build while
    // the object lives.
    explicit DatabaseBuilding(const QString &path);
    ~DatabaseBuilding();
    DatabaseBuilding(const DatabaseBuilding &) = delete;
    DatabaseBuilding &operator=(const DatabaseBuilding &) = delete;

    // The file to build, which the object removes unless it was renamed.
    const QString &File() const { return m_file; }

    // Removes the files of the user's that builds of the path left behind
    // in its folder, unless a build runs there.
    static void RemoveLeftBehind(const QString &path);

private:
    QString m_file;
    int m_folder = -1;
};
