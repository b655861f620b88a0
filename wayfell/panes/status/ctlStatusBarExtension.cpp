/*
 * Lets the user switch cyclic refresh on or off and choose its interval, and passes both on to the
 * status bar's cycle display and the navigation container. Text box and scroll bar are two views
 * of interval_: their Change handlers call SetInterval, and SetCycleInterval writes the accepted
 * value back to both. Such a write can raise Change again, and the comparison with interval_ ends
 * the loop. The connect state limits whether the check box is enabled, and the partners are looked
 * up through site_ at each use, so a missing one is skipped.
 */
#include "wayfell/panes/status/ctlStatusBarExtension.h"

#include <algorithm>
#include <cctype>

#include "platform/core/NumberLocale.h"
#include "platform/core/VbConv.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "wayfell/frame/IPrivateCycleOperation.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell {

namespace {

using platform::ControlKind;
using platform::Variant;

// OLE colours keep red in the lowest byte, so 0xFF is pure red.
constexpr platform::OleColor kInvalidTextColor = 0xFF;
constexpr int kBackspace = 8;
// In milliseconds; it has to agree with the 5 seconds that the text box and the scroll bar carry
// in the form table.
constexpr int32_t kDesignInterval = 5000;

}  // namespace

ctlStatusBarExtension::ctlStatusBarExtension() : UserControl("ctlStatusBarExtension") {}

// Creation through make_shared is what allows Show and Cycle to call shared_from_this.
std::shared_ptr<platform::Control> ctlStatusBarExtension::Create()
{
    return std::make_shared<ctlStatusBarExtension>();
}

const platform::FormTable& ctlStatusBarExtension::Form() const
{
    // Built on the first call and shared by all instances. The scroll bar runs from 65 at the top
    // to 0 at the bottom, so its upper arrow raises the seconds.
    static const platform::FormTable table = {
        {ControlKind::CheckBox,
         "chkCyclicRefresh",
         -1,
         "",
         90,
         45,
         1845,
         300,
         {{"Caption", "Zykl. Aktualisierung"}, {"BackColor", int32_t(platform::vbMenuBar)}}},
        {ControlKind::Label,
         "lblCycleTime",
         -1,
         "",
         2115,
         90,
         855,
         240,
         {{"Caption", "Zyklus-Zeit"}, {"BackStyle", 0}}},
        {ControlKind::TextBox, "txtCycleTime", -1, "", 3015, 45, 615, 300, {{"Text", "5"}}},
        {ControlKind::VScrollBar,
         "scrCycleTime",
         -1,
         "",
         3690,
         45,
         255,
         285,
         {{"Min", 65}, {"Max", 0}, {"Value", 5}}},
    };
    return table;
}

// This accessor and the three below rely on the form table: name and control kind must match an
// entry there, since a wrong kind makes the reference cast throw std::bad_cast.
platform::CheckBox& ctlStatusBarExtension::chkCyclicRefresh() const
{
    return dynamic_cast<platform::CheckBox&>(*Controls().Find("chkCyclicRefresh"));
}
platform::Label& ctlStatusBarExtension::lblCycleTime() const
{
    return dynamic_cast<platform::Label&>(*Controls().Find("lblCycleTime"));
}
platform::TextBox& ctlStatusBarExtension::txtCycleTime() const
{
    return dynamic_cast<platform::TextBox&>(*Controls().Find("txtCycleTime"));
}
platform::ScrollBar& ctlStatusBarExtension::scrCycleTime() const
{
    return dynamic_cast<platform::ScrollBar&>(*Controls().Find("scrCycleTime"));
}

