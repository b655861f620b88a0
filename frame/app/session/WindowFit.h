#pragma once
// Where a top-level window goes on the screen: its frame (the window manager's title bar and borders)
// inside the screen's free area.
#include <QMargins>
#include <QRect>

namespace frame::WindowFit {

// The client rectangle of a window at `client` whose frame adds `margins`: shrunk until the frame fits
// `room`, then moved by as little as it takes to lie inside it. A window that fits stays as it is.
QRect Inside(const QRect& client, const QMargins& margins, const QRect& room);

}  // namespace frame::WindowFit
