#pragma once

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

// One notch of the mouse wheel over the middle of the widget, as the window
// system delivers it: to the window, which hands it to the widget under the
// pointer and, while nobody takes it, on to its parents. A negative notch
// turns toward the user (down a list, back a year).
inline void WheelNotch(QWidget &over, int notches = -1)
{
    QWidget *window = over.window();
    const QPoint middle = over.rect().center();
    QWheelEvent wheel(QPointF(over.mapTo(window, middle)), QPointF(over.mapToGlobal(middle)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() would take the event for one of the program's own.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window->windowHandle(), &wheel);
}