void ctlStatusBarExtension::Initialize()
{
    platform::Control::SetBackColor(platform::vbMenuBar);
    connections_.emplace_back(chkCyclicRefresh().Click.Connect([this] { ApplyCyclicRefresh(); }));
    connections_.emplace_back(txtCycleTime().KeyPress.Connect([](int& keyAscii) {
        // Both separators pass here whatever the locale; TextMilliseconds later accepts only the
        // one that is valid. Setting the key code to 0 discards the key.
        const bool allowed = (keyAscii >= '0' && keyAscii <= '9') || keyAscii == kBackspace ||
                             keyAscii == ',' || keyAscii == '.';
        if (!allowed) keyAscii = 0;
    }));
    connections_.emplace_back(txtCycleTime().Change.Connect([this] { OnTextChange(); }));
    connections_.emplace_back(scrCycleTime().Change.Connect([this] { OnScrollChange(); }));
    connections_.emplace_back(scrCycleTime().GotFocus.Connect([this] { FocusText(); }));
}

// --- partners ---

void ctlStatusBarExtension::Show()
{
    // Partners look the control up under this name. The frame that holds it has the same name and
    // starts out hidden each time the control is shown.
    site_.Register(shared_from_this(), "StatusbarExtension");
    SetFrameVisible(false);
}

void ctlStatusBarExtension::Hide()
{
    site_.Unregister(this);
}

void ctlStatusBarExtension::SetFrameVisible(bool visible)
{
    if (const auto browser = site_.FindNavBrowser()) {
        if (const auto frame = browser->GetFrame("StatusbarExtension")) frame->SetVisible(visible);
    }
}

bool ctlStatusBarExtension::FrameVisible()
{
    const auto browser = site_.FindNavBrowser();
    const auto frame = browser ? browser->GetFrame("StatusbarExtension") : nullptr;
    // Without a browser or a frame the answer is false, just as for a hidden frame.
    return frame && frame->Visible();
}

void ctlStatusBarExtension::ApplyCyclicRefresh()
{
    const int value = chkCyclicRefresh().Value();
    std::shared_ptr<IPrivateCycleOperation> display;
    // The status bar hands out its cycle operation through CycleOp, whereas the partner registered
    // as SGStatusbar is used as a cycle operation itself.
    if (const auto statusBar = site_.Lookup<IPrivateStatusBar>("Statusbar"))
        display = statusBar->CycleOp();
    else
        display = site_.Lookup<IPrivateCycleOperation>("SGStatusbar");
    // The display follows the check box only while validly connected, for Halt as well as for
    // Start. A grayed box triggers neither. The container below is told the value in every case.
    if (display && connectState_ == cscValidConnected) {
        if (value == platform::vbUnchecked)
            display->Halt();
        else if (value == platform::vbChecked)
            display->Start();
    }
    if (const auto container = site_.Lookup<IPrivateNavContainer>("NavigationContainer"))
        container->CyclicClick(static_cast<int16_t>(value));
}

// --- connect state ---

void ctlStatusBarExtension::SetConnectStateInternal(int32_t state)
{
    // Stores the state without raising PropertyChanged, so loading and initialising can use it
    // too.
    connectState_ = static_cast<ConnectStateConstants>(state);
    RestrictCyclicRefreshEnable();
}

void ctlStatusBarExtension::RestrictCyclicRefreshEnable()
{
    const auto browser = site_.FindNavBrowser();
    if (!browser || !browser->AutoConnect()) return;
    auto& check = chkCyclicRefresh();
    // This can only take the enabled state away, never give it back: a box disabled while
    // unconnected stays disabled after a valid connection until SetCyclicRefreshEnable(true) is
    // called. Without AutoConnect the connect state has no influence.
    check.SetEnabled(check.Enabled() && connectState_ == cscValidConnected);
}

void ctlStatusBarExtension::SetConnectState(ConnectStateConstants state)
{
    if (state == connectState_) return;
    SetConnectStateInternal(state);
    PropertyChanged("ConnectState");
}

void ctlStatusBarExtension::UpdateCyclicRefreshEnabled(ConnectStateConstants ConnectState)
{
    // Unlike SetConnectState, this applies the restriction even if the state is unchanged, and
    // raises no notification.
    SetConnectStateInternal(ConnectState);
}

