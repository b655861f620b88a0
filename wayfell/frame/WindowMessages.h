#pragma once
// The window messages the panes take over, by their numbers; the tree control's own messages and the
// event that carries a message come from the platform layer.
#include <cstdint>

#include "platform/forms/WindowMessage.h"

namespace wayfell {

inline constexpr int32_t WM_DESTROY = 2;
inline constexpr int32_t WM_PAINT = 15;
inline constexpr int32_t WM_ERASEBKGND = 20;
using platform::RECT;
using platform::TVGN_CHILD;
using platform::TVGN_NEXT;
using platform::TVGN_PARENT;
using platform::TVGN_PREVIOUS;
using platform::TVGN_ROOT;
using platform::TVIF_STATE;
using platform::TVITEM;
using platform::TVM_GETITEMRECT;
using platform::TVM_GETNEXTITEM;
using platform::TVM_INSERTITEMA;
using platform::TVM_SETITEMA;
using platform::WindowMessageEvent;

}  // namespace wayfell
