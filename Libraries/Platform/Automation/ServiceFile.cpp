/*
 * Builds, writes and removes the session bus's activation file for a service. The path is the
 * folder plus "<name>.service". The text names the service and a shell-quoted program with
 * "-automation". Writing goes through QSaveFile, so the file is replaced only once all of it has
 * been written.
 */
#include "Automation/ServiceFile.h"

#include "Automation/AutomationTexts.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FileSaveFailure.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The bus splits the line as a shell does: single quotes keep any path whole.
QString ShellQuoted(const QString &AText)
{
    QString quoted = AText;
    // Each quote is closed, escaped and reopened: it's becomes 'it'\''s' once wrapped.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QString ServiceFileUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/dbus-1/services");
}

QString ServiceFilePath(const QString &AFolder, const QString &AServiceName)
{
    return AFolder + QLatin1Char('/') + AServiceName + QStringLiteral(".service");
}

QString ServiceFileText(const QString &AServiceName, const QString &AProgram)
{
    // For name "N" and program "/opt/p", the text is "[D-BUS Service]", then "Name=N", then
    // "Exec='/opt/p' -automation".
    return QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 -automation\n").arg(AServiceName, ShellQuoted(AProgram));
}

void ServiceFileWrite(const QString &AFolder, const QString &AServiceName, const QString &AProgram)
{
    const QString path = ServiceFilePath(AFolder, AServiceName);
    QSaveFile file(path);
    if (!QDir().mkpath(AFolder) || !file.open(QIODevice::WriteOnly)
        || file.write(ServiceFileText(AServiceName, AProgram).toUtf8()) < 0 || !file.commit()) {
        Exception error(AutomationTexts::SPlikUslugiZapis.arg(path, FileSaveFailureReason(path, file.error())));
        error.SetDetails(file.errorString());
        throw error;
    }
}

void ServiceFileRemove(const QString &AFolder, const QString &AServiceName)
{
    const QString path = ServiceFilePath(AFolder, AServiceName);
    // A file that is already gone is not an error; only a failed removal raises.
    if (QFile::exists(path) && !QFile::remove(path))
        throw Exception(AutomationTexts::SPlikUslugiUsun.arg(path));
}