std::shared_ptr<IPrivateCycle> ctlStatusBarExtension::Cycle()
{
    return shared_from_this();
}

void ctlStatusBarExtension::SetBackColor(platform::OleColor color)
{
    if (color == platform::Control::BackColor()) return;
    platform::Control::SetBackColor(color);
    // The check box paints its own background and must be given the colour; the label has
    // BackStyle 0 and lets the control's colour show through.
    chkCyclicRefresh().SetBackColor(color);
    PropertyChanged("BackColor");
}

// --- IPrivateCycle ---

void ctlStatusBarExtension::SetCyclicRefreshEnable(bool enable)
{
    auto& check = chkCyclicRefresh();
    if (enable == check.Enabled()) return;
    check.SetEnabled(enable);
    // Has to follow SetEnabled, because the restriction works on the box's current state: with
    // AutoConnect and no valid connection, a requested true is taken back here.
    RestrictCyclicRefreshEnable();
    PropertyChanged("Cycle_CyclicRefreshEnable");
}

bool ctlStatusBarExtension::CyclicRefreshEnable()
{
    return chkCyclicRefresh().Enabled();
}

void ctlStatusBarExtension::SetCyclicRefresh(int16_t state)
{
    auto& check = chkCyclicRefresh();
    // The check box itself stores the value, so there is no separate field to keep in step.
    if (state == check.Value()) return;
    check.SetValue(state);
    PropertyChanged("Cycle_CyclicRefresh");
}

int16_t ctlStatusBarExtension::CyclicRefresh()
{
    return static_cast<int16_t>(chkCyclicRefresh().Value());
}

void ctlStatusBarExtension::SetCyclicRefreshLabel(const std::string& label)
{
    auto& check = chkCyclicRefresh();
    if (label == check.Caption()) return;
    check.SetCaption(label);
    PropertyChanged("Cycle_CyclicRefreshLabel");
}

std::string ctlStatusBarExtension::CyclicRefreshLabel()
{
    return chkCyclicRefresh().Caption();
}

void ctlStatusBarExtension::SetInterval(int32_t interval)
{
    // Besides avoiding a needless notification, this ends the loop when a control that
    // SetCycleInterval has just written reports its change.
    if (interval == interval_) return;
    SetCycleInterval(interval);
    PropertyChanged("Cycle_CycleInterval");
}

void ctlStatusBarExtension::SetIntervalLabel(const std::string& label)
{
    auto& label_ = lblCycleTime();
    if (label == label_.Caption()) return;
    label_.SetCaption(label);
    PropertyChanged("Cycle_CycleIntervalLabel");
}

std::string ctlStatusBarExtension::IntervalLabel()
{
    return lblCycleTime().Caption();
}

// --- the interval and its controls ---

void ctlStatusBarExtension::SetCycleInterval(int32_t milliseconds)
{
    if (milliseconds == interval_) return;
    // Stored before the controls are touched, so that their handlers already compare with the new
    // value. Going from 5000 to 2500 moves the scroll bar to 2; its handler computes 500 + 2 *
    // 1000 and finds nothing to change.
    interval_ = std::clamp(milliseconds, 0, kMaxInterval);
    auto& scroll = scrCycleTime();
    if (scroll.Value() != interval_ / 1000) scroll.SetValue(interval_ / 1000);

    auto& text = txtCycleTime();
    const std::string current = text.Text();
    // A trailing separator is kept so that typing can go on: deleting the last digit of "2.5"
    // gives 2000 ms, and the box must stay "2." instead of turning into "2". An empty box stays
    // empty if the interval is 0.
    const char tail = current.empty() ? '\0' : current.back();
    if (tail == '.' || tail == ',')
        text.SetText(SecondsText(interval_) + tail);
    else if (!(current.empty() && interval_ == 0))
        text.SetText(SecondsText(interval_));

    // A cycle without an interval cannot run, so 0 also clears the check box.
    if (interval_ == 0) chkCyclicRefresh().SetValue(platform::vbUnchecked);
    if (const auto container = site_.Lookup<IPrivateNavContainer>("NavigationContainer")) {
        container->CycleTimeChanged(interval_);
        RestrictCyclicRefreshEnable();
    }
}

