/*
 * Shows the connection and data state of the navigation in the status bar and in the DTM's own
 * panes. A pass hands in the changed element, or none for a full refresh; UpdateStatusBar and
 * UpdateStatusWindow decide from it whether the connect step, the data step or both are due. The
 * status bar's connect step first brings "CommStatus" into step with the runtime, which can start
 * the same pass again inside itself. ConnectStepGuard therefore holds the one piece of state that
 * outlives a call here, a record per browser of the steps still running. The data steps of both
 * displays share ShownDataStatus, so a failing entry counts as a change in both.
 */
#include "tolvane/pagehost/NavStateDisplay.h"

#include <exception>
#include <optional>
#include <unordered_map>

#include "platform/core/VbConv.h"
#include "platform/forms/Control.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/TreeView.h"
#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/pagehost/FailingValues.h"
#include "tolvane/pagehost/NavStyleGuideHelpers.h"
#include "tolvane/pagehost/ctlNavInfo.h"
#include "tolvane/pagehost/ctlNavStatusWindow.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateGUICycle.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStatusBarExtension.h"
#include "wayfell/frame/IPrivateTreeView.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace tolvane::NavCtrlHelpers {

namespace {

using LanguageHelpers::GetLangText;
using LanguageHelpers::GetLangTextExpanded;

// One row per code that is shown. Rows are found by `code` and not by position, because the codes
// have gaps. Code 7 has a state of its own but shares the tool tip of code 6.
struct ConnectDisplay {
    int32_t code;
    wayfell::ConnectStateConstants state;
    const char* toolTipKey;
};
// Codes 0, 2 and 4 are not shown.
const ConnectDisplay kConnectDisplays[] = {
    {1, wayfell::cscConnecting, "ctlNavigContainer_StatusBar_cscConnecting_ToolTip"},
    {3, wayfell::cscValidConnected, "ctlNavigContainer_StatusBar_cscConnected_ToolTip"},
    {5, wayfell::cscDisconnecting, "ctlNavigContainer_StatusBar_cscDisconnecting_ToolTip"},
    {6, wayfell::cscDisconnected, "ctlNavigContainer_StatusBar_cscDisconnected_ToolTip"},
    {7, wayfell::cscDisturbed, "ctlNavigContainer_StatusBar_cscDisconnected_ToolTip"},
};

// A state without a text gives nullptr, and the caller then leaves the tool tip that is there.
const char* DataStateToolTipKey(wayfell::DataStateConstants state)
{
    switch (state) {
        case wayfell::dscInitial:
            return "ctlNavigContainer_StatusBar_dscInitial_ToolTip";
        case wayfell::dscChanged:
            return "ctlNavigContainer_StatusBar_dscChanged_ToolTip";
        case wayfell::dscSaved:
            return "ctlNavigContainer_StatusBar_dscSaved_ToolTip";
        case wayfell::dscOnline:
            return "ctlNavigContainer_StatusBar_dscOnline_ToolTip";
        default:
            return nullptr;
    }
}

// The value of a state element as a code; nullopt when it holds no number.
std::optional<int32_t> CodeOf(const ElementPtr& element)
{
    if (!element) return std::nullopt;
    // Code 0 is a real data state here, so a value that cannot be converted must come out as "no
    // code" and not as 0.
    try {
        return platform::CLng(element->GetTransientValue());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A null element matches no name, so callers test for the full refresh (`!changed`) separately.
bool IsNamed(const ElementPtr& element, const char* name)
{
    return element && element->GetName() == name;
}

// Also false without a context, since the style guide then reads as 0.
bool IsPrivateStyle(runtime::DTMContext* context)
{
    return NavStyleGuideHelpers::GetUsedStyleGuide(context) == 1;
}

// The presence of a channel is a weaker condition than ConnectionEstablished: it drives the
// browser's communication flag and the cyclic refresh without auto-connect, while the status
// window's label needs the connection itself.
bool ChannelPresent(runtime::DTMContext& context)
{
    const auto communication = CommunicationOf(context);
    return communication && communication->Channel();
}

bool ConnectionEstablished(runtime::DTMContext& context)
{
    const auto communication = CommunicationOf(context);
    return communication && communication->IsConnected();
}

int32_t DataSetState(runtime::DTMContext& context)
{
    return context.Parameters().DataSetState();
}

// The data state shown: an entry of the person's that fails its check is a change the close asks about,
// whatever the data set holds.
std::optional<int32_t> ShownDataStatus(const ElementPtr& dataStatus, bool valuesFail)
{
    // Code 2 means changed. With a failing entry and a "DataStatus" of 0 the result is 2, so the
    // bar shows dscChanged and the window its "changed" text.
    return valuesFail ? std::optional<int32_t>(2) : CodeOf(dataStatus);
}

ElementPtr DataStatusOf(const ElementPtr& changed, runtime::DTMContext& context)
{
    // `changed` may be the value of a failing entry that ShowsDataStateOf let through. Its content
    // is no data state, so the real element is looked up instead.
    return IsNamed(changed, "DataStatus") ? changed : context.Parameters().Find("DataStatus");
}

// An entry of the person's that fails its check stands (FailingValues): as cheap as the entries are few.
bool ValuesFail(runtime::DTMContext& context)
{
    return FailingValues::Any(context);
}

// Whether the data state may show otherwise after `changed` (none: anything may have changed): the data
// state itself, or a value a failing entry was kept with (a Read over it ends the entry). A change of
// any other value leaves it as it is shown, so the many answers of a Read cost it nothing.
bool ShowsDataStateOf(const ElementPtr& changed, runtime::DTMContext& context)
{
    // The null test has to come first, as the last operand dereferences `changed`.
    return !changed || IsNamed(changed, "DataStatus") || FailingValues::Concerns(context, *changed);
}

std::shared_ptr<ctlNavStatusWindow> StatusWindowOf(const PanePtr& pane, runtime::DTMContext* context)
{
    // The context is tested here too, so a caller that got a window may dereference the context.
    if (!context) return nullptr;
    return platform::QueryInterface<ctlNavStatusWindow>(pane);
}

// A code without a row, such as 2, leaves state and tool tip alone; the caller then finds the old
// and the new state equal.
void ShowConnectCode(wayfell::IPrivateStatusBar& statusBar, int32_t code, bool toolTips,
                     runtime::DTMContext& context)
{
    for (const auto& display : kConnectDisplays) {
        if (display.code != code) continue;
        statusBar.SetConnectState(display.state);
        if (toolTips)
            statusBar.SetToolTipText(wayfell::stbConnectState, GetLangText(context, display.toolTipKey));
        return;
    }
}

// With auto-connect just the transition counts: cscConnecting to cscValidConnected gives true,
// cscValidConnected to cscValidConnected gives false. Without it a channel is enough, except while
// disconnecting and on the step from cscValidConnected to cscDisconnected; a state that was
// already cscDisconnected before gives true.
bool SwitchCyclicRefreshOn(bool autoConnect, bool channel, wayfell::ConnectStateConstants oldState,
                           wayfell::ConnectStateConstants newState)
{
    if (autoConnect) return newState == wayfell::cscValidConnected && oldState != wayfell::cscValidConnected;
    return channel && newState != wayfell::cscDisconnecting &&
           !(newState == wayfell::cscDisconnected && oldState == wayfell::cscValidConnected);
}

// The connect steps running for one browser. Announcing the runtime's state inside a step re-enters
// it; the decision on the cyclic refresh that the inner step takes, on the fresh transition, stays in
// force: the outer step, which sees only the state the inner one left, does not take it again.
class ConnectStepGuard {
public:
    explicit ConnectStepGuard(const wayfell::ctlNavBrowser* browser) : browser_(browser)
    {
        // The outermost step creates the record, and nested steps for the same browser raise its
        // depth.
        ++Steps()[browser_].depth;
    }
    ~ConnectStepGuard()
    {
        // The record goes when the outermost step ends, and `decided` with it, so the next pass
        // starts undecided. The browser pointer serves as a key and is not dereferenced.
        auto& steps = Steps();
        if (--steps[browser_].depth == 0) steps.erase(browser_);
    }
    // A copy would lower the depth a second time on destruction and drop the record while a step
    // still runs.
    ConnectStepGuard(const ConnectStepGuard&) = delete;
    ConnectStepGuard& operator=(const ConnectStepGuard&) = delete;

    // Called once this step has decided; an outer step learns it from InnerStepDecided.
    void Decided() { Steps()[browser_].decided = true; }
    // The flag does not tell who set it, so a step must read it before its own call of Decided.
    bool InnerStepDecided() const { return Steps()[browser_].decided; }

private:
    struct Step {
        int depth = 0;
        bool decided = false;
    };
    // Nested steps have separate guards on the stack and find each other through this shared map
    // alone.
    static std::unordered_map<const wayfell::ctlNavBrowser*, Step>& Steps()
    {
        static std::unordered_map<const wayfell::ctlNavBrowser*, Step> steps;
        return steps;
    }

    const wayfell::ctlNavBrowser* browser_;
};

}  // namespace

void UpdateCommunicationSet(wayfell::ctlNavBrowser* browser, const ElementPtr& changed,
                            runtime::DTMContext* context)
{
    if (!browser || !context) return;
    // The element is just the signal to look again; the flag itself comes from the channel and not
    // from the element's value.
    if (changed && !IsNamed(changed, "CommStatus")) return;
    browser->SetCommunicationSet(ChannelPresent(*context));
}

void UpdateStatusBar(wayfell::ctlNavBrowser* browser, const ElementPtr& changed, runtime::DTMContext* context)
{
    if (!browser || !context) return;
    const auto statusBar = platform::QueryInterface<wayfell::IPrivateStatusBar>(browser->NavStatusBar());
    if (!statusBar) return;
    auto& parameters = context->Parameters();
    // On a full refresh "CommStatus" is looked up and may be missing. The connect step then keeps
    // the state shown but still works out the cyclic refresh.
    if (!changed || IsNamed(changed, "CommStatus"))
        UpdateStatusBarConnectState(browser, changed ? changed : parameters.Find("CommStatus"), context);
    if (ShowsDataStateOf(changed, *context))
        UpdateStatusBarDataState(browser->NavStatusBar(), DataStatusOf(changed, *context), ValuesFail(*context),
                                 context);
}

// Works in a fixed order: announce the runtime's state, show the code, then decide on the cyclic
// refresh from the states before and after showing it.
void UpdateStatusBarConnectState(wayfell::ctlNavBrowser* browser, const ElementPtr& commStatus,
                                 runtime::DTMContext* context)
{
    if (!browser || !context) return;
    const auto statusBar = platform::QueryInterface<wayfell::IPrivateStatusBar>(browser->NavStatusBar());
    const auto extensionPane = browser->NavStatusBarExt();
    // Both panes are required: without the extension pane the connect state is not shown either,
    // and nothing is announced.
    if (!statusBar || !extensionPane) return;
    ConnectStepGuard guard(browser);
    // Read before the announcement, so this step goes by the pages displayed when it began.
    const bool cyclic = IsCyclicRefreshSupported(browser);
    // May announce the new code and so run a whole inner update pass, this step included, first.
    UpdateCommStatus(context, 0);
    // Must be read after UpdateCommStatus, where an inner step may run, and before guard.Decided()
    // below sets the same flag.
    const bool innerStepDecided = guard.InnerStepDecided();
    const bool toolTips = statusBar->ToolTipsEnabled();
    const bool connected = ConnectionEstablished(*context);
    // After an inner step this is already the new state. If that step went from cscConnecting to
    // cscValidConnected, the outer one sees cscValidConnected twice; with auto-connect it would
    // get false from SwitchCyclicRefreshOn and switch off the refresh just started.
    const auto oldState = statusBar->ConnectState();
    // The element's value is read here, after the announcement, and not when the step was entered.
    if (const auto code = CodeOf(commStatus)) ShowConnectCode(*statusBar, *code, toolTips, *context);
    const auto newState = statusBar->ConnectState();
    // The outer step has shown the code by now and leaves just the refresh to the inner decision.
    if (innerStepDecided) return;
    guard.Decided();

    const DTMState* state = DTMStateOf(*context);
    const bool autoConnect = state && state->DTMOptions && state->DTMOptions->AutoConnect();
    // With auto-connect the refresh can be enabled only while connected; otherwise a page that
    // supports it is enough.
    if (const auto cycle = statusBar->Cycle())
        cycle->SetCyclicRefreshEnable(autoConnect ? connected && cyclic : cyclic);
    const auto extension = platform::QueryInterface<wayfell::IPrivateStatusBarExtension>(extensionPane);
    const auto extensionCycle = extension ? extension->Cycle() : nullptr;
    if (!extensionCycle) return;
    // When switching on is due but no page supports the refresh, its value stays as it is.
    // Switching off touches it only if it stands at 1.
    if (SwitchCyclicRefreshOn(autoConnect, ChannelPresent(*context), oldState, newState)) {
        if (cyclic) extensionCycle->SetCyclicRefresh(1);
    } else if (extensionCycle->CyclicRefresh() == 1) {
        extensionCycle->SetCyclicRefresh(0);
    }
}

void UpdateStatusBarDataState(const PanePtr& statusBarPane, const ElementPtr& dataStatus, bool valuesFail,
                              runtime::DTMContext* context)
{
    const auto statusBar =
        context ? platform::QueryInterface<wayfell::IPrivateStatusBar>(statusBarPane) : nullptr;
    if (!statusBar) return;
    const auto code = ShownDataStatus(dataStatus, valuesFail);
    // dscChanged is the result for code 2 and also for a missing element or a value that is no
    // number. Code 0 splits by the data set: state 0 gives dscInitial, another gives dscSaved.
    // Code 1 gives dscOnline.
    wayfell::DataStateConstants state = wayfell::dscChanged;
    if (code == 0)
        state = DataSetState(*context) == 0 ? wayfell::dscInitial : wayfell::dscSaved;
    else if (code == 1)
        state = wayfell::dscOnline;
    statusBar->SetDataState(state);
    if (!statusBar->ToolTipsEnabled()) return;
    // The tool tip goes by the state the bar reports back, not by the one just handed to it.
    if (const char* key = DataStateToolTipKey(statusBar->DataState()))
        statusBar->SetToolTipText(wayfell::stbDataState, GetLangText(*context, key));
}

bool IsCyclicRefreshSupported(wayfell::ctlNavBrowser* browser)
{
    if (!browser) return false;
    const auto container = platform::QueryInterface<wayfell::IPrivateNavContainer>(browser->NavContainer());
    if (!container) return false;
    for (const auto& control : container->DisplayedControls()) {
        // One supporting page is enough. The cast gives null for an empty entry, which is passed
        // over.
        if (std::dynamic_pointer_cast<wayfell::IPrivateGUICycle>(control)) return true;
    }
    return false;
}

// --- the DTM's own panes ---

void SetOwnPaneTexts(wayfell::ctlNavBrowser* browser, runtime::DTMContext* context)
{
    if (!browser) return;
    // The test of `context` comes first because ValuesFail takes a reference.
    ConfigureStatusWindow(browser->RegLookup(ctlNavStatusWindow::kCategory),
                          context && ValuesFail(*context), context);
    ConfigureInfo(browser->RegLookup(ctlNavInfo::kCategory), context);
    UpdateInfo(browser->RegLookup(ctlNavInfo::kCategory), browser->NavTree(), context);
}

void UpdateOwnPanes(wayfell::ctlNavBrowser* browser, const ElementPtr& changed, runtime::DTMContext* context)
{
    if (!browser) return;
    const PanePtr window = browser->RegLookup(ctlNavStatusWindow::kCategory);
    // The entries are checked only if there is a window and the data state is due. Passing false
    // otherwise does no harm, as UpdateStatusWindow makes the same test and then does not use the
    // flag.
    UpdateStatusWindow(window, changed,
                       window && context && ShowsDataStateOf(changed, *context) && ValuesFail(*context), context);
    // Runs whatever element changed, since the text depends on the tree's selection and not on an
    // element.
    UpdateInfo(browser->RegLookup(ctlNavInfo::kCategory), browser->NavTree(), context);
}

void ConfigureStatusWindow(const PanePtr& pane, bool valuesFail, runtime::DTMContext* context)
{
    const auto window = StatusWindowOf(pane, context);
    if (!window || !IsPrivateStyle(context)) return;
    window->SetDataStateLabelToolTip(
        GetLangTextExpanded(*context, "ctlNavigContainer_StatusWindow_DataStateTooltip"));
    window->SetConnectStateLabelToolTip(
        GetLangTextExpanded(*context, "ctlNavigContainer_StatusWindow_ConnectStateTooltip"));
    // No changed element makes this a full refresh, so labels and picture are filled along with
    // the tool tips.
    UpdateStatusWindow(pane, nullptr, valuesFail, context);
}

void UpdateStatusWindow(const PanePtr& pane, const ElementPtr& changed, bool valuesFail,
                        runtime::DTMContext* context)
{
    const auto window = StatusWindowOf(pane, context);
    // The window is tested first, which also proves the context that ShowsDataStateOf dereferences
    // further down.
    if (!window || !IsPrivateStyle(context)) return;
    if (!changed || IsNamed(changed, "CommStatus")) UpdateStatusWindowConnectState(pane, context);
    if (ShowsDataStateOf(changed, *context))
        UpdateStatusWindowDataState(pane, DataStatusOf(changed, *context), valuesFail, context);
}

void UpdateStatusWindowConnectState(const PanePtr& pane, runtime::DTMContext* context)
{
    const auto window = StatusWindowOf(pane, context);
    if (!window) return;
    // The label follows the runtime's connection and not the "CommStatus" code, so there are two
    // displays here where the status bar has five.
    const bool connected = ConnectionEstablished(*context);
    window->SetConnectStateLabel(
        GetLangText(*context, connected ? "ctlNavigContainer_StatusBar_ConnectStateLabel"
                                        : "ctlNavigContainer_StatusBar_DisconnectStateLabel"));
    // If the image list has no such picture, the label changes and the old picture stays.
    if (const auto* picture = window->IconListImages().Find(connected ? "cscConnected" : "cscDisconnected"))
        window->SetConnectStatePicture(picture->Picture);
}

void UpdateStatusWindowDataState(const PanePtr& pane, const ElementPtr& dataStatus, bool valuesFail,
                                 runtime::DTMContext* context)
{
    const auto window = StatusWindowOf(pane, context);
    if (!window) return;
    // Unlike the status bar, which falls back to dscChanged, the window keeps its label for an
    // unknown code: with 5 no key is chosen and nothing is set.
    const char* key = nullptr;
    const auto code = ShownDataStatus(dataStatus, valuesFail);
    if (code == 0)
        key = DataSetState(*context) == 0 ? "ctlNavigContainer_StatusWindow_DataStateInitial"
                                          : "ctlNavigContainer_StatusWindow_DataStateDatabase";
    else if (code == 1)
        key = "ctlNavigContainer_StatusWindow_DataStateDevice";
    else if (code == 2)
        key = "ctlNavigContainer_StatusWindow_DataStateChanged";
    if (key) window->SetDataStateLabel(GetLangTextExpanded(*context, key));
}

void ConfigureInfo(const PanePtr& pane, runtime::DTMContext* context) {}

void UpdateInfo(const PanePtr& infoPane, const PanePtr& treePane, runtime::DTMContext* context)
{
    const auto info = platform::QueryInterface<ctlNavInfo>(infoPane);
    const auto tree = platform::QueryInterface<wayfell::IPrivateTreeView>(treePane);
    if (!info || !tree || !context) return;
    // Without a selected node the pane keeps its text.
    if (const platform::Node* selected = tree->SelectedItem()) info->SetInfoLabel(selected->Text());
}

void ShowInfoExchange(const PanePtr& infoPane, const std::string& state, runtime::DTMContext* context)
{
    const auto info = platform::QueryInterface<ctlNavInfo>(infoPane);
    if (!info || !context) return;
    // An empty state clears the exchange text; otherwise the node's text and the state are filled
    // into one language text, in that order.
    info->SetExchangeText(state.empty() ? std::string()
                                        : GetLangTextExpanded(*context, "ctlNavigContainer_InfoExchange",
                                                              platform::Variant(info->NodeText()),
                                                              platform::Variant(state)));
}

}  // namespace tolvane::NavCtrlHelpers
