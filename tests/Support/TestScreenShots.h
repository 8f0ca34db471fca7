#pragma once

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>

inline bool TestScreenShotsWanted()
{
    return !qEnvironmentVariableIsEmpty("PM_ZRZUTY");
}

// With PM_ZRZUTY naming a folder, the widget is saved there as a picture
// to look at (the tests run offscreen or under Xvfb).
inline void TestScreenShot(QWidget &widget, const char *fileName)
{
    if (TestScreenShotsWanted())
        widget.grab().save(QDir(qEnvironmentVariable("PM_ZRZUTY")).filePath(QLatin1String(fileName)));
}

// The whole screen, windows and message boxes over them, as the user sees
// it (under Xvfb; offscreen there is no screen to see).
inline void TestScreenShotOfScreen(const QString &fileName)
{
    if (!TestScreenShotsWanted())
        return;
    // The windows just shown are painted first.
    QEventLoop malowanie;
    QTimer::singleShot(200, &malowanie, &QEventLoop::quit);
    malowanie.exec();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(qEnvironmentVariable("PM_ZRZUTY")).filePath(fileName));
}
