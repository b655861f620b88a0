/*
 * Shows device and session states in a strip of nine panels. A setter stores its state and calls
 * RefreshPanel, which turns the state into a key; the key selects the picture in the image list
 * and the texts in the dictionary. Diagnosis states and progress are drawn by two controls laid
 * over their panels, so the refreshes end in LayoutEmbeddedControls. Initialize must have added
 * the panels and pictures first. During a property read reading_ holds back change reports, and
 * during a resize resizing_ limits a refresh to sizes and positions.
 */
#include "wayfell/panes/status/ctlSGStatusBar.h"

#include <algorithm>

#include "platform/core/VbConv.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "wayfell/dictionary/clsCompDictionary.h"
#include "wayfell/frame/IPrivateStatusBarExtension.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/iconpanel/ctlIconPanel.h"
#include "wayfell/panes/status/SGStateKeys.h"
#include "wayfell/panes/status/StatusPictures.h"
#include "wayfell/panes/status/ctlStatusBarExtension.h"

namespace wayfell {

namespace {

using namespace SGStateKeys;
using platform::ControlKind;
using platform::PxToTwips;
using platform::Variant;

// Highest panel number. The loops run from 1 to here, so it must grow together with the names in
// PanelKey.
constexpr int32_t kPanels = 9;
// Diagnosis states 1 to 6 each have a bit and an icon; state 0, ddsNone, has neither.
constexpr int32_t kDiagStates = 6;

// Keys of the pictures loaded at start. A state whose key is not listed, such as cnsValidating or
// codInactive, shows no picture until one is set for it. The numbered cipActive entries also
// decide how many blink steps there are.
const std::vector<std::string> kIcons = {"cnsConnecting",
                                         "cnsValidConnected",
                                         "cnsDisconnecting",
                                         "cnsDisconnected",
                                         "cnsDisturbed",
                                         "cipActive1",
                                         "cipActive2",
                                         "dssDataset",
                                         "dssDatasetLocked",
                                         "dssDevice",
                                         "dssDeviceLocked",
                                         "dssDatasetDevice",
                                         "dssDatasetLockedDevice",
                                         "dssDatasetDeviceLocked",
                                         "dssDatasetLockedDeviceLocked",
                                         "idsValidModified",
                                         "idsInvalidModified",
                                         "codActive",
                                         "drmActive",
                                         "ddsFailure",
                                         "ddsFailureInactive",
                                         "ddsFuncCheck",
                                         "ddsFuncCheckInactive",
                                         "ddsOffSpec",
                                         "ddsOffSpecInactive",
                                         "ddsMaintenance",
                                         "ddsMaintenanceInactive",
                                         "ddsValid",
                                         "ddsValidInactive",
                                         "ddsInactive",
                                         "ddsInactiveInactive"};

// State 1 gives 1, state 4 gives 8 and state 6 gives 32. Callers must rule out state 0 first,
// because it would shift by -1.
int32_t DiagBit(int32_t state)
{
    return static_cast<int32_t>(1u << (state - 1));
}

}  // namespace

ctlSGStatusBar::ctlSGStatusBar() : UserControl("ctlSGStatusBar") {}

std::shared_ptr<platform::Control> ctlSGStatusBar::Create()
{
    return std::make_shared<ctlSGStatusBar>();
}

// The positions of the icon panel and the progress bar are mere starting values, since
// LayoutEmbeddedControls moves both. The image list's 18 by 18 size matters, as the drawings are
// rendered at its width.
const platform::FormTable& ctlSGStatusBar::Form() const
{
    static const platform::FormTable table = {
        {ControlKind::StatusBar, "StatusBar1", -1, "", 0, 0, 7950, 330, {}},
        {ControlKind::UserControl,
         "ctlDeviceDiagIcons",
         -1,
         "",
         2805,
         45,
         270,
         270,
         {{"IconsCount", int32_t(1)},
          {"IconDistance", 5.0f},
          {"IconBorderStyle", int32_t(0)},
          {"TextAutoSize", false},
          {"TextWidth", 50.0f}},
         &ctlIconPanel::Create},
        {ControlKind::ProgressBar, "ProgressBar1", -1, "", 3600, 45, 1815, 255, {{"Min", 0}, {"Max", 100}}},
        {ControlKind::ImageList, "imlIcons", -1, "", 0, 0, 0, 0, {{"ImageWidth", 18}, {"ImageHeight", 18}}},
        {ControlKind::Timer,
         "tmrCommInProgressCycle",
         -1,
         "",
         0,
         0,
         0,
         0,
         {{"Interval", 1000}, {"Enabled", false}}},
    };
    return table;
}

// This accessor and the four after it search by the names given in Form, so a control renamed
// there must be renamed here too. Casting to a reference throws std::bad_cast on a wrong control
// type.
platform::StatusBar& ctlSGStatusBar::StatusBar1() const
{
    return dynamic_cast<platform::StatusBar&>(*Controls().Find("StatusBar1"));
}
ctlIconPanel& ctlSGStatusBar::ctlDeviceDiagIcons() const
{
    return dynamic_cast<ctlIconPanel&>(*Controls().Find("ctlDeviceDiagIcons"));
}
platform::ProgressBar& ctlSGStatusBar::ProgressBar1() const
{
    return dynamic_cast<platform::ProgressBar&>(*Controls().Find("ProgressBar1"));
}
platform::ImageList& ctlSGStatusBar::imlIcons() const
{
    return dynamic_cast<platform::ImageList&>(*Controls().Find("imlIcons"));
}
platform::Timer& ctlSGStatusBar::tmrCommInProgressCycle() const
{
    return dynamic_cast<platform::Timer&>(*Controls().Find("tmrCommInProgressCycle"));
}

// Tells which picture the panel got at its last full refresh. The result is empty when the key had
// no picture.
std::string ctlSGStatusBar::PanelPictureKey(int32_t panel) const
{
    const auto it = pictureKeys_.find(panel);
    return it == pictureKeys_.end() ? std::string() : it->second;
}

void ctlSGStatusBar::Initialize()
{
    platform::Control::SetBackColor(platform::vbMenuBar);
    auto& bar = StatusBar1();
    bar.SetBackColor(platform::vbMenuBar);
    // Each panel carries its name as key, so lookups still find it after SetPanelPosition has
    // changed the order.
    for (int32_t p = 1; p <= kPanels; ++p) bar.AddPanel(0, PanelKey(p));
    StatusPictures::Fill(imlIcons(), kIcons);
    connections_.emplace_back(tmrCommInProgressCycle().Tick.Connect([this] { OnBlinkTimer(); }));
    // One icon for each diagnosis state, so that icon i can stand for state i when all of them are
    // shown.
    ctlDeviceDiagIcons().SetIconsCount(kDiagStates);
    // Comes last because it needs the panels, the pictures and the six icons.
    RefreshAllPanels();
}

// --- partners ---

std::shared_ptr<IPrivateCycle> ctlSGStatusBar::ExtensionCycle() const
{
    // Looked up on each call, so the forwarding methods notice an extension that registers later
    // or goes away. nullptr makes them fall back to their defaults.
    const auto extension = site_.Lookup<IPrivateStatusBarExtension>("StatusbarExtension");
    return extension ? extension->Cycle() : nullptr;
}

void ctlSGStatusBar::Show()
{
    // Partners can look the bar up by this name from here until Hide takes it out again.
    site_.Register(shared_from_this(), "SGStatusbar");
}

void ctlSGStatusBar::Hide()
{
    site_.Unregister(this);
}

void ctlSGStatusBar::Announce(const std::string& name)
{
    if (!reading_) PropertyChanged(name);
}

// Creates a dictionary of its own on first use, which covers texts asked for before
// PublishLanguage has supplied one.
clsCompDictionary& ctlSGStatusBar::Dictionary()
{
    if (!dictionary_) dictionary_ = std::make_shared<clsCompDictionary>();
    return *dictionary_;
}

std::string ctlSGStatusBar::Text(const std::string& key, const char* attribute)
{
    return key.empty() ? std::string() : Dictionary().GetDictText(TypeName(), key, attribute);
}

// --- states ---

void ctlSGStatusBar::SetKeyedState(int32_t& field, int32_t value, const std::string& key, int32_t panel,
                                   const char* name)
{
    // An empty key means that the value lies outside its enum, so the old state stays. The field
    // is stored before the refresh because RefreshPanel reads the state from the member, not from
    // an argument.
    if (value == field || key.empty()) return;
    field = value;
    RefreshPanel(panel);
    Announce(name);
}

void ctlSGStatusBar::SetFlagState(bool& field, bool value, int32_t panel, const char* name)
{
    if (value == field) return;
    field = value;
    RefreshPanel(panel);
    Announce(name);
}

// Differs from the other state setters in that the partners below are told even when the state is
// unchanged. Only an unknown new state returns before that.
void ctlSGStatusBar::SetConnectState(int32_t state)
{
    if (state != connectState_) {
        if (ConnectStateKey(state).empty()) return;
        connectState_ = state;
        RefreshPanel(sbpConnectState);
        Announce("ConnectState");
    }
    const auto browser = site_.FindNavBrowser();
    if (!browser) return;
    // The extension first gets the connect state and then applies its cyclic refresh, so the
    // second step can work with the new state. The connectState_ member is passed, which at this
    // point equals the argument.
    if (const auto extension =
            platform::QueryInterface<IPrivateStatusBarExtension>(browser->NavStatusBarExt()))
        extension->UpdateCyclicRefreshEnabled(static_cast<ConnectStateConstants>(connectState_));
    if (const auto control = std::dynamic_pointer_cast<ctlStatusBarExtension>(browser->NavStatusBarExt()))
        control->ApplyCyclicRefresh();
    if (const auto toolbar = platform::QueryInterface<IPrivateStdToolbar>(browser->NavToolbar()))
        toolbar->UpdateStdToolbarReadWriteButton();
}

void ctlSGStatusBar::SetCommInProgress(bool active)
{
    if (active == commInProgress_) return;
    commInProgress_ = active;
    // Each activation starts with the first blink picture, wherever the last one stopped. The
    // timer runs only while communication is active.
    blinkState_ = 1;
    RefreshPanel(sbpCommInProgress);
    tmrCommInProgressCycle().SetEnabled(active);
    Announce("CommInProgress");
}

void ctlSGStatusBar::SetDataSourceState(int32_t state)
{
    SetKeyedState(dataSourceState_, state, DataSourceStateKey(state), sbpDataSourceState, "DataSourceState");
}

void ctlSGStatusBar::SetInstanceDataSet(int32_t state)
{
    SetKeyedState(instanceDataSet_, state, InstanceDataSetKey(state), sbpInstanceDataSet, "InstanceDataSet");
}

void ctlSGStatusBar::SetUserRole(int32_t role)
{
    SetKeyedState(userRole_, role, UserRoleKey(role), sbpUserRole, "UserRole");
}

void ctlSGStatusBar::SetChangesOnDevice(bool active)
{
    SetFlagState(changesOnDevice_, active, sbpChangesOnDevice, "ChangesOnDevice");
}

void ctlSGStatusBar::SetDirectMode(bool active)
{
    SetFlagState(directMode_, active, sbpDirectMode, "DirectMode");
}

// State 0 and states above 6 answer false, which also keeps them away from DiagBit.
bool ctlSGStatusBar::DeviceDiagState(int32_t state) const
{
    return state >= 1 && state <= kDiagStates && (activeDiag_ & DiagBit(state)) != 0;
}

// With one-last display, the mask is emptied first, so at most the newly set state remains: with
// state 1 active, setting state 4 turns the mask from 1 into 8. With the other types the bits add
// up and the same call gives 9.
void ctlSGStatusBar::SetDeviceDiagState(int32_t state, bool active)
{
    if (DeviceDiagStateKey(state).empty() || active == DeviceDiagState(state)) return;
    if (diagPanelType_ == dptOneLastStatusVisible) activeDiag_ = 0;
    // ddsNone has no bit. Setting it active with one-last display therefore just clears what was
    // active.
    if (state >= 1) activeDiag_ = active ? (activeDiag_ | DiagBit(state)) : (activeDiag_ & ~DiagBit(state));
    ShowDiagnosisState(state, false);
}

bool ctlSGStatusBar::DeviceDiagStateEnabled(int32_t state) const
{
    return state >= 1 && state <= kDiagStates && (enabledDiag_ & DiagBit(state)) != 0;
}

// The enabled states have a mask of their own, so a change here leaves the active states as they
// are.
void ctlSGStatusBar::SetDeviceDiagStateEnabled(int32_t state, bool enabled)
{
    if (state < 1 || state > kDiagStates || enabled == DeviceDiagStateEnabled(state)) return;
    enabledDiag_ = enabled ? (enabledDiag_ | DiagBit(state)) : (enabledDiag_ & ~DiagBit(state));
    ShowDiagnosisState(state, false);
}

void ctlSGStatusBar::SetDiagPanelType(int32_t type)
{
    if (type == diagPanelType_) return;
    diagPanelType_ = type;
    // The full redraw is needed because the types differ in how many icons are visible and in what
    // icon 1 stands for.
    ShowDiagnosisState(ddsNone, true);
    Announce("DiagPanelType");
}

float ctlSGStatusBar::ProgressBarMax() const
{
    return ProgressBar1().Max();
}

void ctlSGStatusBar::SetProgressBarMax(float max)
{
    auto& bar = ProgressBar1();
    // A maximum the bar cannot take (not above its minimum) is refused.
    if (max == bar.Max() || max <= bar.Min()) return;
    bar.SetMax(max);
    RefreshProgressPanel();
    Announce("ProgressBarMax");
}

float ctlSGStatusBar::ProgressBarValue() const
{
    return ProgressBar1().Value();
}

// With a range of 0 to 100, a value of 130 is stored as 100. The value is neither announced nor
// saved with the properties, unlike the maximum.
void ctlSGStatusBar::SetProgressBarValue(float value)
{
    auto& bar = ProgressBar1();
    if (value == bar.Value()) return;
    // Values outside the range are held at its ends.
    bar.SetValue(std::clamp(value, bar.Min(), bar.Max()));
    RefreshProgressPanel();
}

void ctlSGStatusBar::SetPanelSizeBehaviour(int32_t behaviour)
{
    if (behaviour == panelSizeBehaviour_) return;
    panelSizeBehaviour_ = behaviour;
    Announce("PanelSizeBehaviour");
    RefreshAllPanels();
}

void ctlSGStatusBar::SetPanelMinWidth(float pixels)
{
    // The negated comparison also refuses NaN, for which every ordered comparison is false.
    if (pixels == panelMinWidth_ || !(pixels >= 0)) return;
    panelMinWidth_ = pixels;
    Announce("PanelMinWidth");
    RefreshAllPanels();
}

void ctlSGStatusBar::SetToolTipsEnabled(bool enabled)
{
    if (enabled == toolTipsEnabled_) return;
    toolTipsEnabled_ = enabled;
    Announce("ToolTipsEnabled");
    RefreshAllPanels();
}

// Positions count from 1, so 0 means that the panel number is unknown or the strip has no such
// panel.
int32_t ctlSGStatusBar::PanelPosition(int32_t panel) const
{
    const auto* p = PanelKey(panel).empty() ? nullptr : StatusBar1().FindPanel(Variant(PanelKey(panel)));
    return p ? p->Index() : 0;
}

void ctlSGStatusBar::SetPanelPosition(int32_t panel, int32_t position)
{
    const std::string key = PanelKey(panel);
    auto& bar = StatusBar1();
    // A position the strip cannot take is refused before anything is removed.
    if (key.empty() || position < 1 || position > bar.PanelCount() || PanelPosition(panel) == position)
        return;
    // The old panel's looks are copied out now, because the reference must not be used once the
    // panel is removed.
    const auto& old = bar.Panel(Variant(key));
    const int alignment = old.Alignment();
    const int bevel = old.Bevel();
    const int style = old.Style();
    const bool visible = old.Visible();
    bar.RemovePanel(Variant(key));
    // The old panel has to go first, since the new one takes the same key. The position counts
    // without it: moving one of nine panels to 9 puts it behind the eight that are left.
    auto& moved = bar.AddPanel(position, key);
    moved.SetAlignment(alignment);
    moved.SetBevel(bevel);
    moved.SetStyle(style);
    moved.SetVisible(visible);
    // Picture, text, tool tip and widths were not copied; the refresh sets them again from the
    // current state.
    RefreshPanel(panel);
}

bool ctlSGStatusBar::PanelVisible(int32_t panel) const
{
    const auto* p = PanelKey(panel).empty() ? nullptr : StatusBar1().FindPanel(Variant(PanelKey(panel)));
    return p && p->Visible();
}

void ctlSGStatusBar::SetPanelVisible(int32_t panel, bool visible)
{
    auto* p = PanelKey(panel).empty() ? nullptr : StatusBar1().FindPanel(Variant(PanelKey(panel)));
    if (!p || p->Visible() == visible) return;
    p->SetVisible(visible);
    // Showing or hiding a panel can shift its neighbours, and the embedded controls have to follow
    // their panels.
    LayoutEmbeddedControls();
}

// The texts are measured before the refresh because the maximized panel width is taken from those
// measurements. After a null dictionary, the next text lookup creates a default one.
void ctlSGStatusBar::PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary)
{
    dictionary_ = CompDictionary;
    MeasureStateTexts();
    RefreshAllPanels();
}

