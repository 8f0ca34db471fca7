// Writes the settings files of the editions into their folders under the
// program folder, through the program's own serializer:
//   MakeSettingsFiles <program folder> [edition symbol ...]

#include "Settings/ApplicationExecutors.h"
#include "Settings/SettingsFilesTexts.h"
#include "Settings/SettingsWriter.h"

#include "engine/EngineModules.h"

#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Rtl/Exceptions.h"

#include <QCoreApplication>
#include <QTextStream>

// Exits with 2 when there are no arguments, after writing the usage text to stderr. Exits with 1
// when an Exception escapes start-up or writing, after printing its message. Otherwise each line
// that WriteSettings returns goes to stdout and the exit code is 0.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.isEmpty()) {
        err << SettingsFilesTexts::SUzycie << Qt::endl;
        return 2;
    }
    // The first argument is the program folder; the remaining ones, possibly none, are passed on
    // as edition symbols.
    const QString programFolder = arguments.takeFirst();
    try {
        // These are the same three groups as SettingsEngineGroups. Initializing them registers the
        // classes the settings files name before any file is written.
        TPmStartUp startUp;
        startUp.AddGroup(PmCoreModules());
        startUp.AddGroup(EngineModules());
        startUp.AddGroup({QStringLiteral("Settings"),
                          {{QStringLiteral("ApplicationExecutors"), ApplicationExecutorsRegister,
                            ApplicationExecutorsUnregister}}});
        startUp.Initialize();
        for (const QString &line : WriteSettings(programFolder, arguments))
            out << line << Qt::endl;
    } catch (const Exception &e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}
