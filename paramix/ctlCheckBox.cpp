/*
 * Builds a check box from a picture, a caption label and an image list, and drives it from raw Qt
 * events. The input hook passes events of the control's widget and of the caption to HandleInput,
 * which hands keys and mouse buttons to the On... methods; these raise the matching events and may
 * end in Toggle. Toggle and SetValue both store the value and go through ShowValue, which picks
 * the picture and raises Click. The colour behind the picture depends on the pressed state, the
 * lock and the value colour together, so a change to one of them must be followed by
 * ApplyPictureBackColor.
 */
#include "paramix/ctlCheckBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "paramix/CheckPictures.h"
#include "paramix/InputHook.h"
#include "paramix/stringHelpers.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

namespace paramix {

using platform::TwipsPerPixel;

namespace {

constexpr int kSpace = 32;
constexpr int kPictureSize = 13;

platform::Twips Tw(double px)
{
    return static_cast<platform::Twips>(px * TwipsPerPixel);
}

}  // namespace

std::shared_ptr<platform::Control> ctlCheckBox::Make()
{
    return std::make_shared<ctlCheckBox>();
}

ctlCheckBox::ctlCheckBox() : UserControl("ctlCheckBox")
{
    // Only the control's own widget is watched from here on; the caption is added in Initialize.
    hook_ = std::make_unique<InputHook>([this](QObject* w, QEvent* e) { return HandleInput(w, e); });
    hook_->Watch(Widget());
}

// Defined here because the header only forward-declares InputHook, and the unique_ptr needs the
// complete type to destroy it.
ctlCheckBox::~ctlCheckBox() = default;

const platform::FormTable& ctlCheckBox::Form() const
{
    using platform::ControlKind;
    // The caption starts 13 + 6 = 19 pixels from the left. Resize uses the same gap of 6, so both
    // have to change together.
    static const platform::FormTable table = {
        {ControlKind::PictureBox,
         "pictCheckBox",
         -1,
         "",
         0,
         0,
         kPictureSize * TwipsPerPixel,
         kPictureSize * TwipsPerPixel,
         {{"BorderStyle", 0},
          {"Enabled", false},
          {"BackColor", static_cast<int32_t>(platform::vbWindowBackground)}}},
        {ControlKind::Label,
         "lblCaption",
         -1,
         "",
         (kPictureSize + 6) * TwipsPerPixel,
         0,
         1200,
         210,
         {{"BackStyle", 0}}},
        {ControlKind::ImageList,
         "imlCheckbox",
         -1,
         "",
         0,
         0,
         0,
         0,
         {{"ImageWidth", 14}, {"ImageHeight", 14}, {"MaskColor", 0xC0C0C0}, {"UseMaskColor", true}}},
    };
    return table;
}

platform::PictureBox& ctlCheckBox::Picture() const
{
    return Controls().Get<platform::PictureBox>("pictCheckBox");
}

platform::Label& ctlCheckBox::CaptionLabel() const
{
    return Controls().Get<platform::Label>("lblCaption");
}

platform::ImageList& ctlCheckBox::Images() const
{
    return Controls().Get<platform::ImageList>("imlCheckbox");
}

void ctlCheckBox::Initialize()
{
    // The keys are empty because the pictures are fetched by index only. ShowValue relies on the
    // order: unchecked, checked, then the same two for the disabled state.
    for (int i = 1; i <= 4; ++i) Images().Add("", CheckPictures::CheckBoxPicture(i));
    // Mouse actions on the picture reach the check box itself.
    if (QWidget* w = Picture().Widget()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With the caption watched too, a click on the text toggles the box just as one on the picture
    // does.
    if (QWidget* w = CaptionLabel().Widget()) hook_->Watch(w);
    // The designed look: an unchecked check on the window background.
    Picture().SetPicture(Images().Item(platform::Variant(int32_t{1})).Picture);
}

void ctlCheckBox::SetBackColor(platform::OleColor color)
{
    UserControl::SetBackColor(color);
    // The label may not exist yet when a colour is set; then only the control itself takes it.
    if (Controls().Find("lblCaption")) CaptionLabel().SetBackColor(color);
}

void ctlCheckBox::SetCaption(const std::string& caption)
{
    // Compared with the text on show, so after TrimCaption has shortened a caption, setting the
    // full one counts as a change.
    if (caption == CaptionLabel().Caption()) return;
    CaptionLabel().SetCaption(caption);
    KeepCaption(caption);
}

float ctlCheckBox::CaptionWidth() const
{
    return CaptionLabel().Width() / TwipsPerPixel;
}

const platform::FontSpec& ctlCheckBox::Font() const
{
    return CaptionLabel().Font();
}

void ctlCheckBox::SetFont(const platform::FontSpec& font)
{
    if (font == CaptionLabel().Font()) return;
    CaptionLabel().SetFont(font);
    // The control needs the font as well, since Resize takes its line height from the control and
    // not from the label.
    UserControl::SetFont(font);
}

void ctlCheckBox::SetForeColor(platform::OleColor color)
{
    UserControl::SetForeColor(color);
    if (Controls().Find("lblCaption")) CaptionLabel().SetForeColor(color);
}

void ctlCheckBox::SetLocked(bool locked)
{
    locked_ = locked;
    ApplyPictureBackColor();
}

float ctlCheckBox::PictureWidth() const
{
    return Picture().Width() / TwipsPerPixel;
}

const std::string& ctlCheckBox::ToolTipText() const
{
    return CaptionLabel().ToolTipText();
}

void ctlCheckBox::SetToolTipText(const std::string& text)
{
    if (text == CaptionLabel().ToolTipText()) return;
    CaptionLabel().SetToolTipText(text);
}

void ctlCheckBox::SetValue(int16_t value)
{
    // Setting the value it already has raises no Click.
    if (value == value_) return;
    value_ = value;
    ShowValue(true);
}

void ctlCheckBox::SetValueBackColor(platform::OleColor color)
{
    valueBackColor_ = color;
    ApplyPictureBackColor();
}

platform::OleColor ctlCheckBox::PictureBackColor() const
{
    return Picture().BackColor();
}

// Fits the text to the caption's present width and does not keep the full caption, so the caller
// has to call this again with it after a resize. The tool tip is replaced each time, also by an
// empty one.
void ctlCheckBox::TrimCaption(const std::string& newCaption, const std::string& TrimString)
{
    std::string text;
    std::string toolTip;
    platform::Label& caption = CaptionLabel();
    stringHelpers::FitTextToWidth(*this, newCaption, &caption.Font(), CaptionWidth(), TrimString, text,
                                  toolTip);
    caption.SetCaption(text);
    KeepCaption(text);
    caption.SetToolTipText(toolTip);
}

void ctlCheckBox::EnabledChanged()
{
    if (Enabled() == shownEnabled_) return;
    shownEnabled_ = Enabled();
    ShowValue(false);
}

void ctlCheckBox::Toggle()
{
    // Any value other than 1 counts as unchecked and becomes 1.
    value_ = value_ == 1 ? 0 : 1;
    ShowValue(true);
}

void ctlCheckBox::ShowValue(bool raiseClick)
{
    // Enabled gives 1 or 2 and disabled 3 or 4, the even one when checked: a disabled box with
    // value 1 shows picture 4.
    pictureIndex_ = Enabled() ? (value_ == 1 ? 2 : 1) : (value_ == 1 ? 4 : 3);
    Picture().SetPicture(Images().Item(platform::Variant(static_cast<int32_t>(pictureIndex_))).Picture);
    // Raised last, so a handler already finds the new value and picture in place.
    if (raiseClick) Click.Raise();
}

void ctlCheckBox::ApplyPictureBackColor()
{
    // Either reason is enough for the button face, so letting go of Space on a locked control does
    // not bring the value colour back.
    Picture().SetBackColor(pressed_ || locked_ ? platform::vbButtonFace : valueBackColor_);
}

void ctlCheckBox::Resize()
{
    const double width = ScaleWidth() / TwipsPerPixel;
    const double height = ScaleHeight() / TwipsPerPixel;
    platform::PictureBox& picture = Picture();
    const double pictureHeight = picture.Height() / TwipsPerPixel;
    // Centres the picture vertically: in a control 21 pixels high, the 13-pixel picture starts at
    // (21 - 13) / 2 = 4.
    picture.Move(0, Tw((height - pictureHeight) / 2), picture.Width(), picture.Height());
    const double line = TextHeight("|") / TwipsPerPixel + 1;
    const double x = PictureWidth() + 6;
    // A control narrower than the caption's start gets a caption of width 0 instead of a negative
    // one: at 10 pixels, 10 - 19 is raised to 0.
    CaptionLabel().Move(Tw(x), Tw((height - line) * 0.5), Tw(std::max(0.0, width - x)), Tw(line));
}

void ctlCheckBox::Paint(QPainter& painter)
{
    if (!focusFlag_) return;
    const platform::Label& caption = CaptionLabel();
    const auto px = [](platform::Twips t) {
        return static_cast<int>(platform::RoundHalfEven(t / TwipsPerPixel));
    };
    const int left = px(caption.Left());
    const int top = px(caption.Top());
    const int right = px(caption.Left() + caption.Width());
    const int bottom = px(caption.Top() + caption.Height());
    QPen pen(platform::ToQColor(ForeColor()));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // A one-pixel outline reaches one pixel past the given size: for a caption from 19 to 79, the
    // right line lies on column 79, just outside the label.
    painter.drawRect(left, top, right - left, bottom - top);
}

void ctlCheckBox::SetFocusFlag(bool focus)
{
    focusFlag_ = focus;
    Refresh();
}

// True means the event has been dealt with here; false leaves it to the widget's normal handling.
bool ctlCheckBox::HandleInput(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Keys count only when they arrive at the control itself, not at the caption.
            if (watched != Widget()) return false;
            auto* ke = static_cast<QKeyEvent*>(event);
            // Tab keeps moving the focus, as the form's own navigation does before any control sees it.
            if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
            const int keyCode = platform::VbKeyCode(ke->key());
            // A key without a VB key code raises nothing and goes on to Qt.
            if (keyCode == 0) return false;
            if (event->type() == QEvent::KeyPress)
                OnKeyDown(keyCode, platform::VbShift(ke->modifiers()));
            else if (!ke->isAutoRepeat())  // a held key repeats only its key-down
                OnKeyUp(keyCode, platform::VbShift(ke->modifiers()));
            return true;
        }
        case QEvent::MouseButtonPress:
            OnMouseDown(static_cast<QWidget*>(watched), event);
            return true;
        case QEvent::MouseButtonRelease:
            OnMouseUp(static_cast<QWidget*>(watched), event);
            return true;
        case QEvent::FocusIn:
            // Focus changes are only noted for the focus rectangle, and Qt still handles them.
            if (watched == Widget()) SetFocusFlag(true);
            return false;
        case QEvent::FocusOut:
            if (watched == Widget()) SetFocusFlag(false);
            return false;
        default:
            return false;
    }
}

