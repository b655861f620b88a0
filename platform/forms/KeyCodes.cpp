/*
 * Translates key codes between Qt and VB, and Qt modifier and button sets into VB bit masks.
 * Digits and letters have the same code on both sides, function keys differ by a fixed offset, and
 * the other keys go through one table that both directions search from the top.
 */
#include "platform/forms/KeyCodes.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// Order matters where two Qt keys share a VB code: the way back takes the first match, so 9 gives
// Key_Tab, not Key_Backtab, and 13 gives Key_Return, not Key_Enter.
constexpr std::array<std::pair<int, int>, 28> kKeys = {{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},     {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},          {Qt::Key_Right, 39},   {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},      {Qt::Key_Help, 47},    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145}, {Qt::Key_Print, 44},   {Qt::Key_Clear, 12},
}};

}  // namespace

int VbKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    // F5 lies 4 above F1 and becomes 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
    for (const auto& [qt, vb] : kKeys) {
        if (qt == qtKey) return vb;
    }
    return 0;
}

int QtKeyFromVb(int keyCode)
{
    // Only upper-case letters count as key codes; 'a' (97) matches nothing below either and gives
    // 0.
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z')) return keyCode;
    if (keyCode >= 0x70 && keyCode < 0x70 + 24) return Qt::Key_F1 + (keyCode - 0x70);
    for (const auto& [qt, vb] : kKeys) {
        if (vb == keyCode) return qt;
    }
    return 0;
}

int VbShift(Qt::KeyboardModifiers modifiers)
{
    // Shift with Alt gives 1 + 4 = 5; other modifiers are ignored.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

int VbButton(Qt::MouseButtons buttons)
{
    int button = 0;
    if (buttons & Qt::LeftButton) button |= 1;
    if (buttons & Qt::RightButton) button |= 2;
    if (buttons & Qt::MiddleButton) button |= 4;
    return button;
}

}  // namespace platform