void ctlStatusBarExtension::OnTextChange()
{
    const std::string& text = txtCycleTime().Text();
    if (text.empty()) {
        // An empty box counts as unfinished input, not as an error: it is not shown red and the
        // stored interval stays.
        MarkCycleTimeInvalid(false);
        return;
    }
    const auto milliseconds = TextMilliseconds(text);
    if (!milliseconds) {
        // Refused: shown red, the stored interval stays.
        MarkCycleTimeInvalid(true);
        return;
    }
    SetInterval(*milliseconds);
    MarkCycleTimeInvalid(false);
}

void ctlStatusBarExtension::OnScrollChange()
{
    auto& scroll = scrCycleTime();
    // Scrolling changes whole seconds only and keeps the milliseconds: at 2500, a step up to 3
    // gives 3500.
    const int32_t rest = interval_ % 1000;
    // At the topmost second a large remainder would go beyond kMaxInterval and be lost in
    // clamping, so the bar steps back by one second instead.
    if (rest > kMaxInterval % 1000 && scroll.Value() == kMaxInterval / 1000)
        scroll.SetValue(kMaxInterval / 1000 - 1);
    // With no text there is nothing to step from, so scrolling starts again at one second wherever
    // the bar stands.
    if (txtCycleTime().Text().empty())
        SetInterval(1000);
    else
        SetInterval(rest + scroll.Value() * 1000);
    FocusText();
}

void ctlStatusBarExtension::FocusText()
{
    // The scroll bar can also change from code, for instance while properties are read, when the
    // control may not be on screen to take the focus.
    if (txtCycleTime().Visible() && Shown()) txtCycleTime().SetFocus();
}

void ctlStatusBarExtension::MarkCycleTimeInvalid(bool invalid)
{
    if (invalid == invalidText_) return;
    invalidText_ = invalid;
    txtCycleTime().SetForeColor(invalid ? kInvalidTextColor : platform::vbWindowText);
}

char ctlStatusBarExtension::DecimalSeparator() const
{
    // Asked anew on each call, and used for both parsing and formatting, so text written by
    // SecondsText can be read back by TextMilliseconds.
    return platform::NumberLocale::OfLcid(Ambient().LocaleID).Decimal();
}

