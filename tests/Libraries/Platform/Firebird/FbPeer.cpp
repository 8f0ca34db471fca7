// A second process for the tests: it opens the database the test process
// holds open, checks that the row the test locked is refused to it, adds a
// contract and ends. Arguments: root folder, lock folder, database, name.

#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Firebird/FbError.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int Fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5)
        return Fail(QStringLiteral("usage: FbPeer root lock database name"));
    try {
        Fb::Environment::Prepare(arguments[1], arguments[2]);
        Fb::Connection connection;
        connection.Params().SetValue(Fb::ConnectionParams::Database, arguments[3]);
        connection.Params().SetValue(Fb::ConnectionParams::UserName, QStringLiteral("SYSDBA"));
        connection.Open();

        Fb::Transaction waiting(&connection);
        waiting.Options().LockTimeout = 1;
        Fb::Statement lock(connection, QStringLiteral("select PWZ_ID from T_PRZEWOZNICY where PWZ_ID = 1 with lock"),
                           &waiting);
        try {
            lock.Execute();
            return Fail(QStringLiteral("the locked row was granted"));
        } catch (const Fb::EFbError &error) {
            if (error.Kind() != Fb::ErrorKind::RecordLocked)
                return Fail(error.Message());
        }

        Fb::Statement insert(connection, QStringLiteral("insert into T_UMOWY (U_PWZ_ID, U_NAZWA) values (2, :nazwa)"));
        insert.Params().ParamByName(QStringLiteral("nazwa")).Value = arguments[4];
        insert.Execute();
    } catch (const Exception &error) {
        return Fail(error.Message());
    }
    return 0;
}
