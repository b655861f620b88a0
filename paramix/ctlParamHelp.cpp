/*
 * Shows a help text or a one-line tip in a panel placed against another window of the same page.
 * AttachCtl records that window and PlaceHelpWindow works out the rectangle in the container's
 * pixels, then converts it to twips for Move. Closing by Esc, by loss of focus or by detaching
 * runs through ShowHelpWindow, where QueryClose can refuse it. The focus_ flag and attached_
 * decide whether the keyboard focus then goes back to the attached window. Property setters store
 * the value, mirror it into the text boxes and raise PropertyChanged.
 */
#include "paramix/ctlParamHelp.h"

#include <QWidget>
#include <cmath>

#include "paramix/ctlParameterBagValues.h"
#include "platform/core/VbConv.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Twips.h"

namespace paramix {
namespace {

constexpr float kTwipsPerPixel = 15.0f;

// Both boxes start at the same origin, so ApplyStyle has to keep one of them hidden.
const platform::FormTable kForm = {
    {platform::ControlKind::TextBox,
     "txtHelp",
     -1,
     "",
     0,
     0,
     1500,
     600,
     {{"MultiLine", true}, {"ScrollBars", 2}, {"Locked", true}}},
    {platform::ControlKind::TextBox,
     "txtTooltip",
     -1,
     "",
     0,
     0,
     1500,
     300,
     {{"Locked", true}, {"Visible", false}}},
};

// Every line feed not preceded by a carriage return becomes CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // Looking back one character keeps existing pairs intact: "a\nb\r\nc" becomes
        // "a\r\nb\r\nc". A line feed at index 0 has no predecessor and also gets its carriage
        // return.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

int WholePixels(double twips)
{
    // Rounds to the nearest pixel, with halves going to the even number in the default rounding
    // mode: 37.5 twips is 2.5 pixels and gives 2, 52.5 twips is 3.5 and gives 4.
    return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel));
}

}  // namespace

ctlParamHelp::ctlParamHelp() : UserControl("ctlParamHelp")
{
    SetDefaultColors(platform::vbInfoBackground, platform::vbInfoText);
}

ctlParamHelp::~ctlParamHelp() = default;

std::shared_ptr<platform::Control> ctlParamHelp::Create()
{
    return std::make_shared<ctlParamHelp>();
}

const platform::FormTable& ctlParamHelp::Form() const
{
    return kForm;
}

platform::TextBox& ctlParamHelp::txtHelp() const
{
    return Controls().Get<platform::TextBox>("txtHelp");
}
platform::TextBox& ctlParamHelp::txtTooltip() const
{
    return Controls().Get<platform::TextBox>("txtTooltip");
}

void ctlParamHelp::Initialize()
{
    txtHelp().SetBackColor(platform::vbInfoBackground);
    txtHelp().SetForeColor(platform::vbInfoText);
    txtTooltip().SetBackColor(platform::vbInfoBackground);
    txtTooltip().SetForeColor(platform::vbInfoText);
    // The three handlers differ in the last argument: only txtHelp passes true, which leaves the
    // arrow and page keys to that box.
    connections_.emplace_back(
        Control::KeyDown.Connect([this](int& key, int& shift) { PreviewKeyDown(key, shift, false); }));
    connections_.emplace_back(
        txtHelp().KeyDown.Connect([this](int& key, int& shift) { PreviewKeyDown(key, shift, true); }));
    connections_.emplace_back(
        txtTooltip().KeyDown.Connect([this](int& key, int& shift) { PreviewKeyDown(key, shift, false); }));
}

void ctlParamHelp::InitProperties()
{
    // 15 is 1 + 2 + 4 + 8, all four ctlAutoPosition flags. The property bag code uses 0 as its
    // default instead, so reading and writing must keep that default in step.
    autoPosition_ = 15;
    style_ = ctsmHelp;
    ApplyFont(Ambient().Font);
    ApplyStyle(style_);
}