// Splits the text at the locale's separator and calculates in whole numbers, which avoids
// rounding. With a comma as separator, "2,5" gives whole "2" and fraction "5", padded to "500",
// hence 2500. An empty result means the text is refused.
std::optional<int32_t> ctlStatusBarExtension::TextMilliseconds(const std::string& text) const
{
    const char separator = DecimalSeparator();
    const auto at = text.find(separator);
    const std::string whole = text.substr(0, at);
    std::string fraction = at == std::string::npos ? std::string() : text.substr(at + 1);
    auto digits = [](const std::string& s) {
        // The unsigned char parameter matters: isdigit is undefined for negative values, which a
        // plain char can hold for non-ASCII text.
        return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    // ",5" is refused for its empty whole part, while "5," passes with an empty fraction. A second
    // separator ends up in the fraction and fails the digit test.
    if (whole.empty() || !digits(whole) || !digits(fraction)) return std::nullopt;
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Seconds with more than three decimals are no whole number of milliseconds.
    if (fraction.size() > 3) return std::nullopt;
    // Trailing zeros are already gone, so "1.2500" passes the length test as "25" and becomes
    // "250" here, giving 1250 ms.
    fraction.resize(3, '0');
    // Leading zeros do not count towards the two digits allowed: "007" has one. For a text of
    // zeros only, the search returns npos, and min turns that into a count of 0.
    const size_t firstDigit = std::min(whole.find_first_not_of('0'), whole.size());
    if (whole.size() - firstDigit > 2) return std::nullopt;
    const int64_t milliseconds = std::stoll(whole) * 1000 + std::stoll(fraction);
    // Typed values above the limit are refused, so the user sees them in red, whereas
    // SetCycleInterval clamps values that come from code.
    if (milliseconds > kMaxInterval) return std::nullopt;
    return static_cast<int32_t>(milliseconds);
}

std::string ctlStatusBarExtension::SecondsText(int32_t milliseconds) const
{
    std::string text = std::to_string(milliseconds / 1000);
    // Adding 1000 and cutting off the first digit keeps leading zeros: for 2050, 50 becomes
    // "1050", then "050", then "05", so the text is "2" and "05" around the separator. 5000 leaves
    // no fraction and gives just "5".
    std::string fraction = std::to_string(1000 + milliseconds % 1000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += DecimalSeparator() + fraction;
    return text;
}

// --- persistence ---

void ctlStatusBarExtension::InitProperties()
{
    // Uses the silent setters, so a new control starts without property notifications.
    SetConnectStateInternal(cscNone);
    chkCyclicRefresh().SetValue(platform::vbUnchecked);
    SetCycleInterval(5000);
}

void ctlStatusBarExtension::ReadProperties(const platform::PropertyBag& bag)
{
    auto& check = chkCyclicRefresh();
    // Read first, since the restriction at the end depends on it. The fallbacks for the check box
    // and label entries are their current values, so a missing entry changes nothing.
    SetConnectStateInternal(platform::CLng(bag.ReadProperty("ConnectState", Variant(int32_t(0)))));
    platform::Control::SetBackColor(static_cast<platform::OleColor>(platform::CLng(
        bag.ReadProperty("BackColor", Variant(static_cast<int32_t>(platform::Control::BackColor()))))));
    check.SetBackColor(platform::Control::BackColor());
    check.SetEnabled(
        platform::CBool(bag.ReadProperty("Cycle_CyclicRefreshEnable", Variant(check.Enabled()))));
    check.SetValue(platform::CInt(bag.ReadProperty("Cycle_CyclicRefresh", Variant(int16_t(check.Value())))));
    check.SetCaption(platform::CStr(bag.ReadProperty("Cycle_CyclicRefreshLabel", Variant(check.Caption()))));
    // Without a stored interval the designed one, which the text box and the scroll bar show.
    SetCycleInterval(platform::CLng(bag.ReadProperty("Cycle_CycleInterval", Variant(kDesignInterval))));
    lblCycleTime().SetCaption(
        platform::CStr(bag.ReadProperty("Cycle_CycleIntervalLabel", Variant(lblCycleTime().Caption()))));
    // Repeated because the enabled state was loaded after the connect state: a stored true must
    // not survive while AutoConnect is on and there is no valid connection.
    RestrictCyclicRefreshEnable();
}

void ctlStatusBarExtension::WriteProperties(platform::PropertyBag& bag)
{
    auto& check = chkCyclicRefresh();
    // The default of 0 has to stay the same as the one in ReadProperties. The names must match
    // there too, and are the ones the setters pass to PropertyChanged.
    bag.WriteProperty("ConnectState", Variant(int32_t(connectState_)), Variant(int32_t(0)));
    bag.WriteProperty("BackColor", Variant(static_cast<int32_t>(platform::Control::BackColor())));
    bag.WriteProperty("Cycle_CyclicRefreshEnable", Variant(check.Enabled()));
    bag.WriteProperty("Cycle_CyclicRefresh", Variant(int16_t(check.Value())));
    bag.WriteProperty("Cycle_CyclicRefreshLabel", Variant(check.Caption()));
    // Saves the accepted interval in milliseconds, not the text, so refused input in the box is
    // not stored and the locale's separator plays no part.
    bag.WriteProperty("Cycle_CycleInterval", Variant(interval_));
    bag.WriteProperty("Cycle_CycleIntervalLabel", Variant(lblCycleTime().Caption()));
}

}  // namespace wayfell
