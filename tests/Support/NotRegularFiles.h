#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// What a user can put where the program reads a file of its own, and no
// size tells what reading it gives: a link to an endless device, a folder,
// a pipe that nobody writes (opening it waits for a writer).
struct NotRegularFile
{
    const char *name;
    bool (*make)(const QString &path);
};

inline const NotRegularFile NotRegularFiles[] = {
    {"link to /dev/zero", [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    {"folder", [](const QString &path) { return QDir().mkdir(path); }},
    {"pipe", [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
};