// --- pictures ---

QPixmap ctlSGStatusBar::PictureOf(const std::string& key) const
{
    const auto* image = key.empty() ? nullptr : imlIcons().Find(Variant(key));
    return image ? image->Picture : QPixmap();
}

// Returns false only when the same picture is already stored. A null picture removes the entry, so
// that state then shows none.
bool ctlSGStatusBar::ReplaceStateImage(const std::string& key, QPixmap& picture)
{
    auto& list = imlIcons();
    if (const auto* current = list.Find(Variant(key))) {
        if (current->Picture.cacheKey() == picture.cacheKey()) return false;
        list.Remove(Variant(key));
    }
    // The caller's variable receives the picture as the list holds it. Passing that one in again
    // matches the cache key above and changes nothing.
    if (!picture.isNull()) picture = list.Add(key, picture).Picture;
    return true;
}

// An unknown state gives an empty key and leaves the list untouched.
void ctlSGStatusBar::ReplaceAndRefresh(const std::string& key, QPixmap& picture, int32_t panel)
{
    if (!key.empty() && ReplaceStateImage(key, picture)) RefreshPanel(panel);
}

void ctlSGStatusBar::SetConnectStateIcon(int32_t index, QPixmap& picture)
{
    ReplaceAndRefresh(ConnectStateKey(index), picture, sbpConnectState);
}
QPixmap ctlSGStatusBar::ConnectStateIcon(int32_t index) const
{
    return PictureOf(ConnectStateKey(index));
}
void ctlSGStatusBar::SetDataSourceStateIcon(int32_t index, QPixmap& picture)
{
    ReplaceAndRefresh(DataSourceStateKey(index), picture, sbpDataSourceState);
}
QPixmap ctlSGStatusBar::DataSourceStateIcon(int32_t index) const
{
    return PictureOf(DataSourceStateKey(index));
}
void ctlSGStatusBar::SetInstanceDataSetIcon(int32_t index, QPixmap& picture)
{
    ReplaceAndRefresh(InstanceDataSetKey(index), picture, sbpInstanceDataSet);
}
QPixmap ctlSGStatusBar::InstanceDataSetIcon(int32_t index) const
{
    return PictureOf(InstanceDataSetKey(index));
}
void ctlSGStatusBar::SetChangesOnDeviceIcon(bool value, QPixmap& picture)
{
    ReplaceAndRefresh(value ? "codActive" : "codInactive", picture, sbpChangesOnDevice);
}
QPixmap ctlSGStatusBar::ChangesOnDeviceIcon(bool value) const
{
    return PictureOf(value ? "codActive" : "codInactive");
}
void ctlSGStatusBar::SetDirectModeIcon(bool value, QPixmap& picture)
{
    ReplaceAndRefresh(value ? "drmActive" : "drmInactive", picture, sbpDirectMode);
}
QPixmap ctlSGStatusBar::DirectModeIcon(bool value) const
{
    return PictureOf(value ? "drmActive" : "drmInactive");
}

