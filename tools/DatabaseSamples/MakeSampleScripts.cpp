// Writes the generated parts of the databases' sample scripts:
//   MakeSampleScripts <folder of the database scripts>
//   MakeSampleScripts --siec <stations> <file>   (a generated distance network)

#include "DatabaseSamples/DatabaseSamplesTexts.h"
#include "DatabaseSamples/SampleScripts.h"
#include "Rtl/Exceptions.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const bool network = arguments.size() == 3 && arguments.first() == QStringLiteral("--siec");
    if (arguments.size() != 1 && !network) {
        err << DatabaseSamplesTexts::SUzycieMakeSampleScripts << Qt::endl;
        return 2;
    }
    try {
        const QStringList lines =
            network ? QStringList{WriteNetworkScript(arguments[1], arguments[2])} : WriteSampleScripts(arguments.first());
        for (const QString &line : lines)
            out << line << Qt::endl;
    } catch (const Exception &e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}
