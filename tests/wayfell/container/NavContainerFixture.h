#pragma once
// The navigation container beside the navigation tree in a frameset of their own, inside a shown test
// host; the host's events are logged in the order they come, with the node key each one carries.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TreeXml.h"
#include "platform/core/Variant.h"
#include "platform/forms/TreeView.h"
#include "platform/html/HtmlElement.h"
#include "platform/html/HtmlWindow.h"
#include "tests/wayfell/container/StandInPages.h"
#include "tests/wayfell/frame/NavBrowserFixture.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"
#include "wayfell/tree/ctlNavTree.h"

namespace wayfell::test {

class NavContainerFixture : public NavBrowserFixture {
protected:
    void SetUp() override
    {
        NavBrowserFixture::SetUp();
        RegisterStandInPages();
        PageStage::Reset();
        LoadFrames(Scrolling());
    }
    virtual std::string Scrolling() const { return "yes"; }
    void TearDown() override
    {
        NavBrowserFixture::TearDown();
        PageStage::Reset();
    }

    // The frameset whose container frame has that "scrolling" value ("yes" or "no"), or the one with a
    // toolbar and a status bar ("panes") or a style-guide status bar ("sg"), or a scrolling one with
    // frame margins ("margins").
    void LoadFrames(const std::string& scrolling)
    {
        std::vector<platform::Variant> required = {platform::Variant(std::string("NavTree")),
                                                   platform::Variant(std::string("NavigationContainer"))};
        if (scrolling == "panes" || scrolling == "sg") {
            required.emplace_back(std::string("ToolBar"));
            required.emplace_back(std::string(scrolling == "sg" ? "SGStatusbar" : "Statusbar"));
        }
        browser().SetRequiredNavControls(7000, required);
        Load(browser().WebBrowser().DataFolder() / "Wayfell" / "ContainerFrames" /
             ("Nav_" + scrolling + ".htm"));
        ASSERT_TRUE(browser().Loaded());
        ASSERT_TRUE(tree());
        ASSERT_TRUE(container());
        ConnectHostEvents();
    }

    std::shared_ptr<ctlNavTree> tree() const
    {
        return std::dynamic_pointer_cast<ctlNavTree>(browser().NavTree());
    }
    std::shared_ptr<ctlNavigation> container() const
    {
        return std::dynamic_pointer_cast<ctlNavigation>(browser().NavContainer());
    }
    platform::Node& Node(const std::string& key) const { return tree()->Tree().Item(platform::Variant(key)); }

    // Gives the tree its structure and selects the root, whose enabledFlag rules the tree.
    void Start(const std::string& nodes)
    {
        tree()->SetStructure(platform::TreeXml::WrapTreeviewXml(nodes));
        tree()->SetSelectedItemByAttribute("key", "Root");
        events.clear();
    }
    std::shared_ptr<platform::HtmlDocument> ContainerPage() const
    {
        return browser().GetFrame(ctlNavigation::kCategory)->FrameElement()->ContentWindow()->Document();
    }
    platform::Node* Select(platform::Node* node)
    {
        std::shared_ptr<IPrivateTreeView> view = tree();
        return container()->SelectTreeNode(node, view);
    }
    platform::Node* Select(const std::string& key) { return Select(&Node(key)); }

    // The displayed pages' names with their tops, "N1@240 N2@3480".
    std::string Placement() const
    {
        std::string out;
        for (const auto& control : container()->DisplayedControls())
            out += (out.empty() ? "" : " ") + control->Name() + "@" +
                   std::to_string(static_cast<int>(control->Top()));
        return out;
    }

    std::vector<std::string> events;
    std::string separatorProgId;
    bool cancelSelection = false;

private:
    void ConnectHostEvents()
    {
        auto& b = browser();
        auto log = [this](const std::string& text) { events.push_back(text); };
        connections_.clear();
        connections_.emplace_back(
            b.OnSelectNewNode.Connect([this, log](const std::string& key, bool& cancel) {
                log("OnSelectNewNode:" + key);
                cancel = cancelSelection;
            }));
        connections_.emplace_back(
            b.PrepareToReleaseGUIControls.Connect([log](bool&) { log("PrepareToRelease"); }));
        connections_.emplace_back(b.BeforeRemoveGUIControl.Connect([log](platform::ComObjectPtr& object) {
            auto control = std::dynamic_pointer_cast<platform::Control>(object);
            log("BeforeRemove:" + (control ? control->Name() : std::string("?")));
        }));
        connections_.emplace_back(
            b.BeforeShowGUIControls.Connect([log](const std::string& key) { log("BeforeShow:" + key); }));
        connections_.emplace_back(
            b.GetProgIdForGUISeparator.Connect([this](std::string& progId) { progId = separatorProgId; }));
        connections_.emplace_back(
            b.InitGUIControl.Connect([log](platform::ComObjectPtr& object, const std::string& key) {
                auto control = std::dynamic_pointer_cast<platform::Control>(object);
                log("Init:" + (control ? control->Name() : std::string("?")) + ":" + key);
            }));
        connections_.emplace_back(
            b.AfterShowGUIControls.Connect([log](const std::string& key) { log("AfterShow:" + key); }));
    }

    std::vector<platform::ScopedConnection> connections_;
};

}  // namespace wayfell::test