void ctlSGStatusBar::SetCommInProgressIcon(bool value, int32_t stateNum, QPixmap& picture)
{
    if (!ReplaceStateImage(CommInProgressKey(value, stateNum), picture)) return;
    // The new picture may lengthen or shorten the blink sequence, so the count is renewed before
    // the panel asks for the current step.
    CountBlinkImages();
    RefreshPanel(sbpCommInProgress);
}
QPixmap ctlSGStatusBar::CommInProgressIcon(bool value, int32_t stateNum) const
{
    return PictureOf(CommInProgressKey(value, stateNum));
}

void ctlSGStatusBar::SetDeviceDiagStateIcon(int32_t state, bool ActiveState, QPixmap& picture)
{
    const std::string key = DeviceDiagStateKey(state);
    // The picture for an inactive state has the suffix "Inactive", as in ddsFailureInactive. For
    // the state ddsInactive this gives ddsInactiveInactive.
    if (key.empty() || !ReplaceStateImage(ActiveState ? key : key + "Inactive", picture)) return;
    ShowDiagnosisState(state, false);
}
QPixmap ctlSGStatusBar::DeviceDiagStateIcon(int32_t state, bool ActiveState) const
{
    const std::string key = DeviceDiagStateKey(state);
    return key.empty() ? QPixmap() : PictureOf(ActiveState ? key : key + "Inactive");
}

