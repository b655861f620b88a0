/*
 * Stands in for the toolbar next to the tree and lets a test check which clicks reach it. It gets
 * its document from the hosting page, registers with that document's browser in Show and leaves it
 * in Hide. Most of the interface is answered with fixed neutral values; the real behaviour is the
 * click record and the one navigation button.
 */
#pragma once
// A toolbar for tests: registers as "ToolBar" when shown, records the buttons it is told about and
// offers its navigation button as a command button.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/forms/ToolBarButton.h"
#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/clsNavComponents.h"

namespace wayfell::test {

class StandInToolbar : public platform::UserControl,
                       public IPrivateStdToolbar,
                       public platform::IHtmlHostedObject,
                       public std::enable_shared_from_this<StandInToolbar> {
public:
    static constexpr const char* kProgId = "WayfellTest.StandInToolbar";
    static constexpr const char* kClsid = "{8D27A4F0-1C5B-4E9A-A3D6-7B0E52C9F184}";

    StandInToolbar() : UserControl("StandInToolbar") {}

    static void RegisterClass()
    {
        // Creates the control as a shared_ptr, which shared_from_this() in Show and Hide depends
        // on.
        platform::ClassRegistry::Global().Register(kProgId, *platform::Guid::Parse(kClsid),
                                                   [] { return std::make_shared<StandInToolbar>(); });
    }

    // Button names in the order of the clicks, repeats included.
    std::vector<std::string> clicked;
    // Public and shared, so a test can change the same button object that ButtonsOfToolbar
    // returns.
    std::shared_ptr<platform::ToolBarButton> navigationButton = std::make_shared<platform::ToolBarButton>(
        "btOverview", platform::tbrDefault, "btTreeViewUp", nullptr);

    void SetScaleWidth(float) override {}
    void SetVisible(bool) override {}
    bool Visible() override { return true; }
    // Returns null for the navigation button too; that one can be had only through
    // ButtonsOfToolbar.
    std::shared_ptr<IPrivateStdToolbarButton> Buttons(StdToolbarButtonConstants) override { return nullptr; }
    platform::ComObjectPtr ButtonsOfToolbar(StdToolbarButtonConstants Index) override
    {
        // Any index other than the navigation button gives null, so callers have to cope with a
        // missing button.
        return Index == stbcNavigationBtn ? navigationButton : nullptr;
    }
    int32_t PrintMenuCount() override { return 0; }
    bool ReadWriteButtonsLocked() override { return false; }
    void SetReadWriteButtonsLocked(bool) override {}
    void SetBackColor(platform::OleColor) override {}
    platform::OleColor BackColor() override { return platform::vbWhite; }
    void ButtonClick(const std::string& ButtonName) override { clicked.push_back(ButtonName); }
    void ClickPrintMenu(const std::string&) override {}
    void UpdateToolTips(bool) override {}
    std::shared_ptr<IPrivateStdToolbarPrintMenu> PrintMenus(const std::string&) override { return nullptr; }
    void ClearPrintMenus() override {}
    void UpdateStdToolbarReadWriteButton() override {}

    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        document_ = document;
    }

protected:
    // The document must have been set by now, since the browser is looked up through it.
    void Show() override
    {
        clsNavComponents c;
        c.Register(c.GetNavBrowser(document_.lock()), document_.lock(), shared_from_this(), "ToolBar");
    }
    // Takes back the registration under the same name that Show used.
    void Hide() override
    {
        clsNavComponents c;
        c.UnRegister(c.GetNavBrowser(document_.lock()), shared_from_this(), "ToolBar");
    }

private:
    // A weak reference, so the toolbar does not prolong the life of the page.
    std::weak_ptr<platform::HtmlDocument> document_;
};

}  // namespace wayfell::test