void ctlParamHelp::ReadProperties(const platform::PropertyBag& bag)
{
    // Fields are assigned directly, not through SetHelpText or SetDirectModeTooltipText, because
    // those would switch the style as a side effect and raise PropertyChanged while loading.
    autoPosition_ = platform::CLng(bag.ReadProperty("AutoPosition", 0));
    style_ = platform::CLng(bag.ReadProperty("Style", 0));
    helpText_ = platform::CStr(bag.ReadProperty("HelpText", ""));
    tooltipText_ = platform::CStr(bag.ReadProperty("DirectModeTooltipText", ""));
    Control::SetEnabled(platform::CBool(bag.ReadProperty("Enabled", true)));
    Control::SetBackColor(static_cast<platform::OleColor>(
        platform::CLng(bag.ReadProperty("BackColor", static_cast<int32_t>(platform::vbInfoBackground)))));
    Control::SetForeColor(static_cast<platform::OleColor>(
        platform::CLng(bag.ReadProperty("ForeColor", static_cast<int32_t>(platform::vbInfoText)))));
    txtHelp().SetEnabled(Enabled());
    txtHelp().SetBackColor(BackColor());
    txtHelp().SetForeColor(ForeColor());
    ApplyFont(ReadFont(bag, "Font", Ambient().Font));
    // Only the box receives the CR LF form; helpText_ keeps the text as given, so that is what
    // gets saved and compared in SetHelpText.
    txtHelp().SetText(WithCrLf(helpText_));
    txtTooltip().SetText(tooltipText_);
    ApplyStyle(style_);
    attached_ = nullptr;
}

void ctlParamHelp::WriteProperties(platform::PropertyBag& bag)
{
    bag.WriteProperty("AutoPosition", autoPosition_, 0);
    bag.WriteProperty("Style", style_, 0);
    bag.WriteProperty("HelpText", helpText_, "");
    bag.WriteProperty("DirectModeTooltipText", tooltipText_, "");
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("BackColor", static_cast<int32_t>(BackColor()),
                      static_cast<int32_t>(platform::vbInfoBackground));
    bag.WriteProperty("ForeColor", static_cast<int32_t>(ForeColor()),
                      static_cast<int32_t>(platform::vbInfoText));
    WriteFont(bag, "Font", Font(), Ambient().Font);
}

void ctlParamHelp::SetEnabled(bool enabled)
{
    if (enabled == Enabled()) return;
    Control::SetEnabled(enabled);
    txtHelp().SetEnabled(enabled);
    PropertyChanged("Enabled");
}

void ctlParamHelp::SetBackColor(platform::OleColor color)
{
    if (color == BackColor()) return;
    Control::SetBackColor(color);
    // The Find check allows the colour to be set while the form has no txtHelp.
    if (Controls().Find("txtHelp")) txtHelp().SetBackColor(color);
    PropertyChanged("BackColor");
}

void ctlParamHelp::SetForeColor(platform::OleColor color)
{
    if (color == ForeColor()) return;
    Control::SetForeColor(color);
    if (Controls().Find("txtHelp")) txtHelp().SetForeColor(color);
    PropertyChanged("ForeColor");
}

void ctlParamHelp::SetFont(const platform::FontSpec& font)
{
    if (font == Font()) return;
    ApplyFont(font);
    PropertyChanged("Font");
}

// Raises no PropertyChanged itself, so InitProperties and ReadProperties can use it without
// reporting a change; SetFont adds the notification.
void ctlParamHelp::ApplyFont(const platform::FontSpec& font)
{
    Control::SetFont(font);
    txtHelp().SetFont(font);
}

void ctlParamHelp::SetHelpText(const std::string& text)
{
    // Assigning a help text also selects the help style, even if the text is the same: from the
    // tool tip style an equal text reports "Style" but not "HelpText".
    if (style_ != ctsmHelp) {
        ApplyStyle(ctsmHelp);
        PropertyChanged("Style");
    }
    if (text == helpText_) return;
    helpText_ = text;
    txtHelp().SetText(WithCrLf(text));
    PropertyChanged("HelpText");
}

