/*
 * Runs a twelve-position button strip: clicks become events of the navigation browser and actions
 * on the navigation container, the tree and the headline, while hooked window messages let the
 * strip paint over a background colour. Buttons are addressed by public number, by strip position
 * and by key, and small tables translate between these. Buttons and PrintMenus store the chosen
 * position or key in the toolbar, and the proxies they return work on that shared choice.
 * Initialize loads the pictures, adds the buttons, connects the click handlers and hooks the
 * window last; Terminate takes the connections and the hook away before it frees the paint
 * buffers.
 */
#include "wayfell/panes/toolbar/ctlToolbar.h"

#include "platform/core/FlagGuard.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ToolBar.h"
#include "wayfell/container/ISGStatusBarSettings.h"
#include "wayfell/dictionary/clsCompDictionary.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStdHeadline.h"
#include "wayfell/frame/IPrivateTreeView.h"
#include "wayfell/frame/SubClassPaintSDK.h"
#include "wayfell/frame/SubclassHelpers.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/WayfellPictures.h"
#include "wayfell/panes/headline/ctlHeadline.h"
#include "wayfell/panes/toolbar/ToolbarButtonProxy.h"
#include "wayfell/panes/toolbar/ToolbarPrintMenuProxy.h"

namespace wayfell {

using platform::ControlKind;
using platform::ToolBarButton;
using platform::Variant;

namespace {

// One strip position. Separators have an empty key and an empty image, which ApplyFormToolTips and
// ImageKeyFor rely on.
struct ButtonRow {
    const char* key;  // also the dictionary key of the form's tool tip
    int style;
    const char* image;
};

// Positions 1-12 of the strip.
constexpr ButtonRow kButtons[ctlToolbar::kButtonCount] = {
    {"btOverview", platform::tbrDefault, "btTreeViewUp"},
    {"btIdentArea", platform::tbrDefault, "btIdentAreaUp"},
    {"", platform::tbrSeparator, ""},
    {"btRead", platform::tbrDefault, "btRead"},
    {"btWrite", platform::tbrDefault, "btWrite"},
    {"btCycle", platform::tbrDefault, "btCycleUp"},
    {"", platform::tbrSeparator, ""},
    {"btManual", platform::tbrDefault, "btManual"},
    {"btHelp", platform::tbrDefault, "btHelp"},
    {"", platform::tbrSeparator, ""},
    {"btSearch", platform::tbrDefault, "btSearch"},
    {"btPrint", platform::tbrDropdown, "btPrint"},
};

// The messages of the strip's window whose handling the toolbar takes over.
constexpr int32_t kHookedMessages[] = {WM_PAINT, WM_ERASEBKGND, WM_DESTROY};

// The order here is the order of the pictures in all three image lists. It differs from the button
// order; buttons find their pictures by key.
constexpr const char* kImageKeys[ctlToolbar::kButtonCount] = {
    "btTreeViewUp", "btTreeViewDown", "btManual",      "btHelp",          "btRead",    "btWrite",
    "btSearch",     "btPrint",        "btIdentAreaUp", "btIdentAreaDown", "btCycleUp", "btCycleDown"};

// Button numbers (1-12) that name a button, with their default visibility in the property bag.
struct PersistedButton {
    int32_t number;
    bool visible;
};
// Numbers 2 and 5 are absent because they have no strip position; ReadProperties and
// WriteProperties subtract 1 from the position to index the tool tips, so a number without a
// position must not be added.
constexpr PersistedButton kPersisted[] = {{1, true},  {3, true},  {4, true},   {6, true},  {7, false},
                                          {8, false}, {9, false}, {10, false}, {11, true}, {12, false}};

// The index is the public button number and the value its position on the strip, with 0 for none.
// Number 3 (btRead) sits at position 4, while 11 and 12 lead back to positions 2 and 6. Number 8
// leads to the separator at position 10; the separators at 3 and 7 have no number.
constexpr int kPositionOf[13] = {0, 1, 0, 4, 5, 0, 8, 9, 10, 11, 12, 2, 6};

// Builds property names from the public number, not the position: number 3 with ".Visible" gives
// "StdToolBarButton3.Visible". Saved properties are found by these names, so the numbers must stay
// stable.
std::string ButtonKey(const char* part, int32_t number, const char* suffix)
{
    return std::string(part) + std::to_string(number) + suffix;
}

}  // namespace

ctlToolbar::ctlToolbar() : UserControl("ctlToolbar") {}

// Returns 0 for numbers outside 1 to 12 as well as for 2 and 5, so callers have one value to test.
int ctlToolbar::ButtonIndexOf(int32_t number)
{
    return number >= 1 && number <= 12 ? kPositionOf[number] : 0;
}

// The reverse lookup: position 4 gives number 3, and the separators at 3 and 7 give 0. Position 0
// has to be excluded, since numbers 2 and 5 hold 0 in the table and would match.
int32_t ctlToolbar::ButtonConstantOf(int position)
{
    for (int32_t n = 1; n <= 12; ++n) {
        if (kPositionOf[n] == position && position != 0) return n;
    }
    return 0;
}

// Three buttons have separate pictures for pressed and raised. The others use their button key as
// picture key and ignore the pressed value, so number 3 gives "btRead" either way. The result is
// empty where the number has no position or leads to a separator.
std::string ctlToolbar::ImageKeyFor(int32_t number, int pressed)
{
    switch (number) {
        case stbcNavigationBtn:
            return pressed ? "btTreeViewDown" : "btTreeViewUp";
        case stbcIdentAreaBtn:
            return pressed ? "btIdentAreaDown" : "btIdentAreaUp";
        case stbcCycleBtn:
            return pressed ? "btCycleDown" : "btCycleUp";
        default: {
            const int p = ButtonIndexOf(number);
            return p == 0 ? std::string() : std::string(kButtons[p - 1].key);
        }
    }
}

const platform::FormTable& ctlToolbar::Form() const
{
    using platform::Variant;
    // One set of design properties serves all three lists, so their pictures share size and mask
    // colour.
    static const std::vector<platform::DesignProperty> kList = {
        {"ImageWidth", int32_t{18}},
        {"ImageHeight", int32_t{18}},
        {"MaskColor", static_cast<int32_t>(kMaskColor)},
        {"UseMaskColor", true}};
    static const platform::FormTable table = {
        {ControlKind::ToolBar, "StdToolbar", -1, "", 0, 0, 8130, 360, {}},
        {ControlKind::ImageList, "imglst", -1, "", 0, 0, 0, 0, kList},
        {ControlKind::ImageList, "imglstDisabled", -1, "", 0, 0, 0, 0, kList},
        {ControlKind::ImageList, "imglstHot", -1, "", 0, 0, 0, 0, kList},
    };
    return table;
}

platform::ToolBar& ctlToolbar::StdToolbar() const
{
    return dynamic_cast<platform::ToolBar&>(*Controls().Find("StdToolbar"));
}
platform::ImageList& ctlToolbar::imglst() const
{
    return dynamic_cast<platform::ImageList&>(*Controls().Find("imglst"));
}
platform::ImageList& ctlToolbar::imglstHot() const
{
    return dynamic_cast<platform::ImageList&>(*Controls().Find("imglstHot"));
}
platform::ImageList& ctlToolbar::imglstDisabled() const
{
    return dynamic_cast<platform::ImageList&>(*Controls().Find("imglstDisabled"));
}

void ctlToolbar::SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document)
{
    site_.SetDocument(document);
}

