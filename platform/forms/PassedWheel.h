#pragma once
// A wheel passed on from the widget under the pointer to another widget.
class QWheelEvent;
class QWidget;

namespace platform {

// Sends `target` a copy of `wheel` at the same place on the screen, as the program's own (not
// spontaneous) event; true when the target took it.
bool SendWheel(QWidget* target, const QWheelEvent& wheel);

}  // namespace platform
