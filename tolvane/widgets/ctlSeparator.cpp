/*
 * Draws a caption box over a horizontal line and keeps the two in step with the control's
 * properties. Two child controls stand for the line, a frame for the groove and a shape for the
 * flat bar, and the appearance decides which one shows. Apart from SetCaptionFont, the setters
 * return at once on an unchanged value; otherwise they apply it, report it through PropertyChanged
 * and, where needed, call a small helper that measures or places the parts. ReadProperties and
 * WriteProperties carry the settings through the property bag, while Init, PrepareToRelease and
 * CloseGUI bind and release the control through gui_.
 */
#include "tolvane/widgets/ctlSeparator.h"

#include "platform/core/VbConv.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Shape.h"
#include "tolvane/pagehost/TranslateControls.h"
#include "tolvane/widgets/SeparatorFrame.h"

namespace tolvane {

using platform::ControlKind;
using platform::Variant;

namespace {

constexpr const char* kTrue = "ReturnValue = TRUE";

platform::FontSpec DesignFont()
{
    return platform::FontSpec{"Ms Sans Serif", 8.25, false, false, false};
}

platform::PropertyBag FontBag(const platform::FontSpec& font)
{
    // The entry names must stay the same as those FontOf reads.
    platform::PropertyBag bag;
    bag.WriteProperty("Name", font.name);
    bag.WriteProperty("Size", font.size);
    bag.WriteProperty("Bold", font.bold);
    bag.WriteProperty("Italic", font.italic);
    bag.WriteProperty("Underline", font.underline);
    return bag;
}

// A stored font, or nothing when the entry is missing or no font.
std::optional<platform::FontSpec> FontOf(const platform::PropertyBag* bag)
{
    if (!bag || !bag->Contains("Name")) return std::nullopt;
    try {
        // Only the name is required; the other entries fall back to a plain font of size 8.25. A
        // value that cannot be converted throws and gives no font at all.
        return platform::FontSpec{platform::CStr(bag->ReadProperty("Name")),
                                  platform::CDbl(bag->ReadProperty("Size", 8.25)),
                                  platform::CBool(bag->ReadProperty("Bold", false)),
                                  platform::CBool(bag->ReadProperty("Italic", false)),
                                  platform::CBool(bag->ReadProperty("Underline", false))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

ctlSeparator::ctlSeparator() : UserControl("ctlSeparator") {}

ctlSeparator::~ctlSeparator() = default;

const platform::FormTable& ctlSeparator::Form() const
{
    // The label is a child of frmHlp, so its position counts from that box and it moves along with
    // it.
    static const platform::FormTable table = {
        {ControlKind::Frame, "frmSeparator", -1, "", 0, 270, 9015, 30, {}, &SeparatorFrame::Create},
        // The flat bar lies under the caption box, as a shape lies under windowed controls.
        {ControlKind::Shape,
         "shpLine",
         -1,
         "",
         30,
         0,
         9135,
         75,
         {{"Visible", false}, {"BackStyle", 1}, {"FillStyle", 0}, {"BorderStyle", 0}}},
        {ControlKind::Frame,
         "frmHlp",
         -1,
         "",
         30,
         0,
         480,
         240,
         {{"BorderStyle", 0}, {"BackColor", int32_t{0x808080}}},
         &SeparatorFrame::Create},
        {ControlKind::Label, "lblTitle", -1, "frmHlp", 0, 0, 420, 240, {}},
    };
    return table;
}

platform::Frame& ctlSeparator::frmSeparator() const
{
    return Controls().Get<platform::Frame>("frmSeparator");
}
platform::Frame& ctlSeparator::frmHlp() const
{
    return Controls().Get<platform::Frame>("frmHlp");
}
platform::Label& ctlSeparator::lblTitle() const
{
    return Controls().Get<platform::Label>("lblTitle");
}
platform::Shape& ctlSeparator::shpLine() const
{
    return Controls().Get<platform::Shape>("shpLine");
}

// --- life cycle ---

void ctlSeparator::Initialize()
{
    SetLineBackColor(platform::vbBlack);
    shpLine().SetVisible(false);
    // The frame starts 30 left of the control, which puts its left border out of sight; Resize
    // adds the width that does the same on the right.
    frmSeparator().Move(-30, 0);
    shpLine().SetTop(0);
    lblTitle().SetFont(DesignFont());
    // Set directly and not through SetCaption, so no property change is reported and nothing is
    // measured yet.
    lblTitle().SetCaption("Title");
    KeepCaption("Title");
    lblTitle().SetLeft(0);
    frmHlp().Move(0, 0);
    // The designed label width stands in until the first measurement.
    captionWidth_ = lblTitle().Width();
}

void ctlSeparator::InitProperties()
{
    SetBackColor(platform::vbButtonFace);
    SetLineVisible(true);
    SetLineAppearance(ap3D);
    SetLineTop(0);
    SetLineHeight(frmSeparator().Height());
    SetCaptionFont(DesignFont());
    SetCaption("Caption");
    SetCaptionOffsetLeft(0);
    // PlaceCaptionBox subtracts the box height from this offset, so an offset equal to the height
    // puts the box at the top edge. It has to follow SetCaptionFont, which sets that height.
    SetCaptionOffsetBottom(frmHlp().Height());
}

void ctlSeparator::ReadProperties(const platform::PropertyBag& bag)
{
    using platform::CBool;
    using platform::CSng;
    SetBackColor(static_cast<platform::OleColor>(
        platform::CLng(bag.ReadProperty("BackColor", int32_t(platform::vbButtonFace)))));
    SetLineVisible(CBool(bag.ReadProperty("LineVisible", true)));
    SetLineAppearance(
        static_cast<appearanceType>(platform::CLng(bag.ReadProperty("LineAppearance", int32_t{1}))));
    SetLineTop(CSng(bag.ReadProperty("LineTop", 0.0f)));
    // Read after LineAppearance, because a change to ap3D overwrites the height with the frame's
    // own.
    SetLineHeight(CSng(bag.ReadProperty("LineHeight", frmSeparator().Height())));
    SetLineBackColor(
        static_cast<platform::OleColor>(platform::CLng(bag.ReadProperty("LineBackColor", int32_t{0}))));
    // With no usable font stored, the label keeps the one it has from Initialize.
    if (const auto font = FontOf(bag.ReadBag("CaptionFont"))) SetCaptionFont(*font);
    captionWidth_ = CSng(bag.ReadProperty("CaptionWidth", lblTitle().Width()));
    SetCaption(platform::CStr(bag.ReadProperty("Caption", std::string("Caption"))));
    SetCaptionOffsetLeft(CSng(bag.ReadProperty("CaptionOffsetLeft", 0.0f)));
    SetCaptionOffsetBottom(CSng(bag.ReadProperty("CaptionOffsetBottom", 0.0f)));
}

void ctlSeparator::WriteProperties(platform::PropertyBag& bag)
{
    // The last argument is the default and must match the one ReadProperties uses for the same
    // name, or a value left out of the bag would come back as another. The caption and its font
    // are written without a default.
    bag.WriteProperty("BackColor", int32_t(BackColor()), int32_t(platform::vbButtonFace));
    bag.WriteProperty("LineVisible", lineVisible_, true);
    bag.WriteProperty("LineAppearance", int32_t{lineAppearance_}, int32_t{1});
    bag.WriteProperty("LineTop", lineTop_, 0.0f);
    bag.WriteProperty("LineHeight", lineHeight_, frmSeparator().Height());
    bag.WriteProperty("LineBackColor", int32_t(LineBackColor()), int32_t{0});
    bag.WriteBag("CaptionFont", FontBag(CaptionFont()));
    bag.WriteProperty("CaptionWidth", captionWidth_, lblTitle().Width());
    bag.WriteProperty("Caption", Caption());
    bag.WriteProperty("CaptionOffsetLeft", captionOffsetLeft_, 0.0f);
    bag.WriteProperty("CaptionOffsetBottom", captionOffsetBottom_, 0.0f);
}

void ctlSeparator::Resize()
{
    shpLine().SetWidth(ScaleWidth() + 15);
    // Together with the left edge at -30 this lets the frame stick out 30 on both sides: in a
    // control 5000 wide it is 5060 wide and runs from -30 to 5030, so that only its upper and
    // lower edges show as the groove.
    frmSeparator().SetWidth(ScaleWidth() + 60);
}

void ctlSeparator::Terminate()
{
    gui_.TraceWithoutContext("-UserControl_Terminate", "");
    gui_.ReleaseQuietly();
}

void ctlSeparator::AmbientChanged(const std::string& propertyName)
{
    // Translate needs the bound context, so a change of locale before Init is passed over.
    if (propertyName == "LocaleID" && gui_.Initialised()) Translate();
}

// --- properties ---

void ctlSeparator::SetCaption(const std::string& caption)
{
    if (caption == Caption()) return;
    lblTitle().SetCaption(caption);
    // Kept before measuring, because MeasureCaptionWidth takes its text from Caption().
    KeepCaption(caption);
    PropertyChanged("Caption");
    MeasureCaptionWidth();
}

void ctlSeparator::SetCaptionOffsetLeft(float value)
{
    if (value == captionOffsetLeft_) return;
    captionOffsetLeft_ = value;
    PropertyChanged("CaptionOffsetLeft");
    PlaceCaptionSideways();
}

void ctlSeparator::SetCaptionOffsetBottom(float value)
{
    if (value == captionOffsetBottom_) return;
    captionOffsetBottom_ = value;
    PropertyChanged("CaptionOffsetBottom");
    PlaceCaptionBox();
}

platform::FontSpec ctlSeparator::CaptionFont() const
{
    return lblTitle().Font();
}

void ctlSeparator::SetCaptionFont(const platform::FontSpec& font)
{
    lblTitle().SetFont(font);
    PropertyChanged("CaptionFont");
    // The box is hidden while it is resized and moved, so the steps between do not show. The order
    // matters: PlaceCaptionBox uses the height and PlaceCaptionSideways the width measured just
    // before.
    frmHlp().SetVisible(false);
    MeasureCaptionWidth();
    MeasureCaptionHeight();
    PlaceCaptionBox();
    PlaceCaptionSideways();
    frmHlp().SetVisible(true);
}

void ctlSeparator::SetLineVisible(bool value)
{
    if (value == lineVisible_) return;
    lineVisible_ = value;
    PropertyChanged("LineVisible");
    ApplyLineAppearance();
}

platform::OleColor ctlSeparator::LineBackColor() const
{
    return shpLine().FillColor();
}

void ctlSeparator::SetLineBackColor(platform::OleColor value)
{
    if (value == LineBackColor()) return;
    // Both colours are kept the same; LineBackColor reads the fill colour back.
    shpLine().SetFillColor(value);
    shpLine().SetBackColor(value);
    PropertyChanged("LineBackColor");
}

void ctlSeparator::SetLineAppearance(appearanceType value)
{
    if (value == lineAppearance_) return;
    lineAppearance_ = value;
    PropertyChanged("LineAppearance");
    ApplyLineAppearance();
    // The groove has a fixed height, so the property falls back to it and a height set for the
    // flat bar is lost on the change to ap3D.
    if (value == ap3D) SetLineHeight(frmSeparator().Height());
}

void ctlSeparator::SetLineTop(float value)
{
    if (value == lineTop_) return;
    lineTop_ = value;
    PropertyChanged("LineTop");
    PlaceLine();
}

void ctlSeparator::SetLineHeight(float value)
{
    if (value == lineHeight_) return;
    lineHeight_ = value;
    PropertyChanged("LineHeight");
    SizeBar();
}

void ctlSeparator::SetBackColor(platform::OleColor color)
{
    if (color == BackColor()) return;
    // The qualified call reaches the base class; without it the method would call itself. The box
    // and the label take the same colour, so the line seems to break off behind the caption.
    Control::SetBackColor(color);
    frmHlp().SetBackColor(color);
    lblTitle().SetBackColor(color);
    PropertyChanged("BackColor");
}

// --- drawing ---

void ctlSeparator::ApplyLineAppearance()
{
    // At most one of the two shows; an appearance value other than these two shows neither.
    shpLine().SetVisible(lineAppearance_ == ap2D);
    frmSeparator().SetVisible(lineAppearance_ == ap3D);
}

void ctlSeparator::PlaceLine()
{
    // Both are moved although one is hidden, so a later change of appearance finds the other
    // already in place.
    shpLine().SetTop(lineTop_);
    frmSeparator().SetTop(lineTop_);
}

void ctlSeparator::SizeBar()
{
    // Only the flat bar follows the height. A negative value draws as 0, while LineHeight still
    // returns it as set.
    shpLine().SetHeight(std::max(0.0f, lineHeight_));
}

void ctlSeparator::PlaceCaptionSideways()
{
    // The box begins at the control's left edge and reaches to the end of the caption: an offset
    // of 120 and a caption width of 800 put the label at 120 and make the box 920 wide. It covers
    // the line before the caption too.
    lblTitle().SetLeft(captionOffsetLeft_);
    frmHlp().SetWidth(std::max(0.0f, captionOffsetLeft_ + captionWidth_));
}

void ctlSeparator::PlaceCaptionBox()
{
    // The offset tells how far the box's lower edge lies below the control's top: an offset of 240
    // with a height of 195 gives a top of 45.
    frmHlp().SetTop(captionOffsetBottom_ - frmHlp().Height());
}

void ctlSeparator::MeasureCaptionWidth()
{
    // The extra 60 leaves some room beside the text. The new width is stored before the change is
    // reported, so whoever reacts to the report reads the new value.
    const float w = lblTitle().TextWidth(Caption()) + 60;
    if (w == captionWidth_) return;
    captionWidth_ = w;
    PropertyChanged("CaptionWidth");
    frmHlp().SetWidth(std::max(0.0f, lblTitle().Left() + w));
    lblTitle().SetWidth(w);
}

void ctlSeparator::MeasureCaptionHeight()
{
    // Changes the heights only. The box keeps its top, so the caller has to run PlaceCaptionBox
    // afterwards to hold the lower edge at its offset.
    const float h = lblTitle().TextHeight(Caption());
    lblTitle().SetHeight(h);
    frmHlp().SetHeight(h);
}

void ctlSeparator::Translate()
{
    TranslateControls(gui_.RequireContext(), gui_.Name() + "_", Controls());
}

// --- user interface ---

bool ctlSeparator::Init(const std::string& invokeId, const std::string&, std::shared_ptr<fdt::IDtm> dtm)
{
    try {
        if (!gui_.Bind(invokeId, dtm, shared_from_this())) return false;
        Translate();
        return true;
    } catch (const std::exception&) {
        // Undoes the binding when the translation throws after Bind, so that a failed Init does
        // not leave the control bound.
        gui_.ReleaseQuietly();
        return false;
    }
}

bool ctlSeparator::PrepareToRelease()
{
    // Without a binding there is nothing to hide or release, so a repeated call only writes its
    // trace and still returns true.
    if (gui_.Initialised()) {
        if (Widget()) Widget()->hide();
        gui_.Release();
    }
    gui_.TraceWithoutContext("-IDtmActiveXControl_PrepareToRelease", kTrue);
    return true;
}

bool ctlSeparator::CloseGUI()
{
    // Noted before the release, which ends the bound state the trace has to report. A control that
    // was not bound is traced as "failed", yet the result is true.
    const bool initialised = gui_.Initialised();
    const bool result = initialised ? PrepareToRelease() : true;
    gui_.Trace("-IPrivateGUI_CloseGUI", initialised ? "successful" : "failed");
    return result;
}

void ctlSeparator::SetLanguage(int32_t)
{
    gui_.Trace("-IPrivateGUI_SetLanguage", "");
    Translate();
}

}  // namespace tolvane
