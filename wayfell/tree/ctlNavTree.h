#pragma once
// The navigation tree pane: shows the host's tree XML as a tree, sends every selection through the
// registered navigation container and follows the node it displays. It registers with the navigation
// browser of its page as "NavTree" and can draw its own background behind the nodes.
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/frame/IPrivateSubclass.h"
#include "wayfell/frame/IPrivateTreeView.h"
#include "wayfell/tree/NavTreeStoredLook.h"
#include "wayfell/tree/TreeBackground.h"

namespace platform {
class ImageList;
class Node;
class TreeView;
}  // namespace platform

namespace wayfell {

class ctlNavBrowser;
class IPrivateNavContainer;
class IPrivateStdToolbar;

class ctlNavTree : public platform::UserControl,
                   public IPrivateTreeView,
                   public IPrivateSubclass,
                   public platform::IHtmlHostedObject,
                   public std::enable_shared_from_this<ctlNavTree> {
public:
    static constexpr const char* kProgId = "Wayfell.ctlNavTree";
    static constexpr const char* kClsid = "{90F3E81C-B1D0-418D-960F-8B46757E5630}";
    static constexpr const char* kIid = "{9FEC9BBB-A6B6-438E-944B-E8B29CAD7FA2}";
    static constexpr const char* kEventIid = "{0ED1781A-BA47-4765-96DB-E1C4B519D0C2}";
    // The key posted after a click so the selection returns to the displayed node; no keyboard sends it.
    static constexpr int16_t kReselectKey = 64;

    ctlNavTree();
    ~ctlNavTree() override;
    static std::shared_ptr<platform::Control> Create();
    static platform::ComObjectPtr Make() { return std::make_shared<ctlNavTree>(); }

    // --- IPrivateTreeView ---
    void SetStructure(const std::string& structure) override;
    std::string Structure() override { return structure_; }
    std::string SetStructureBranch(const std::string& Structure, const std::string& AttrName,
                                   const std::string& AttrValue) override;
    void SetSelectedItemByAttribute(const std::string& AttrName, const std::string& AttrValue) override;
    void DisselectAllItems() override;
    void SetAppearance(int32_t appearance) override;
    int32_t Appearance() override;
    std::string NodesEnabledType() override { return nodesEnabledType_; }
    void SetSelectedItem(platform::Node*& node) override;
    platform::Node* SelectedItem() override;
    void SetVisible(bool visible) override;
    bool Visible() override;
    void SetToolTipsEnabled(bool enabled) override { toolTipsEnabled_ = enabled; }
    bool ToolTipsEnabled() override { return toolTipsEnabled_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() override;
    void SetBackColor(platform::OleColor color) override;
    platform::OleColor BackColor() override { return background_.BackColor(); }
    void SetImageList2(const platform::ComObjectPtr& imageList) override;
    void SetIcon(TreeViewIcon aType, const std::string& imageKey) override;
    void SetStyle(int32_t style) override;
    int32_t Style() override;
    void SetLineStyle(int32_t lineStyle) override;
    int32_t LineStyle() override { return hasLinesAtRoot_ ? 1 : 0; }
    void SetFont(const platform::FontSpec& font) override;
    platform::FontSpec Font() override { return platform::UserControl::Font(); }

    // --- _ctlNavTree ---
    bool FunctionIdsAreUnique() const { return functionIdsAreUnique_; }
    void SetFunctionIdsAreUnique(bool value) { functionIdsAreUnique_ = value; }
    bool NodesStateEnabled() const { return nodesStateEnabled_; }
    void SetNodesStateEnabled(bool value);

    // --- for the navigation container of this library ---
    platform::Node* DisplayedNode() const { return displayedNode_; }
    void SetDisplayedNode(platform::Node* node) { displayedNode_ = node; }
    platform::Node* ActiveNode() const { return activeNode_; }
    void SetActiveNode(platform::Node* node) { activeNode_ = node; }
    // A node or one of its ancestors carries lockedStatus True.
    static bool IsNodeLocked(const platform::Node& node);
    // After the tree's frame changed size: the selected node is scrolled into view where its parents are
    // open.
    void ShowSelectedNode();
    // Pixels left empty above the tree's lines, in the tree's look: a pane above the tree's frame that
    // went keeps the lines where they were on the screen.
    void SetRoomAbove(int pixels);
    int RoomAbove() const { return roomAbove_; }

    // --- IPrivateSubclass: the drawn background takes over the paints of the tree's window ---
    EMsgResponse MsgResponse() override;
    intptr_t WindowProc(QWidget* hWnd, int32_t iMsg, intptr_t wParam, intptr_t lParam) override;

    // --- IHtmlHostedObject ---
    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        document_ = document;
    }

    platform::TreeView& Tree() const;
    platform::ImageList& NavTreeImageList() const;
    const TreeBackground& Drawing() const { return background_; }
    const NavTreeStoredLook& StoredLook() const { return stored_; }

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override;
    void Hide() override;
    void Resize() override;
    void Terminate() override;

private:
    std::shared_ptr<ctlNavBrowser> FindNavBrowser() const;
    std::shared_ptr<IPrivateNavContainer> FindContainer() const;
    std::shared_ptr<IPrivateStdToolbar> FindToolbar() const;
    platform::Node* AskContainer(platform::Node* node);

    bool ApplyStructure(const std::string& text);
    std::string SearchValue(const platform::Node* node) const;
    void ReselectAfterChange(bool wasDisplaying);
    void SelectItemByAttribute(const std::string& name, const std::string& value);
    void DecideNavigationView(const platform::Node& node);
    void UpdateNodeColours();
    void ApplyNodeIcons();

    void OnNodeClick(platform::Node& node);
    void OnKeyDown(int& keyCode, int& shift);
    void OnExpand(platform::Node& node);
    void OnCollapse(platform::Node& node);
    void OnScrolled();

    void PlaceTree();
    void PaintRoomAbove(QWidget& band);

    void HookTree();
    void ResetTreeToolTips();
    void UnhookTree();
    // True when the message was handled here.
    bool PaintTree(QWidget* window, int32_t message, intptr_t& result);
    // The custom expand buttons: the node just inserted, and the parent it makes a folder.
    void MarkInsertedNode(QWidget* window);
    void ReadDrawingProperties(const platform::PropertyBag& bag);
    void ApplyTreeLook();
    void LoadPicture(const std::string& picture);
    void ShowDrawingError(int number, const std::string& text) const;

    std::weak_ptr<platform::HtmlDocument> document_;
    QPointer<QWidget> treeWindow_;  // the hooked window, null when not hooked
    QPointer<QWidget> bandAbove_;
    std::vector<platform::ScopedConnection> connections_;
    std::shared_ptr<platform::Control> imageList2_;  // keeps a host's image list alive while in use
    std::map<int, std::string> iconKeys_;
    std::string structure_;
    std::string nodesEnabledType_;
    platform::Node* activeNode_ = nullptr;
    platform::Node* displayedNode_ = nullptr;
    TreeBackground background_;
    NavTreeStoredLook stored_;
    bool hasLinesAtRoot_ = true;
    bool hasLines_ = true;
    bool hasButtons_ = true;
    int buttonSet_ = fvNormal;
    bool toolTipsEnabled_ = true;
    bool functionIdsAreUnique_ = false;
    bool nodesStateEnabled_ = false;
    bool readingProperties_ = false;
    bool iconsPending_ = false;
    bool collapseGuard_ = false;
    bool narrow_ = false;
    bool painting_ = false;
    int roomAbove_ = 0;
};

}  // namespace wayfell
