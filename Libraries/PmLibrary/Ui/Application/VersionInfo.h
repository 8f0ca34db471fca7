#pragma once

#include <QString>
#include <QStringList>

// What the program says about itself in error reports: the organisation, the
// product and the version items, which the program's start-up gives the
// application object (organisation name, display name, version).
struct TPmVersionInfo
{
    QString CompanyName;
    QString ProductName;
    QStringList Items; // "name=value" lines
};

// Everything empty when the program has given no version.
TPmVersionInfo ReadVersionInfo();