// Counts the numbered pictures from 1 up to the first gap. With cipActive1 and cipActive2 the
// search stops at 3 and the count is 2; with 1 and 3 it would be 1.
void ctlSGStatusBar::CountBlinkImages()
{
    int32_t n = 1;
    while (imlIcons().Find(Variant(CommInProgressKey(true, n)))) ++n;
    blinkCount_ = n - 1;
    // Removing pictures can leave the current step without one, so the sequence starts over.
    if (blinkState_ > blinkCount_) blinkState_ = 1;
}

// With two pictures the steps run 1, 2, 1, because 3 % 2 is 1. With one picture they alternate
// between 1 and 0, and step 0 asks for the key cipActive without a number. The test for a count
// above 0 prevents a division by zero.
void ctlSGStatusBar::OnBlinkTimer()
{
    ++blinkState_;
    if (blinkState_ > blinkCount_ && blinkCount_ > 0) blinkState_ %= blinkCount_;
    RefreshPanel(sbpCommInProgress);
}

// --- panels ---

int ctlSGStatusBar::PanelHeight() const
{
    return platform::TwipsToPx(ScaleHeight());
}

void ctlSGStatusBar::RefreshAllPanels()
{
    for (int32_t p = 1; p <= kPanels; ++p) RefreshPanel(p);
}

