/*
 * Passes every call on to the toolbar and stores no entry key itself, so after another PrintMenus
 * call an older proxy reaches the newly positioned entry. Its shared pointer keeps the toolbar
 * alive for as long as the proxy is held.
 */
#pragma once
// What IPrivateStdToolbar.PrintMenus hands out: acts on the toolbar's positioned print-menu entry.
#include <memory>

#include "wayfell/frame/IPrivateStdToolbarPrintMenu.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"

namespace wayfell {

class ToolbarPrintMenuProxy : public IPrivateStdToolbarPrintMenu {
public:
    explicit ToolbarPrintMenuProxy(std::shared_ptr<ctlToolbar> toolbar) : toolbar_(std::move(toolbar)) {}

    void SetEnabled(bool enabled) override { toolbar_->SetMenuEnabled(enabled); }
    bool Enabled() override { return toolbar_->MenuEnabled(); }
    void SetVisible(bool visible) override { toolbar_->SetMenuVisible(visible); }
    bool Visible() override { return toolbar_->MenuVisible(); }
    void SetText(const std::string& text) override { toolbar_->SetMenuText(text); }
    std::string Text() override { return toolbar_->MenuText(); }

private:
    std::shared_ptr<ctlToolbar> toolbar_;
};

}  // namespace wayfell
