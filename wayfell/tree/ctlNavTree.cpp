#include "wayfell/tree/ctlNavTree.h"

#include <QPainter>
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/LibraryFolder.h"
#include "platform/core/Services.h"
#include "platform/core/TreeXml.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Picture.h"
#include "platform/forms/ToolBarButton.h"
#include "platform/forms/TreeView.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/NavHelpers.h"
#include "wayfell/frame/SubclassHelpers.h"
#include "wayfell/frame/SubclassTreeview.h"
#include "wayfell/frame/WayfellClasses.h"
#include "wayfell/frame/clsNavComponents.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/tree/BagValues.h"
#include "wayfell/tree/ProjectHelpers.h"
#include "wayfell/tree/WinSDK.h"

namespace wayfell {

using BagValues::ReadAs;
using platform::Node;
using platform::OleColor;
using platform::PropertyBag;
using platform::Variant;

namespace {

constexpr OleColor kDefaultBackColor = platform::vbWindowBackground;
constexpr platform::Twips kNarrowWidth = 150;
constexpr int kKeyReturn = 13;  // VB key codes
constexpr int kKeySpace = 32;

std::string TagValue(const Node& node, const char* name)
{
    return NavHelpers::GetTagValue(node.Tag(), name).value_or("");
}

bool Below(const Node& node, const Node& ancestor)
{
    for (const Node* n = &node; n; n = n->Parent()) {
        if (n == &ancestor) return true;
    }
    return false;
}

// Sets a flag for its lifetime.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

OleColor ReadColor(const PropertyBag& bag, const char* name, OleColor fallback)
{
    return static_cast<OleColor>(ReadAs<int32_t>(bag, name, static_cast<int32_t>(fallback)));
}

}  // namespace

ctlNavTree::ctlNavTree() : UserControl("ctlNavTree") {}

ctlNavTree::~ctlNavTree() = default;

std::shared_ptr<platform::Control> ctlNavTree::Create()
{
    return std::make_shared<ctlNavTree>();
}

const platform::FormTable& ctlNavTree::Form() const
{
    static const platform::FormTable table = {
        {platform::ControlKind::ImageList, "NavTreeImageList", -1, "", 0, 0, 0, 0, {}},
        {platform::ControlKind::TreeView, "Tree", -1, "", 45, 45, 2670, 3435, {}},
    };
    return table;
}

platform::TreeView& ctlNavTree::Tree() const
{
    return dynamic_cast<platform::TreeView&>(*Controls().Find("Tree"));
}

platform::ImageList& ctlNavTree::NavTreeImageList() const
{
    return dynamic_cast<platform::ImageList&>(*Controls().Find("NavTreeImageList"));
}

// --- life cycle ---

void ctlNavTree::Initialize()
{
    platform::UserControl::SetBackColor(platform::vbWhite);
    HookTree();
    PlaceTree();
    auto& tree = Tree();
    connections_.emplace_back(tree.NodeClick.Connect([this](Node& n) { OnNodeClick(n); }));
    connections_.emplace_back(tree.KeyDown.Connect([this](int& key, int& shift) { OnKeyDown(key, shift); }));
    connections_.emplace_back(tree.Expand.Connect([this](Node& n) { OnExpand(n); }));
    connections_.emplace_back(tree.Collapse.Connect([this](Node& n) { OnCollapse(n); }));
    connections_.emplace_back(tree.Scrolled.Connect([this] { OnScrolled(); }));
}

void ctlNavTree::InitProperties()
{
    SetStructure(platform::TreeXml::WrapTreeviewXml(""));
    Tree().SetAppearance(0);
    background_ = TreeBackground();
    hasLinesAtRoot_ = hasLines_ = hasButtons_ = true;
    buttonSet_ = fvNormal;
    stored_ = NavTreeStoredLook();
    ApplyTreeLook();
}

void ctlNavTree::ReadProperties(const PropertyBag& bag)
{
    readingProperties_ = true;
    SetStructure(ReadAs<std::string>(bag, "TreeStructure", structure_));
    Tree().SetAppearance(ReadAs<int32_t>(bag, "Tree.Appearance", Tree().Appearance()));
    background_.SetBackColor(ReadColor(bag, "Tree.BackColor", kDefaultBackColor));
    ReadDrawingProperties(bag);
    Tree().SetEnabled(ReadAs<bool>(bag, "Tree.Enabled", true));
    readingProperties_ = false;
}

void ctlNavTree::WriteProperties(PropertyBag& bag)
{
    bag.WriteProperty("TreeStructure", Variant(structure_));
    bag.WriteProperty("Tree.Appearance", Variant(int32_t{Tree().Appearance()}), Variant(int32_t{0}));
    bag.WriteProperty("Tree.BackColor", Variant(static_cast<int32_t>(background_.BackColor())),
                      Variant(static_cast<int32_t>(kDefaultBackColor)));
    bag.WriteProperty("Tree.Enabled", Variant(Tree().Enabled()));
}

void ctlNavTree::Show()
{
    if (auto browser = FindNavBrowser()) browser->RegAdd(shared_from_this(), "NavTree", document_.lock());
    ResetTreeToolTips();
}

// A node text that does not fit shows whole in a tool tip.
void ctlNavTree::ResetTreeToolTips()
{
    Tree().SetClippedTextTips(true);
}

void ctlNavTree::Hide()
{
    if (auto browser = FindNavBrowser()) browser->RegRemove(this);
}

void ctlNavTree::Resize()
{
    // A narrowing below the limit asks the toolbar once to hide the tree, not on every resize step;
    // the narrowing of a frame that is being hidden is no such request (it would show it again).
    const bool narrow = ScaleWidth() < kNarrowWidth;
    if (narrow && !narrow_ && Visible()) {
        if (auto toolbar = FindToolbar()) toolbar->ButtonClick("btOverview");
    }
    narrow_ = narrow;
    PlaceTree();
}

void ctlNavTree::SetRoomAbove(int pixels)
{
    pixels = std::max(0, pixels);
    if (pixels == roomAbove_) return;
    roomAbove_ = pixels;
    PlaceTree();
}

namespace {

// The room above the tree's lines, painted by the tree pane.
class BandAbove : public QWidget {
public:
    BandAbove(QWidget* parent, std::function<void(QWidget&)> paint)
        : QWidget(parent), paint_(std::move(paint))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { paint_(*this); }

private:
    std::function<void(QWidget&)> paint_;
};

}  // namespace

// The tree fills the pane below the room left above it.
void ctlNavTree::PlaceTree()
{
    const platform::Twips room = std::min<platform::Twips>(platform::PxToTwips(roomAbove_),
                                                           std::max<platform::Twips>(0, ScaleHeight()));
    Tree().Move(0, room, ScaleWidth(), ScaleHeight() - room);
    if (!Widget() || (roomAbove_ == 0 && !bandAbove_)) return;
    if (!bandAbove_) bandAbove_ = new BandAbove(Widget(), [this](QWidget& band) { PaintRoomAbove(band); });
    bandAbove_->setGeometry(0, 0, Widget()->width(), platform::TwipsToPx(room));
    bandAbove_->setVisible(roomAbove_ > 0);
    bandAbove_->update();
}

// As the tree's drawing area looks: its drawn background or its own colour.
void ctlNavTree::PaintRoomAbove(QWidget& band)
{
    QPainter painter(&band);
    if (background_.Draws()) {
        background_.Paint(painter, band.size(), band.rect());
    } else if (const QWidget* area = Tree().PaintArea()) {
        painter.fillRect(band.rect(), area->palette().color(area->backgroundRole()));
    }
}

void ctlNavTree::Terminate()
{
    if (auto container = FindContainer()) container->PrepareToReleaseGUIControls();
    connections_.clear();
    UnhookTree();
}

// --- partners, looked up anew each time ---

std::shared_ptr<ctlNavBrowser> ctlNavTree::FindNavBrowser() const
{
    const auto document = document_.lock();
    if (!document) return nullptr;
    return std::dynamic_pointer_cast<ctlNavBrowser>(clsNavComponents().GetNavBrowser(document));
}

std::shared_ptr<IPrivateNavContainer> ctlNavTree::FindContainer() const
{
    const auto browser = FindNavBrowser();
    return browser ? platform::QueryInterface<IPrivateNavContainer>(browser->RegLookup("NavigationContainer"))
                   : nullptr;
}

std::shared_ptr<IPrivateStdToolbar> ctlNavTree::FindToolbar() const
{
    const auto browser = FindNavBrowser();
    return browser ? platform::QueryInterface<IPrivateStdToolbar>(browser->RegLookup("ToolBar")) : nullptr;
}

Node* ctlNavTree::AskContainer(Node* node)
{
    const auto container = FindContainer();
    if (!container) return displayedNode_;
    std::shared_ptr<IPrivateTreeView> self = shared_from_this();
    return container->SelectTreeNode(node, self);
}

// --- structure ---

void ctlNavTree::SetStructure(const std::string& structure)
{
    if (structure == structure_ || !ApplyStructure(structure)) return;
    structure_ = structure;
    if (!readingProperties_) PropertyChanged("TreeStructure");
}

std::string ctlNavTree::SetStructureBranch(const std::string& Structure, const std::string& AttrName,
                                           const std::string& AttrValue)
{
    if (structure_.empty()) return {};
    const std::string branch = platform::TreeXml::GetBranchXml(structure_, AttrName, AttrValue, true);
    return ApplyStructure(branch) ? branch : std::string();
}

std::string ctlNavTree::SearchValue(const Node* node) const
{
    if (!node) return {};
    return functionIdsAreUnique_ ? TagValue(*node, "functionId") : node->Key();
}

bool ctlNavTree::ApplyStructure(const std::string& text)
{
    const std::string displayedValue = SearchValue(displayedNode_);
    const std::string displayedKey = displayedNode_ ? displayedNode_->Key() : std::string();
    const std::string activeValue = SearchValue(activeNode_);
    const bool wasDisplaying = displayedNode_ != nullptr;
    Node* const oldDisplayed = displayedNode_;
    Node* const oldActive = activeNode_;
    displayedNode_ = activeNode_ = nullptr;

    ProjectHelpers::MergeResult result;
    bool ok = false;
    try {
        ok = ProjectHelpers::ApplyTreeStructureXml(text, Tree(), false, result, displayedKey);
    } catch (...) {
        // Keep only references to nodes that are still there.
        const auto nodes = Tree().Nodes();
        auto kept = [&nodes](Node* n) {
            return std::find(nodes.begin(), nodes.end(), n) != nodes.end() ? n : nullptr;
        };
        displayedNode_ = kept(oldDisplayed);
        activeNode_ = kept(oldActive);
        throw;
    }
    if (!ok) {
        // Refused before the tree was touched: both references are as before.
        displayedNode_ = oldDisplayed;
        activeNode_ = oldActive;
        return false;
    }
    for (Node* node : Tree().Nodes()) {
        const std::string value = SearchValue(node);
        if (wasDisplaying && value == displayedValue) displayedNode_ = node;
        if (oldActive && value == activeValue) activeNode_ = node;
    }
    if (activeNode_ && !displayedNode_) displayedNode_ = activeNode_;
    if (result.changed) {
        if (result.watchedBranchChanged) ReselectAfterChange(wasDisplaying);
        UpdateNodeColours();
        ApplyNodeIcons();
    }
    return true;
}

void ctlNavTree::ReselectAfterChange(bool wasDisplaying)
{
    if (!FindContainer()) return;
    for (Node* candidate : {displayedNode_, activeNode_}) {
        if (!candidate) continue;
        displayedNode_ = nullptr;
        displayedNode_ = AskContainer(candidate);
        if (displayedNode_) return;
    }
    // The displayed pages belong to a node that is gone: the container must not keep showing them.
    if (wasDisplaying) displayedNode_ = AskContainer(nullptr);
}

// --- selection ---

void ctlNavTree::SetSelectedItemByAttribute(const std::string& AttrName, const std::string& AttrValue)
{
    SelectItemByAttribute(AttrName, AttrValue);
}

void ctlNavTree::SelectItemByAttribute(const std::string& name, const std::string& value)
{
    if (!FindContainer()) return;
    Node* selected = Tree().SelectedItem();
    if (!(selected && TagValue(*selected, name.c_str()) == value)) {
        Node* found = nullptr;
        for (Node* node : Tree().Nodes()) {
            if (TagValue(*node, name.c_str()) == value) {
                found = node;
                break;
            }
        }
        if (found) {
            if (!activeNode_) DecideNavigationView(*found);
            activeNode_ = found;
            nodesEnabledType_ = TagValue(*found, "enabledFlag");
            displayedNode_ = AskContainer(found);
            if (displayedNode_) Tree().SetSelectedItem(displayedNode_);
        }
    }
    UpdateNodeColours();
}

void ctlNavTree::DecideNavigationView(const Node& node)
{
    auto asInt = [&node](const char* entry) {
        try {
            return static_cast<int>(platform::CLng(Variant(TagValue(node, entry))));
        } catch (const std::exception&) {
            return 0;
        }
    };
    const int visible = asInt("navViewVisibleFlag");
    const int enabled = asInt("navViewEnabled");
    auto toolbar = FindToolbar();
    if (!toolbar) return;
    if (auto button = std::dynamic_pointer_cast<platform::ToolBarButton>(
            toolbar->ButtonsOfToolbar(stbcNavigationBtn))) {
        button->SetEnabled(enabled != 0);
        const int pressed = visible == 0 ? platform::tbrUnpressed : platform::tbrPressed;
        if (button->Value() != pressed) button->SetValue(pressed);
    }
    SetVisible(visible != 0);
}

void ctlNavTree::DisselectAllItems()
{
    if (FindContainer()) displayedNode_ = AskContainer(nullptr);
    UpdateNodeColours();
}

void ctlNavTree::SetSelectedItem(Node*& node)
{
    Tree().SetSelectedItem(node);
    if (iconsPending_) ApplyNodeIcons();
}

Node* ctlNavTree::SelectedItem()
{
    return Tree().SelectedItem();
}

void ctlNavTree::ShowSelectedNode()
{
    Node* node = Tree().SelectedItem();
    if (!node) return;
    for (const Node* parent = node->Parent(); parent; parent = parent->Parent())
        if (!parent->Expanded()) return;
    node->EnsureVisible();
}

// --- events of the tree view ---

void ctlNavTree::OnNodeClick(Node& node)
{
    if (!FindContainer()) return;
    WinSDK::PostKeyStroke(Tree(), kReselectKey);
    if (node.ForeColor() == platform::vbGrayText) return;
    SetEnabled(false);
    displayedNode_ = AskContainer(&node);
    SetEnabled(true);
    Tree().SetFocus();
}

void ctlNavTree::OnKeyDown(int& keyCode, int&)
{
    if (keyCode == kKeyReturn || keyCode == kKeySpace) {
        // Shows the highlighted node as a click on it does.
        keyCode = 0;
        if (Node* node = Tree().SelectedItem()) OnNodeClick(*node);
        return;
    }
    if (keyCode != kReselectKey) return;
    keyCode = 0;
    if (displayedNode_) Tree().SetSelectedItem(displayedNode_);
    if (iconsPending_) ApplyNodeIcons();
}

void ctlNavTree::OnExpand(Node& node)
{
    collapseGuard_ = TagValue(node, "showFlag") == "showFirstChild" && node.Child() &&
                     node.Child() == displayedNode_ && Tree().SelectedItem() == displayedNode_;
    if (displayedNode_ && Tree().SelectedItem() != displayedNode_) Tree().SetSelectedItem(displayedNode_);
    if (iconsPending_) ApplyNodeIcons();
}

void ctlNavTree::OnCollapse(Node& node)
{
    if (!collapseGuard_ || node.Expanded()) return;
    node.SetExpanded(true);
    Tree().SetSelectedItem(displayedNode_);
    collapseGuard_ = false;
}

// --- colours and icons ---

bool ctlNavTree::IsNodeLocked(const Node& node)
{
    for (const Node* n = &node; n; n = n->Parent()) {
        try {
            if (platform::CBool(Variant(TagValue(*n, "lockedStatus")))) return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

void ctlNavTree::UpdateNodeColours()
{
    const bool treeEnabled = Tree().Enabled();
    for (Node* node : Tree().Nodes()) {
        if (IsNodeLocked(*node) || !treeEnabled) {
            node->SetForeColor(platform::vbGrayText);
            continue;
        }
        bool enabled;
        if (nodesEnabledType_ == "enabledAll")
            enabled = true;
        else if (nodesEnabledType_ == "enabledMe")
            enabled = node == activeNode_;
        else if (nodesEnabledType_ == "enabledMeChilds")
            enabled = activeNode_ && Below(*node, *activeNode_);
        else
            continue;
        node->SetForeColor(enabled ? platform::vbWindowText : platform::vbGrayText);
    }
}

void ctlNavTree::SetIcon(TreeViewIcon aType, const std::string& imageKey)
{
    if (imageKey.empty() || aType == tviUnknown || !Tree().GetImageList()) return;
    iconKeys_[aType] = imageKey;
    iconsPending_ = true;
    ApplyNodeIcons();
}

void ctlNavTree::ApplyNodeIcons()
{
    if (!nodesStateEnabled_) {
        auto keyOf = [this](TreeViewIcon type) {
            const auto it = iconKeys_.find(type);
            return it == iconKeys_.end() ? std::optional<std::string>() : it->second;
        };
        for (Node* node : Tree().Nodes()) {
            try {
                const bool folder = node->Children() > 0;
                if (const auto closed = keyOf(folder ? tviClosed : tviItem)) node->SetImage(Variant(*closed));
                if (const auto open = keyOf(tviOpen); folder && open) node->SetExpandedImage(Variant(*open));
            } catch (const std::exception&) {
                // a key the image list does not have leaves the node's images
            }
        }
    }
    if (Tree().Count() > 0) iconsPending_ = false;
}

void ctlNavTree::SetNodesStateEnabled(bool value)
{
    nodesStateEnabled_ = value;
    ProjectHelpers::SetNodesStateEnabled(value);
}

void ctlNavTree::SetImageList2(const platform::ComObjectPtr& imageList)
{
    auto images = std::dynamic_pointer_cast<platform::ImageList>(imageList);
    if (!images) return;
    imageList2_ = images;
    Tree().SetImageList(images.get());
}

// --- plain properties ---

void ctlNavTree::SetAppearance(int32_t appearance)
{
    if (appearance == Tree().Appearance()) return;
    Tree().SetAppearance(appearance);
    PropertyChanged("Tree.Appearance");
}

int32_t ctlNavTree::Appearance()
{
    return Tree().Appearance();
}

void ctlNavTree::SetVisible(bool visible)
{
    if (auto browser = FindNavBrowser()) {
        if (auto frame = browser->GetFrame("NavTree")) frame->SetVisible(visible);
    }
}

bool ctlNavTree::Visible()
{
    const auto browser = FindNavBrowser();
    const auto frame = browser ? browser->GetFrame("NavTree") : nullptr;
    return frame && frame->Visible();
}

void ctlNavTree::SetEnabled(bool enabled)
{
    if (!enabled) {
        for (Node* node : Tree().Nodes()) node->SetForeColor(platform::vbGrayText);
    }
    Tree().SetEnabled(enabled);
    UpdateNodeColours();
}

bool ctlNavTree::Enabled()
{
    return Tree().Enabled();
}

void ctlNavTree::SetStyle(int32_t style)
{
    if (style != Tree().Style()) Tree().SetStyle(style);
}

int32_t ctlNavTree::Style()
{
    return Tree().Style();
}

void ctlNavTree::SetLineStyle(int32_t lineStyle)
{
    if (lineStyle == LineStyle()) return;
    hasLinesAtRoot_ = lineStyle == 1;
    Tree().SetLineStyle(lineStyle);
}

void ctlNavTree::SetFont(const platform::FontSpec& font)
{
    platform::UserControl::SetFont(font);
    Tree().SetFont(font);
}

// --- drawn background ---

void ctlNavTree::SetBackColor(OleColor color)
{
    background_.SetBackColor(color);
    if (Controls().Find("Tree")) ProjectHelpers::InvalidateWindow(Tree().PaintArea());
    PropertyChanged("BackColor");
}

namespace {
constexpr int32_t kHookedMessages[] = {TVM_INSERTITEMA, WM_PAINT, WM_ERASEBKGND, WM_DESTROY};
}

void ctlNavTree::HookTree()
{
    UnhookTree();
    treeWindow_ = Tree().PaintArea();
    for (int32_t message : kHookedMessages)
        SubclassHelpers::AttachMessage(shared_from_this(), treeWindow_, message);
}

void ctlNavTree::UnhookTree()
{
    if (!treeWindow_) return;
    for (int32_t message : kHookedMessages) SubclassHelpers::DetachMessage(this, treeWindow_, message);
    treeWindow_ = nullptr;
}

EMsgResponse ctlNavTree::MsgResponse()
{
    const int32_t message = SubclassHelpers::CurrentMessage();
    const bool hooked = std::find(std::begin(kHookedMessages), std::end(kHookedMessages), message) !=
                        std::end(kHookedMessages);
    return hooked ? emrConsume : emrPreprocess;
}

intptr_t ctlNavTree::WindowProc(QWidget* hWnd, int32_t iMsg, intptr_t wParam, intptr_t lParam)
{
    if (iMsg == WM_DESTROY) {
        const intptr_t result = SubclassHelpers::CallOldWindowProc(hWnd, iMsg, wParam, lParam);
        treeWindow_ = nullptr;  // the window and its registrations go together
        return result;
    }
    if (iMsg == TVM_INSERTITEMA) {
        const intptr_t result = SubclassHelpers::CallOldWindowProc(hWnd, iMsg, wParam, lParam);
        if (hasButtons_ && buttonSet_ == fvCustom) MarkInsertedNode(hWnd);
        return result;
    }
    intptr_t result = 0;
    if ((iMsg == WM_PAINT || iMsg == WM_ERASEBKGND) && background_.Draws() && PaintTree(hWnd, iMsg, result))
        return result;
    return SubclassHelpers::CallOldWindowProc(hWnd, iMsg, wParam, lParam);
}

bool ctlNavTree::PaintTree(QWidget* window, int32_t message, intptr_t& result)
{
    if (message == WM_ERASEBKGND) {
        result = 1;  // the paint that follows draws the background
        return true;
    }
    if (painting_) return false;
    const FlagGuard guard(painting_);
    const auto roots = Tree().Roots();
    background_.TrackFirstRoot(roots.empty() ? QRect() : Tree().ItemTextRect(*roots.front()));
    {
        // Under the nodes: the tree view draws no background of its own over it.
        QPainter painter(window);
        background_.Paint(painter, window->size(), window->rect());
    }
    result = SubclassHelpers::CallOldWindowProc(window, WM_PAINT, 0, 0);
    return true;
}

void ctlNavTree::MarkInsertedNode(QWidget* window)
{
    try {
        Node* inserted = Tree().Find(Variant(int32_t{Tree().Count()}));
        if (!inserted) return;
        SubclassTreeview::SetNodeStateImage(window, *inserted, inserted->Children() > 0 ? 1 : 0);
        // A node is inserted before its children: its parent becomes a node that opens only now.
        if (inserted->Parent()) SubclassTreeview::SetNodeStateImage(window, *inserted->Parent(), 1);
    } catch (const std::exception&) {
        // a node that cannot be marked keeps its picture
    }
}

void ctlNavTree::OnScrolled()
{
    // A background fixed to the window is redrawn whole once per scroll step; the others move with
    // the nodes, as the tree view copies them.
    if (treeWindow_ && background_.Draws() && !background_.ScrollStable())
        ProjectHelpers::InvalidateWindow(treeWindow_);
}

void ctlNavTree::ReadDrawingProperties(const PropertyBag& bag)
{
    const bool userMode = Ambient().UserMode;
    if (userMode) {
        // The nodes go, and with them the text they came from, so that the host's next structure
        // builds them again (also the same text) and no branch is cut from the old one.
        displayedNode_ = activeNode_ = nullptr;
        SubclassTreeview::RemoveAllNodes(Tree());
        structure_ = platform::TreeXml::WrapTreeviewXml("");
    }
    background_.SetBackground(ReadAs<int32_t>(bag, "Background", fvgNone));
    background_.SetBackScroll(ReadAs<bool>(bag, "BackScroll", false));
    // A colour of the frameset overrides the stored one; without it the stored colour stays.
    if (bag.Contains("BackColor")) background_.SetBackColor(ReadColor(bag, "BackColor", kDefaultBackColor));
    hasLinesAtRoot_ = ReadAs<bool>(bag, "HasLinesAtRoot", true);
    hasLines_ = ReadAs<bool>(bag, "HasLines", true);
    hasButtons_ = ReadAs<bool>(bag, "HasButtons", true);
    buttonSet_ = ReadAs<int32_t>(bag, "ButtonSet", fvNormal);
    stored_.Read(bag);
    platform::Control::SetEnabled(ReadAs<bool>(bag, "Enabled", true));
    LoadPicture(ReadAs<std::string>(bag, "Picture", std::string()));
    ApplyTreeLook();
    if (!userMode) UnhookTree();
}

void ctlNavTree::LoadPicture(const std::string& picture)
{
    background_.SetPicture(QPixmap());
    if (picture.empty()) return;
    std::filesystem::path path(picture);
    if (path.is_relative())
        path = platform::LibraryFolder(reinterpret_cast<const void*>(&registerClasses)) / path;
    try {
        background_.SetPicture(platform::LoadPicture(path.string()));
    } catch (const std::exception&) {
        ShowDrawingError(2, "Unable to select bitmap into DC");
    }
}

void ctlNavTree::ApplyTreeLook()
{
    background_.UpdateScrollStable();
    Tree().SetLineStyle(hasLinesAtRoot_ ? 1 : 0);
    const bool customButtons = buttonSet_ == fvCustom;
    int style = 1;
    if (hasLines_ && hasButtons_ && !customButtons)
        style = 7;
    else if (hasLines_)
        style = 5;
    else if (hasButtons_ && !customButtons)
        style = 3;
    Tree().SetStyle(style);
    ProjectHelpers::InvalidateWindow(Tree().PaintArea());
}

void ctlNavTree::ShowDrawingError(int number, const std::string& text) const
{
    platform::Services::Current().MessageBox().Show("Error: " + text + ", " + std::to_string(number),
                                                    platform::vbExclamation);
}

}  // namespace wayfell
