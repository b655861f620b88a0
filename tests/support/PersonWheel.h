#pragma once
// The wheel as a person turns it over a window.
#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace testsupport {

// One notch of the wheel at a point of `window` (down: -120), as the window system gives it: to the
// widget under the pointer, spontaneous, so that Qt passes on what that widget leaves.
inline void WheelAt(QWidget* window, const QPoint& at, int delta = -120)
{
    QWidget* under = window->childAt(at);
    if (!under) under = window;
    QWheelEvent wheel(under->mapFrom(window, at), window->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel);
}

}  // namespace testsupport
