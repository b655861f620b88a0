/*
 * Runs an eight-panel status bar whose panels show pictures taken by key from an image list. The
 * setters for data and connection state drop unchanged values, then call a Show method that stores
 * the state and paints it, and finally announce the change. Loading calls the Show methods
 * directly and mutes the announcements. A timer alternates two pictures in the cycle panel while a
 * cycle is displayed. The browser, the toolbar and the extension are looked up at each use and
 * passed over when absent, so the bar also works alone.
 */
#include "wayfell/panes/status/ctlStatusBar.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"
#include "wayfell/frame/IPrivateStatusBarExtension.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/status/StatusBarKeys.h"
#include "wayfell/panes/status/StatusPictures.h"
#include "wayfell/panes/status/ctlStatusBarExtension.h"
#include "wayfell/panes/status/ctlStatusBarNamurIcons.h"

namespace wayfell {

namespace {

using platform::ControlKind;
using platform::Variant;

// Sizes the design table and bounds the panel loops. If it is raised without a new row in
// kPanelDesign, the code still compiles, but the extra row has a null key.
constexpr int32_t kPanels = 8;
constexpr const char* kNamurPanel = "stbNAMURgroup";

// ShowPanelPicture ignores a key that is not in the image list, so a picture missing here stays
// unseen until a picture property adds it.
const std::vector<std::string> kStandardPictures = {
    "dsChanged",     "dsInitial",       "dsSaved",           "dsOnline",        "dsSavedOnline",
    "dsAlmostSaved", "dsAlmostOnline",  "cscValidConnected", "cscDisconnected", "lsLocked",
    "cscOffline",    "cscDynaStateOne", "cscDynaStateTwo",   "cscErrorAny",     "cscEmpty"};

struct PanelDesign {
    const char* key;
    platform::Twips width;
};
// The order of the rows gives the panels their numbers, and the rest of the code addresses panels
// by the stb constants, so the two must agree. Widths are in twips.
const std::array<PanelDesign, kPanels> kPanelDesign = {{{"stbConnectState", 326},
                                                        {"stbDataState", 326},
                                                        {"stbChangedOrError", 326},
                                                        {"stbEmpty", 326},
                                                        {"stbCycleState", 326},
                                                        {kNamurPanel, 1275},
                                                        {"stbUserRole", 3000},
                                                        {"stbInfo", 2000}}};

// NumberedKey("Statusbar_DeviceStateVisible", 2) gives "Statusbar_DeviceStateVisible2". The result
// serves both as announced property name and as key in the property bag, so a changed format would
// no longer find saved settings.
std::string NumberedKey(const char* name, int32_t i)
{
    return name + std::to_string(i);
}

}  // namespace

ctlStatusBar::ctlStatusBar() : UserControl("ctlStatusBar") {}

std::shared_ptr<platform::Control> ctlStatusBar::Create()
{
    return std::make_shared<ctlStatusBar>();
}

const platform::FormTable& ctlStatusBar::Form() const
{
    // Built once and shared by all instances. The icon control starts at 1620 and is 1185 wide,
    // ending at 2805; this lays it over the sixth panel, which follows five panels of 326 (1630)
    // and is 1275 wide. Changing those widths means moving the icons too. The timer starts
    // disabled and waits for Start().
    static const platform::FormTable table = {
        {ControlKind::StatusBar, "status", -1, "", 0, 0, 7950, 330, {}},
        {ControlKind::UserControl,
         "ctlStatusBarNamurIcons",
         -1,
         "",
         1620,
         60,
         1185,
         255,
         {},
         &ctlStatusBarNamurIcons::Create},
        {ControlKind::Timer, "tmrCycle", -1, "", 0, 0, 0, 0, {{"Interval", 1000}, {"Enabled", false}}},
        {ControlKind::ImageList,
         "imglstStandard",
         -1,
         "",
         0,
         0,
         0,
         0,
         {{"ImageWidth", 18}, {"ImageHeight", 18}, {"MaskColor", int32_t(0xC0C0C0)}}},
    };
    return table;
}

// The name must match the form table, and the cast to a reference throws std::bad_cast if the
// control found is of another kind. The three accessors below work the same way.
platform::StatusBar& ctlStatusBar::status() const
{
    return dynamic_cast<platform::StatusBar&>(*Controls().Find("status"));
}
ctlStatusBarNamurIcons& ctlStatusBar::NamurIcons() const
{
    return dynamic_cast<ctlStatusBarNamurIcons&>(*Controls().Find("ctlStatusBarNamurIcons"));
}
platform::Timer& ctlStatusBar::tmrCycle() const
{
    return dynamic_cast<platform::Timer&>(*Controls().Find("tmrCycle"));
}
platform::ImageList& ctlStatusBar::imglstStandard() const
{
    return dynamic_cast<platform::ImageList&>(*Controls().Find("imglstStandard"));
}

std::string ctlStatusBar::PanelPictureKey(int32_t panel) const
{
    // Panels count from 1 and the array from 0; a number outside 1 to 8 yields an empty key and no
    // error.
    return panel >= 1 && panel <= kPanels ? panelPictureKeys_[static_cast<size_t>(panel - 1)] : std::string();
}

void ctlStatusBar::Initialize()
{
    platform::Control::SetBackColor(platform::vbMenuBar);
    auto& bar = status();
    bar.SetBackColor(platform::vbMenuBar);
    for (const auto& design : kPanelDesign) bar.AddPanel(0, design.key).SetWidth(design.width);
    // Brings the icons in front of the bar, which fills the same area and could otherwise cover
    // them.
    NamurIcons().ZOrder(0);
    StatusPictures::Fill(imglstStandard(), kStandardPictures);
    // Both handlers capture this, so the connections are kept in a member and do not outlive the
    // control.
    connections_.emplace_back(tmrCycle().Tick.Connect([this] { OnCycleTimer(); }));
    connections_.emplace_back(
        bar.PanelClick.Connect([this](platform::StatusBarPanel& panel) { OnPanelClick(panel); }));
    toolTipsEnabled_ = true;
    running_ = false;
}

// --- partners ---

std::shared_ptr<IPrivateStatusBarExtension> ctlStatusBar::FindStatusBarExtension() const
{
    // Looked up on every call and not cached, so a partner that registers or leaves later is
    // noticed. Callers must check for null.
    return site_.Lookup<IPrivateStatusBarExtension>("StatusbarExtension");
}

std::shared_ptr<IPrivateCycle> ctlStatusBar::ExtensionCycle() const
{
    const auto extension = FindStatusBarExtension();
    return extension ? extension->Cycle() : nullptr;
}

void ctlStatusBar::Announce(const std::string& name)
{
    // While properties are being loaded the setters run as usual, but restoring a saved value must
    // not be reported as a change.
    if (!reading_) PropertyChanged(name);
}

void ctlStatusBar::Show()
{
    // The other parts find the bar under this name, and SetFrameVisible uses the same name for its
    // frame.
    site_.Register(shared_from_this(), "Statusbar");
}

void ctlStatusBar::Hide()
{
    site_.Unregister(this);
}

void ctlStatusBar::SetFrameVisible(bool visible)
{
    // Visibility belongs to the browser's frame, not to this control. Without a browser or such a
    // frame the call has no effect, and FrameVisible() then returns false whatever was set.
    if (const auto browser = site_.FindNavBrowser()) {
        if (const auto frame = browser->GetFrame("Statusbar")) frame->SetVisible(visible);
    }
}

bool ctlStatusBar::FrameVisible()
{
    const auto browser = site_.FindNavBrowser();
    const auto frame = browser ? browser->GetFrame("Statusbar") : nullptr;
    return frame && frame->Visible();
}

// --- pictures of the panels ---

void ctlStatusBar::ShowPanelPicture(int32_t panel, const std::string& key)
{
    // With an empty or unknown key the panel keeps its former picture, and the recorded key stays
    // with it, so PanelPictureKey() still names what is on display.
    const platform::ListImage* image = key.empty() ? nullptr : imglstStandard().Find(Variant(key));
    if (!image) return;
    status().Panel(Variant(panel)).SetPicture(image->Picture);
    panelPictureKeys_[static_cast<size_t>(panel - 1)] = key;
}

void ctlStatusBar::ShowConnectState(int32_t state)
{
    // Stored before the partners are told, so that one which reads the state back during its
    // update gets the new value. There is no comparison with the old state, so loading and a
    // changed picture also reach the partners.
    connectState_ = static_cast<ConnectStateConstants>(state);
    ShowPanelPicture(stbConnectState, StatusBarKeys::ConnectStateKey(state));
    if (const auto extension = FindStatusBarExtension()) extension->UpdateCyclicRefreshEnabled(connectState_);
    if (const auto browser = site_.FindNavBrowser()) {
        // Only the concrete extension control can apply the refresh setting; any other
        // implementation gets just the call through the interface above. The enabling is updated
        // first, so it is already in place when the setting is applied.
        if (const auto control = std::dynamic_pointer_cast<ctlStatusBarExtension>(browser->NavStatusBarExt()))
            control->ApplyCyclicRefresh();
        if (const auto toolbar = platform::QueryInterface<IPrivateStdToolbar>(browser->NavToolbar()))
            toolbar->UpdateStdToolbarReadWriteButton();
    }
}

void ctlStatusBar::ShowDataState(int32_t state)
{
    dataState_ = static_cast<DataStateConstants>(state);
    // Three states concern only the changed-or-error panel and leave the data picture alone. When
    // an ordinary state is followed by dscChanged, the data panel goes on showing that state while
    // its neighbour shows the change.
    switch (state) {
        case dscChanged:
            ShowChangedOrError(dscIIChanged);
            return;
        case dscEmpty:
            ShowChangedOrError(dscIIEmpty);
            return;
        case dscErrorAny:
            ShowChangedOrError(dscIIErrorAny);
            return;
        // The locked states are stored in dataState_ but alter no picture.
        case dscDatabaseLocked:
        case dscDeviceLocked:
            return;
        default:
            break;
    }
    const std::string key = StatusBarKeys::DataStateKey(state);
    // A number without a key is kept in dataState_ as well, yet both panels stay as they were.
    if (key.empty()) return;
    // An ordinary data state replaces an earlier change or error, so that mark is cleared first.
    ShowChangedOrError(dscIIEmpty);
    ShowPanelPicture(stbDataState, key);
}

void ctlStatusBar::ShowChangedOrError(int32_t state)
{
    // Indexed by the state's value, so the order must follow the constants from dscIIChanged to
    // dscIIErrorAny.
    static const std::array<const char*, 3> keys = {"dsChanged", "cscEmpty", "cscErrorAny"};
    // Only the defined states are kept and shown.
    if (state < dscIIChanged || state > dscIIErrorAny) return;
    changedOrError_ = state;
    ShowPanelPicture(stbChangedOrError, keys[static_cast<size_t>(state)]);
}

void ctlStatusBar::ShowCycleState(int32_t state)
{
    const std::string key = StatusBarKeys::CycleStateKey(state);
    // A state without a key falls back to the offline picture. The field cycleState_ is not
    // touched here, which lets ReadProperties show offline while keeping another value.
    ShowPanelPicture(stbCycleState, key.empty() || state == cscOffline ? "cscOffline" : key);
}

void ctlStatusBar::SetCycleState(int32_t state)
{
    cycleState_ = state;
    ShowCycleState(state);
}

// --- cycle display ---

void ctlStatusBar::Start()
{
    tmrCycle().SetEnabled(true);
    // Each start begins with the first picture, also when the display resumes after a pause.
    SetCycleState(cscDynaStateOne);
    ShowChangedOrError(changedOrError_);
    running_ = true;
}

void ctlStatusBar::Halt()
{
    if (cycleState_ == cscOffline) return;
    tmrCycle().SetEnabled(false);
    SetCycleState(cscOffline);
    running_ = false;
}

void ctlStatusBar::PauseCycleDisplay()
{
    // Stops the timer and shows offline but leaves running_ set. FollowCyclicRefreshEnable depends
    // on this to resume the display when the switch is turned on again.
    if (cycleState_ == cscOffline) return;
    tmrCycle().SetEnabled(false);
    SetCycleState(cscOffline);
}

void ctlStatusBar::OnCycleTimer()
{
    // Start() shows picture one, the first tick two, the next one again; at an interval of 1000 ms
    // each stands for a second. States other than these three are not advanced, merely drawn
    // again.
    if (cycleState_ == cscOffline || cycleState_ == cscDynaStateTwo)
        cycleState_ = cscDynaStateOne;
    else if (cycleState_ == cscDynaStateOne)
        cycleState_ = cscDynaStateTwo;
    ShowCycleState(cycleState_);
}

// --- The cycle display follows the enable switch ---

void ctlStatusBar::FollowCyclicRefreshEnable(bool enable)
{
    // While running_ is false the switch is ignored, so enabling the refresh does not set the
    // display in motion by itself.
    if (!running_) return;
    if (enable)
        Start();
    else
        PauseCycleDisplay();
}

// --- IPrivateStatusBar ---

std::shared_ptr<IPrivateCycle> ctlStatusBar::Cycle()
{
    // This object plays the cycle, the cycle operation and the device states roles itself. Each
    // pointer returned shares ownership and so keeps the whole control alive.
    return shared_from_this();
}

std::shared_ptr<IPrivateCycleOperation> ctlStatusBar::CycleOp()
{
    return shared_from_this();
}

std::shared_ptr<IPrivateStatusBarNamurIcons> ctlStatusBar::DeviceStates()
{
    return shared_from_this();
}

void ctlStatusBar::SetDataState(DataStateConstants state)
{
    if (state == dataState_) return;
    ShowDataState(state);
    Announce("DataState");
}

void ctlStatusBar::SetConnectState(ConnectStateConstants state)
{
    // A repeated state ends here, which spares the extension and the toolbar an update and
    // listeners a notice.
    if (state == connectState_) return;
    ShowConnectState(state);
    Announce("ConnectState");
}

void ctlStatusBar::SetToolTipsEnabled(bool enabled)
{
    if (enabled == toolTipsEnabled_) return;
    // Has to be set before RefreshToolTips(), which reads the flag to choose between the stored
    // texts and empty ones.
    toolTipsEnabled_ = enabled;
    RefreshToolTips();
    Announce("ToolTipsEnabled");
}

void ctlStatusBar::SetToolTipText(StatusBarPanelConstants Index, const std::string& text)
{
    auto& panel = status().Panel(Variant(int32_t(Index)));
    // The text is stored even while tips are switched off, so that enabling them brings it back.
    // Unlike the device state tips, panel tips are neither announced nor written to the property
    // bag; a host has to set them again after loading.
    panelToolTips_[static_cast<size_t>(panel.Index() - 1)] = text;
    panel.SetToolTipText(toolTipsEnabled_ ? text : std::string());
}

std::string ctlStatusBar::ToolTipText(StatusBarPanelConstants Index)
{
    const auto& panel = status().Panel(Variant(int32_t(Index)));
    return panelToolTips_[static_cast<size_t>(panel.Index() - 1)];
}

void ctlStatusBar::SetBackColor(platform::OleColor color)
{
    platform::Control::SetBackColor(color);
}

size_t ctlStatusBar::SymbolSlot(int32_t index)
{
    // Symbols run from sscOk to sscFailure and are moved down by one to index the array. Anything
    // outside raises Visual Basic's error 9 before the array is touched.
    if (index < sscOk || index > sscFailure)
        throw platform::VbError(9, "ctlStatusBar", "Subscript out of range");
    return static_cast<size_t>(index - 1);
}

void ctlStatusBar::SetDeviceStateToolTip(StateSymbolConstants stateSymbolIndex, const std::string& text)
{
    auto& stored = deviceStateToolTips_[SymbolSlot(stateSymbolIndex)];
    if (stored == text) return;
    stored = text;
    RefreshToolTips();
    Announce(NumberedKey("Statusbar_DeviceStateToolTip", stateSymbolIndex));
}

std::string ctlStatusBar::DeviceStateToolTip(StateSymbolConstants stateSymbolIndex)
{
    return deviceStateToolTips_[SymbolSlot(stateSymbolIndex)];
}

void ctlStatusBar::SetDeviceStateVisible(StateSymbolConstants stateSymbolIndex, bool visible)
{
    // The icon control holds the visibility, so it is asked for the current value and no copy is
    // kept here that could drift from it.
    if (NamurIcons().IconVisible(stateSymbolIndex) == visible) return;
    NamurIcons().SetIconVisible(stateSymbolIndex, visible);
    Announce(NumberedKey("Statusbar_DeviceStateVisible", stateSymbolIndex));
}

bool ctlStatusBar::DeviceStateVisible(StateSymbolConstants stateSymbolIndex)
{
    return NamurIcons().IconVisible(stateSymbolIndex);
}

void ctlStatusBar::RefreshToolTips()
{
    auto& bar = status();
    for (int32_t i = 1; i <= kPanels && i <= bar.PanelCount(); ++i) {
        // The icons lie over this panel and carry tips of their own, which the second loop sets.
        if (i == stbNAMURGroup) continue;
        bar.Panel(Variant(i))
            .SetToolTipText(toolTipsEnabled_ ? panelToolTips_[static_cast<size_t>(i - 1)] : std::string());
    }
    for (int32_t i = sscOk; i <= sscFailure; ++i)
        NamurIcons().SetIconToolTipText(
            i, toolTipsEnabled_ ? deviceStateToolTips_[SymbolSlot(i)] : std::string());
}

// --- IPrivateStatusBarNamurIcons ---

void ctlStatusBar::SetNamurGroupVisible(bool visible)
{
    // The icons are a separate control on top of the bar, not part of the panel, so both have to
    // be switched. The user role panel is then resized, because it takes over the width of a
    // hidden group.
    auto* panel = status().FindPanel(Variant(std::string(kNamurPanel)));
    if (!panel) return;
    NamurIcons().SetVisible(visible);
    panel->SetVisible(visible);
    ResizeUserRolePanel();
}

bool ctlStatusBar::NamurGroupVisible()
{
    const auto* panel = status().FindPanel(Variant(std::string(kNamurPanel)));
    return panel && panel->Visible() && NamurIcons().Visible();
}

void ctlStatusBar::SetEnable(StateSymbolConstants Index, bool enable)
{
    NamurIcons().SetIconEnable(Index, enable);
}

bool ctlStatusBar::Enable(StateSymbolConstants Index)
{
    return NamurIcons().IconEnable(Index);
}

// --- picture properties ---

bool ctlStatusBar::ReplacePicture(const std::string& key, QPixmap& picture, bool keepPosition)
{
    auto& list = imglstStandard();
    // Positions count from 1, and 0 means that the key is not in the list yet.
    const int position = list.IndexOf(key);
    if (position != 0) {
        // QPixmap copies share a cache key until one is modified, so an equal key means the same
        // picture. Returning false tells the caller that nothing needs repainting. Identical
        // images loaded separately have different keys and count as a change.
        if (list.Item(Variant(key)).Picture.cacheKey() == picture.cacheKey()) return false;
        list.Remove(Variant(key));
    }
    // With keepPosition the new picture takes the old one's place, for example 3 again; otherwise
    // 0 is passed. The caller's picture is overwritten with the one now in the list, so setting
    // that same picture again is recognised as unchanged.
    picture = list.Add(key, picture, keepPosition ? position : 0).Picture;
    return true;
}

void ctlStatusBar::SetConnectStatePicture(ConnectStateConstants connectStateIndex, QPixmap& picture)
{
    const std::string key = StatusBarKeys::ConnectStateKey(connectStateIndex);
    if (key.empty() || !ReplacePicture(key, picture, false)) return;
    // Repaints the current state even if the replaced picture belongs to another one, and informs
    // the partners once more.
    ShowConnectState(connectState_);
}

QPixmap ctlStatusBar::ConnectStatePicture(ConnectStateConstants connectStateIndex)
{
    const auto* image = imglstStandard().Find(Variant(StatusBarKeys::ConnectStateKey(connectStateIndex)));
    return image ? image->Picture : QPixmap();
}

void ctlStatusBar::SetDataStatePicture(DataStateConstants dataStateIndex, QPixmap& picture)
{
    const std::string key = StatusBarKeys::DataStateKey(dataStateIndex);
    if (key.empty() || !ReplacePicture(key, picture, true)) return;
    ShowDataState(dataState_);
}

QPixmap ctlStatusBar::DataStatePicture(DataStateConstants dataStateIndex) const
{
    const auto* image = imglstStandard().Find(Variant(StatusBarKeys::DataStateKey(dataStateIndex)));
    return image ? image->Picture : QPixmap();
}

void ctlStatusBar::SetCycleStatePicture(CycleStateConstants cycleStateIndex, QPixmap& picture)
{
    const std::string key = StatusBarKeys::CycleStateKey(cycleStateIndex);
    if (key.empty() || !ReplacePicture(key, picture, true)) return;
    ShowCycleState(cycleState_);
}

QPixmap ctlStatusBar::CycleStatePicture(CycleStateConstants cycleStateIndex) const
{
    const auto* image = imglstStandard().Find(Variant(StatusBarKeys::CycleStateKey(cycleStateIndex)));
    return image ? image->Picture : QPixmap();
}

// --- clicks and layout ---

void ctlStatusBar::OnPanelClick(const platform::StatusBarPanel& panel)
{
    const int32_t index = panel.Index();
    // A click on the cycle panel toggles the extension. The browser is told of every click, this
    // one included, after the toggle has taken place.
    if (index == stbCycleState) {
        if (const auto extension = FindStatusBarExtension()) extension->SetVisible(!extension->Visible());
    }
    if (const auto browser = site_.FindNavBrowser()) browser->RaiseClickStatusBar(index);
}

void ctlStatusBar::Resize()
{
    status().SetWidth(ScaleWidth());
    ResizeUserRolePanel();
}

void ctlStatusBar::ResizeUserRolePanel()
{
    auto& bar = status();
    // Until all panels have been added the widths cannot be shared out, so an early resize leaves
    // them alone.
    if (bar.PanelCount() < kPanels) return;
    platform::Twips others = 0;
    for (int32_t i = 1; i <= kPanels; ++i) {
        if (i != stbUserRole) others += bar.Panel(Variant(i)).Width();
    }
    const auto& namur = bar.Panel(Variant(int32_t(stbNAMURGroup)));
    // A hidden group still counts with its full width in the sum above, so that width is handed
    // back here.
    const platform::Twips freed = namur.Visible() ? 0 : namur.Width();
    const platform::Twips room = ScaleWidth() - others;
    // With the design widths the other panels take 4905. At a scale width of 7950 this leaves
    // 3045, or 4320 when the group of 1275 is hidden. At 4000 the room is negative and the panel
    // keeps its last width.
    if (room >= 0 && others > 0) bar.Panel(Variant(int32_t(stbUserRole))).SetWidth(room + freed);
}

// --- persistence ---

void ctlStatusBar::InitProperties()
{
    tmrCycle().SetInterval(1000);
    // The Show methods paint without comparing or announcing, so the panels get their first
    // pictures even where the fields already hold these values.
    ShowCycleState(cscOffline);
    ShowDataState(dscInitial);
    ShowConnectState(cscNone);
    SetToolTipsEnabled(true);
    SetNamurGroupVisible(false);
    for (int32_t i = sscOk; i <= sscFailure; ++i)
        SetDeviceStateToolTip(static_cast<StateSymbolConstants>(i), "Status");
}

void ctlStatusBar::ReadProperties(const platform::PropertyBag& bag)
{
    reading_ = true;
    // The loaded value stays in cycleState_ although the panel shows offline, so saving without a
    // cycle in between writes it back unchanged.
    cycleState_ = platform::CLng(bag.ReadProperty("CycleState", Variant(int32_t(cscOffline))));
    // Nothing runs after loading: the cycle panel shows offline until a cycle starts.
    ShowCycleState(cscOffline);
    // SetDataState would return early if the loaded value equalled the current one and leave the
    // panel unpainted, hence the direct call. The same holds for the connection state.
    ShowDataState(platform::CLng(bag.ReadProperty("DataState", Variant(int32_t(0)))));
    ShowConnectState(platform::CLng(bag.ReadProperty("ConnectState", Variant(int32_t(0)))));
    SetToolTipsEnabled(platform::CBool(bag.ReadProperty("ToolTipsEnabled", Variant(toolTipsEnabled_))));
    SetBackColor(static_cast<platform::OleColor>(
        platform::CLng(bag.ReadProperty("BackColor", Variant(static_cast<int32_t>(BackColor()))))));
    for (int32_t i = sscOk; i <= sscFailure; ++i) {
        const auto symbol = static_cast<StateSymbolConstants>(i);
        // The current text serves as the default, so a bag without this entry leaves the tip as it
        // is.
        SetDeviceStateToolTip(symbol,
                              platform::CStr(bag.ReadProperty(NumberedKey("Statusbar_DeviceStateToolTip", i),
                                                              Variant(DeviceStateToolTip(symbol)))));
        SetDeviceStateVisible(symbol,
                              platform::CBool(bag.ReadProperty(NumberedKey("Statusbar_DeviceStateVisible", i),
                                                               Variant(DeviceStateVisible(symbol)))));
    }
    reading_ = false;
}

void ctlStatusBar::WriteProperties(platform::PropertyBag& bag)
{
    // The third argument is the default, and a Visual Basic property bag leaves out values equal
    // to it. It must therefore match the default in ReadProperties, or an omitted value would load
    // as a different one.
    bag.WriteProperty("CycleState", Variant(cycleState_), Variant(int32_t(cscOffline)));
    bag.WriteProperty("DataState", Variant(int32_t(dataState_)), Variant(int32_t(0)));
    bag.WriteProperty("ConnectState", Variant(int32_t(connectState_)), Variant(int32_t(0)));
    bag.WriteProperty("ToolTipsEnabled", Variant(toolTipsEnabled_));
    bag.WriteProperty("BackColor", Variant(static_cast<int32_t>(BackColor())));
    for (int32_t i = sscOk; i <= sscFailure; ++i) {
        const auto symbol = static_cast<StateSymbolConstants>(i);
        bag.WriteProperty(NumberedKey("Statusbar_DeviceStateToolTip", i),
                          Variant(DeviceStateToolTip(symbol)));
        bag.WriteProperty(NumberedKey("Statusbar_DeviceStateVisible", i),
                          Variant(DeviceStateVisible(symbol)));
    }
}

}  // namespace wayfell
