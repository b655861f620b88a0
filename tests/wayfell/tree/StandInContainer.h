/*
 * Plays the container's part in node selection so that tests can see and steer the outcome. The
 * hosting page passes in its document; Show uses it to find the browser and register there, and
 * Hide undoes that. In between, the tree calls SelectTreeNode, which notes the request and either
 * moves the displayed node or leaves it.
 */
#pragma once
// A navigation container for tests: registers as "NavigationContainer" when shown, records every
// node it is asked to select (by key, "" for none) and accepts a node unless it is locked or listed
// as refused; an accepted node becomes the tree's displayed node, as the real container does.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/clsNavComponents.h"
#include "wayfell/tree/ctlNavTree.h"

namespace wayfell::test {

class StandInContainer : public platform::UserControl,
                         public IPrivateNavContainer,
                         public platform::IHtmlHostedObject,
                         public std::enable_shared_from_this<StandInContainer> {
public:
    static constexpr const char* kProgId = "WayfellTest.StandInContainer";
    static constexpr const char* kClsid = "{3B0C9E51-6A2D-4F8E-B7C1-5D9A2E40F612}";

    StandInContainer() : UserControl("StandInContainer") {}

    static void RegisterClass()
    {
        // The factory must create a shared_ptr, because Show and Hide call shared_from_this().
        platform::ClassRegistry::Global().Register(kProgId, *platform::Guid::Parse(kClsid),
                                                   [] { return std::make_shared<StandInContainer>(); });
    }

    std::vector<std::string> asked;  // keys of the nodes asked for, "" for none
    // Keys a test wants turned down although their nodes are not locked.
    std::set<std::string> refused;
    int prepareToRelease = 0;

    // Returns the node that is displayed afterwards. With "B" in refused and A displayed, asking
    // for B records "B" and returns A. A null node is accepted and clears the displayed node. If
    // the tree is not a ctlNavTree, the result is null and nothing is recorded.
    platform::Node* SelectTreeNode(platform::Node* node, std::shared_ptr<IPrivateTreeView>& ITree) override
    {
        auto tree = std::dynamic_pointer_cast<ctlNavTree>(ITree);
        if (!tree) return nullptr;
        asked.push_back(node ? node->Key() : std::string());
        // The null test comes first because both checks after it use the node.
        if (node && (ctlNavTree::IsNodeLocked(*node) || refused.count(node->Key()) > 0))
            return tree->DisplayedNode();
        tree->SetDisplayedNode(node);
        return node;
    }
    void CyclicClick(int16_t) override {}
    void CycleTimeChanged(int32_t) override {}
    void ReadParameter() override {}
    void WriteParameter() override {}
    bool ToolTipsEnabled() override { return true; }
    void SetToolTipsEnabled(bool) override {}
    platform::OleColor BackColor() override { return platform::vbWhite; }
    void SetBackColor(platform::OleColor) override {}
    void UpdateStdToolbarReadWriteButton(bool&, bool&) override {}
    bool PrepareToReleaseGUIControls() override
    {
        ++prepareToRelease;
        return true;
    }
    std::vector<std::shared_ptr<platform::Control>> DisplayedControls() override { return {}; }
    platform::ComObjectPtr NavBrowser() override
    {
        return clsNavComponents().GetNavBrowser(document_.lock());
    }
    float MarginX() override { return 0; }
    void SetMarginX(float) override {}
    float MarginY() override { return 0; }
    void SetMarginY(float) override {}

    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        document_ = document;
    }

protected:
    // Needs the document from SetContainerDocument, through which the browser is found.
    void Show() override
    {
        clsNavComponents c;
        c.Register(c.GetNavBrowser(document_.lock()), document_.lock(), shared_from_this(),
                   "NavigationContainer");
    }
    void Hide() override
    {
        clsNavComponents c;
        c.UnRegister(c.GetNavBrowser(document_.lock()), shared_from_this(), "NavigationContainer");
    }

private:
    // Held weakly, so the control does not keep its page alive.
    std::weak_ptr<platform::HtmlDocument> document_;
};

}  // namespace wayfell::test
