// The container's tool-tip switch and the settings it keeps in its property bag, among them those of
// the status bar pane registered with its browser.
#include "platform/core/FlagGuard.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "wayfell/container/ISGStatusBarSettings.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStdHeadline.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell {

using platform::PropertyBag;
using platform::Variant;

namespace {

// Only InitProperties uses this. ReadCycle falls back on the interval the pane already has.
constexpr int32_t kDefaultInterval = 5000;
// Both kinds of status bar pane keep their connect state under this one key, each casting the
// number to its own enumeration.
constexpr const char* kConnectState = "ctlDTMInfo1.ConnectState";
constexpr const char* kInstanceDataSet = "ctlDTMInfo1.InstanceDataSet";

// Each setting is read with the pane's current value as its default, so a key absent from the bag
// leaves that setting as it was. The keys must match those in WriteCycle.
void ReadCycle(IPrivateCycle& cycle, const PropertyBag& bag)
{
    cycle.SetCyclicRefreshEnable(
        platform::CBool(bag.ReadProperty("Cycle.CyclicRefreshEnable", cycle.CyclicRefreshEnable())));
    cycle.SetCyclicRefresh(platform::CInt(bag.ReadProperty("Cycle.CyclicRefresh", cycle.CyclicRefresh())));
    cycle.SetCyclicRefreshLabel(
        platform::CStr(bag.ReadProperty("Cycle.CyclicRefreshLabel", cycle.CyclicRefreshLabel())));
    cycle.SetInterval(platform::CLng(bag.ReadProperty("Cycle.Interval", cycle.Interval())));
    cycle.SetIntervalLabel(platform::CStr(bag.ReadProperty("Cycle.IntervalLabel", cycle.IntervalLabel())));
}

// No defaults are passed here, because ReadCycle falls back on the pane's live values and not on
// fixed ones.
void WriteCycle(IPrivateCycle& cycle, PropertyBag& bag)
{
    bag.WriteProperty("Cycle.CyclicRefreshEnable", cycle.CyclicRefreshEnable());
    bag.WriteProperty("Cycle.CyclicRefresh", cycle.CyclicRefresh());
    bag.WriteProperty("Cycle.CyclicRefreshLabel", cycle.CyclicRefreshLabel());
    bag.WriteProperty("Cycle.Interval", cycle.Interval());
    bag.WriteProperty("Cycle.IntervalLabel", cycle.IntervalLabel());
}

}  // namespace

// Keeps the switch and passes it on to the status bar pane, the headline and the toolbar, each
// only if found. A call with the current value returns at once, so the panes hear of changes only.
void ctlNavigation::SetToolTipsEnabled(bool enabled)
{
    if (enabled == toolTipsEnabled_) return;
    toolTipsEnabled_ = enabled;
    // The second kind of pane is looked up only where no IPrivateStatusBar is found; the other
    // methods here choose in the same order.
    if (const auto statusBar = FindStatusBar())
        statusBar->SetToolTipsEnabled(enabled);
    else if (const auto sgStatusBar = platform::QueryInterface<ISGStatusBarSettings>(FindSGStatusBar()))
        sgStatusBar->SetToolTipsEnabled(enabled);
    if (const auto browser = FindNavBrowser()) {
        if (const auto headline = platform::QueryInterface<IPrivateStdHeadline>(browser->NavHeadline()))
            headline->SetToolTipsEnabled(enabled);
    }
    if (const auto toolbar = FindToolbar()) toolbar->UpdateToolTips(enabled);
    if (readingProperties_) PropertyChanged("ToolTipsEnabled");
}

void ctlNavigation::SetFunctionIdsAreUnique(bool value)
{
    if (value == functionIdsAreUnique_) return;
    functionIdsAreUnique_ = value;
    if (readingProperties_) PropertyChanged("FunctionIdsAreUnique");
}