// --- life cycle ---

void ctlToolbar::LoadPictures()
{
    // Each list receives the same keys in the same order. ReplaceListImage depends on this when it
    // takes key and position from the hot list and applies them to another one.
    const std::pair<platform::ImageList*, const char*> lists[] = {
        {&imglst(), "Normal"}, {&imglstDisabled(), "Disabled"}, {&imglstHot(), "Hot"}};
    for (const auto& [list, group] : lists) {
        const QSize size(list->ImageWidth(), list->ImageHeight());
        for (const char* key : kImageKeys) {
            list->Add(key, WayfellPictures::Load(std::string("Toolbar/") + group, key, size));
        }
    }
}

void ctlToolbar::Initialize()
{
    // The strip paints in the host's colour until the host sets one of its own (never black).
    backColor_ = Ambient().BackColor;
    // The lists are filled before the strip receives them and before the buttons name their
    // pictures by key.
    LoadPictures();
    platform::ToolBar& strip = StdToolbar();
    strip.SetImages(&imglst());
    strip.SetHotImages(&imglstHot());
    strip.SetDisabledImages(&imglstDisabled());
    for (const ButtonRow& row : kButtons) strip.AddButton(row.key, row.style, row.image);
    // No tool tips of the host's are known yet, so the strip starts with the texts from the
    // dictionary.
    ApplyFormToolTips();
    // The handlers capture this toolbar, so the connections are kept and cut in Terminate.
    connections_.emplace_back(strip.ButtonClick.Connect([this](ToolBarButton& b) { HandleButtonClick(&b); }));
    connections_.emplace_back(
        strip.ButtonDropDown.Connect([this](ToolBarButton& b) { OnButtonDropDown(b); }));
    connections_.emplace_back(
        strip.ButtonMenuClick.Connect([this](platform::ToolBarButtonMenu& entry, ToolBarButton& parent) {
            OnButtonMenuClick(entry, parent);
        }));
    HookToolbar();
}