void ctlCheckBox::OnKeyDown(int keyCode, int shift)
{
    KeyDown.Raise(keyCode, shift);
    keyFlag_ = true;
    if (keyCode == kSpace) {
        pressed_ = true;
        ApplyPictureBackColor();
    }
}

void ctlCheckBox::OnKeyUp(int keyCode, int shift)
{
    KeyUp.Raise(keyCode, shift);
    // A key-up counts only after a key-down seen here. Space pressed in another control and
    // released after the focus arrived raises KeyUp but does not toggle.
    if (!keyFlag_) return;
    keyFlag_ = false;
    if (keyCode == kSpace) {
        pressed_ = false;
        ApplyPictureBackColor();
        Toggle();
    }
}

void ctlCheckBox::OnMouseDown(QWidget* part, QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    const int button = platform::VbButton(me->button());
    if (button == platform::vbLeftButton) leftButtonFlag_ = true;
    // The position is relative to the part that got the event, so it is mapped to the control
    // first: x = 5 on a caption starting at 19 is reported as 24 pixels, in twips.
    const QPointF at = part->mapTo(Widget(), me->position().toPoint());
    MouseDown.Raise(button, platform::VbShift(me->modifiers()), Tw(at.x()), Tw(at.y()));
}

void ctlCheckBox::OnMouseUp(QWidget* part, QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    const int button = platform::VbButton(me->button());
    // A left release without a left press noted before it is no click.
    if (button == platform::vbLeftButton && leftButtonFlag_) {
        leftButtonFlag_ = false;
        clickFlag_ = true;
    } else {
        clickFlag_ = false;
    }
    const QPointF at = part->mapTo(Widget(), me->position().toPoint());
    MouseUp.Raise(button, platform::VbShift(me->modifiers()), Tw(at.x()), Tw(at.y()));
    // A click: the left button released over the part it went down on.
    const bool over = part->rect().contains(me->position().toPoint());
    // Qt sends the release to the widget that was pressed, even with the pointer elsewhere, so the
    // position must be tested. Pressing on the caption and releasing over the picture does not
    // toggle. MouseUp has been raised by now, so Click follows it.
    if (button == platform::vbLeftButton && over && clickFlag_) Toggle();
}

}  // namespace paramix
