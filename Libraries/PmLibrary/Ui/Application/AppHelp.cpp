/*
 * Keeps the program's help file and viewer in one function-local static, and opens a topic through
 * the viewer that was set, or through the desktop's handler for the file when none was.
 */
#include "Ui/Application/AppHelp.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>

namespace {

struct THelp
{
    QString File;
    THelpViewer Viewer;
};

THelp &Help()
{
    static THelp help;
    return help;
}

void OpenWithDesktop(const QString &helpFile, int)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

} // namespace

QString ApplicationHelpFile()
{
    return Help().File;
}

void SetApplicationHelpFile(const QString &helpFile)
{
    Help().File = helpFile;
}

void SetHelpViewer(THelpViewer viewer)
{
    Help().Viewer = std::move(viewer);
}

THelpViewer HelpViewer()
{
    return Help().Viewer;
}

bool ApplicationHelpContext(int context)
{
    const THelp &help = Help();
    if (help.File.isEmpty())
        return false;
    (help.Viewer ? help.Viewer : OpenWithDesktop)(help.File, std::max(context, 0));
    return true;
}