void ctlToolbar::InitProperties()
{
    // Resets the cycle settings of whichever status bar is registered; the style-guide bar is
    // asked for only where there is no "Statusbar".
    if (auto statusBar = site_.Lookup<IPrivateStatusBar>("Statusbar")) {
        statusBar->SetDataState(dscInitial);
        statusBar->SetConnectState(cscNone);
        // Runs after the connect state is reset, because with AutoConnect the enabling rule reads
        // that state back from the status bar.
        UpdateStdToolbarReadWriteButton();
        if (auto cycle = statusBar->Cycle()) {
            cycle->SetCyclicRefresh(0);
            cycle->SetInterval(5000);
        }
    } else if (auto cycle = site_.Lookup<IPrivateCycle>("SGStatusbar")) {
        cycle->SetCyclicRefresh(0);
        cycle->SetInterval(5000);
    }
    background_ = fvColor;
}

void ctlToolbar::ReadProperties(const platform::PropertyBag& bag)
{
    // Keeps SetButtonToolTipText from reporting a property change for values that are just being
    // loaded.
    loading_ = true;
    stripVisible_ = platform::CBool(bag.ReadProperty("StdToolbar.Visible", true));
    for (const PersistedButton& b : kPersisted) {
        const int p = ButtonIndexOf(b.number);
        // Goes straight to the strip's button and not through SetButtonVisible, so the separators
        // are not worked out again for each loaded value.
        StdToolbar().Button(p).SetVisible(platform::CBool(
            bag.ReadProperty(ButtonKey("StdToolBarButton", b.number, ".Visible"), b.visible)));
        // SetButtonToolTipText acts on the positioned button, so the position has to be set before
        // the call.
        positionedButton_ = p;
        SetButtonToolTipText(platform::CStr(bag.ReadProperty(
            ButtonKey("StdToolBarButton", b.number, ".ToolTipText"), toolTips_[static_cast<size_t>(p - 1)])));
    }
    loading_ = false;
    background_ =
        static_cast<efvBackground>(platform::CLng(bag.ReadProperty("Background", int32_t{fvColor})));
    // At design time the hook is taken off again and the strip paints itself without the
    // background colour.
    if (!Ambient().UserMode) UnhookToolbar();
}

void ctlToolbar::WriteProperties(platform::PropertyBag& bag)
{
    bag.WriteProperty("StdToolbar.Visible", stripVisible_, Variant(true));
    // Names and visibility defaults must stay the same as in ReadProperties, or a saved button
    // would load with another state.
    for (const PersistedButton& b : kPersisted) {
        const int p = ButtonIndexOf(b.number);
        bag.WriteProperty(ButtonKey("StdToolBarButton", b.number, ".Visible"),
                          StdToolbar().Button(p).Visible(), Variant(b.visible));
        positionedButton_ = p;
        bag.WriteProperty(ButtonKey("StdToolBarButton", b.number, ".ToolTipText"),
                          toolTips_[static_cast<size_t>(p - 1)]);
    }
}

void ctlToolbar::Show()
{
    site_.Register(shared_from_this(), "ToolBar");
    // Shows the identification button as pressed without asking the headline; the next handled
    // click sets it from the real state through SyncToggleButtons.
    SetButtonState("btIdentArea", 1, "btIdentAreaDown");
}

void ctlToolbar::Hide()
{
    site_.Unregister(this);
}

void ctlToolbar::Resize()
{
    // Keeps a failure to size the strip from leaving the resize event.
    try {
        StdToolbar().SetWidth(ScaleWidth());
    } catch (const std::exception&) {
    }
}

void ctlToolbar::Terminate()
{
    // The order matters: first no more clicks arrive, then no more paints, and after that nothing
    // can fill the buffers again. The unhooking does nothing if WM_DESTROY has already done it.
    connections_.clear();
    UnhookToolbar();
    composite_.Release();
}

// --- IPrivateStdToolbar ---

void ctlToolbar::SetScaleWidth(float width)
{
    UserControl::SetWidth(static_cast<platform::Twips>(width));
}

void ctlToolbar::SetVisible(bool visible)
{
    // Visibility belongs to the browser's "ToolBar" frame, not to this control. Without a browser
    // or a frame the put has no effect and Visible answers false.
    if (auto browser = site_.FindNavBrowser()) {
        if (auto frame = browser->GetFrame("ToolBar")) frame->SetVisible(visible);
    }
}

bool ctlToolbar::Visible()
{
    auto browser = site_.FindNavBrowser();
    auto frame = browser ? browser->GetFrame("ToolBar") : nullptr;
    return frame && frame->Visible();
}

