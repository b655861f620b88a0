#include "frame/app/session/FrameMessageBox.h"

namespace frame {

FrameMessageBox::FrameMessageBox(std::shared_ptr<platform::IMessageBox> shown) : box_(std::move(shown)) {}

int FrameMessageBox::Show(const std::string& prompt, int buttons, const std::string& title)
{
    return Ask(prompt, buttons, title, {});
}

int FrameMessageBox::Ask(const std::string& prompt, int buttons, const std::string& title,
                         const std::vector<platform::QtMessageBox::ButtonText>& texts)
{
    ++shown_;
    if (auto* dialog = dynamic_cast<platform::QtMessageBox*>(box_.get()); dialog && !texts.empty())
        return dialog->Show(prompt, buttons, title, texts);
    return box_ ? box_->Show(prompt, buttons, title) : platform::MsgBoxDefaultAnswer(buttons);
}

}  // namespace frame
