#pragma once
// A window message sent to a widget (the event that carries a message with no Qt event of its own),
// and the tree-view messages and records the tree control answers, by their Windows numbers.
#include <QEvent>
#include <cstdint>

namespace platform {

// The widget's own handling, if any, answers it in event() or a filter it installed and sets result.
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

inline constexpr int32_t TVM_INSERTITEMA = 0x1100;
inline constexpr int32_t TVM_GETITEMRECT = 0x1104;
inline constexpr int32_t TVM_GETNEXTITEM = 0x110A;
inline constexpr int32_t TVM_SETITEMA = 0x110D;

// Relations of TVM_GETNEXTITEM.
inline constexpr int32_t TVGN_ROOT = 0;
inline constexpr int32_t TVGN_NEXT = 1;
inline constexpr int32_t TVGN_PREVIOUS = 2;
inline constexpr int32_t TVGN_PARENT = 3;
inline constexpr int32_t TVGN_CHILD = 4;

inline constexpr uint32_t TVIF_STATE = 8;
inline constexpr uint32_t TVIF_HANDLE = 0x10;
inline constexpr uint32_t TVIS_STATEIMAGEMASK = 0xF000;

// The item record of TVM_SETITEMA; hItem is an item handle of the tree control.
struct TVITEM {
    uint32_t mask = 0;
    intptr_t hItem = 0;
    uint32_t state = 0;
    uint32_t stateMask = 0;
    char* pszText = nullptr;
    int32_t cchTextMax = 0;
    int32_t iImage = 0;
    int32_t iSelectedImage = 0;
    int32_t cChildren = 0;
    intptr_t lParam = 0;
};

// Client coordinates in pixels; TVM_GETITEMRECT takes the item handle in `left`.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

}  // namespace platform