std::shared_ptr<IPrivateStdToolbarButton> ctlToolbar::Buttons(StdToolbarButtonConstants Index)
{
    // This is the shared choice that the returned proxy works on, so a later call also redirects
    // proxies handed out earlier. A number without a position stores 0, for which the tool-tip
    // calls raise error 9.
    positionedButton_ = ButtonIndexOf(Index);
    return std::make_shared<ToolbarButtonProxy>(shared_from_this());
}

// Hands out the strip's own button object and leaves the positioned button unchanged, unlike
// Buttons.
platform::ComObjectPtr ctlToolbar::ButtonsOfToolbar(StdToolbarButtonConstants Index)
{
    return StdToolbar().ButtonObject(ButtonIndexOf(Index));
}

platform::ToolBarButton& ctlToolbar::PrintButton() const
{
    return StdToolbar().Button(ButtonIndexOf(stbcPrintbtn));
}

int32_t ctlToolbar::PrintMenuCount()
{
    return PrintButton().MenuCount();
}

// Answers from the buttons and not from the lock flag, so it is also true when the enabling rule
// has disabled both without a lock.
bool ctlToolbar::ReadWriteButtonsLocked()
{
    const auto& strip = StdToolbar();
    return !strip.Button("btRead").Enabled() && !strip.Button("btWrite").Enabled();
}

void ctlToolbar::SetReadWriteButtonsLocked(bool locked)
{
    // The lock stays in force over later runs of the enabling rule until it is released.
    readWriteLocked_ = locked;
    if (locked) {
        StdToolbar().Button("btRead").SetEnabled(false);
        StdToolbar().Button("btWrite").SetEnabled(false);
    } else {
        // Releasing the lock does not enable the buttons by itself; the rule decides again from
        // the parameters and the connection.
        UpdateStdToolbarReadWriteButton();
    }
}

// The button-face colour means no background of its own, so the strip's native paint takes over;
// other colours select the composite paint. The change shows at the next paint, and setting the
// present colour again leaves the background mode alone.
void ctlToolbar::SetBackColor(platform::OleColor color)
{
    if (color == backColor_) return;
    backColor_ = color;
    background_ = color == platform::vbButtonFace ? fvgNone : fvColor;
}

// --- painting ---

void ctlToolbar::HookToolbar()
{
    // Removing an existing hook first keeps a message from being attached twice.
    UnhookToolbar();
    // The window is remembered because detaching has to name the same window as attaching.
    hookedWindow_ = StdToolbar().Widget();
    for (int32_t message : kHookedMessages)
        SubclassHelpers::AttachMessage(shared_from_this(), hookedWindow_, message);
}

void ctlToolbar::UnhookToolbar()
{
    // A null window means not hooked, so repeated calls do nothing.
    if (!hookedWindow_) return;
    for (int32_t message : kHookedMessages) SubclassHelpers::DetachMessage(this, hookedWindow_, message);
    hookedWindow_ = nullptr;
}

// For the three consumed messages the strip's own handling runs only where WindowProc calls it.
EMsgResponse ctlToolbar::MsgResponse()
{
    const int32_t message = SubclassHelpers::CurrentMessage();
    return message == WM_ERASEBKGND || message == WM_PAINT || message == WM_DESTROY ? emrConsume
                                                                                    : emrPreprocess;
}

intptr_t ctlToolbar::WindowProc(QWidget* hWnd, int32_t iMsg, intptr_t wParam, intptr_t lParam)
{
    if (iMsg == WM_DESTROY) {
        // The strip handles its destruction first, while the hook is still in place; afterwards
        // the hook is removed so that no window pointer is kept.
        const intptr_t result = SubclassHelpers::CallOldWindowProc(hWnd, iMsg, wParam, lParam);
        UnhookToolbar();
        return result;
    }
    if (iMsg != WM_PAINT && iMsg != WM_ERASEBKGND) return 0;
    intptr_t result = 0;
    // The two excluded modes use the native paint. A false from PaintToolbar also falls through to
    // it.
    if (background_ != fvgNone && background_ != fvPicturedTiled && PaintToolbar(hWnd, iMsg, result))
        return result;
    return SubclassHelpers::CallOldWindowProc(hWnd, iMsg, wParam, lParam);
}

// Returns true when the message is dealt with and puts the message result into the last parameter;
// false asks the caller for the native handling.
bool ctlToolbar::PaintToolbar(QWidget* window, int32_t message, intptr_t& result)
{
    result = message == WM_ERASEBKGND ? 1 : 0;  // the paint that follows draws the background
    if (message == WM_ERASEBKGND) return true;
    // A paint that arrives while the composite is being drawn goes to the native paint, which
    // prevents recursion and keeps the shared buffers from being used twice at once.
    if (painting_) return false;
    const platform::FlagGuard guard(painting_);
    // Stays empty for modes other than fvColor; the composite then leaves its background buffer
    // unfilled.
    std::optional<QRgb> fill;
    if (background_ == fvColor)
        fill = platform::ToQColor(SubClassPaintSDK::TranslateOleColor(backColor_)).rgb();
    // The strip draws itself into memory as its own paint would (also while it is not on screen).
    composite_.Paint(window, SubclassHelpers::UpdateRect(window), fill,
                     [this](QPainter& painter) { StdToolbar().PaintStrip(painter); });
    return true;
}

