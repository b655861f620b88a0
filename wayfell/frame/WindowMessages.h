#pragma once
// The window messages the panes take over, by their numbers, and the event that carries a message
// with no Qt event of its own to a widget.
#include <QEvent>
#include <cstdint>

namespace wayfell {

inline constexpr int32_t WM_DESTROY = 2;
inline constexpr int32_t WM_PAINT = 15;
inline constexpr int32_t WM_ERASEBKGND = 20;
inline constexpr int32_t TVM_INSERTITEMA = 4352;
inline constexpr int32_t TVM_GETITEMRECT = 0x1104;
inline constexpr int32_t TVM_GETNEXTITEM = 0x110A;
inline constexpr int32_t TVM_SETITEMA = 0x110D;
inline constexpr int32_t TVGN_ROOT = 0;
inline constexpr int32_t TVGN_NEXT = 1;
inline constexpr int32_t TVGN_CHILD = 4;
inline constexpr int32_t TVIF_STATE = 8;

// A message sent to a widget (SubclassHelpers::SendMessage). The widget's own handling, if any,
// overrides event() and sets result.
class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(int32_t msg, intptr_t w, intptr_t l)
        : QEvent(EventType()), message(msg), wParam(w), lParam(l)
    {
    }
    static QEvent::Type EventType();

    int32_t message;
    intptr_t wParam;
    intptr_t lParam;
    intptr_t result = 0;
};

}  // namespace wayfell
