#pragma once

#include <QProcessEnvironment>
#include <QStringList>

// The running test case run again in a process of its own, for what the
// test's own process cannot show: the test program started by `launcher`
// (a command that runs the command line it is given after its own
// arguments) with the environment given, for this case only. Fails the
// test unless that run passes the case (a crash, a skip or no case run is
// no pass); false when the launcher ended with 77: what it prepares cannot
// be made here, and the case was not run.
bool RunCaseAgain(const QStringList &launcher, const QProcessEnvironment &environment);

#include <functional>

#include <sys/types.h>

// The user the test runs again as: one the machine has no account for, so
// that nothing of the test's belongs to it.
constexpr uid_t AnotherUser = 40007;

// Runs the test again as a user other than root, whom root's rights do not
// hide the files it may not read or write from. True in a test process of
// root, which has then run the test again and ends the test; false in a
// process of any other user, in which the test goes on. With `prepare`,
// root first makes what only root can (folders of root's, files of the
// other user's) in the folder it is given, which the other user owns and
// finds as FolderPreparedByRoot().
bool RunAgainAsAnotherUser(const std::function<void(const QString &folder)> &prepare = nullptr);
// The folder root prepared for the test run again; empty in a run that
// root did not prepare.
QString FolderPreparedByRoot();