// Lets code click a button by key and takes the same path as a user's click: "btWrite" becomes
// number 4, then position 5. Names not in the table, separators included, are ignored.
void ctlToolbar::ButtonClick(const std::string& ButtonName)
{
    static constexpr std::pair<const char*, int32_t> kNames[] = {
        {"btOverview", 1}, {"btRead", 3},   {"btWrite", 4},      {"btManual", 6}, {"btHelp", 7},
        {"btSearch", 9},   {"btPrint", 10}, {"btIdentArea", 11}, {"btCycle", 12}};
    for (const auto& [name, number] : kNames) {
        if (ButtonName == name) {
            HandleButtonClick(&StdToolbar().Button(ButtonIndexOf(number)));
            return;
        }
    }
}

// Raises the event for the key as given, without looking for such an entry in the menu.
void ctlToolbar::ClickPrintMenu(const std::string& Key)
{
    if (auto browser = site_.FindNavBrowser()) browser->RaiseClickPrintMenu(Key);
}

std::shared_ptr<IPrivateStdToolbarPrintMenu> ctlToolbar::PrintMenus(const std::string& Key)
{
    platform::ToolBarButton& print = PrintButton();
    // Asking for an unknown key creates the entry, so the returned proxy has one to work on.
    if (!print.FindMenu(Key)) print.AddMenu(Key);
    positionedMenuKey_ = Key;
    return std::make_shared<ToolbarPrintMenuProxy>(shared_from_this());
}

// The positioned key stays as it was, so callers must go through PrintMenus again, which adds the
// entry anew, before they use a proxy.
void ctlToolbar::ClearPrintMenus()
{
    PrintButton().ClearMenus();
}

std::shared_ptr<IPrivateNavContainer> ctlToolbar::FindNavContainer() const
{
    return site_.Lookup<IPrivateNavContainer>("NavigationContainer");
}

// Combines two answers: the container says whether there is something to read or write, and the
// browser with the status bar says whether communication is possible. With AutoConnect, a valid
// connection, canRead true and canWrite false, read is enabled and write disabled.
void ctlToolbar::UpdateStdToolbarReadWriteButton()
{
    auto container = FindNavContainer();
    auto browser = site_.FindNavBrowser();
    // Without both partners the buttons keep their present state.
    if (!container || !browser) return;
    bool canRead = false;
    bool canWrite = false;
    container->UpdateStdToolbarReadWriteButton(canRead, canWrite);
    bool allowed = false;
    if (auto statusBar = site_.Lookup<IPrivateStatusBar>("Statusbar")) {
        // With AutoConnect the live connect state counts; otherwise it is enough that the browser
        // has its communication set.
        allowed = browser->AutoConnect() ? statusBar->ConnectState() == cscValidConnected
                                         : browser->CommunicationSet();
    } else if (auto sgStatusBar = site_.Lookup<ISGStatusBarSettings>("SGStatusbar")) {
        allowed = browser->AutoConnect() ? sgStatusBar->ConnectState() == cnsValidConnected
                                         : browser->CommunicationSet();
    } else {
        // With no status bar of either kind there is no connection to judge, so the buttons are
        // left as they are.
        return;
    }
    allowed = allowed && !readWriteLocked_;
    StdToolbar().Button("btRead").SetEnabled(canRead && allowed);
    StdToolbar().Button("btWrite").SetEnabled(canWrite && allowed);
}

// --- clicks ---