void ctlParamHelp::SetDirectModeTooltipText(const std::string& text)
{
    if (style_ != ctsmFixedTooltip) {
        ApplyStyle(ctsmFixedTooltip);
        PropertyChanged("Style");
    }
    if (text == tooltipText_) return;
    tooltipText_ = text;
    txtTooltip().SetText(text);
    PropertyChanged("DirectModeTooltipText");
}

void ctlParamHelp::SetAutoPosition(int32_t value)
{
    if (value == autoPosition_) return;
    autoPosition_ = value;
    PropertyChanged("AutoPosition");
    // Moves an attached panel at once. With nothing attached, this call tries to hide the panel.
    PlaceHelpWindow();
}

void ctlParamHelp::SetStyle(int32_t style)
{
    if (style == style_) return;
    ApplyStyle(style);
    PropertyChanged("Style");
}

void ctlParamHelp::ApplyStyle(int32_t style)
{
    style_ = style;
    txtHelp().SetVisible(style == ctsmHelp);
    // Any style other than ctsmHelp shows the tool tip box, including values outside the enum.
    txtTooltip().SetVisible(style != ctsmHelp);
    Control::SetEnabled(style == ctsmHelp);
    LayoutControls();
}

void ctlParamHelp::Resize()
{
    LayoutControls();
}

void ctlParamHelp::LayoutControls()
{
    if (!Controls().Find("txtHelp")) return;
    // Only the box of the current style is sized; the other keeps its old size until ApplyStyle
    // switches to it and lays out again.
    platform::TextBox& box = style_ == ctsmHelp ? txtHelp() : txtTooltip();
    box.Move(0, 0, Width(), Height());
}

void ctlParamHelp::EnterFocus()
{
    focus_ = true;
}

void ctlParamHelp::ExitFocus()
{
    // Cleared before hiding so that GiveFocusBack does nothing: the focus has already moved on,
    // and must not be pulled back to the attached window.
    focus_ = false;
    ShowHelpWindow(false);
}

void ctlParamHelp::GiveFocusBack()
{
    // attached_ is a QPointer and turns null when the window is destroyed, so a dead window is
    // skipped.
    if (focus_ && attached_) attached_->setFocus(Qt::OtherFocusReason);
}

void ctlParamHelp::AttachCtl(QWidget* hWnd)
{
    if (hWnd && hWnd == Widget()) return;
    // Must come before attached_ is overwritten, since GiveFocusBack needs the old window. If
    // QueryClose then refuses the hiding, the panel stays visible with nothing attached.
    if (!hWnd) GiveFocusBack();
    attached_ = hWnd;
    PlaceHelpWindow();
    if (!attached_) return;
    if (style_ == ctsmHelp) {
        // Disabling the box for a moment keeps it from taking the focus, which goes to the panel
        // itself. Keys then reach the panel's own handler first.
        txtHelp().SetEnabled(false);
        if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
        txtHelp().SetEnabled(Enabled());
    } else {
        Control::SetEnabled(false);
    }
}

std::optional<QRect> ctlParamHelp::RectInContainer(const QWidget* w) const
{
    const QWidget* container = Widget() ? Widget()->parentWidget() : nullptr;
    if (!w || !container) return std::nullopt;
    // Going through global coordinates works for windows with different parents: a corner at
    // global (300, 200) in a container whose origin is at (100, 50) gives (200, 150).
    const QPoint topLeft = container->mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
    return QRect(topLeft, w->size());
}

int ctlParamHelp::TextHeightPixels(const std::string& text) const
{
    return WholePixels(TextHeight(text));
}
int ctlParamHelp::TextWidthPixels(const std::string& text) const
{
    return WholePixels(TextWidth(text));
}