// Connect state, data source and user role show a text beside the picture; the other panels drawn
// by ShowPanelState leave the text alone.
void ctlSGStatusBar::RefreshPanel(int32_t panel)
{
    switch (panel) {
        case sbpConnectState:
            return ShowPanelState(panel, ConnectStateKey(connectState_), true, "");
        case sbpCommInProgress:
            // The text key carries no blink number, so the tool tip stays the same while the
            // pictures alternate.
            return ShowPanelState(panel, CommInProgressKey(commInProgress_, blinkState_), false,
                                  commInProgress_ ? "cipActive" : "cipInactive");
        case sbpDataSourceState:
            return ShowPanelState(panel, DataSourceStateKey(dataSourceState_), true, "");
        case sbpInstanceDataSet:
            return ShowPanelState(panel, InstanceDataSetKey(instanceDataSet_), false, "");
        case sbpChangesOnDevice:
            return ShowPanelState(panel, changesOnDevice_ ? "codActive" : "codInactive", false, "");
        case sbpDirectMode:
            return ShowPanelState(panel, directMode_ ? "drmActive" : "drmInactive", false, "");
        case sbpDeviceDiagState:
            return ShowDiagnosisState(ddsNone, true);
        case sbpUserRole:
            return ShowPanelState(panel, UserRoleKey(userRole_), true, "");
        case sbpProgressBar:
            return RefreshProgressPanel();
        default:
            return;
    }
}

