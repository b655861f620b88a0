/*
 * Rebuilds a wheel event in the target's own coordinates and delivers it synchronously.
 */
#include "platform/forms/PassedWheel.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

namespace platform {

bool SendWheel(QWidget* target, const QWheelEvent& wheel)
{
    QWheelEvent passed(target->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(),
                       wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(), wheel.modifiers(),
                       wheel.phase(), wheel.inverted(), wheel.source(), wheel.pointingDevice());
    // The constructor takes no timestamp, so it is copied separately.
    passed.setTimestamp(wheel.timestamp());
    // Delivery alone is not enough: a target may ignore the wheel.
    return QCoreApplication::sendEvent(target, &passed) && passed.isAccepted();
}

}  // namespace platform
