#pragma once
// Raises EnterFocus and ExitFocus of whole user controls: a user control gets EnterFocus when the focus
// moves into it from outside and ExitFocus when it leaves it, outer controls entered first and inner
// controls left first.
class QWidget;

namespace platform {

class FocusTracker {
public:
    // Connects to the application's focus changes once; called when a user control is created.
    static void Install();
    // What a focus change from `old` to `now` means for the user controls around them.
    static void Changed(QWidget* old, QWidget* now);
};

}  // namespace platform