void ctlSGStatusBar::ShowPanelState(int32_t panel, const std::string& pictureKey, bool textShown,
                                    const std::string& textKey)
{
    // The picture key serves for the texts too unless a separate text key is given.
    auto* p = StatusBar1().FindPanel(Variant(PanelKey(panel)));
    if (!p) return;
    const std::string key = textKey.empty() ? pictureKey : textKey;
    const QPixmap picture = PictureOf(pictureKey);
    const int height = PanelHeight();
    int iconRoom = height;
    // The pixmap width is divided by its device pixel ratio to get logical pixels, and 4 are added
    // as margin. At a panel height of 22, a picture 18 wide needs 22 and one 24 wide needs 28.
    if (!picture.isNull())
        iconRoom = std::max(height, static_cast<int>(picture.width() / picture.devicePixelRatio()) + 4);
    // A resize changes no state, so picture, text and tool tip keep their values and just the
    // widths below are worked out again.
    if (!resizing_) {
        p->SetPicture(picture);
        pictureKeys_[panel] = picture.isNull() ? std::string() : pictureKey;
        if (textShown) p->SetText(Text(key, "text"));
        p->SetToolTipText(toolTipsEnabled_ ? Text(key, "tooltip") : std::string());
    }
    // Widths exist only for the three panels with text, and only after MeasureStateTexts has run.
    // Otherwise 0 is used.
    const auto entry = textWidths_.find(std::to_string(panel));
    const float textWidth = entry == textWidths_.end() ? 0 : entry->second;
    // -1 means that the minimum width stays as it is, which happens for a size behaviour not
    // listed in the switch.
    float minWidth = -1;
    int autoSize = p->AutoSize();
    switch (panelSizeBehaviour_) {
        case psbMaximizedFixed:
            autoSize = platform::sbrNoAutoSize;
            // Leaves room for the widest text of any state, so the panel keeps its width when the
            // state changes: a text of 80 pixels and an icon room of 22 give 102.
            minWidth = textShown ? textWidth + static_cast<float>(iconRoom) : static_cast<float>(iconRoom);
            break;
        case psbContentAdjusted:
            autoSize = platform::sbrContents;
            minWidth = static_cast<float>(iconRoom);
            break;
        case psbContentAdjustedWithMin:
            autoSize = platform::sbrContents;
            // The configured minimum applies to panels with text; a panel with just a picture gets
            // the room of its icon.
            minWidth = textShown ? panelMinWidth_ : static_cast<float>(iconRoom);
            break;
        case psbFixed:
            autoSize = platform::sbrNoAutoSize;
            minWidth = textShown ? panelMinWidth_ : static_cast<float>(iconRoom);
            break;
        default:
            break;
    }
    if (p->AutoSize() != autoSize) p->SetAutoSize(autoSize);
    if (minWidth >= 0 && p->MinWidth() != minWidth * platform::TwipsPerPixel)
        p->SetMinWidth(minWidth * platform::TwipsPerPixel);
    LayoutEmbeddedControls();
}

// The highest number wins, so with states 1 and 4 active the result is 4. Without an active state
// it is ddsNone.
int32_t ctlSGStatusBar::HighestActiveState() const
{
    for (int32_t s = kDiagStates; s >= 1; --s) {
        if (DeviceDiagState(s)) return s;
    }
    return ddsNone;
}

// An empty key, or one without a picture, clears the icon, so an old state does not stay on
// display.
void ctlSGStatusBar::ShowDiagnosisIcon(int32_t icon, const std::string& key)
{
    auto& icons = ctlDeviceDiagIcons();
    icons.SetIcon(icon, PictureOf(key));
    icons.SetToolTip(icon, toolTipsEnabled_ ? Text(key, "tooltip") : std::string());
}

