/*
 * Turns a control kind into a new object of the matching class, and includes the full class
 * headers so that callers need only the forward declaration of Control.
 */
#include "platform/forms/StandardControls.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/ToolBar.h"
#include "platform/forms/TreeView.h"

namespace platform {

// Each call that finds a class makes a new object, owned by the caller through the returned
// pointer. A further standard control needs its enumerator in ControlKind, its header above and a
// case here.
std::shared_ptr<Control> CreateStandardControl(ControlKind kind)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added.
    switch (kind) {
        case ControlKind::Label:
            // The shared pointer remembers the class it was made with, so the object is destroyed
            // as a Label even when the last owner holds a pointer to Control. The same goes for
            // the cases below.
            return std::make_shared<Label>();
        case ControlKind::TextBox:
            return std::make_shared<TextBox>();
        case ControlKind::CheckBox:
            return std::make_shared<CheckBox>();
        case ControlKind::CommandButton:
            return std::make_shared<CommandButton>();
        case ControlKind::OptionButton:
            return std::make_shared<OptionButton>();
        case ControlKind::ComboBox:
            return std::make_shared<ComboBox>();
        case ControlKind::ListView:
            return std::make_shared<ListView>();
        case ControlKind::TreeView:
            return std::make_shared<TreeView>();
        case ControlKind::ImageList:
            return std::make_shared<ImageList>();
        case ControlKind::ToolBar:
            return std::make_shared<ToolBar>();
        case ControlKind::PictureBox:
            return std::make_shared<PictureBox>();
        case ControlKind::Image:
            return std::make_shared<Image>();
        case ControlKind::Shape:
            return std::make_shared<Shape>();
        case ControlKind::Line:
            return std::make_shared<Line>();
        case ControlKind::Frame:
            return std::make_shared<Frame>();
        case ControlKind::ProgressBar:
            return std::make_shared<ProgressBar>();
        // One class serves both scroll bars; the kind passed on decides the orientation, so it
        // must match the case label.
        case ControlKind::HScrollBar:
            return std::make_shared<ScrollBar>(ControlKind::HScrollBar);
        case ControlKind::VScrollBar:
            return std::make_shared<ScrollBar>(ControlKind::VScrollBar);
        case ControlKind::RichTextBox:
            return std::make_shared<RichTextBox>();
        case ControlKind::Menu:
            return std::make_shared<Menu>();
        case ControlKind::Timer:
            return std::make_shared<Timer>();
        // No single class stands for a user control, so the caller has to test for nullptr and
        // make it by other means.
        case ControlKind::UserControl:
            return nullptr;
    }
    // Reached by a value that no case above handles, with the same result as for a user control.
    return nullptr;
}

}  // namespace platform