void ctlToolbar::HandleButtonClick(platform::ToolBarButton* button)
{
    // Shared by real clicks and ButtonClick. A click counts only while the browser has a
    // navigation container; otherwise neither event nor action follows. For the tree, read, write
    // and headline buttons the event comes before the action, so a handler runs while the old
    // state still holds.
    auto browser = site_.FindNavBrowser();
    if (!button || !browser || !browser->NavContainer()) return;
    const std::string key = button->Key();
    if (key == "btOverview") {
        browser->RaiseClickToolbar(stbcNavigationBtn);
        ToggleNavTree();
    } else if (key == "btRead") {
        browser->RaiseClickToolbar(stbcReadBtn);
        if (auto container = FindNavContainer()) container->ReadParameter();
    } else if (key == "btWrite") {
        browser->RaiseClickToolbar(stbcWriteBtn);
        if (auto container = FindNavContainer()) container->WriteParameter();
    } else if (key == "btManual") {
        browser->RaiseClickToolbar(stbcManualBtn);
    } else if (key == "btHelp") {
        browser->RaiseClickToolbar(stbcHelpBtn);
    } else if (key == "btSearch") {
        browser->RaiseClickToolbar(stbcSearchBtn);
    } else if (key == "btPrint") {
        // With an empty menu the button event comes first, and its handler may add entries; that
        // is why the count is read again. If the handler adds two, the menu event follows for the
        // first. With entries already there, only the menu event is raised.
        if (PrintButton().MenuCount() == 0) browser->RaiseClickToolbar(stbcPrintbtn);
        if (PrintButton().MenuCount() > 0)
            browser->RaiseClickPrintMenu(PrintButton().Menu(Variant(int32_t{1})).Key);
    } else if (key == "btIdentArea") {
        browser->RaiseClickToolbar(stbcIdentAreaBtn);
        ToggleHeadline();
    } else if (key == "btCycle") {
        // The state flips before the event, so a handler already finds the new one.
        SetCycleActive(!cycleActive_);
        browser->RaiseClickToolbar(stbcCycleBtn);
    }
    // Runs for each handled click and sets both toggle buttons from what is really visible, even
    // if a handler changed the panes.
    SyncToggleButtons();
}

// Opening the drop-down raises the print event even when the menu has entries, whereas a click on
// the button itself raises it only for an empty menu.
void ctlToolbar::OnButtonDropDown(platform::ToolBarButton& button)
{
    auto browser = site_.FindNavBrowser();
    if (browser && button.Key() == "btPrint") browser->RaiseClickToolbar(stbcPrintbtn);
}

void ctlToolbar::OnButtonMenuClick(platform::ToolBarButtonMenu& entry, platform::ToolBarButton& parent)
{
    auto browser = site_.FindNavBrowser();
    if (browser && parent.Key() == "btPrint") browser->RaiseClickPrintMenu(entry.Key);
}

void ctlToolbar::ToggleNavTree()
{
    if (auto tree = site_.Lookup<IPrivateTreeView>("NavTree")) tree->SetVisible(!tree->Visible());
}

void ctlToolbar::ToggleHeadline()
{
    if (auto headline = site_.Lookup<ctlHeadline>("HeadLine"))
        headline->SetFrameVisible(!headline->FrameVisible());
}

// Sets value and picture together, as a pressed button (value 1) needs its "Down" picture where it
// has one.
void ctlToolbar::SetButtonState(const std::string& key, int value, const std::string& imageKey)
{
    platform::ToolBarButton& button = StdToolbar().Button(key);
    button.SetValue(value);
    button.SetImage(imageKey);
}

// Takes the pressed look from the panes themselves; a pane that is not registered counts as
// hidden. The cycle button is left out because its state is held here, in cycleActive_.
void ctlToolbar::SyncToggleButtons()
{
    auto tree = site_.Lookup<IPrivateTreeView>("NavTree");
    if (tree && tree->Visible())
        SetButtonState("btOverview", 1, "btTreeViewDown");
    else
        SetButtonState("btOverview", 0, "btTreeViewUp");
    auto headline = site_.Lookup<ctlHeadline>("HeadLine");
    if (headline && headline->FrameVisible())
        SetButtonState("btIdentArea", 1, "btIdentAreaDown");
    else
        SetButtonState("btIdentArea", 0, "btIdentAreaUp");
}

void ctlToolbar::SyncCycleButton()
{
    if (cycleActive_)
        SetButtonState("btCycle", 1, "btCycleDown");
    else
        SetButtonState("btCycle", 0, "btCycleUp");
}

// Changes the remembered state and the look of the button; it does not start or stop a refresh
// itself.
void ctlToolbar::SetCycleActive(bool active)
{
    if (active == cycleActive_) return;
    cycleActive_ = active;
    SyncCycleButton();
}

// --- the positioned button ---

platform::ToolBarButton& ctlToolbar::PositionedButton() const
{
    return StdToolbar().Button(positionedButton_);
}

void ctlToolbar::SetButtonVisible(bool visible)
{
    platform::ToolBarButton& button = PositionedButton();
    // An unchanged value also leaves the separators alone.
    if (button.Visible() == visible) return;
    button.SetVisible(visible);
    AdjustSeparators();
}

bool ctlToolbar::ButtonVisible() const
{
    return PositionedButton().Visible();
}
void ctlToolbar::SetButtonEnabled(bool enabled)
{
    PositionedButton().SetEnabled(enabled);
}
bool ctlToolbar::ButtonEnabled() const
{
    return PositionedButton().Enabled();
}