// Updates the icon of one state, or with all set works out the whole display from the active mask.
// State 0 is accepted, so full redraws pass ddsNone.
void ctlSGStatusBar::ShowDiagnosisState(int32_t state, bool all)
{
    if (DeviceDiagStateKey(state).empty()) return;
    auto& icons = ctlDeviceDiagIcons();
    if (diagPanelType_ == dptOneLastStatusVisible || diagPanelType_ == dptOnePriorStatusVisible) {
        // Both one-icon types use icon 1, whatever state it shows. The others are hidden, which
        // also narrows the icon panel.
        icons.SetIconVisible(1, true);
        for (int32_t i = 2; i <= kDiagStates; ++i) icons.SetIconVisible(i, false);
        std::string key;
        // The prior type shows the highest active state, whichever state has just changed. The
        // last type shows the changed state if it is active, and otherwise the key stays empty and
        // blanks the icon; on a full redraw it too takes the highest active state.
        if (diagPanelType_ == dptOnePriorStatusVisible || all)
            key = DeviceDiagStateKey(HighestActiveState());
        else if (DeviceDiagState(state))
            key = DeviceDiagStateKey(state);
        if (!resizing_) ShowDiagnosisIcon(1, key);
    } else if (diagPanelType_ == dptAllStatusVisible) {
        for (int32_t i = 1; i <= kDiagStates; ++i) icons.SetIconVisible(i, true);
        // The loop covers states 1 to 6 for a full redraw and otherwise just the one given. State
        // 0 has no icon and is skipped.
        for (int32_t t = all ? 1 : state; t <= (all ? kDiagStates : state); ++t) {
            if (t < 1 || resizing_) continue;
            ShowDiagnosisIcon(t, DeviceDiagStateKey(t) + (DeviceDiagState(t) ? "" : "Inactive"));
        }
    }
    // Auto size is switched off because LayoutEmbeddedControls sets this panel's width from the
    // icons. The minimum is a square of the panel height, enough for one icon.
    if (auto* p = StatusBar1().FindPanel(Variant(PanelKey(sbpDeviceDiagState)))) {
        if (p->AutoSize() != platform::sbrNoAutoSize) p->SetAutoSize(platform::sbrNoAutoSize);
        p->SetMinWidth(PxToTwips(PanelHeight()));
    }
    LayoutEmbeddedControls();
}

void ctlSGStatusBar::RefreshProgressPanel()
{
    if (auto* p = StatusBar1().FindPanel(Variant(PanelKey(sbpProgressBar)))) {
        // With spring sizing the progress panel takes up the room that the other panels leave.
        if (p->AutoSize() != platform::sbrSpring) p->SetAutoSize(platform::sbrSpring);
        p->SetMinWidth(PxToTwips(PanelHeight()));
    }
    LayoutEmbeddedControls();
}

// Places the icon panel and the progress bar inside their panels. The diagnosis panel comes first,
// because its width can shift the progress panel.
void ctlSGStatusBar::LayoutEmbeddedControls()
{
    auto& bar = StatusBar1();
    const platform::Twips height = PxToTwips(PanelHeight());
    if (bar.Height() != height) bar.SetHeight(height);
    // The controls are 4 pixels lower than the strip, and the lower limit of 0 keeps a very low
    // bar from giving a negative height.
    const platform::Twips inner = std::max<platform::Twips>(0, height - PxToTwips(4));
    auto& icons = ctlDeviceDiagIcons();
    if (auto* p = bar.FindPanel(Variant(PanelKey(sbpDeviceDiagState)))) {
        // The new height makes the icon panel recompute its own width, which is why the panel is
        // fitted afterwards. At an inner height of 18 and a distance of 5, six icons take 6 * 18 +
        // 5 * 5 = 133 pixels and the panel becomes 137 wide.
        icons.Move(p->Left() + PxToTwips(2), bar.Top() + PxToTwips(3), icons.Width(), inner);
        if (icons.Width() + PxToTwips(4) != p->Width()) p->SetWidth(icons.Width() + PxToTwips(4));
        // Fitting the width may have moved the panel, so its left edge is read again.
        icons.Move(p->Left() + PxToTwips(2), bar.Top() + PxToTwips(3));
    }
    if (auto* p = bar.FindPanel(Variant(PanelKey(sbpProgressBar)))) {
        ProgressBar1().Move(p->Left() + PxToTwips(2), bar.Top() + PxToTwips(3),
                            std::max<platform::Twips>(0, p->Width() - PxToTwips(4)), inner);
    }
}

// Finds the widest state text, in pixels, for each panel that shows one. The map's keys are the
// panel numbers as text, as ShowPanelState looks them up, and the second argument is the highest
// state of the enum. State 0 is not measured.
void ctlSGStatusBar::MeasureStateTexts()
{
    textWidths_.clear();
    auto widest = [this](std::string (*keyOf)(int32_t), int32_t last) {
        float width = 0;
        for (int32_t v = 1; v <= last; ++v)
            width = std::max(width, TextWidth(Text(keyOf(v), "text")) / platform::TwipsPerPixel);
        return width;
    };
    textWidths_["1"] = widest(&ConnectStateKey, 7);
    textWidths_["3"] = widest(&DataSourceStateKey, 9);
    textWidths_["8"] = widest(&UserRoleKey, 6);
}

// The strip gets its new width first, since the panel positions depend on it. A VbError from the
// refresh is dropped here so that resizing_ is still reset; left set, it would keep later
// refreshes from updating pictures and texts.
void ctlSGStatusBar::Resize()
{
    StatusBar1().SetWidth(ScaleWidth());
    resizing_ = true;
    try {
        RefreshAllPanels();
    } catch (const platform::VbError&) {
    }
    resizing_ = false;
}

