#pragma once
// The kinds of control a form table can hold.
#include <string_view>

namespace platform {

enum class ControlKind {
    Label,
    TextBox,
    CheckBox,
    CommandButton,
    OptionButton,
    ComboBox,
    ListView,
    TreeView,
    ImageList,
    PictureBox,
    Image,
    Shape,
    Line,
    Frame,
    ProgressBar,
    HScrollBar,
    VScrollBar,
    RichTextBox,
    Menu,
    Timer,
    ToolBar,
    UserControl,
};

// VB's TypeName of a standard control ("Label", "CommandButton", ...); "UserControl" for user controls.
std::string_view KindTypeName(ControlKind kind);

// Kinds that hold other controls of the form (a control's Container).
bool IsContainerKind(ControlKind kind);

// Kinds that show a Caption.
bool HasCaption(ControlKind kind);

}  // namespace platform
