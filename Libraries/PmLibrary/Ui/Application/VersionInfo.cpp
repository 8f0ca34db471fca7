/*
 * Builds the program's self-description from what start-up gave the application object. With no
 * version set it returns an empty TPmVersionInfo; otherwise it returns the organisation, the
 * display name and seven "name=value" items.
 */
#include "Ui/Application/VersionInfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>

TPmVersionInfo ReadVersionInfo()
{
    const QString version = QCoreApplication::applicationVersion();
    // An empty version marks a program that gave none, so no name is read either.
    if (version.isEmpty())
        return {};
    TPmVersionInfo info;
    info.CompanyName = QCoreApplication::organizationName();
    info.ProductName = QGuiApplication::applicationDisplayName();
    const QString fileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    info.Items = {QStringLiteral("CompanyName=") + info.CompanyName,
                  QStringLiteral("FileDescription=") + info.ProductName,
                  QStringLiteral("FileVersion=") + version,
                  QStringLiteral("InternalName=") + QCoreApplication::applicationName(),
                  QStringLiteral("OriginalFilename=") + fileName,
                  QStringLiteral("ProductName=") + info.ProductName,
                  QStringLiteral("ProductVersion=") + version};
    return info;
}