// Gives the pane its starting values instead of reading them from a bag. A pane without
// IPrivateStatusBar gets just the two cycle values, and only if it offers IPrivateCycle itself.
void ctlNavigation::InitProperties()
{
    if (const auto statusBar = FindStatusBar()) {
        statusBar->SetDataState(dscInitial);
        statusBar->SetConnectState(cscNone);
        // A status bar may have no cycle settings, hence the check here and before ReadCycle and
        // WriteCycle.
        if (const auto cycle = statusBar->Cycle()) {
            cycle->SetCyclicRefresh(0);
            cycle->SetInterval(kDefaultInterval);
        }
    } else if (const auto cycle = platform::QueryInterface<IPrivateCycle>(FindSGStatusBar())) {
        cycle->SetCyclicRefresh(0);
        cycle->SetInterval(kDefaultInterval);
    }
    // Does nothing while there is no browser or no page is shown.
    RefreshLayout();
}

// Restores what WriteProperties stored, for whichever pane is found now. Cycle settings are read
// only for an IPrivateStatusBar.
void ctlNavigation::ReadProperties(const PropertyBag& bag)
{
    const platform::FlagGuard guard(readingProperties_);
    if (const auto statusBar = FindStatusBar()) {
        statusBar->SetDataState(static_cast<DataStateConstants>(
            platform::CLng(bag.ReadProperty("ctlDTMInfo1.DataState", int32_t{0}))));
        statusBar->SetConnectState(
            static_cast<ConnectStateConstants>(platform::CLng(bag.ReadProperty(kConnectState, int32_t{0}))));
        // The colour passes through int32_t in both directions: a system colour such as 0x8000000F
        // is held as -2147483633 and the cast back restores its bits.
        statusBar->SetBackColor(static_cast<platform::OleColor>(platform::CLng(
            bag.ReadProperty("ctlDTMInfo1.BackColor", static_cast<int32_t>(statusBar->BackColor())))));
        if (const auto cycle = statusBar->Cycle()) ReadCycle(*cycle, bag);
    } else if (const auto sgStatusBar = platform::QueryInterface<ISGStatusBarSettings>(FindSGStatusBar())) {
        sgStatusBar->SetInstanceDataSet(static_cast<InstanceDataSetConstants>(
            platform::CLng(bag.ReadProperty(kInstanceDataSet, int32_t{idsInitial}))));
        sgStatusBar->SetConnectState(static_cast<SGConnectStateConstants>(
            platform::CLng(bag.ReadProperty(kConnectState, int32_t{0}))));
    }
    RefreshLayout();
    // Going through the setter carries a changed value to the panes. With the switch still at its
    // initial true, a stored false is forwarded, while a missing key yields true again and the
    // setter returns early.
    SetToolTipsEnabled(platform::CBool(bag.ReadProperty("ToolTipsEnabled", toolTipsEnabled_)));
    SetFunctionIdsAreUnique(platform::CBool(bag.ReadProperty("FunctionIdsAreUnique", functionIdsAreUnique_)));
}

// Without a pane only the two switches at the end are written.
void ctlNavigation::WriteProperties(PropertyBag& bag)
{
    if (const auto statusBar = FindStatusBar()) {
        // The default given here must equal the one in ReadProperties: a value equal to it may be
        // left out of the bag, and reading then has to produce the same 0.
        bag.WriteProperty("ctlDTMInfo1.DataState", static_cast<int32_t>(statusBar->DataState()),
                          Variant(int32_t{0}));
        bag.WriteProperty(kConnectState, static_cast<int32_t>(statusBar->ConnectState()),
                          Variant(int32_t{0}));
        // Written without a default, since reading falls back on the pane's current colour, which
        // is no constant.
        bag.WriteProperty("ctlDTMInfo1.BackColor", static_cast<int32_t>(statusBar->BackColor()));
        if (const auto cycle = statusBar->Cycle()) WriteCycle(*cycle, bag);
    } else if (const auto sgStatusBar = platform::QueryInterface<ISGStatusBarSettings>(FindSGStatusBar())) {
        // Here the shared default is idsInitial, which ReadProperties uses as well; change both
        // together.
        bag.WriteProperty(kInstanceDataSet, static_cast<int32_t>(sgStatusBar->InstanceDataSet()),
                          Variant(int32_t{idsInitial}));
        bag.WriteProperty(kConnectState, static_cast<int32_t>(sgStatusBar->ConnectState()),
                          Variant(int32_t{0}));
    }
    bag.WriteProperty("ToolTipsEnabled", toolTipsEnabled_);
    bag.WriteProperty("FunctionIdsAreUnique", functionIdsAreUnique_);
}

}  // namespace wayfell
