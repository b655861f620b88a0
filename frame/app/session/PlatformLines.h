#pragma once
// Qt's own lines about the platform it runs on (no runtime folder set, a call the offscreen platform does
// not serve) say nothing about the run: the program drops them, and every other line of Qt goes on to
// standard error as before.
#include <QString>
#include <QtGlobal>

namespace frame::PlatformLines {

// Whether `message` is one of those lines.
bool IsPlatformNoise(QtMsgType type, const QString& message);
// From now on those lines are dropped; the handler before it gets every other one.
void DropPlatformNoise();

}  // namespace frame::PlatformLines