// --- cycle ---

void ctlSGStatusBar::Start()
{
    // Showing the cycle reuses the communication panel, so starting it also starts the blink
    // timer. running_ records that a later change of the enable switch concerns this bar.
    cycleState_ = cscDynaStateOne;
    SetCommInProgress(true);
    running_ = true;
}

void ctlSGStatusBar::Halt()
{
    if (cycleState_ == cscOffline) return;
    cycleState_ = cscOffline;
    SetCommInProgress(false);
    running_ = false;
}

// Stops the display but leaves running_ set, so that FollowCyclicRefreshEnable can start it again
// when the refresh is enabled.
void ctlSGStatusBar::PauseCycleDisplay()
{
    if (cycleState_ == cscOffline) return;
    cycleState_ = cscOffline;
    SetCommInProgress(false);
}

// Reached through SetCyclicRefreshEnable. Before Start has been called, the switch has no effect
// on the display.
void ctlSGStatusBar::FollowCyclicRefreshEnable(bool enable)
{
    if (!running_) return;
    if (enable)
        Start();
    else
        PauseCycleDisplay();
}

// --- persistence ---

void ctlSGStatusBar::ReadProperties(const platform::PropertyBag& bag)
{
    using platform::CBool;
    using platform::CLng;
    using platform::CSng;
    // Change reports are held back while the stored values pass through the normal setters, which
    // still refuse values outside their ranges. A property missing from the bag keeps its current
    // value.
    reading_ = true;
    SetConnectState(CLng(bag.ReadProperty("ConnectState", Variant(connectState_))));
    // The blink pictures must be counted before the next line, which may start the blink timer.
    CountBlinkImages();
    SetCommInProgress(CBool(bag.ReadProperty("CommInProgress", Variant(commInProgress_))));
    SetDataSourceState(CLng(bag.ReadProperty("DataSourceState", Variant(dataSourceState_))));
    SetInstanceDataSet(CLng(bag.ReadProperty("InstanceDataSet", Variant(instanceDataSet_))));
    SetChangesOnDevice(CBool(bag.ReadProperty("ChangesOnDevice", Variant(changesOnDevice_))));
    SetDirectMode(CBool(bag.ReadProperty("DirectMode", Variant(directMode_))));
    SetDiagPanelType(CLng(bag.ReadProperty("DiagPanelType", Variant(diagPanelType_))));
    SetUserRole(CLng(bag.ReadProperty("UserRole", Variant(userRole_))));
    SetProgressBarMax(CSng(bag.ReadProperty("ProgressBarMax", Variant(ProgressBarMax()))));
    platform::Control::SetBackColor(static_cast<platform::OleColor>(
        CLng(bag.ReadProperty("BackColor", Variant(static_cast<int32_t>(BackColor()))))));
    SetPanelSizeBehaviour(CLng(bag.ReadProperty("PanelSizeBehaviour", Variant(panelSizeBehaviour_))));
    SetPanelMinWidth(CSng(bag.ReadProperty("PanelMinWidth", Variant(panelMinWidth_))));
    SetToolTipsEnabled(CBool(bag.ReadProperty("ToolTipsEnabled", Variant(toolTipsEnabled_))));
    // Values equal to the current ones make their setters return early, so a full refresh brings
    // each panel up to date.
    RefreshAllPanels();
    reading_ = false;
}

// The names must match those in ReadProperties. Diagnosis states, the progress value, panel
// positions and replaced pictures are not saved, so they have to be set again after loading.
void ctlSGStatusBar::WriteProperties(platform::PropertyBag& bag)
{
    bag.WriteProperty("ConnectState", Variant(connectState_));
    bag.WriteProperty("CommInProgress", Variant(commInProgress_));
    bag.WriteProperty("DataSourceState", Variant(dataSourceState_));
    bag.WriteProperty("InstanceDataSet", Variant(instanceDataSet_));
    bag.WriteProperty("ChangesOnDevice", Variant(changesOnDevice_));
    bag.WriteProperty("DirectMode", Variant(directMode_));
    bag.WriteProperty("DiagPanelType", Variant(diagPanelType_));
    bag.WriteProperty("UserRole", Variant(userRole_));
    bag.WriteProperty("ProgressBarMax", Variant(ProgressBarMax()));
    bag.WriteProperty("BackColor", Variant(static_cast<int32_t>(BackColor())));
    bag.WriteProperty("PanelSizeBehaviour", Variant(panelSizeBehaviour_));
    bag.WriteProperty("PanelMinWidth", Variant(panelMinWidth_));
    bag.WriteProperty("ToolTipsEnabled", Variant(toolTipsEnabled_));
}

}  // namespace wayfell
