#include "frame/app/session/WindowFit.h"

#include <algorithm>

namespace frame::WindowFit {
namespace {

// The start of a length `length` moved into [low, low + span), or `low` when it is longer.
int Into(int start, int length, int low, int span)
{
    return std::max(low, std::min(start, low + span - length));
}

}  // namespace

QRect Inside(const QRect& client, const QMargins& margins, const QRect& room)
{
    if (!room.isValid()) return client;
    const QSize size = client.size().boundedTo(room.size().shrunkBy(margins)).expandedTo(QSize(1, 1));
    const QSize outer = size.grownBy(margins);
    const QPoint frameAt(client.left() - margins.left(), client.top() - margins.top());
    const QPoint at(Into(frameAt.x(), outer.width(), room.left(), room.width()),
                    Into(frameAt.y(), outer.height(), room.top(), room.height()));
    return {at + QPoint(margins.left(), margins.top()), size};
}

}  // namespace frame::WindowFit
