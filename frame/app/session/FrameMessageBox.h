#pragma once
// The message box of a frame session, in front of the one that shows the boxes (the console answers
// or the Qt dialog): it counts the boxes shown, and lets the frame's own questions name their buttons
// where the dialog can show names.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/QtMessageBox.h"

namespace frame {

class FrameMessageBox : public platform::IMessageBox {
public:
    explicit FrameMessageBox(std::shared_ptr<platform::IMessageBox> shown);

    int Show(const std::string& prompt, int buttons = platform::vbOKOnly,
             const std::string& title = {}) override;
    // A box whose buttons show `texts` on a Qt dialog; other boxes show their standard buttons.
    int Ask(const std::string& prompt, int buttons, const std::string& title,
            const std::vector<platform::QtMessageBox::ButtonText>& texts);

    size_t Shown() const { return shown_; }
    const std::shared_ptr<platform::IMessageBox>& ShownBy() const { return box_; }

private:
    std::shared_ptr<platform::IMessageBox> box_;
    size_t shown_ = 0;
};

}  // namespace frame
