/*
 * Small platform helpers over Qt: a tool-window flag, a checked UUID, a fixed answer about a
 * hosting development environment, and the usable area of the primary screen.
 */
#include "CoreGui/PmSysUtils.h"

#include "Core/PmCoreTexts.h"
#include "Rtl/Exceptions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cerrno>

void SetToolWindowStyle(QWidget *window)
{
    window->setWindowFlag(Qt::Tool, true);
}

void CreateGuidChecked(QUuid &guid)
{
    // errno is cleared first, so the message carries only a code set while the UUID was being
    // made.
    errno = 0;
    const QUuid created = QUuid::createUuid();
    if (created.isNull())
        throw Exception(PmCoreTexts::SGuidCreateError.arg(errno));
    guid = created;
}

bool IsDevelopmentIdeRunning()
{
    return false;
}

bool QueryDesktopWorkArea(QRect &area)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen there is no area to give, and area is left as it was.
    if (!screen)
        return false;
    area = screen->availableGeometry();
    return true;
}
