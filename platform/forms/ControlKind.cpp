/*
 * Answers fixed questions about a control kind: its type name, whether it can hold other controls
 * and whether it shows a caption. Each answer depends on the kind alone and no state is kept. A
 * new kind has to be considered in all three functions.
 */
#include "platform/forms/ControlKind.h"

namespace platform {

// The returned view refers to a string literal, so it stays valid for the whole run.
std::string_view KindTypeName(ControlKind kind)
{
    switch (kind) {
        case ControlKind::Label:
            return "Label";
        case ControlKind::TextBox:
            return "TextBox";
        case ControlKind::CheckBox:
            return "CheckBox";
        case ControlKind::CommandButton:
            return "CommandButton";
        case ControlKind::OptionButton:
            return "OptionButton";
        case ControlKind::ComboBox:
            return "ComboBox";
        case ControlKind::ListView:
            return "ListView";
        case ControlKind::TreeView:
            return "TreeView";
        case ControlKind::ImageList:
            return "ImageList";
        case ControlKind::PictureBox:
            return "PictureBox";
        case ControlKind::Image:
            return "Image";
        case ControlKind::Shape:
            return "Shape";
        case ControlKind::Line:
            return "Line";
        case ControlKind::Frame:
            return "Frame";
        case ControlKind::ProgressBar:
            return "ProgressBar";
        case ControlKind::HScrollBar:
            return "HScrollBar";
        case ControlKind::VScrollBar:
            return "VScrollBar";
        case ControlKind::RichTextBox:
            return "RichTextBox";
        case ControlKind::Menu:
            return "Menu";
        case ControlKind::Timer:
            return "Timer";
        case ControlKind::ToolBar:
            // Spelled with a small b, unlike the enumerator.
            return "Toolbar";
        case ControlKind::UserControl:
            return "UserControl";
    }
    // Reached only by a value outside the enumerators; without a default label, a compiler can
    // warn when a new kind lacks its case.
    return "Control";
}

bool IsContainerKind(ControlKind kind)
{
    return kind == ControlKind::Frame || kind == ControlKind::PictureBox || kind == ControlKind::Menu ||
           kind == ControlKind::UserControl;
}

bool HasCaption(ControlKind kind)
{
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::CommandButton:
        case ControlKind::OptionButton:
        case ControlKind::Frame:
        case ControlKind::Menu:
            return true;
        // UserControl lands here as well, and so does a new kind until it is listed above.
        default:
            return false;
    }
}

}  // namespace platform
