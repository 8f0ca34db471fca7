#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// With PM_ZRZUTY naming a folder, the widget is saved there as a picture
// to look at (the tests run offscreen or under Xvfb).
inline void TestScreenShot(QWidget &widget, const char *fileName)
{
    const QString folder = qEnvironmentVariable("PM_ZRZUTY");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(QLatin1String(fileName)));
}
