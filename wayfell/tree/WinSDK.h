#pragma once
// The library's window routines: a key stroke posted to a control, and shell open of a document or
// link (with the platform's restrictions on what may be opened).
#include <cstdint>
#include <string>

namespace platform {
class Control;
}

namespace wayfell::WinSDK {

// Posts a key down and a key up with `keyCode` to the control through the dispatcher; each raises the
// control's KeyDown or KeyUp when it runs. Dropped when the control's window is gone by then.
void PostKeyStroke(platform::Control& window, int16_t keyCode);

// Opens the document or link; True when it was opened, False when refused or failed.
bool ShellOpen(const std::string& pathOrLink);

}  // namespace wayfell::WinSDK
