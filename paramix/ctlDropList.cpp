#include "paramix/ctlDropList.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>

#include "paramix/InputHook.h"
#include "paramix/Win32SDK.h"
#include "paramix/stringHelpers.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/PassedWheel.h"
#include "platform/forms/TextBox.h"

namespace paramix {

using platform::TwipsPerPixel;

namespace {

platform::Twips Tw(double px)
{
    return static_cast<platform::Twips>(px * TwipsPerPixel);
}

// A key that an edit field turns into a character of its text (the key's character message).
bool TypesCharacter(const QKeyEvent& ke)
{
    if (ke.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString text = ke.text();
    return text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F;
}

}  // namespace

std::shared_ptr<platform::Control> ctlDropList::Make()
{
    return std::make_shared<ctlDropList>();
}

ctlDropList::ctlDropList() : UserControl("ctlDropList")
{
    hook_ = std::make_unique<InputHook>([this](QObject* w, QEvent* e) { return OverlayInput(w, e); });
}

ctlDropList::~ctlDropList() = default;

const platform::FormTable& ctlDropList::Form() const
{
    using platform::ControlKind;
    static const platform::FormTable table = {
        {ControlKind::ComboBox, "cboValue", -1, "", 0, 0, 1500, 315, {{"Style", 0}}},
        {ControlKind::ComboBox, "cboList", -1, "", 0, 0, 1500, 315, {{"Style", 0}, {"Visible", false}}},
        {ControlKind::TextBox, "txtCutted", -1, "", 45, 45, 1200, 225, {{"Locked", true}}},
    };
    return table;
}

platform::ComboBox& ctlDropList::Combo() const
{
    return Controls().Get<platform::ComboBox>("cboValue");
}

platform::ComboBox& ctlDropList::FullList() const
{
    return Controls().Get<platform::ComboBox>("cboList");
}

platform::TextBox& ctlDropList::Overlay() const
{
    return Controls().Get<platform::TextBox>("txtCutted");
}

void ctlDropList::Initialize()
{
    platform::TextBox& overlay = Overlay();
    if (auto* edit = qobject_cast<QLineEdit*>(overlay.Widget())) {
        edit->setFrame(false);
        hook_->Watch(edit);
    }
    overlay.ZOrder(0);
    Combo().Click.Connect([this] { ComboClicked(); });
    Combo().Change.Connect([this] { ComboTextChanged(); });
    overlay.Change.Connect([this] { OverlayTextChanged(); });
}

platform::OleColor ctlDropList::ValueBackColor() const
{
    return Combo().BackColor();
}

void ctlDropList::SetValueBackColor(platform::OleColor color)
{
    Combo().SetBackColor(color);
    Overlay().SetBackColor(color);
}

const platform::FontSpec& ctlDropList::Font() const
{
    return Combo().Font();
}

void ctlDropList::SetFont(const platform::FontSpec& font)
{
    Overlay().SetFont(font);
    Combo().SetFont(font);
    FullList().SetFont(font);
}

void ctlDropList::TrimDropList(const std::string& TrimString)
{
    platform::ComboBox& shown = Combo();
    platform::ComboBox& full = FullList();
    full.Clear();
    for (int i = 0; i < shown.ListCount(); ++i) {
        full.AddItem(shown.List(i));
        full.SetItemData(i, shown.ItemData(i));
    }
    full.SetListIndex(shown.ListIndex());
    const auto width = static_cast<float>(platform::RoundHalfEven(shown.Width() / TwipsPerPixel - 4));
    shown.Clear();
    for (int i = 0; i < full.ListCount(); ++i) {
        std::string text;
        std::string toolTip;
        stringHelpers::FitTextToWidth(*this, full.List(i), &shown.Font(), width, TrimString, text, toolTip);
        shown.AddItem(text);
        shown.SetItemData(i, full.ItemData(i));
    }
    shown.SetListIndex(full.ListIndex());
}

void ctlDropList::TrimValueText(const std::string& TrimString)
{
    platform::TextBox& overlay = Overlay();
    if (overlayLocked_) {
        int width = 0;
        int height = 0;
        if (!Win32SDK::GetClientSize(Win32SDK::GetFirstChildWindow(Combo().Widget()), width, height))
            width = 0;
        std::string text;
        std::string toolTip;
        stringHelpers::FitTextToWidth(*this, FullList().Text(), &Combo().Font(), static_cast<float>(width),
                                      TrimString, text, toolTip);
        if (overlay.Text() != text) {
            overlay.SetText(text);
            // A shown text starts at its beginning, as an edit field shows a text set to it (the edit
            // would otherwise scroll to its end and hide the first letters behind its margins).
            overlay.SetSelStart(0);
        }
        overlay.SetToolTipText(toolTip);
    } else {
        overlay.SetToolTipText("");
    }
    if (overlay.ToolTipText().empty()) overlay.SetToolTipText(Combo().ToolTipText());
}

void ctlDropList::ComboClicked()
{
    platform::ComboBox& shown = Combo();
    platform::ComboBox& full = FullList();
    platform::TextBox& overlay = Overlay();
    const int index = shown.ListIndex();
    // The full list lags behind while the caller is still adding entries; it then has no choice.
    full.SetListIndex(index < full.ListCount() ? index : -1);
    const bool valid = index >= 0 && shown.ItemData(index) >= 0;
    if (valid) {
        overlay.SetText(shown.Text());
        overlay.SetSelStart(0);
        // Only a choice made here takes the focus: a value shown by the caller must not pull the focus
        // away from where the user is (that would end an edit elsewhere). The selection is shown only
        // with the focus, as an edit field hides it without.
        if (HoldsFocus()) {
            overlay.SetFocus();
            overlay.SetSelStart(0);
            overlay.SetSelLength(platform::Len(overlay.Text()));
        }
    }
    if (overlayLocked_ == valid) {
        if (!overlayLocked_) shown.SetText(overlay.Text());
        return;
    }
    overlayLocked_ = valid;
    overlay.SetLocked(valid);
    if (!overlayLocked_) {
        const std::string number = lastNumber_.empty() ? "0" : lastNumber_;
        const bool unchanged = overlay.Text() == number;
        overlay.SetText(number);
        // The number reaches the combo as typing would, also when the overlay showed it already.
        if (unchanged) OverlayTextChanged();
    }
}

void ctlDropList::ComboTextChanged()
{
    const std::string text = Combo().Text();
    FullList().SetText(text);
    // An open overlay covers the combo's edit field: it shows what the combo holds.
    if (!overlayLocked_ && Overlay().Text() != text) Overlay().SetText(text);
}

void ctlDropList::OverlayTextChanged()
{
    if (overlayLocked_) return;
    const std::string text = Overlay().Text();
    if (!platform::IsNumeric(platform::Variant(text))) return;
    lastNumber_ = text;
    Combo().SetText(text);
}

bool ctlDropList::OverlayInput(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        // The overlay covers the combo's text: with the focus in the drop list, the wheel over it is the
        // wheel over the combo. Without, the overlay leaves it and the page scrolls.
        QWidget* combo = Combo().Widget();
        if (!combo || !HoldsFocus()) return false;
        platform::SendWheel(combo, *static_cast<QWheelEvent*>(event));
        return true;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    // Tab moves the focus before any control sees it.
    if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
    // One stroke reaches the holder once: posted on the way down, nothing more on the way up.
    if (event->type() == QEvent::KeyRelease) return true;
    const int keyCode = platform::VbKeyCode(ke->key());
    if (keyCode != 0) {
        QWidget* holder = Parent() ? Parent()->Widget() : nullptr;
        Win32SDK::PostKeyStroke(holder, static_cast<int16_t>(keyCode), ke->modifiers());
    }
    // The key itself is discarded; only its character still reaches an open overlay.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && !edit->isReadOnly()) {
        if (ke->key() == Qt::Key_Backspace)
            edit->backspace();
        else if (TypesCharacter(*ke))
            edit->insert(ke->text());
    }
    return true;
}

void ctlDropList::Resize()
{
    platform::ComboBox& shown = Combo();
    // The combo fills the widget as placed in whole pixels; the twips size may round one pixel larger
    // and push the combo's right and bottom border out of sight.
    using platform::TwipsToPx;
    const platform::Twips roomW = std::min(ScaleWidth(), Tw(TwipsToPx(Left() + Width()) - TwipsToPx(Left())));
    const platform::Twips roomH = std::min(ScaleHeight(), Tw(TwipsToPx(Top() + Height()) - TwipsToPx(Top())));
    shown.Move(0, (roomH - shown.Height()) / 2, roomW, shown.Height());
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (Win32SDK::GetWindowRectIn(Win32SDK::GetFirstChildWindow(shown.Widget()), Widget(), left, top, width,
                                  height))
        Overlay().Move(Tw(left), Tw(top), Tw(width), Tw(height));
}

}  // namespace paramix
