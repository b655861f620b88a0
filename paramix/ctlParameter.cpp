/*
 * Implements the outer shell of the parameter control: its fixed parts, the wiring of their mouse
 * events, the loading and saving of its properties, and the property setters. A new control takes
 * its state from InitProperties and a stored one from ReadProperties; both mostly assign members
 * or call the Apply functions directly. The setters put a check for a real change in front of the
 * same work, lay the parts out again where sizes or positions may shift, and tell the container
 * last. The two icons and the status tool tip are kept in the image parts themselves, so those
 * parts must exist before the properties are touched.
 */
#include "paramix/ctlParameter.h"

#include <algorithm>

#include "paramix/ctlParameterBagValues.h"
#include "paramix/ctlParameterKeyPreview.h"
#include "platform/core/VbConv.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"

namespace paramix {

using platform::ControlKind;
using platform::FontSpec;
using platform::OleColor;
using platform::PropertyBag;
using platform::Variant;

namespace {

// Compares identity, not pixels: copies of one pixmap share a cache key, while two pixmaps decoded
// separately from the same bytes have different keys and count as a change. Two null pixmaps are
// equal, so clearing an icon that is already empty does nothing.
bool SamePicture(const QPixmap& a, const QPixmap& b)
{
    return a.cacheKey() == b.cacheKey() || (a.isNull() && b.isNull());
}

// Colours go into the bag as signed 32-bit numbers. A system colour has its high bit set and so
// turns negative: 0x8000000F is stored as -2147483633, and the cast in ReadColor restores the same
// bits.
Variant ColorVariant(OleColor color)
{
    return Variant(static_cast<int32_t>(color));
}

OleColor ReadColor(const PropertyBag& bag, const char* key, OleColor defaultColor)
{
    return static_cast<OleColor>(platform::CLng(bag.ReadProperty(key, ColorVariant(defaultColor))));
}

// Like the other readers here, it hands the default to the bag and converts whatever comes back,
// so a missing key and a value stored under another numeric type take the same path.
bool ReadBool(const PropertyBag& bag, const char* key, bool defaultValue)
{
    return platform::CBool(bag.ReadProperty(key, Variant(defaultValue)));
}

int32_t ReadLong(const PropertyBag& bag, const char* key, int32_t defaultValue)
{
    return platform::CLng(bag.ReadProperty(key, Variant(defaultValue)));
}

std::string ReadText(const PropertyBag& bag, const char* key, const std::string& defaultValue)
{
    return platform::CStr(bag.ReadProperty(key, Variant(defaultValue)));
}

}  // namespace

// The key preview helper receives a reference to a control that is still being constructed, so its
// constructor may keep the reference but must not use the parts, which are looked up in the
// Controls collection.
ctlParameter::ctlParameter()
    : UserControl("ctlParameter"), keyPreview_(std::make_unique<ctlParameterKeyPreview>(*this))
{
    Control::Move(0, 0, 4245, 315);
}

// Defaulted here and not in the header because the header only forward declares
// ctlParameterKeyPreview, and the unique_ptr needs the complete type to delete it.
ctlParameter::~ctlParameter() = default;

std::shared_ptr<platform::Control> ctlParameter::Create()
{
    return std::make_shared<ctlParameter>();
}

const platform::FormTable& ctlParameter::Form() const
{
    // Built once and shared by all instances, so nothing specific to one control may go in. The
    // value control is absent because its kind depends on ControlType and CreateValueControl makes
    // it later. The menu item carries index 0, which makes it the first element of an array and
    // not a single named part.
    static const platform::FormTable table = {
        {ControlKind::Label,
         "lblLabel",
         -1,
         "",
         0,
         0,
         1200,
         195,
         {{"Caption", "Label"}, {"BackStyle", 0}, {"Visible", false}}},
        {ControlKind::Label, "lblUnit", -1, "", 3000, 0, 900, 195, {{"Caption", "Unit"}, {"BackStyle", 0}}},
        {ControlKind::Image, "imgStatus", -1, "", 1200, 0, 240, 240},
        {ControlKind::Image, "imgValue", -1, "", 0, 0, 240, 240, {{"Visible", false}}},
        {ControlKind::Menu, "mnuContext", -1, "", 0, 0, 0, 0, {{"Visible", false}}},
        {ControlKind::Menu, "mnuContextItem", 0, "mnuContext", 0, 0, 0, 0, {{"Caption", "-"}}},
    };
    return table;
}

// The part is looked up by name on each call, so the string must match the entry in the form table
// exactly; the same holds for the three accessors below.
platform::Label& ctlParameter::lblLabel() const
{
    return Controls().Get<platform::Label>("lblLabel");
}

platform::Label& ctlParameter::lblUnit() const
{
    return Controls().Get<platform::Label>("lblUnit");
}

platform::Image& ctlParameter::imgStatus() const
{
    return Controls().Get<platform::Image>("imgStatus");
}

platform::Image& ctlParameter::imgValue() const
{
    return Controls().Get<platform::Image>("imgValue");
}

void ctlParameter::Initialize()
{
    auto& c = Controls();
    auto& label = lblLabel();
    auto& unit = lblUnit();
    auto& status = imgStatus();
    auto& valueIcon = imgValue();
    // The control's own surface, the label, the unit and the status icon share the same press and
    // release handlers, so a mouse button acts alike on all four. The value icon is left out of
    // the list and reports only its click.
    for (platform::Control* part :
         {static_cast<platform::Control*>(this), static_cast<platform::Control*>(&label),
          static_cast<platform::Control*>(&unit), static_cast<platform::Control*>(&status)}) {
        part->Control::MouseDown.Connect([this](int button, int, float, float) { PartMouseDown(button); });
        part->Control::MouseUp.Connect([this](int button, int, float, float) { PartMouseUp(button, true); });
    }
    status.Control::Click.Connect([this] { StatusIconClick.Raise(); });
    valueIcon.Control::Click.Connect([this] { ValueIconClick.Raise(); });
    // Item 0 comes from the form table and is wired here, since no call that adds an item at run
    // time ever creates it.
    ConnectMenuItem(c.Get<platform::Menu>("mnuContextItem", 0));
    WatchParts();
}

// Defaults for a newly placed control. The colours and the font come from the container's ambient
// values, whereas ReadProperties falls back to fixed system colours. WriteProperties compares with
// those fixed colours too, so an ambient colour that differs from them counts as a non-default
// value and survives a reload.
void ctlParameter::InitProperties()
{
    const platform::AmbientProperties ambient = Ambient();
    parameterTag_.clear();
    labelWidth_ = -30;
    labelText_.clear();
    labelStyle_ = ctlsLeftAdjust;
    unitWidth_ = -20;
    unitText_.clear();
    statusIconVisible_ = true;
    statusIconAlignment_ = ctiaBeforeValue;
    interspace_ = ctisSmall;
    valueIconVisible_ = false;
    controlType_ = ctltNone;
    ApplyEnabled(true);
    ApplyLocked(false);
    ApplyValueToolTip("");
    ApplyBackColor(ambient.BackColor);
    ApplyForeColor(ambient.ForeColor);
    ApplyFont(ambient.Font);
    ApplyUpperCase(false);
    ApplyMaxLength(0);
    valueFormat_.clear();
    FillValueList("");
    ApplyPassword(false);
    ApplyValueForeColor(ambient.ForeColor);
    ApplyValueBackColor(platform::vbWindowBackground);
    trimString_ = "...";
    ApplyEntryNoBitsSetIsLocked(true);
}

void ctlParameter::ReadProperties(const PropertyBag& bag)
{
    // Read first because the label and unit setters below can trigger a layout and FillValueList
    // builds the list texts, and both depend on the trim string, as SetTrimString shows by running
    // them again.
    trimString_ = ReadText(bag, "TrimString", "...");
    parameterTag_ = ReadText(bag, "ParameterTag", "");
    labelWidth_ = ReadLong(bag, "LabelWidth", -30);
    labelStyle_ = ReadLong(bag, "LabelStyle", ctlsLeftAdjust);
    // Goes through the public setter, which lays the parts out if the text differs from the
    // current one. The label width and style are therefore read before it, just as the unit width
    // is read before the unit text.
    SetLabelText(ReadText(bag, "LabelText", ""));
    unitWidth_ = ReadLong(bag, "UnitWidth", -20);
    SetUnitText(ReadText(bag, "UnitText", ""));
    statusIconVisible_ = ReadBool(bag, "StatusIconVisible", true);
    statusIconAlignment_ = ReadLong(bag, "StatusIconAlignment", ctiaBeforeValue);
    interspace_ = ReadLong(bag, "Interspace", ctisSmall);
    valueIconVisible_ = ReadBool(bag, "ValueIconVisible", false);
    ApplyEnabled(ReadBool(bag, "Enabled", true));
    ApplyLocked(ReadBool(bag, "Locked", false));
    ApplyValueToolTip(ReadText(bag, "ValueToolTip", ""));
    imgStatus().SetToolTipText(ReadText(bag, "StatusIconToolTip", ""));
    ApplyStatusIcon(ReadPicture(bag, "StatusIcon"));
    ApplyValueIcon(ReadPicture(bag, "ValueIcon"));
    ApplyBackColor(ReadColor(bag, "BackColor", platform::vbButtonFace));
    ApplyForeColor(ReadColor(bag, "ForeColor", platform::vbButtonText));
    ApplyFont(ReadFont(bag, "Font", Ambient().Font));
    ApplyUpperCase(ReadBool(bag, "ValueUpperCase", false));
    ApplyMaxLength(ReadLong(bag, "ValueMaxLength", 0));
    valueFormat_ = ReadText(bag, "ValueFormat", "");
    FillValueList(ReadText(bag, "ValueList", ""));
    ApplyPassword(ReadBool(bag, "ValuePassword", false));
    ApplyValueForeColor(ReadColor(bag, "ValueForeColor", platform::vbButtonText));
    ApplyValueBackColor(ReadColor(bag, "ValueBackColor", platform::vbWindowBackground));
    ApplyEntryNoBitsSetIsLocked(ReadBool(bag, "EntryNoBitsSetIsLocked", true));
    // Comes last so that lock, tool tip, colours, font, format, list and password are already
    // stored when the value control is made. Moving it up would create the control while these
    // still hold their earlier values.
    CreateValueControl(ReadLong(bag, "ControlType", ctltNone));
}

// The default given with each property must equal the one ReadProperties uses. A value equal to
// its default may be left out of the bag, and the reader then supplies its own: with -30 here and
// -25 there, a label width of -30 would come back as -25. The current Value and the context menu
// items are not saved.
void ctlParameter::WriteProperties(PropertyBag& bag)
{
    bag.WriteProperty("ParameterTag", parameterTag_, Variant(""));
    bag.WriteProperty("LabelWidth", labelWidth_, Variant(int32_t{-30}));
    bag.WriteProperty("LabelStyle", int32_t{labelStyle_}, Variant(int32_t{ctlsLeftAdjust}));
    bag.WriteProperty("LabelText", labelText_, Variant(""));
    bag.WriteProperty("UnitWidth", unitWidth_, Variant(int32_t{-20}));
    bag.WriteProperty("UnitText", unitText_, Variant(""));
    bag.WriteProperty("StatusIconVisible", statusIconVisible_, Variant(true));
    bag.WriteProperty("StatusIconAlignment", int32_t{statusIconAlignment_},
                      Variant(int32_t{ctiaBeforeValue}));
    bag.WriteProperty("Interspace", int32_t{interspace_}, Variant(int32_t{ctisSmall}));
    bag.WriteProperty("ValueIconVisible", valueIconVisible_, Variant(false));
    bag.WriteProperty("ControlType", int32_t{controlType_}, Variant(int32_t{ctltNone}));
    bag.WriteProperty("Enabled", Enabled(), Variant(true));
    bag.WriteProperty("Locked", locked_, Variant(false));
    bag.WriteProperty("ValueToolTip", valueToolTip_, Variant(""));
    bag.WriteProperty("StatusIconToolTip", imgStatus().ToolTipText(), Variant(""));
    WritePicture(bag, "StatusIcon", imgStatus().Picture());
    WritePicture(bag, "ValueIcon", imgValue().Picture());
    bag.WriteProperty("BackColor", ColorVariant(BackColor()), ColorVariant(platform::vbButtonFace));
    bag.WriteProperty("ForeColor", ColorVariant(ForeColor()), ColorVariant(platform::vbButtonText));
    // The default is the container's ambient font, so a control that uses it stores no font and
    // picks up whatever the ambient font is at the next load.
    WriteFont(bag, "Font", Font(), Ambient().Font);
    bag.WriteProperty("ValueUpperCase", valueUpperCase_, Variant(false));
    bag.WriteProperty("ValueMaxLength", valueMaxLength_, Variant(int32_t{0}));
    bag.WriteProperty("ValueFormat", valueFormat_, Variant(""));
    bag.WriteProperty("ValueList", valueList_, Variant(""));
    bag.WriteProperty("ValuePassword", valuePassword_, Variant(false));
    bag.WriteProperty("ValueForeColor", ColorVariant(valueForeColor_), ColorVariant(platform::vbButtonText));
    bag.WriteProperty("ValueBackColor", ColorVariant(valueBackColor_),
                      ColorVariant(platform::vbWindowBackground));
    bag.WriteProperty("TrimString", trimString_, Variant("..."));
    bag.WriteProperty("EntryNoBitsSetIsLocked", entryNoBitsSetIsLocked_, Variant(true));
}

void ctlParameter::Resize()
{
    ArrangeControls();
}

// The typed pointers such as txtValue_ only borrow the value control from the Controls collection,
// so it is taken down here through the same routine that handles its removal elsewhere.
void ctlParameter::Terminate()
{
    RemoveValueControl();
}

void ctlParameter::EnterFocus()
{
    StartEdit.Raise();
}

// Whether the value changed is worked out at the moment focus leaves, so the listener gets the
// answer with the event and need not track edits itself.
void ctlParameter::ExitFocus()
{
    EndEdit.Raise(IsChanged());
}

void ctlParameter::NotifyChanged(const std::string& propertyName)
{
    PropertyChanged(propertyName);
}

// --- property writes ---

void ctlParameter::SetParameterTag(const std::string& tag)
{
    // The setters all start with such a comparison, which stops a listener that writes the same
    // value back from causing an endless round of notifications. The notice comes last, so whoever
    // receives it already reads the new state.
    if (tag == parameterTag_) return;
    parameterTag_ = tag;
    NotifyChanged("ParameterTag");
}

void ctlParameter::SetBackColor(OleColor color)
{
    if (color == BackColor()) return;
    ApplyBackColor(color);
    NotifyChanged("BackColor");
}

void ctlParameter::SetForeColor(OleColor color)
{
    if (color == ForeColor()) return;
    ApplyForeColor(color);
    NotifyChanged("ForeColor");
}

void ctlParameter::SetFont(const FontSpec& font)
{
    if (font == Font()) return;
    ApplyFont(font);
    // A new font changes the size of the texts, so the layout has to follow; the colour setters
    // above need no such step.
    ArrangeControls();
    NotifyChanged("Font");
}

void ctlParameter::SetLabelText(const std::string& text)
{
    if (text == labelText_) return;
    labelText_ = text;
    ArrangeControls();
    NotifyChanged("LabelText");
}

void ctlParameter::SetUnitText(const std::string& text)
{
    if (text == unitText_) return;
    unitText_ = text;
    ArrangeControls();
    NotifyChanged("UnitText");
}

void ctlParameter::SetLabelWidth(int32_t width)
{
    // The width is stored as written, with no range check, and negative values are legitimate: the
    // default is -30.
    if (width == labelWidth_) return;
    labelWidth_ = width;
    ArrangeControls();
    NotifyChanged("LabelWidth");
}

void ctlParameter::SetLabelStyle(int style)
{
    if (style == labelStyle_) return;
    labelStyle_ = style;
    ArrangeControls();
    NotifyChanged("LabelStyle");
}

void ctlParameter::SetUnitWidth(int32_t width)
{
    if (width == unitWidth_) return;
    unitWidth_ = width;
    ArrangeControls();
    NotifyChanged("UnitWidth");
}

void ctlParameter::SetStatusIconVisible(bool visible)
{
    if (visible == statusIconVisible_) return;
    statusIconVisible_ = visible;
    ArrangeControls();
    NotifyChanged("StatusIconVisible");
}

void ctlParameter::SetStatusIconAlignment(int alignment)
{
    if (alignment == statusIconAlignment_) return;
    statusIconAlignment_ = alignment;
    ArrangeControls();
    NotifyChanged("StatusIconAlignment");
}

void ctlParameter::SetInterspace(int interspace)
{
    if (interspace == interspace_) return;
    interspace_ = interspace;
    ArrangeControls();
    NotifyChanged("Interspace");
}

void ctlParameter::SetValueIconVisible(bool visible)
{
    if (visible == valueIconVisible_) return;
    valueIconVisible_ = visible;
    ArrangeControls();
    NotifyChanged("ValueIconVisible");
}

void ctlParameter::SetEnabled(bool enabled)
{
    if (enabled == Enabled()) return;
    ApplyEnabled(enabled);
    NotifyChanged("Enabled");
}

void ctlParameter::SetLocked(bool locked)
{
    if (locked == locked_) return;
    ApplyLocked(locked);
    // Raised after the lock is applied, so a handler that asks Locked() gets the new state.
    // Loading calls ApplyLocked directly and therefore does not raise this event from here.
    LockChanged.Raise(locked);
    NotifyChanged("Locked");
}

void ctlParameter::SetValueForeColor(OleColor color)
{
    if (color == valueForeColor_) return;
    ApplyValueForeColor(color);
    NotifyChanged("ValueForeColor");
}

void ctlParameter::SetValueBackColor(OleColor color)
{
    if (color == valueBackColor_) return;
    ApplyValueBackColor(color);
    NotifyChanged("ValueBackColor");
}

void ctlParameter::SetValueUpperCase(bool upperCase)
{
    if (upperCase == valueUpperCase_) return;
    ApplyUpperCase(upperCase);
    NotifyChanged("ValueUpperCase");
}

void ctlParameter::SetValueMaxLength(int32_t maxLength)
{
    // Compared before clamping, so 70000 written twice is applied twice.
    if (maxLength == valueMaxLength_) return;
    ApplyMaxLength(maxLength);
    NotifyChanged("ValueMaxLength");
}

void ctlParameter::SetValueFormat(const std::string& format)
{
    if (format == valueFormat_) return;
    // Only the stored format changes here; no part is touched, and FormatValue uses the new format
    // from its next call on.
    valueFormat_ = format;
    NotifyChanged("ValueFormat");
}

void ctlParameter::SetValueList(const std::string& list)
{
    if (list == valueList_) return;
    // valueList_ is not assigned in this setter, so FillValueList has to store the list as well as
    // fill the control; otherwise the comparison above would keep seeing the old text.
    FillValueList(list);
    ArrangeControls();
    NotifyChanged("ValueList");
}

void ctlParameter::SetValuePassword(bool password)
{
    if (password == valuePassword_) return;
    ApplyPassword(password);
    NotifyChanged("ValuePassword");
}

void ctlParameter::SetValueToolTip(const std::string& toolTip)
{
    if (toolTip == valueToolTip_) return;
    ApplyValueToolTip(toolTip);
    NotifyChanged("ValueToolTip");
}

std::string ctlParameter::StatusIconToolTip() const
{
    return imgStatus().ToolTipText();
}

void ctlParameter::SetStatusIconToolTip(const std::string& toolTip)
{
    // There is no member for this text: the image part holds the only copy, which is why the
    // comparison and WriteProperties both ask the part.
    if (toolTip == imgStatus().ToolTipText()) return;
    imgStatus().SetToolTipText(toolTip);
    NotifyChanged("StatusIconToolTip");
}

QPixmap ctlParameter::StatusIcon() const
{
    return imgStatus().Picture();
}

void ctlParameter::SetStatusIcon(const QPixmap& picture)
{
    if (SamePicture(picture, imgStatus().Picture())) return;
    ApplyStatusIcon(picture);
    ArrangeControls();
    NotifyChanged("StatusIcon");
}

QPixmap ctlParameter::ValueIcon() const
{
    return imgValue().Picture();
}

void ctlParameter::SetValueIcon(const QPixmap& picture)
{
    if (SamePicture(picture, imgValue().Picture())) return;
    ApplyValueIcon(picture);
    ArrangeControls();
    NotifyChanged("ValueIcon");
}

void ctlParameter::SetControlType(int type)
{
    if (type == controlType_) return;
    // Replaces the value control and records the type, which this setter does not store itself.
    // Pointers taken earlier from ValueControl() or txtValue() must be fetched again afterwards.
    // The layout follows because the new control has not been placed yet.
    CreateValueControl(type);
    ArrangeControls();
    NotifyChanged("ControlType");
}

void ctlParameter::SetTrimString(const std::string& trim)
{
    if (trim == trimString_) return;
    trimString_ = trim;
    ArrangeControls();
    // Texts already shortened with the old trim string have to be rebuilt from the full list. The
    // argument is a reference to the stored member itself, so FillValueList must not clear
    // valueList_ before it has finished reading the list.
    FillValueList(valueList_);
    NotifyChanged("TrimString");
}

void ctlParameter::SetEntryNoBitsSetIsLocked(bool locked)
{
    if (locked == entryNoBitsSetIsLocked_) return;
    ApplyEntryNoBitsSetIsLocked(locked);
    NotifyChanged("EntryNoBitsSetIsLocked");
}

}  // namespace paramix
