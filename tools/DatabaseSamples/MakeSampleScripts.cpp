// Writes the generated parts of the databases' sample scripts:
//   MakeSampleScripts <folder of the database scripts>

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
    if (arguments.size() != 1) {
        err << DatabaseSamplesTexts::SUzycieMakeSampleScripts << Qt::endl;
        return 2;
    }
    try {
        for (const QString &line : WriteSampleScripts(arguments.first()))
            out << line << Qt::endl;
    } catch (const Exception &e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}