// Shows a separator only if a visible button stands between it and the separator before it, so no
// two shown separators meet and none leads the strip. With positions 4 to 6 hidden and 1 visible,
// the separator at 3 shows and the one at 7 is hidden.
void ctlToolbar::AdjustSeparators()
{
    platform::ToolBar& strip = StdToolbar();
    bool any = false;
    for (int p = 1; p <= strip.ButtonCount(); ++p) {
        platform::ToolBarButton& button = strip.Button(p);
        if (button.IsSeparator()) {
            button.SetVisible(any);
            any = false;
        } else {
            any = any || button.Visible();
        }
    }
    // No visible button after the last separator means that a shown separator would end the strip.
    // Hiding the last shown one is enough, since a visible button stands before it: with just
    // positions 1 and 2 visible, the separator at 3 goes.
    if (any) return;
    for (int p = strip.ButtonCount(); p >= 1; --p) {
        platform::ToolBarButton& button = strip.Button(p);
        if (button.IsSeparator() && button.Visible()) {
            button.SetVisible(false);
            return;
        }
    }
}

// Returns the stored text, which can differ from what the strip shows while dictionary texts are
// in use or tool tips are switched off.
std::string ctlToolbar::ButtonToolTipText() const
{
    if (positionedButton_ < 1 || positionedButton_ > kButtonCount)
        throw platform::VbError(9, Name(), "Subscript out of range");
    return toolTips_[static_cast<size_t>(positionedButton_ - 1)];
}

void ctlToolbar::SetButtonToolTipText(const std::string& text)
{
    if (positionedButton_ < 1 || positionedButton_ > kButtonCount)
        throw platform::VbError(9, Name(), "Subscript out of range");
    std::string& entry = toolTips_[static_cast<size_t>(positionedButton_ - 1)];
    if (entry == text) return;
    entry = text;
    // The strip is updated only when container and browser are both found; until then the text is
    // just stored.
    if (auto container = FindNavContainer(); container && site_.FindNavBrowser()) {
        ApplyToolTips(container->ToolTipsEnabled());
    }
    if (!loading_) {
        // The property name needs the public number, so position 4 reports
        // "StdToolBarButton3.ToolTipText".
        PropertyChanged(ButtonKey("StdToolBarButton", ButtonConstantOf(positionedButton_), ".ToolTipText"));
    }
}

void ctlToolbar::PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary)
{
    dictionary_ = CompDictionary;
    // A new language replaces the tool tips only while the dictionary texts are still in use;
    // texts set by the host are kept.
    if (formToolTips_) ApplyFormToolTips();
}

void ctlToolbar::ApplyFormToolTips()
{
    // Before any language is published a default dictionary stands in.
    if (!dictionary_) dictionary_ = std::make_shared<clsCompDictionary>();
    for (int p = 1; p <= kButtonCount; ++p) {
        const char* key = kButtons[p - 1].key;
        StdToolbar().Button(p).SetToolTipText(*key ? dictionary_->GetDictText(TypeName(), key, "tooltip")
                                                   : std::string());
    }
}

// Switches from dictionary texts to the stored ones for all positions at once, so a button without
// a stored text then shows none.
void ctlToolbar::ApplyToolTips(bool enabled)
{
    formToolTips_ = false;
    for (int p = 1; p <= kButtonCount; ++p) {
        StdToolbar().Button(p).SetToolTipText(enabled ? toolTips_[static_cast<size_t>(p - 1)]
                                                      : std::string());
    }
}

// --- the positioned print-menu entry ---

platform::ToolBarButtonMenu& ctlToolbar::PositionedMenu() const
{
    // The entry is looked up by key at each access, so it is still found when its place in the
    // menu changes.
    return PrintButton().Menu(Variant(positionedMenuKey_));
}

void ctlToolbar::SetMenuEnabled(bool enabled)
{
    auto& entry = PositionedMenu();
    if (entry.Enabled != enabled) entry.Enabled = enabled;
}
bool ctlToolbar::MenuEnabled() const
{
    return PositionedMenu().Enabled;
}
void ctlToolbar::SetMenuVisible(bool visible)
{
    auto& entry = PositionedMenu();
    if (entry.Visible != visible) entry.Visible = visible;
}
bool ctlToolbar::MenuVisible() const
{
    return PositionedMenu().Visible;
}
void ctlToolbar::SetMenuText(const std::string& text)
{
    auto& entry = PositionedMenu();
    if (entry.Text != text) entry.Text = text;
}
std::string ctlToolbar::MenuText() const
{
    return PositionedMenu().Text;
}

// --- pictures ---

namespace {
void SetTransparent(platform::ImageList& list, bool transparent, platform::OleColor color)
{
    // The colour is stored even when transparency is switched off.
    list.SetMaskColor(color);
    list.SetUseMaskColor(transparent);
}
}  // namespace