void ctlParamHelp::PlaceHelpWindow()
{
    if (!attached_) {
        ShowHelpWindow(false);
        return;
    }
    const std::optional<QRect> own = RectInContainer(Widget());
    const std::optional<QRect> att = RectInContainer(attached_);
    if (own && att) {
        const QWidget* container = Widget()->parentWidget();
        const int cw = container->width();
        const int ch = container->height();
        int left = own->left(), top = own->top(), width = own->width(), height = own->height();
        const QRect& a = *att;
        const bool fLeft = autoPosition_ & ctapPositionLeft, fTop = autoPosition_ & ctapPositionTop;
        const bool fWidth = autoPosition_ & ctapPositionWidth, fHeight = autoPosition_ & ctapPositionHeight;
        // Taken once, at the first placement; -1 means not yet taken. Later placements may have
        // shrunk the panel, so automatic height restarts from this value rather than from the
        // current one.
        if (rememberedHeight_ < 0) rememberedHeight_ = height;
        if (fWidth) width = a.width();
        if (fHeight) height = rememberedHeight_;
        int minWidth = 0, minHeight = 0;
        if (style_ == ctsmFixedTooltip) {
            minHeight = TextHeightPixels("|") + 4;
            minWidth = TextWidthPixels(tooltipText_) + 4;
            // For a tool tip the automatic height and width follow the text plus 4 pixels,
            // replacing the remembered height and the attached window's width.
            if (fHeight) height = minHeight;
            if (fWidth) width = minWidth;
        }
        if (fLeft) left = a.left();
        if (fTop) {
            top = a.top() + a.height();
            // Prefers the space below the window, then the space above if that is larger. In a
            // container 400 high, a window at top 250 with height 20 leaves 130 below; a panel of
            // 150 goes above, at 100. A panel of 300 would start at -50, so it starts at 0 and
            // automatic height cuts it to 250.
            const int below = ch - top;
            if (height > below) {
                if (a.top() > below) {
                    top = a.top() - height;
                    if (top < 0) {
                        top = 0;
                        if (fHeight) height = a.top();
                    }
                } else if (fHeight) {
                    height = below;
                }
            }
        }
        if (style_ == ctsmHelp) {
            // Room for two lines, and three times as wide as high: a 16 pixel line gives 36 by
            // 108.
            minHeight = 2 * TextHeightPixels("|") + 4;
            minWidth = 3 * minHeight;
        }
        width = std::max(width, minWidth);
        height = std::max(height, minHeight);
        // Runs after the minimum sizes, which can enlarge a panel already cut to fit. With 20
        // pixels left below and a minimum of 36, the panel is shifted up and may overlap the
        // attached window.
        if (left + width > cw) left = cw - width;
        if (top + height > ch) top = ch - height;
        Move(left * kTwipsPerPixel, top * kTwipsPerPixel, width * kTwipsPerPixel, height * kTwipsPerPixel);
        LayoutControls();
        Refresh();
    }
    // isHidden is true only for an explicitly hidden window, so one whose parent is not shown yet
    // still counts as shown.
    ShowHelpWindow(attached_ && !attached_->isHidden());
}

void ctlParamHelp::ShowHelpWindow(bool show)
{
    if (show) {
        if (!Visible()) SetVisible(true);
        return;
    }
    // An already hidden panel returns here, so QueryClose is raised only for a real closing.
    if (!Visible()) return;
    bool bCancelClose = false;
    QueryClose.Raise(bCancelClose);
    if (bCancelClose) return;
    SetVisible(false);
    GiveFocusBack();
}

void ctlParamHelp::PreviewKeyDown(int& KeyCode, int Shift, bool inHelpBox)
{
    constexpr int kEscape = 27, kReturn = 13, kPageUp = 33, kPageDown = 34, kUp = 38, kDown = 40;
    if (Shift != 0) return;
    if (KeyCode == kEscape) {
        // A zero key code marks the key as used up, so the text box does not act on it as well.
        KeyCode = 0;
        ShowHelpWindow(false);
        return;
    }
    const bool navigation = KeyCode == kReturn || KeyCode == kDown || KeyCode == kUp ||
                            KeyCode == kPageDown || KeyCode == kPageUp;
    // The first such key only moves the focus into the help box; later ones arrive with inHelpBox
    // set and scroll there.
    if (navigation && !inHelpBox) {
        KeyCode = 0;
        // Setting the focus may fail, for instance on a hidden or disabled box. The failure is
        // swallowed and the key stays used up.
        try {
            txtHelp().SetFocus();
        } catch (...) {
        }
    }
}

}  // namespace paramix
