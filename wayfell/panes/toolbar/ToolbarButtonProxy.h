#pragma once
// What IPrivateStdToolbar.Buttons hands out: acts on the toolbar's positioned button, so a proxy
// used later acts on whatever button was positioned last.
#include <memory>

#include "wayfell/frame/IPrivateStdToolbarButton.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"

namespace wayfell {

class ToolbarButtonProxy : public IPrivateStdToolbarButton {
public:
    explicit ToolbarButtonProxy(std::shared_ptr<ctlToolbar> toolbar) : toolbar_(std::move(toolbar)) {}

    void SetVisible(bool visible) override { toolbar_->SetButtonVisible(visible); }
    bool Visible() override { return toolbar_->ButtonVisible(); }
    void SetToolTipText(const std::string& text) override { toolbar_->SetButtonToolTipText(text); }
    std::string ToolTipText() override { return toolbar_->ButtonToolTipText(); }
    void SetEnabled(bool enabled) override { toolbar_->SetButtonEnabled(enabled); }
    bool Enabled() override { return toolbar_->ButtonEnabled(); }

private:
    std::shared_ptr<ctlToolbar> toolbar_;
};

}  // namespace wayfell