void ctlToolbar::SetImgageListTransparent(bool bTransparent, platform::OleColor transparentColor)
{
    SetTransparent(imglst(), bTransparent, transparentColor);
}
void ctlToolbar::SetHotImgageListTransparent(bool bTransparent, platform::OleColor transparentColor)
{
    SetTransparent(imglstHot(), bTransparent, transparentColor);
}
void ctlToolbar::SetDisabledImgageListTransparent(bool bTransparent, platform::OleColor transparentColor)
{
    SetTransparent(imglstDisabled(), bTransparent, transparentColor);
}

// Puts a picture in place of the one for this button number, keeping its key and its place in the
// list. False means that nothing was replaced: no picture, no such key, the same picture again, or
// an error from the list.
bool ctlToolbar::ReplaceListImage(platform::ImageList& list, int32_t number, int pressed,
                                  const QPixmap& picture)
{
    if (picture.isNull()) return false;
    // The hot list is the reference for keys and positions, whichever list is being changed.
    const platform::ListImage* reference = imglstHot().Find(Variant(ImageKeyFor(number, pressed)));
    if (!reference || reference->Key.empty()) return false;
    // Copied because the list being changed may be the hot list itself, and removing the entry
    // would end the life of what the reference points to. The position is taken before the removal
    // for the same reason.
    const std::string key = reference->Key;
    const int position = imglstHot().IndexOf(key);
    const platform::ListImage* current = list.Find(Variant(key));
    if (current && current->Picture.cacheKey() == picture.cacheKey()) return false;
    platform::ToolBar& strip = StdToolbar();
    // The list is taken off the strip while its pictures change. It is treated in one role at
    // most, with the normal one checked first.
    const bool normal = strip.Images() == &list;
    const bool hot = !normal && strip.HotImages() == &list;
    const bool disabled = !normal && !hot && strip.DisabledImages() == &list;
    if (normal) strip.SetImages(nullptr);
    if (hot) strip.SetHotImages(nullptr);
    if (disabled) strip.SetDisabledImages(nullptr);
    bool result = true;
    try {
        if (list.Find(Variant(key))) list.Remove(Variant(key));
        // With twelve pictures and position 5, the removal leaves eleven and the new one goes back
        // to 5. A list with just three pictures left gets it at 4, the end, since a higher
        // position would leave a hole.
        list.Add(key, picture, std::min(position, list.Count() + 1));
    } catch (const platform::VbError&) {
        result = false;
    }
    // Reached after a caught list error too, so the strip gets its list back in either case.
    if (normal) strip.SetImages(&list);
    if (hot) strip.SetHotImages(&list);
    if (disabled) strip.SetDisabledImages(&list);
    return result;
}

// Names the pictures of all nine buttons again after the normal list was rebound: two from the
// visible panes, six whose picture key equals their button key, and the cycle button from its
// remembered state.
void ctlToolbar::ResetButtonPictures()
{
    SyncToggleButtons();
    for (const char* key : {"btRead", "btWrite", "btManual", "btHelp", "btSearch", "btPrint"}) {
        SetButtonState(key, 0, key);
    }
    SyncCycleButton();
}

// The index is the public button number, not the strip position. The buttons are given their
// pictures again only after a real replacement.
bool ctlToolbar::SetButtonImage(int32_t buttonIndex, int valPressed, const QPixmap& picture)
{
    const bool replaced = ReplaceListImage(imglst(), buttonIndex, valPressed, picture);
    if (replaced) ResetButtonPictures();
    return replaced;
}

bool ctlToolbar::SetButtonHotImage(int32_t buttonIndex, int valPressed, const QPixmap& picture)
{
    return ReplaceListImage(imglstHot(), buttonIndex, valPressed, picture);
}

bool ctlToolbar::SetButtonDisabledImage(int32_t buttonIndex, int valPressed, const QPixmap& picture)
{
    return ReplaceListImage(imglstDisabled(), buttonIndex, valPressed, picture);
}

// The pressed value matters just for the three buttons with two pictures: number 12 pressed reads
// "btCycleDown", while number 3 reads "btRead" pressed or not.
QPixmap ctlToolbar::ButtonImage(int32_t buttonIndex, int valPressed) const
{
    return imglst().Item(Variant(ImageKeyFor(buttonIndex, valPressed))).Picture;
}
QPixmap ctlToolbar::ButtonHotImage(int32_t buttonIndex, int valPressed) const
{
    return imglstHot().Item(Variant(ImageKeyFor(buttonIndex, valPressed))).Picture;
}
QPixmap ctlToolbar::ButtonDisabledImage(int32_t buttonIndex, int valPressed) const
{
    return imglstDisabled().Item(Variant(ImageKeyFor(buttonIndex, valPressed))).Picture;
}

}  // namespace wayfell
