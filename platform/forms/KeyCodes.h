#pragma once
// Qt keys and modifiers as VB key codes (the Windows virtual-key codes) and Shift masks.
#include <Qt>

namespace platform {

// The VB key code of a Qt key; 0 for a key VB has no code for.
int VbKeyCode(int qtKey);
// The Qt key of a VB key code (the inverse of VbKeyCode); 0 when there is none.
int QtKeyFromVb(int keyCode);
int VbShift(Qt::KeyboardModifiers modifiers);
int VbButton(Qt::MouseButtons buttons);

}  // namespace platform
