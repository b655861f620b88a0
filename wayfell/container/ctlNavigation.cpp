/*
 * Shows the controls that belong to a selected tree node and takes them down for the next one. A
 * selection runs through three steps: SelectTreeNode checks and asks the host, ReplaceOldPages
 * clears the old pages, and ShowNewPages builds the new ones recursively through ShowNodeControls;
 * RecoverFromFailure ends a selection that threw in the last two. The steps share pages_, the list
 * of what is shown, and the tree's displayed node, which must be cleared before new pages are
 * built. Reading, writing and cyclic refresh are passed on to those pages. Failures are gathered
 * and told in one message box.
 */
#include "wayfell/container/ctlNavigation.h"

#include <algorithm>
#include <exception>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/VbError.h"
#include "platform/forms/TreeView.h"
#include "wayfell/container/PageForwarding.h"
#include "wayfell/dictionary/clsCompDictionary.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/NavHelpers.h"
#include "wayfell/frame/clsNavComponents.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/tree/ctlNavTree.h"

namespace wayfell {

using PageForwarding::Describe;
using platform::ComObjectPtr;
using platform::Control;
using platform::Node;
using platform::Twips;

namespace {

constexpr const char* kShowMe = "showMe";
constexpr const char* kShowAllChilds = "showAllChilds";
constexpr const char* kShowFirstChild = "showFirstChild";
constexpr int kErrObjectNotSet = 91;
constexpr int kErrInvalidClass = 711;

// The container's reports: dictionary key and the text used when the dictionary cannot be read.
// %1, %2, ... stand for the names filled in.
struct ReportKey {
    const char* key;
    const char* fallback;
};
constexpr ReportKey kNodeNotSelected{"NodeNotSelected", "The node \"%1\" cannot be selected: %2"};
constexpr ReportKey kPagesNotShown{"PagesNotShown", "The pages of the node \"%1\" cannot be shown: %2"};
constexpr ReportKey kPageNotCreated{"PageNotCreated", "The page \"%1\" of \"%2\" cannot be created: %3"};
constexpr ReportKey kReadFailed{"ReadFailed", "Reading the page \"%1\" failed: %2"};
constexpr ReportKey kWriteFailed{"WriteFailed", "Writing the page \"%1\" failed: %2"};

// Puts values[i] in place of the first mark with number i + 1: kReadFailed with the values Pump
// and Timeout gives: Reading the page "Pump" failed: Timeout. A value whose mark is not in the
// text is left out.
std::string Fill(std::string text, const std::vector<std::string>& values)
{
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

std::string TagValue(const Node& node, const char* name)
{
    return NavHelpers::GetTagValue(node.Tag(), name).value_or(std::string());
}

// Compares addresses and does not dereference node, so it can be asked about a node that may be
// gone.
bool InTree(const ctlNavTree& tree, const Node* node)
{
    const auto nodes = tree.Tree().Nodes();
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

bool IsBelowOrSame(const Node* node, const Node* ancestor)
{
    for (const Node* n = node; n; n = n->Parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// The control behind a reference the host may have replaced; a reference that is no control fails.
std::shared_ptr<Control> AsControl(const ComObjectPtr& object)
{
    auto control = std::dynamic_pointer_cast<Control>(object);
    if (!control)
        throw platform::VbError(kErrObjectNotSet, ctlNavigation::kProgId, "Object variable not set");
    return control;
}

}  // namespace

// What one selection carries from step to step. tree and view are the same object seen through two
// interfaces; the shared pointers keep the tree and the browser alive while host events run. node
// may be exchanged on the way when it has left the tree.
struct ctlNavigation::Selection {
    Node* node;
    std::shared_ptr<ctlNavTree> tree;
    IPrivateTreeView& view;
    std::shared_ptr<ctlNavBrowser> browser;
};

ctlNavigation::ctlNavigation() : UserControl("ctlNavigation")
{
    SetDefaultColors(platform::vbMenuBar, platform::vbWindowText);
}

ctlNavigation::~ctlNavigation() = default;

std::shared_ptr<Control> ctlNavigation::Create()
{
    return std::make_shared<ctlNavigation>();
}

// --- look-ups ---

std::shared_ptr<ctlNavBrowser> ctlNavigation::FindNavBrowser() const
{
    // Looked up anew on each call. Once the document is gone the result is null, and the toolbar
    // and status bar look-ups built on it give null too.
    const auto document = document_.lock();
    if (!document) return nullptr;
    return std::dynamic_pointer_cast<ctlNavBrowser>(clsNavComponents().GetNavBrowser(document));
}

std::shared_ptr<IPrivateStdToolbar> ctlNavigation::FindToolbar() const
{
    const auto browser = FindNavBrowser();
    return browser ? platform::QueryInterface<IPrivateStdToolbar>(browser->RegLookup("ToolBar")) : nullptr;
}

std::shared_ptr<IPrivateStatusBar> ctlNavigation::FindStatusBar() const
{
    const auto browser = FindNavBrowser();
    return browser ? platform::QueryInterface<IPrivateStatusBar>(browser->RegLookup("Statusbar")) : nullptr;
}

ComObjectPtr ctlNavigation::FindSGStatusBar() const
{
    const auto browser = FindNavBrowser();
    return browser ? browser->RegLookup("SGStatusbar") : nullptr;
}

std::shared_ptr<IPrivateCycle> ctlNavigation::CycleSettings() const
{
    // A registered status bar decides alone: if it does not implement IPrivateCycle the result is
    // null. The style-guide bar is asked just where there is no status bar.
    if (const auto statusBar = FindStatusBar()) return std::dynamic_pointer_cast<IPrivateCycle>(statusBar);
    return platform::QueryInterface<IPrivateCycle>(FindSGStatusBar());
}

ComObjectPtr ctlNavigation::NavBrowser()
{
    return FindNavBrowser();
}

// --- selection ---

Node* ctlNavigation::SelectTreeNode(Node* node, std::shared_ptr<IPrivateTreeView>& ITree)
{
    const auto browser = FindNavBrowser();
    const auto tree = std::dynamic_pointer_cast<ctlNavTree>(ITree);
    if (!browser || !tree) return nullptr;
    // A node that is no longer in the tree is never read; the active node stands in for it.
    if (node && !InTree(*tree, node)) node = tree->ActiveNode();
    Selection s{node, tree, *ITree, browser};
    // The container's own rules come first, then the host may refuse the node, then the release of
    // the present pages may be refused. Up to here no page has been removed, so each refusal can
    // hand back the node still displayed. A null node skips MayShow, which dereferences it, and
    // later empties the container.
    try {
        if (node && !MayShow(node, *tree, *ITree)) return tree->DisplayedNode();
        if (!browser->RaiseOnSelectNewNode(node)) return tree->DisplayedNode();
        if (!PrepareToReleaseGUIControls()) return tree->DisplayedNode();
    } catch (const std::exception& e) {
        Report(Fill(ReportText(kNodeNotSelected.key, kNodeNotSelected.fallback),
                    {node ? TagValue(*node, "key") : std::string(), Describe(e)}));
        FlushReports();
        return tree->DisplayedNode();
    }
    return ReplaceOldPages(s);
}

bool ctlNavigation::MayShow(Node* node, const ctlNavTree& tree, IPrivateTreeView& view) const
{
    if (node == tree.DisplayedNode() || ctlNavTree::IsNodeLocked(*node)) return false;
    // A type other than the three compared below allows nothing. With enabledMeChilds a grandchild
    // of the active node passes as well, because IsBelowOrSame climbs through the parents.
    const std::string enabledType = view.NodesEnabledType();
    if (enabledType == "enabledMe") return node == tree.ActiveNode();
    if (enabledType == "enabledMeChilds") return tree.ActiveNode() && IsBelowOrSame(node, tree.ActiveNode());
    return enabledType == "enabledAll";
}

Node* ctlNavigation::ReplaceOldPages(Selection& s)
{
    SetMousePointer(vbHourglass);
    try {
        RemoveDisplayedControls();
        s.browser->RaiseBeforeShowGUIControls(s.node);
        // ShowNodeControls sets the displayed node just while there is none, so the old one has to
        // go here or the tree would keep pointing at it.
        if (s.tree->DisplayedNode()) s.tree->SetDisplayedNode(nullptr);
        Refresh();
        if (!s.node) {
            GiveFrameBack();
            SetMousePointer(vbDefault);
            FlushReports();
            return nullptr;
        }
        return ShowNewPages(s);
    } catch (const std::exception& e) {
        return RecoverFromFailure(s, Describe(e));
    }
}

Node* ctlNavigation::ShowNewPages(Selection& s)
{
    // The host may have rebuilt the tree while the old pages went.
    if (!InTree(*s.tree, s.node)) s.node = s.tree->ActiveNode();
    Node* result = s.node;
    SetWindowShown(false);
    giveWay_.NewPage();
    // Pages are built just when the list is empty, so that nothing is added to pages a host event
    // may have brought in meanwhile.
    if (s.node && pages_.Empty()) {
        Twips top = marginY_;
        ShowNodeControls(*s.node, false, true, top, *s.tree);
        // The node shown can be a descendant of the one selected, as with showFirstChild; the
        // tree's selection and the return value then follow it.
        if (Node* shown = s.tree->DisplayedNode()) {
            s.view.SetSelectedItem(shown);
            shown->EnsureVisible();
            result = shown;
        }
    }
    UpdateReadWriteAndCycle();
    if (pages_.Empty()) GiveFrameBack();
    LayoutDisplayedControls();
    SetWindowShown(true);
    s.browser->RaiseAfterShowGUIControls(s.tree->DisplayedNode());
    SetMousePointer(vbDefault);
    FlushReports();
    return result;
}

// The selection ends with no page rather than with some of the new node's pages, and the container
// is usable again.
Node* ctlNavigation::RecoverFromFailure(Selection& s, const std::string& description)
{
    // The regular removal raises host events and may throw again. What is then left is dropped
    // below without events, the list entry before its controls.
    try {
        RemoveDisplayedControls();
    } catch (const std::exception&) {
        while (!pages_.Empty()) {
            const auto page = pages_.Entries().back().page;
            pages_.RemoveAt(pages_.Count() - 1);
            if (Control* separator = SeparatorOf(*page)) RemoveControl(PtrOf(*separator));
            RemoveControl(page);
        }
    }
    // Event handlers may have changed the tree, so both nodes are looked up in it before use. A
    // selected node that has gone is reported with an empty key.
    if (InTree(*s.tree, s.tree->DisplayedNode())) s.tree->SetDisplayedNode(nullptr);
    GiveFrameBack();
    SetWindowShown(true);
    SetMousePointer(vbDefault);
    const std::string key = s.node && InTree(*s.tree, s.node) ? TagValue(*s.node, "key") : std::string();
    Report(Fill(ReportText(kPagesNotShown.key, kPagesNotShown.fallback), {key, description}));
    FlushReports();
    return nullptr;
}

// Adds the page of node and, depending on its showFlag, those of its children; true when a page
// was shown. top is where the next control goes: with a vertical margin of 100, a first page 3000
// high sits at 100 and leaves top at 3200. A separator 300 high then sits at 3200 and its page at
// 3500.
bool ctlNavigation::ShowNodeControls(Node& node, bool viaFirstChild, bool isTop, Twips& top, ctlNavTree& tree)
{
    const std::string caption = TagValue(node, "caption");
    const std::string ctl = TagValue(node, "ctl");
    const std::string showFlag = TagValue(node, "showFlag");
    const bool showsItself = showFlag == kShowMe || showFlag == kShowAllChilds;
    // The displayed node is the first on the way down that shows itself: under a top node with
    // showFirstChild, its child with showMe becomes it. Direct children of a showAllChilds node do
    // not qualify, since neither flag is set for them.
    if ((viaFirstChild || isTop) && showsItself && !tree.DisplayedNode()) tree.SetDisplayedNode(&node);

    bool shown = false;
    if (showsItself && !ctl.empty()) {
        if (auto page = AddNodeControl(node, viaFirstChild, isTop, ctl, top, caption)) {
            // The page enters the list before the host initialises it, so that a failure there
            // still finds it among the pages to remove.
            pages_.Add(node.Key(), page);
            ComObjectPtr initialised = page;
            InitNodeControl(initialised, node);
            const auto sized = AsControl(initialised);
            pages_.Store(sized->Name(), sized->Width(), sized->Height());
            top += sized->Height() + marginY_;
            shown = true;
        }
    }
    if (showFlag != kShowAllChilds && showFlag != kShowFirstChild) return shown;
    const bool firstOnly = showFlag == kShowFirstChild;
    const std::vector<Node*> children = node.ChildNodes();
    for (Node* child : children) {
        // A child that shows nothing does not end the search: with showFirstChild the next sibling
        // is tried until one gives a page.
        if (!ShowNodeControls(*child, firstOnly, false, top, tree)) continue;
        shown = true;
        if (firstOnly) break;
    }
    return shown;
}

std::shared_ptr<Control> ctlNavigation::AddNodeControl(Node& node, bool viaFirstChild, bool isTop,
                                                       const std::string& ctl, Twips& top,
                                                       const std::string& caption)
{
    if (ctl.empty() || caption.empty()) return nullptr;
    std::shared_ptr<Control> page;
    try {
        // The node's key becomes the control's name; DropStray and the Sep prefix in SeparatorOf
        // rely on that.
        page = PtrOf(AddControl(ctl, node.Key()));
    } catch (const platform::VbError& e) {
        // An invalid class costs this one page and is reported, and the walk over the nodes goes
        // on. Another error drops the half-made control and ends the whole selection in
        // ReplaceOldPages.
        if (e.Number() != kErrInvalidClass) {
            DropStray(node.Key());
            throw;
        }
        Report(
            Fill(ReportText(kPageNotCreated.key, kPageNotCreated.fallback), {ctl, caption, e.Description()}));
        return nullptr;
    } catch (...) {
        DropStray(node.Key());
        throw;
    }
    page->SetVisible(false);
    // The separator comes first because it moves top down by its height. The top node's page and
    // one reached as a first child go without.
    if (!viaFirstChild && !isTop) AddSeparator(node, *page, top, caption);
    page->Move(marginX_, top);
    page->SetVisible(true);
    return page;
}

void ctlNavigation::AddSeparator(Node& node, const Control& page, Twips& top, const std::string& caption)
{
    const auto browser = FindNavBrowser();
    if (!browser) return;
    std::string progId;
    browser->RaiseGetProgIdForGUISeparator(progId);
    // A separator is optional: with no ProgID from the host, or when creating it fails, the page
    // is placed directly at top.
    if (progId.empty()) return;
    ComObjectPtr separator;
    try {
        separator = PtrOf(AddControl(progId, "Sep" + node.Key()));
    } catch (const std::exception&) {
        return;
    }
    InitNodeControl(separator, node);
    const auto placed = AsControl(separator);
    placed->Move(marginX_, top);
    try {
        placed->SetCaption(caption);
    } catch (const std::exception&) {
    }
    placed->SetWidth(page.Width());
    placed->SetVisible(true);
    top += placed->Height();
}

bool ctlNavigation::InitNodeControl(ComObjectPtr& control, const Node& node)
{
    const auto browser = FindNavBrowser();
    if (!control || !browser) return false;
    browser->RaiseInitGUIControl(control, &node);
    return true;
}

std::shared_ptr<Control> ctlNavigation::PtrOf(const Control& control) const
{
    for (const auto& c : Controls()) {
        if (c.get() == &control) return c;
    }
    return nullptr;
}

// A control that failed while being created stays in the collection; it must not block the name.
void ctlNavigation::DropStray(const std::string& name)
{
    if (Control* stray = Controls().Find(name)) RemoveControl(PtrOf(*stray));
}

Control* ctlNavigation::SeparatorOf(const Control& page) const
{
    return Controls().Find("Sep" + page.Name());
}

void ctlNavigation::RemoveDisplayedControls()
{
    const auto browser = FindNavBrowser();
    if (!browser) return;
    // The pages are hidden and the container is refreshed before the first removal event. The copy
    // keeps this walk apart from changes to the list.
    const auto entries = pages_.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->page->SetVisible(false);
    Refresh();
    for (size_t i = pages_.Count(); i-- > 0;) {
        // Counting down keeps the lower indexes valid as entries go. A handler may also shorten
        // the list: if it drops from 3 entries to 1 during index 2, index 1 is skipped and the
        // walk goes on at 0.
        if (i >= pages_.Count()) continue;
        const auto page = pages_.Entries()[i].page;
        ComObjectPtr raised = page;
        browser->RaiseBeforeRemoveGUIControl(raised);
        pages_.RemoveAt(i);
        if (Control* separator = SeparatorOf(*page)) {
            ComObjectPtr raisedSeparator = PtrOf(*separator);
            browser->RaiseBeforeRemoveGUIControl(raisedSeparator);
            RemoveControl(PtrOf(*separator));
        }
        RemoveControl(page);
    }
}

void ctlNavigation::RemoveControl(const ComObjectPtr& object)
{
    const auto control = std::dynamic_pointer_cast<Control>(object);
    if (!control) return;
    // An error while unloading is swallowed so that the control still leaves the collection.
    try {
        if (auto* user = dynamic_cast<platform::UserControl*>(control.get())) user->Unload();
    } catch (const std::exception&) {
    }
    Controls().Remove(*control);
}

bool ctlNavigation::PrepareToReleaseGUIControls()
{
    const auto browser = FindNavBrowser();
    if (!browser) return false;
    // With nothing shown there is nothing to release, and the host is not asked.
    if (pages_.Empty()) return true;
    return browser->RaisePrepareToReleaseGUIControls();
}

std::vector<std::shared_ptr<Control>> ctlNavigation::DisplayedControls()
{
    std::vector<std::shared_ptr<Control>> controls;
    for (const auto& entry : pages_.Entries()) {
        controls.push_back(entry.page);
        if (Control* separator = SeparatorOf(*entry.page)) controls.push_back(PtrOf(*separator));
    }
    return controls;
}

// --- forwarding ---

void ctlNavigation::ReadParameter()
{
    Transfer(false);
}

void ctlNavigation::WriteParameter()
{
    Transfer(true);
}

// Every page is called; what failed is told once, so that no failure reaches the toolbar's click.
void ctlNavigation::Transfer(bool write)
{
    const auto failures = PageForwarding::ReadOrWrite(
        pages_, write ? PageForwarding::Transfer::Write : PageForwarding::Transfer::Read);
    const ReportKey& report = write ? kWriteFailed : kReadFailed;
    for (const auto& f : failures)
        Report(Fill(ReportText(report.key, report.fallback), {f.page, f.description}));
    FlushReports();
}

int32_t ctlNavigation::GetReadWriteOptions() const
{
    return PageForwarding::GetReadWriteOptions(pages_);
}

void ctlNavigation::UpdateStdToolbarReadWriteButton(bool& OUT_bReadButtonVisible,
                                                    bool& OUT_bWriteButtonVisible)
{
    OUT_bReadButtonVisible = OUT_bWriteButtonVisible = false;
    const int32_t options = GetReadWriteOptions();
    OUT_bReadButtonVisible = (options & frwRead) != 0;
    OUT_bWriteButtonVisible = (options & frwWrite) != 0;
}

void ctlNavigation::CyclicClick(int16_t Value)
{
    PageForwarding::SetCyclicRefresh(pages_, Value);
    if (const auto browser = FindNavBrowser()) browser->RaiseCyclicClick(Value);
}

void ctlNavigation::CycleTimeChanged(int32_t Interval)
{
    PageForwarding::SetCycleTime(pages_, Interval);
    if (const auto browser = FindNavBrowser()) browser->RaiseCycleTimeChanged(Interval);
}

void ctlNavigation::UpdateReadWriteAndCycle()
{
    if (const auto toolbar = FindToolbar()) toolbar->UpdateStdToolbarReadWriteButton();
    // The status bar's cyclic refresh starts switched off for the new pages. It is switched on
    // below when at least one of them takes the interval.
    if (const auto statusBar = FindStatusBar()) {
        if (const auto cycle = statusBar->Cycle()) cycle->SetCyclicRefreshEnable(false);
    }
    const auto cycle = CycleSettings();
    if (!cycle) return;
    if (PageForwarding::OfferCycleTime(pages_, cycle->Interval())) cycle->SetCyclicRefreshEnable(true);
}

// --- window, pointer, reports ---

void ctlNavigation::SetMousePointer(int pointer)
{
    mousePointer_ = pointer;
    if (!Widget()) return;
    if (pointer == vbHourglass)
        Widget()->setCursor(Qt::WaitCursor);
    else
        Widget()->unsetCursor();
}

void ctlNavigation::SetWindowShown(bool shown)
{
    windowShown_ = shown;
    // Showing respects the control's own Visible, so a container that is set invisible stays
    // hidden. A layout put off in the meantime is made up for on the next line.
    if (Widget()) Widget()->setVisible(shown && Visible());
    if (shown && relayoutPending_) RelayoutFrames();
}

void ctlNavigation::Report(const std::string& text)
{
    // pendingReports_ is what the next FlushReports shows and empties; reports_ is left alone by
    // it.
    reports_.push_back(text);
    pendingReports_.push_back(text);
}

std::string ctlNavigation::ReportText(const char* key, const char* fallback)
{
    // A dictionary is made on first need if PublishLanguage gave none. An empty entry yields the
    // built-in text, so the report does not come out blank.
    if (!dictionary_) dictionary_ = std::make_shared<clsCompDictionary>();
    std::string text = dictionary_->GetDictText(TypeName(), key, "text");
    return text.empty() ? fallback : text;
}

void ctlNavigation::PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary)
{
    dictionary_ = CompDictionary;
}

void ctlNavigation::FlushReports()
{
    if (pendingReports_.empty()) return;
    std::string text;
    for (const auto& line : pendingReports_) text += (text.empty() ? "" : "\r\n") + line;
    // Cleared before the box opens, so that a flush while it is up does not show the same lines
    // again.
    pendingReports_.clear();
    platform::Services::Current().MessageBox().Show(text, platform::vbExclamation);
}

// --- life cycle ---

void ctlNavigation::Initialize()
{
    marginX_ = marginY_ = kDefaultMargin;
    toolTipsEnabled_ = true;
}

void ctlNavigation::Show()
{
    if (const auto browser = FindNavBrowser()) {
        browser->RegAdd(shared_from_this(), kCategory, document_.lock());
        // The click is raised before the tree or the headline goes or comes: the frame is fitted afterwards.
        navigationClicks_ = browser->ClickToolbar.Connect([this](StdToolbarButtonConstants button) {
            const int32_t number = button;
            if (number == stbcNavigationBtn || number == stbcIdentAreaBtn) FitFrameLater();
        });
    }
    RefreshLayout();
}

void ctlNavigation::Hide()
{
    // The handler captures this, so it is let go even when no browser is found.
    navigationClicks_ = {};
    if (const auto browser = FindNavBrowser()) browser->RegRemove(this);
}

void ctlNavigation::Resize()
{
    RefreshLayout();
}

void ctlNavigation::Terminate()
{
    // An error from the removal events must not escape while the control is being taken down.
    try {
        RemoveDisplayedControls();
    } catch (const std::exception&) {
    }
}

}  // namespace wayfell
