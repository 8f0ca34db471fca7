// Writes the sample rate files of the editions into a "Dane" folder:
//   MakeRateFiles <Dane folder> [edition symbol ...]

#include "RateFiles/RateFileWriter.h"
#include "RateFiles/RateFilesTexts.h"
#include "Rtl/Exceptions.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.isEmpty()) {
        err << RateFilesTexts::SUzycie << Qt::endl;
        return 2;
    }
    const QString daneFolder = arguments.takeFirst();
    try {
        for (const QString &line : WriteEditions(daneFolder, arguments))
            out << line << Qt::endl;
    } catch (const Exception &e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}
