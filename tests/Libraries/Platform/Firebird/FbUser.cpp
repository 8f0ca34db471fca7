// A copy of a program that leaves the engine's folders to their defaults,
// run by the tests as one user or another, with one temporary folder or
// another. Arguments: the database, made with one row when missing, and a
// name. Prints "UWAGA <notice>" when the engine's folders could not be the
// default ones (Environment::FallbackNotice) and "OPEN <lock folder>" once
// the database is open, then tries the row's lock for a moment and prints
// "ZABLOKOWANY" when another copy holds it. With the name "hold" the copy
// keeps the row locked until a line comes on its standard input. It adds a
// row with its name and prints "OK" once that is committed and the database
// closed, or "BLAD <message>"; with the name "eintr" it closes with errno
// left at EINTR, as an interrupted system call leaves it. With
// FB_USER_HOLD_CLAIM set, every claim of the database it makes prints
// "CLAIMING" once its turn has come and waits for a line on its standard
// input before it looks at the others' claims.

#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/FbError.h"
#include "Firebird/LockTableClaim.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void OpenOrCreate(Fb::Connection &connection, const QString &database)
{
    connection.Params().SetValue(Fb::ConnectionParams::Database, database);
    connection.Params().SetValue(Fb::ConnectionParams::UserName, QStringLiteral("SYSDBA"));
    if (QFileInfo::exists(database)) {
        connection.Open();
        return;
    }
    connection.CreateDatabase(QStringLiteral("UTF8"), 4096);
    Fb::Statement(connection, QStringLiteral("create table T_WIERSZE (KTO varchar(20))")).Execute();
    Fb::Statement(connection, QStringLiteral("insert into T_WIERSZE (KTO) values ('pierwszy')")).Execute();
}

// Whether the first row could be locked in the transaction.
bool LockFirstRow(Fb::Connection &connection, Fb::Transaction &transaction)
{
    Fb::Statement lock(connection, QStringLiteral("select KTO from T_WIERSZE where KTO = 'pierwszy' with lock"),
                       &transaction);
    try {
        lock.Execute();
        return true;
    } catch (const Fb::EFbError &error) {
        if (error.Kind() != Fb::ErrorKind::RecordLocked)
            throw;
        return false;
    }
}

void HoldInsideTheClaim()
{
    std::printf("CLAIMING\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString name = arguments.value(2);
    if (qEnvironmentVariableIsSet("FB_USER_HOLD_CLAIM"))
        Fb::LockTableClaim::SetClaimingHook(HoldInsideTheClaim);
    try {
        Fb::Connection connection;
        OpenOrCreate(connection, arguments.value(1));
        if (!Fb::Environment::FallbackNotice().isEmpty())
            std::printf("UWAGA %s\n", Fb::Environment::FallbackNotice().toUtf8().constData());
        std::printf("OPEN %s\n", qPrintable(Fb::Environment::LockFolder()));
        std::fflush(stdout);
        Fb::Transaction edit(&connection);
        edit.Options().LockTimeout = 1;
        edit.StartTransaction();
        if (!LockFirstRow(connection, edit)) {
            std::printf("ZABLOKOWANY\n");
            std::fflush(stdout);
        }
        if (name == u"hold") {
            std::string line;
            std::getline(std::cin, line);
        }
        Fb::Statement insert(connection, QStringLiteral("insert into T_WIERSZE (KTO) values (:kto)"), &edit);
        insert.Params().ParamByName(QStringLiteral("kto")).Value = name;
        insert.Execute();
        edit.Commit();
        // An earlier system call of this thread interrupted by a signal.
        if (name == u"eintr")
            errno = EINTR;
        connection.Close();
        std::printf("OK\n");
    } catch (const Exception &error) {
        std::printf("BLAD %s\n", error.Message().toUtf8().constData());
    }
    return 0;
}
