#pragma once

#include <QString>
#include <QStringList>

// The folders of a test or benchmark process: its home, every XDG folder
// (the machine's shared data and configuration folders among them) and its
// temporary folder lie in one folder made fresh under the temporary folder
// it was started with, and removed when it ends. Processes it starts
// inherit them, and a process started by one inside them keeps them, so
// that nothing a run does reaches the user's or the machine's folders.
class PrivateFolders
{
public:
    // Before anything reads the environment: first thing in main.
    PrivateFolders();
    ~PrivateFolders();
    PrivateFolders(const PrivateFolders &) = delete;
    PrivateFolders &operator=(const PrivateFolders &) = delete;

    static QString Root();
    // The folders the process would use for the user's or the machine's
    // files that lie outside Root(): empty unless something changed the
    // environment back.
    static QStringList FoldersOutside();

private:
    bool m_own = false;
};
