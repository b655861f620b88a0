#pragma once
// Thin window operations the controls of the library use, over Qt widgets. A window handle is the
// widget; nullptr is "no window". Every operation fails quietly (False, 0 or nothing) without a window.
//
// Style words: Qt has none, so each widget carries its own word; the bits with a meaning here act on
// the widget: the upper-case bits make its edit field turn typed letters into capitals, and the visible
// bit is the widget's own shown/hidden state.
#include <QWidget>
#include <cstdint>

namespace platform {
class Control;
}

namespace paramix::Win32SDK {

inline constexpr uint32_t ES_UPPERCASE = 0x0008;
inline constexpr uint32_t CBS_UPPERCASE = 0x2000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
// Key data of a posted key-up message (previous state down, transition up).
inline constexpr uint32_t KeyUpData = 0xC0000000;

// The window's style word; 0 without a window.
uint32_t GetWindowStyle(QWidget* window);
void SetWindowStyleBits(QWidget* window, uint32_t bitsToSet, uint32_t bitsToClear);
// CBS_UPPERCASE on a combo box, ES_UPPERCASE on any other control.
void SetUpperCaseStyle(platform::Control& control, bool on);

// Posts a key-down (key data 0) and then a key-up (key data 0xC0000000) with the VB key code to the
// window, as PostedKeyEvents. Modifiers stand for the keyboard state the receiver would read.
void PostKeyStroke(QWidget* window, int16_t keyCode,
                   Qt::KeyboardModifiers modifiers = Qt::KeyboardModifiers());

// The window's rectangle in the client coordinates of `reference` (screen coordinates when the
// reference is null).
bool GetWindowRectIn(QWidget* window, QWidget* reference, int& left, int& top, int& width, int& height);
bool MoveWindowTo(QWidget* window, int left, int top, int width, int height);
// The client area: the viewport of a scrolling view, the inside of a frame, else the whole widget.
bool GetClientSize(QWidget* window, int& width, int& height);
// The window's own visible bit, whatever its parents' state.
bool IsWindowVisibleStyle(QWidget* window);
// The first child that is not a window of its own; nullptr when there is none.
QWidget* GetFirstChildWindow(QWidget* window);
// Entry texts of the list view are drawn without a background of their own. True on success.
bool SetListTextBackTransparent(QWidget* listView);
// True once SetListTextBackTransparent succeeded on the list view.
bool IsListTextBackTransparent(QWidget* listView);

}  // namespace paramix::Win32SDK
