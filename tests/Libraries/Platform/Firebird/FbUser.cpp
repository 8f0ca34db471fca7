// A copy of a program that leaves the engine's folders to their defaults,
// run by the tests as one user or another. Argument: the database, made
// when missing; with a second argument "hold" the copy keeps the database
// open until a line comes on its standard input. Prints "OPEN <lock folder>"
// once the database is open, "OK" once it has added a row and closed the
// database, or "BLAD <message>"; with "eintr" it closes with errno left at
// EINTR, as an interrupted system call leaves it.

#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/FbError.h"
#include "Firebird/Statement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    try {
        Fb::Connection connection;
        connection.Params().SetValue(Fb::ConnectionParams::Database, arguments.value(1));
        connection.Params().SetValue(Fb::ConnectionParams::UserName, QStringLiteral("SYSDBA"));
        if (QFileInfo::exists(arguments.value(1))) {
            connection.Open();
        } else {
            connection.CreateDatabase(QStringLiteral("UTF8"), 4096);
            Fb::Statement(connection, QStringLiteral("create table T_WIERSZE (KTO varchar(20))")).Execute();
        }
        std::printf("OPEN %s\n", qPrintable(Fb::Environment::LockFolder()));
        std::fflush(stdout);
        if (arguments.value(2) == u"hold") {
            std::string line;
            std::getline(std::cin, line);
        }
        Fb::Statement insert(connection, QStringLiteral("insert into T_WIERSZE (KTO) values (:kto)"));
        insert.Params().ParamByName(QStringLiteral("kto")).Value = arguments.value(2);
        insert.Execute();
        // An earlier system call of this thread interrupted by a signal.
        if (arguments.value(2) == u"eintr")
            errno = EINTR;
        connection.Close();
        std::printf("OK\n");
    } catch (const Exception &error) {
        std::printf("BLAD %s\n", error.Message().toUtf8().constData());
    }
    return 0;
}
