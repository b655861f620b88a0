/*
 * Lays out a device headline: six rows of caption and value in two column pairs, four state
 * symbols, a device picture and a company picture. The setters for values and captions keep the
 * full text in rows_, lay the columns out again and then rebuild the tool tip, so a label may show
 * a cut text while the whole one is kept. InitProperties fills a new control from the dictionary's
 * defaults, and ReadProperties fills a stored one from its bag with those defaults as fallback.
 * Pictures and links belong together: a click on a picture opens its link.
 */
#include "wayfell/panes/headline/ctlHeadline.h"

#include <QCursor>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/core/VbString.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/Picture.h"
#include "platform/forms/SvgPicture.h"
#include "wayfell/dictionary/clsCompDictionary.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/WayfellPictures.h"
#include "wayfell/panes/headline/SizeHelpers.h"

namespace wayfell {

using platform::ControlKind;
using platform::Variant;

namespace {

struct RowNames {
    const char* caption;  // member name, also the key after "StdHeadline_"
    const char* value;
    const char* toolTip;
    const char* captionLabel;
    const char* valueLabel;
};

// Rows 0 to 2 form the left column pair and rows 3 to 5 the right one, because ArrangeColumns
// starts its columns at 0 and 3. The first three names of a row are also stored property keys, so
// renaming one loses the values saved under it.
constexpr RowNames kRowNames[ctlHeadline::kRows] = {
    {"DeviceTypeNameLabel", "DeviceTypeName", "DeviceTypeNameToolTip", "lblDeviceTypeNameLabel",
     "lblDeviceTypeName"},
    {"DescriptionLabel", "Description", "DescriptionToolTip", "lblDescriptionLabel", "lblDescription"},
    {"PVLabel", "PV", "PVToolTip", "lblPVLabel", "lblPV"},
    {"DeviceVersionLabel", "DeviceVersion", "DeviceVersionToolTip", "lblDeviceVersionLabel",
     "lblDeviceVersion"},
    {"DeviceVendorNameLabel", "DeviceVendorName", "DeviceVendorNameToolTip", "lblDeviceVendorNameLabel",
     "lblDeviceVendorName"},
    {"Param6Label", "Param6", "Param6ToolTip", "lblParam6Label", "lblParam6"},
};

// The dictionary key of the symbols' default tool tip.
constexpr const char* kSymbolToolTipKey = "DeviceStateToolTip";
// The box of a link that did not open: dictionary key, and the text when the dictionary has none.
constexpr const char* kLinkNotOpenedKey = "LinkNotOpened";
// OpenLink puts the link in place of %1; a translated text needs the same mark to name the link.
constexpr const char* kLinkNotOpenedFallback = "The link \"%1\" cannot be opened.";

// The order matters: both image lists are filled in it, and symbol i takes picture i and bit i - 1
// of the device state.
constexpr const char* kSymbolKeys[ctlHeadline::kSymbols] = {"sscOk", "sscMaintenance", "sscFuncTest",
                                                            "sscFailure"};

std::string Key(const std::string& member)
{
    return "StdHeadline_" + member;
}

// Rounded half to even and held in 16 bits; a position beyond the range is clamped, so a very wide
// layout keeps its order instead of failing.
int16_t Position(double value)
{
    // By default nearbyint rounds halves to the even neighbour, so 120.5 gives 120 and 121.5 gives
    // 122. A position of 40000 ends at 32767.
    const double r = std::nearbyint(value);
    return static_cast<int16_t>(std::clamp(r, double(std::numeric_limits<int16_t>::min()),
                                           double(std::numeric_limits<int16_t>::max())));
}

platform::FormRow LabelRow(const char* name, platform::Twips left, platform::Twips top, platform::Twips width,
                           platform::Twips height)
{
    // BackStyle 0 makes a label transparent, as in VB, so the strip's colour shows behind the
    // text.
    return {ControlKind::Label, name, -1, "", left, top, width, height, {{"BackStyle", int32_t{0}}}};
}

platform::FormRow SymbolRow(int index, platform::Twips left)
{
    // The four symbols share one name and are told apart by their control array index, 1 to 4.
    return {ControlKind::Image, "imgDeviceState", index, "", left, 810, 240, 240, {{"Visible", false}}};
}

}  // namespace

ctlHeadline::ctlHeadline() : UserControl("ctlHeadline") {}

const platform::FormTable& ctlHeadline::Form() const
{
    // The left positions of labels and symbols are only starting values, since ArrangeColumns sets
    // them anew. The tops of the first three rows hold until SymmetricInView moves them.
    static const platform::FormTable table = {
        {ControlKind::Image, "imgDevice", -1, "", 45, 0, 810, 780, {}},
        LabelRow("lblDeviceTypeNameLabel", 810, 135, 1500, 220),
        LabelRow("lblDescriptionLabel", 810, 450, 1500, 220),
        LabelRow("lblPVLabel", 810, 765, 1500, 220),
        LabelRow("lblDeviceTypeName", 2475, 135, 1800, 220),
        LabelRow("lblDescription", 2475, 450, 1800, 220),
        LabelRow("lblPV", 2475, 765, 1800, 220),
        LabelRow("lblDeviceVersionLabel", 4950, 135, 1500, 225),
        LabelRow("lblDeviceVendorNameLabel", 4950, 450, 1500, 225),
        LabelRow("lblParam6Label", 4950, 765, 1500, 225),
        LabelRow("lblDeviceVersion", 6570, 135, 1500, 225),
        LabelRow("lblDeviceVendorName", 6570, 450, 1440, 225),
        LabelRow("lblParam6", 6570, 765, 540, 195),
        SymbolRow(1, 9495),
        SymbolRow(2, 9855),
        SymbolRow(3, 10215),
        SymbolRow(4, 10575),
        {ControlKind::Image, "imgCompany", -1, "", 8550, 90, 210, 210, {}},
        {ControlKind::Image, "imgDefaultCompany", -1, "", 9735, 90, 1065, 660, {{"Visible", false}}},
        {ControlKind::ImageList, "imgLstDeviceState", -1, "", 0, 0, 0, 0, {}},
        {ControlKind::ImageList, "imgLstDeviceStateDisabled", -1, "", 0, 0, 0, 0, {}},
    };
    return table;
}

platform::Label& ctlHeadline::CaptionLabel(int row) const
{
    // Here row counts from 1, while rows_ and the text setters count from 0; code that holds an
    // index into rows_ therefore passes row + 1.
    return dynamic_cast<platform::Label&>(*Controls().Find(kRowNames[row - 1].captionLabel));
}
platform::Label& ctlHeadline::ValueLabel(int row) const
{
    return dynamic_cast<platform::Label&>(*Controls().Find(kRowNames[row - 1].valueLabel));
}
platform::Image& ctlHeadline::Symbol(int index) const
{
    return dynamic_cast<platform::Image&>(*Controls().Find("imgDeviceState", index));
}
platform::Image& ctlHeadline::imgDevice() const
{
    return dynamic_cast<platform::Image&>(*Controls().Find("imgDevice"));
}
platform::Image& ctlHeadline::imgCompany() const
{
    return dynamic_cast<platform::Image&>(*Controls().Find("imgCompany"));
}

void ctlHeadline::SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document)
{
    site_.SetDocument(document);
}

// --- life cycle ---

void ctlHeadline::Initialize()
{
    // Calls the base class directly, so the starting colour is not reported as a changed property.
    Control::SetBackColor(platform::vbWhite);
    auto& active = dynamic_cast<platform::ImageList&>(*Controls().Find("imgLstDeviceState"));
    auto& greyed = dynamic_cast<platform::ImageList&>(*Controls().Find("imgLstDeviceStateDisabled"));
    // Both lists are filled in the same loop, so one index names the active and the greyed drawing
    // of the same symbol.
    for (const char* key : kSymbolKeys) {
        active.Add(key, WayfellPictures::Load("Headline/Active", key, {16, 16}));
        greyed.Add(key, WayfellPictures::Load("Headline/Greyed", key, {16, 16}));
    }
    for (int i = 1; i <= kSymbols; ++i) Symbol(i).SetPicture(greyed.Item(Variant(int32_t{i})).Picture);
    imgDevice().SetPicture(WayfellPictures::Load("Headline", "Device", {54, 52}));
    // This control stays hidden and only holds the stand-by picture that LoadCompanyIcon copies
    // when no other can be shown.
    auto& defaultCompany = dynamic_cast<platform::Image&>(*Controls().Find("imgDefaultCompany"));
    defaultCompany.SetPicture(WayfellPictures::Load("Headline", "Company", {71, 44}));
    connections_.emplace_back(imgDevice().Click.Connect([this] { ClickDevicePicture(); }));
    connections_.emplace_back(imgCompany().Click.Connect([this] { ClickCompanyPicture(); }));
}

void ctlHeadline::InitProperties()
{
    imgDevice().SetVisible(true);
    imgCompany().SetVisible(false);
    toolTipsEnabled_ = true;
    // Has to be set before the texts, because each changed text lays the columns out with this
    // limit.
    textColumnWidth_ = 2000;
    for (int row = 0; row < 5; ++row) {
        const RowTexts defaults = DefaultRow(row);
        SetValueText(row, defaults.value);
        SetCaptionText(row, defaults.caption);
        SetRowToolTip(row, defaults.toolTip);
    }
    for (int i = 1; i <= kSymbols; ++i) {
        SetDeviceStateToolTip(static_cast<StateSymbolConstants>(i), DefaultText(kSymbolToolTipKey));
        SetDeviceStateVisible(static_cast<StateSymbolConstants>(i), false);
    }
    SetDeviceLink("");
    SetCompanyLink("");
    LoadDeviceIcon("");
    LoadCompanyIcon("");
    // The text setters return early when a default equals the text already held, for example when
    // both are empty, so the layout is run once here in any case.
    ArrangeColumns();
    SetLabelForeColor(platform::vbWindowText);
}

void ctlHeadline::ReadProperties(const platform::PropertyBag& bag)
{
    using platform::CBool;
    using platform::CStr;
    // While this is set, the setters for tool tips and links do not report their properties as
    // changed.
    loading_ = true;
    // Uses the base class on purpose: the headline's own SetVisible would switch the browser's
    // frame instead of the control.
    Control::SetVisible(CBool(bag.ReadProperty(Key("Visible"), Control::Visible())));
    SetDeviceIconVisible(CBool(bag.ReadProperty(Key("DeviceIconVisible"), imgDevice().Visible())));
    SetToolTipsEnabled(CBool(bag.ReadProperty(Key("ToolTipsEnabled"), toolTipsEnabled_)));
    // Read before the rows, because SetTextColumnWidth only stores the limit and the texts that
    // follow are fitted to it.
    SetTextColumnWidth(platform::CSng(bag.ReadProperty(Key("TextColumnWidth"), textColumnWidth_)));
    for (int row = 0; row < kRows; ++row) {
        const RowNames& n = kRowNames[row];
        const RowTexts defaults = DefaultRow(row);
        SetValueText(row, CStr(bag.ReadProperty(Key(n.value), defaults.value)));
        SetCaptionText(row, CStr(bag.ReadProperty(Key(n.caption), defaults.caption)));
        SetRowToolTip(row, CStr(bag.ReadProperty(Key(n.toolTip), defaults.toolTip)));
    }
    // Calls ShowDeviceState rather than SetDeviceState, so the symbols are drawn even if the
    // stored state equals the current one, and no change is reported.
    ShowDeviceState(platform::CLng(bag.ReadProperty(Key("DeviceState"), int32_t{0})));
    for (int i = 1; i <= kSymbols; ++i) {
        const auto index = static_cast<StateSymbolConstants>(i);
        const std::string n = std::to_string(i);
        SetDeviceStateToolTip(
            index, CStr(bag.ReadProperty(Key("DeviceStateToolTip" + n), DefaultText(kSymbolToolTipKey))));
        SetDeviceStateVisible(index,
                              CBool(bag.ReadProperty(Key("DeviceStateVisible" + n), Symbol(i).Visible())));
    }
    SetDeviceLink(CStr(bag.ReadProperty(Key("DeviceLink"), "")));
    SetCompanyLink(CStr(bag.ReadProperty(Key("CompanyLink"), "")));
    LoadDeviceIcon(CStr(bag.ReadProperty(Key("DeviceIcon"), "")));
    // Called for an empty path too, since that is how the default company picture gets in.
    LoadCompanyIcon(CStr(bag.ReadProperty(Key("CompanyIcon"), "")));
    SetBackColor(static_cast<platform::OleColor>(
        platform::CLng(bag.ReadProperty(Key("BackColor"), static_cast<int32_t>(Control::BackColor())))));
    SetLabelForeColor(static_cast<platform::OleColor>(platform::CLng(
        bag.ReadProperty(Key("LabelForeColor"), static_cast<int32_t>(platform::vbWindowText)))));
    loading_ = false;
}

// --- language ---

std::string ctlHeadline::DefaultText(const char* member)
{
    // An empty dictionary takes the place of a missing one, so a null passed to PublishLanguage is
    // made good at the next lookup.
    if (!dictionary_) dictionary_ = std::make_shared<clsCompDictionary>();
    return dictionary_->GetDictText(TypeName(), member, "text");
}

ctlHeadline::RowTexts ctlHeadline::DefaultRow(int row)
{
    const RowNames& n = kRowNames[row];
    return {DefaultText(n.caption), DefaultText(n.value), DefaultText(n.toolTip)};
}

void ctlHeadline::PublishLanguage(std::shared_ptr<clsCompDictionary>& CompDictionary)
{
    // Texts that still show the defaults of the old language take those of the new one.
    std::array<RowTexts, kRows> old;
    // The old defaults must be read before dictionary_ is replaced, as they cannot be told
    // afterwards. With an old default of "Type" and a new one of "Typ", a caption "Type" is
    // translated, while a caption "Pump 3" set by the host stays.
    for (int row = 0; row < kRows; ++row) old[row] = DefaultRow(row);
    const std::string oldSymbolTip = DefaultText(kSymbolToolTipKey);
    dictionary_ = CompDictionary;
    if (!Controls().Find("imgDevice")) return;  // not created yet: the defaults come with it
    for (int row = 0; row < kRows; ++row) {
        const RowTexts now = DefaultRow(row);
        if (rows_[row].value == old[row].value) SetValueText(row, now.value);
        if (rows_[row].caption == old[row].caption) SetCaptionText(row, now.caption);
        if (rows_[row].toolTip == old[row].toolTip) SetRowToolTip(row, now.toolTip);
    }
    for (int i = 1; i <= kSymbols; ++i) {
        if (symbolToolTips_[i - 1] == oldSymbolTip)
            SetDeviceStateToolTip(static_cast<StateSymbolConstants>(i), DefaultText(kSymbolToolTipKey));
    }
}

void ctlHeadline::WriteProperties(platform::PropertyBag& bag)
{
    // Stores the control's own flag; the headline's Visible would ask for the browser's frame.
    bag.WriteProperty(Key("Visible"), Control::Visible());
    bag.WriteProperty(Key("DeviceIconVisible"), imgDevice().Visible());
    bag.WriteProperty(Key("ToolTipsEnabled"), toolTipsEnabled_);
    bag.WriteProperty(Key("TextColumnWidth"), textColumnWidth_);
    // The texts come from rows_ and not from the labels, whose captions may be cut with "...".
    for (int row = 0; row < kRows; ++row) {
        bag.WriteProperty(Key(kRowNames[row].value), rows_[row].value);
        bag.WriteProperty(Key(kRowNames[row].caption), rows_[row].caption);
        bag.WriteProperty(Key(kRowNames[row].toolTip), rows_[row].toolTip);
    }
    bag.WriteProperty(Key("DeviceState"), static_cast<int32_t>(deviceState_));
    for (int i = 1; i <= kSymbols; ++i) {
        bag.WriteProperty(Key("DeviceStateToolTip" + std::to_string(i)), symbolToolTips_[i - 1]);
        bag.WriteProperty(Key("DeviceStateVisible" + std::to_string(i)), Symbol(i).Visible());
    }
    // Written as resolved by LinkPath. The library folder put before a bare name brings a
    // separator with it, so reading the link back leaves it unchanged.
    bag.WriteProperty(Key("DeviceLink"), deviceLink_);
    bag.WriteProperty(Key("CompanyLink"), companyLink_);
    bag.WriteProperty(Key("DeviceIcon"), deviceIcon_);
    bag.WriteProperty(Key("CompanyIcon"), companyIcon_);
    bag.WriteProperty(Key("BackColor"), static_cast<int32_t>(Control::BackColor()));
    bag.WriteProperty(Key("LabelForeColor"), static_cast<int32_t>(labelForeColor_));
}

void ctlHeadline::Show()
{
    // The category must stay the same as in the GetFrame calls below and in the browser's
    // NavHeadline, or the pane is not found.
    site_.Register(shared_from_this(), "HeadLine");
}
void ctlHeadline::Hide()
{
    site_.Unregister(this);
}

void ctlHeadline::Resize()
{
    QWidget* window = Widget();
    const bool wasShown = window && window->isVisible();
    // Painting is held back while the parts move, so the steps in between do not show. Only a
    // window that was visible is touched, and it gets its updates back at the end.
    if (wasShown) window->setUpdatesEnabled(false);
    // The company picture stays centred in the strip's height.
    imgCompany().SetTop(
        static_cast<platform::Twips>(std::trunc(std::nearbyint(Height() - imgCompany().Height()) / 2)));
    PlaceCompanyIcon();
    ArrangeColumns();
    if (wasShown) window->setUpdatesEnabled(true);
}

void ctlHeadline::Terminate()
{
    // The click handlers hold a plain this and must not outlive the control.
    connections_.clear();
}

// --- rows ---

void ctlHeadline::SetValueText(int row, const std::string& text)
{
    if (rows_[row].value == text) return;
    rows_[row].value = text;
    // The layout has to run before the tool tip: it puts the fitted text into the label, and
    // MakeToolTip compares that with the full text to see whether it was cut.
    ArrangeColumns();
    MakeToolTip(text, rows_[row].toolTip, ValueLabel(row + 1));
    PropertyChanged(Key(kRowNames[row].value));
}

void ctlHeadline::SetCaptionText(int row, const std::string& text)
{
    if (rows_[row].caption == text) return;
    rows_[row].caption = text;
    ArrangeColumns();
    MakeToolTip(text, {}, CaptionLabel(row + 1));
    PropertyChanged(Key(kRowNames[row].caption));
}

void ctlHeadline::SetRowToolTip(int row, const std::string& text)
{
    if (rows_[row].toolTip == text) return;
    rows_[row].toolTip = text;
    // The columns do not depend on tool tips, so no new layout is needed here.
    MakeToolTip(rows_[row].value, text, ValueLabel(row + 1));
    if (!loading_) PropertyChanged(Key(kRowNames[row].toolTip));
}

void ctlHeadline::MakeToolTip(const std::string& full, const std::string& rowToolTip, platform::Label& label)
{
    // A label cut to "Pressure tra..." with the row tip "Type" gets "Pressure transmitter  -
    // Type". If the text fits, the row tip stands alone, and without one the tip is empty.
    std::string tip;
    if (label.Caption() != full) tip = full;
    if (!rowToolTip.empty()) tip = tip.empty() ? rowToolTip : tip + "  -  " + rowToolTip;
    label.SetToolTipText(toolTipsEnabled_ ? tip : std::string());
}

void ctlHeadline::RefreshToolTips()
{
    // Rebuilt from the stored texts, so switching tool tips off and on again loses none of these.
    for (int row = 0; row < kRows; ++row)
        MakeToolTip(rows_[row].value, rows_[row].toolTip, ValueLabel(row + 1));
    RefreshSymbolToolTips();
    imgDevice().SetToolTipText(PictureTip(deviceLink_));
    imgCompany().SetToolTipText(PictureTip(companyLink_));
}

void ctlHeadline::RefreshSymbolToolTips()
{
    for (int i = 1; i <= kSymbols; ++i) {
        Symbol(i).SetToolTipText(toolTipsEnabled_ ? symbolToolTips_[i - 1] : std::string());
    }
}

void ctlHeadline::SetToolTipsEnabled(bool value)
{
    if (value == toolTipsEnabled_) return;
    toolTipsEnabled_ = value;
    RefreshToolTips();
    if (!loading_) PropertyChanged(Key("ToolTipsEnabled"));
}

// --- layout ---

float ctlHeadline::FitLabel(platform::Label& label, const std::string& text, float minimum, float maximum)
{
    // The label measures its own text, so the width follows the label's current font.
    const SizeHelpers::MeasureText measure = [&label](const std::string& t) {
        return static_cast<float>(label.TextWidth(t));
    };
    std::string fitted;
    const float w = SizeHelpers::GetFittedWidth(text, fitted, measure, minimum, maximum);
    label.SetCaption(fitted);
    return w;
}

int16_t ctlHeadline::ArrangeColumn(bool captions, int firstRow, int16_t left)
{
    // The width so far is passed as the minimum for the next row, so it can only grow: texts of
    // 900, 1400 and 1100 give 900, 1400 and 1400. A text above textColumnWidth_ is cut and counts
    // as that width.
    float w = 0;
    for (int row = firstRow; row < firstRow + 3; ++row) {
        platform::Label& label = captions ? CaptionLabel(row + 1) : ValueLabel(row + 1);
        w = FitLabel(label, captions ? rows_[row].caption : rows_[row].value, w, textColumnWidth_);
    }
    // A second pass is needed because the common width is known only after all three rows are
    // measured.
    for (int row = firstRow; row < firstRow + 3; ++row) {
        platform::Label& label = captions ? CaptionLabel(row + 1) : ValueLabel(row + 1);
        label.Move(left, label.Top(), w, label.Height());
    }
    return Position(double(left) + w);
}

void ctlHeadline::ArrangeColumns()
{
    platform::Image& device = imgDevice();
    const double x0 = device.Visible() ? double(device.Left()) + 120 + device.Width() : 120.0;
    int16_t a = 0;
    // A hidden symbol takes no room. With the device picture at 45 and 810 wide, x0 is 975; if
    // symbols 1 and 3 are visible they stand at 975 and 1335, and column 1 starts at 1695.
    for (int i = 1; i <= kSymbols; ++i) {
        Symbol(i).SetLeft(Position(x0 + a));
        if (Symbol(i).Visible()) a = Position(double(a) + 360);
    }
    // With symbols shown, column 1 starts 120 right of the last one (slots of 360, symbols 240 wide).
    const int16_t l1 = a == 0 ? Position(x0 + 120) : Position(x0 + a);
    // Each column needs the right edge of the one before it, so the calls must run from left to
    // right. The gap is 60 between caption and value and 500 between the pairs: captions 900 wide
    // from 1095 put the values at 2055.
    const int16_t l2 = Position(double(ArrangeColumn(true, 0, l1)) + 60);
    const int16_t l3 = Position(double(ArrangeColumn(false, 0, l2)) + 500);
    const int16_t l4 = Position(double(ArrangeColumn(true, 3, l3)) + 60);
    ArrangeColumn(false, 3, l4);
}

void ctlHeadline::SetTextColumnWidth(float value)
{
    if (value == textColumnWidth_) return;
    // The new limit takes effect at the next layout, for example after a changed text, a new font
    // or a resize.
    textColumnWidth_ = value;
    PropertyChanged(Key("TextColumnWidth"));
}

void ctlHeadline::SetDeviceTypeLabelsVisible(bool value)
{
    for (int row = 1; row <= 3; ++row) CaptionLabel(row).SetVisible(value);
}

bool ctlHeadline::DeviceTypeLabelsVisible()
{
    // SetDeviceTypeLabelsVisible switches captions 1 to 3 together, so the first speaks for all
    // three.
    return CaptionLabel(1).Visible();
}

void ctlHeadline::SymmetricInView()
{
    auto browser = site_.FindNavBrowser();
    if (!browser) return;
    auto frame = browser->GetControlFrame(this);
    // A frame without a size yet would give meaningless positions, so everything stays where it
    // is.
    if (!frame || frame->ClientWidth() <= 0 || frame->ClientHeight() <= 0) return;
    const double h = platform::PxToTwips(frame->ClientHeight());
    platform::Image& device = imgDevice();
    device.SetTop(static_cast<platform::Twips>((h - device.Height()) / 2));
    double s = 0;
    for (int row = 1; row <= 3; ++row) s += ValueLabel(row).Height();
    for (int row = 1; row <= 3; ++row)
        ValueLabel(row).SetHeight(static_cast<platform::Twips>(std::nearbyint(s / 3)));
    // The free height is split into four equal gaps: above, twice between and below. For a height
    // of 1200 and three labels of 220, the gap is 135 and the tops are 135, 490 and 845, which
    // leaves 135 at the bottom.
    const double gap = std::nearbyint((h - s) / 4);
    ValueLabel(1).SetTop(static_cast<platform::Twips>(gap));
    ValueLabel(2).SetTop(static_cast<platform::Twips>(ValueLabel(1).Height() + 2 * gap));
    ValueLabel(3).SetTop(static_cast<platform::Twips>(ValueLabel(2).Top() + ValueLabel(2).Height() + gap));
    // Done last, because the captions copy the tops just given to the values.
    for (int row = 1; row <= 3; ++row) CaptionLabel(row).SetTop(ValueLabel(row).Top());
}

// --- state symbols ---

int ctlHeadline::CheckSymbol(StateSymbolConstants index)
{
    // Error 9 is VB's own for a bad array index. The checked number still counts from 1, so users
    // of symbolToolTips_ subtract 1.
    if (index < 1 || index > kSymbols)
        throw platform::VbError(9, "Wayfell.ctlHeadline", "Subscript out of range");
    return static_cast<int>(index);
}

void ctlHeadline::ShowDeviceState(int32_t state)
{
    deviceState_ = static_cast<DeviceStateConstants>(state);
    auto& active = dynamic_cast<platform::ImageList&>(*Controls().Find("imgLstDeviceState"));
    auto& greyed = dynamic_cast<platform::ImageList&>(*Controls().Find("imgLstDeviceStateDisabled"));
    for (int i = 1; i <= kSymbols; ++i) {
        // The state is a set of bits: 5 lights symbols 1 and 3 and greys 2 and 4. The test for at
        // least 1 keeps negative numbers, whose sign bits would match too, from lighting symbols.
        const bool on = state >= 1 && (state & (1 << (i - 1))) != 0;
        Symbol(i).SetPicture((on ? active : greyed).Item(Variant(int32_t{i})).Picture);
    }
}

void ctlHeadline::SetDeviceState(DeviceStateConstants value)
{
    if (value == deviceState_) return;
    ShowDeviceState(value);
    PropertyChanged(Key("DeviceState"));
}

void ctlHeadline::SetDeviceStateToolTip(StateSymbolConstants stateSymbolIndex, const std::string& value)
{
    const int i = CheckSymbol(stateSymbolIndex);
    if (symbolToolTips_[i - 1] == value) return;
    symbolToolTips_[i - 1] = value;
    RefreshSymbolToolTips();
    if (!loading_) PropertyChanged(Key("DeviceStateToolTip" + std::to_string(i)));
}

std::string ctlHeadline::DeviceStateToolTip(StateSymbolConstants stateSymbolIndex)
{
    return symbolToolTips_[CheckSymbol(stateSymbolIndex) - 1];
}

void ctlHeadline::SetDeviceStateVisible(StateSymbolConstants stateSymbolIndex, bool value)
{
    const int i = CheckSymbol(stateSymbolIndex);
    if (Symbol(i).Visible() == value) return;
    Symbol(i).SetVisible(value);
    PropertyChanged(Key("DeviceStateVisible" + std::to_string(i)));
}

bool ctlHeadline::DeviceStateVisible(StateSymbolConstants stateSymbolIndex)
{
    return Symbol(CheckSymbol(stateSymbolIndex)).Visible();
}

// --- links ---

std::string ctlHeadline::LinkPath(const std::string& link) const
{
    // A bare file name is taken from the library folder; a text with a slash or backslash is used
    // as it stands. Empty stays empty and means that there is no link.
    if (link.empty() || link.find_first_of("/\\") != std::string::npos) return link;
    return (WayfellPictures::LibraryFolder() / link).string();
}

void ctlHeadline::SetLink(std::string& stored, platform::Image& picture, const std::string& link,
                          const char* key)
{
    const std::string path = LinkPath(link);
    // Compared after resolving, so setting the same bare name twice is no change.
    if (path == stored) return;
    stored = path;
    // The hand cursor marks a picture that opens something; the arrow comes back when the link is
    // removed.
    if (QWidget* w = picture.Widget()) w->setCursor(path.empty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    picture.SetToolTipText(PictureTip(path));
    if (!loading_) PropertyChanged(Key(key));
}

void ctlHeadline::SetDeviceLink(const std::string& value)
{
    SetLink(deviceLink_, imgDevice(), value, "DeviceLink");
}
void ctlHeadline::SetCompanyLink(const std::string& value)
{
    SetLink(companyLink_, imgCompany(), value, "CompanyLink");
}

// A link that the shell refuses or cannot open is told in a box, naming the link.
void ctlHeadline::OpenLink(const std::string& link)
{
    if (link.empty()) return;
    // An exception from the shell counts as not opened, so it ends in the same message box as a
    // refusal.
    bool opened = false;
    try {
        opened = platform::Services::Current().ShellOpen().Open(link);
    } catch (const std::exception&) {
    }
    if (opened) return;
    std::string text = DefaultText(kLinkNotOpenedKey);
    // Without a published dictionary the text can be empty, and the box would then say nothing.
    if (text.empty()) text = kLinkNotOpenedFallback;
    platform::Services::Current().MessageBox().Show(platform::Replace(text, "%1", link),
                                                    platform::vbExclamation);
}

void ctlHeadline::ClickDevicePicture()
{
    OpenLink(deviceLink_);
}
void ctlHeadline::ClickCompanyPicture()
{
    OpenLink(companyLink_);
}

// --- pictures ---

namespace {
QPixmap LoadAnyPicture(const std::string& path)
{
    std::string lower = path;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // beyond ASCII can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Only the lowered copy is tested; the loaders get the path as given, since file names may be
    // case-sensitive. Failures are left to the two icon functions, which catch them.
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".svg") == 0) {
        return platform::LoadSvgPicture(path, platform::SvgPictureSize(path));
    }
    return platform::LoadPicture(path);
}
}  // namespace

void ctlHeadline::FitPictureHeight(platform::Image& picture)
{
    // The logical size is used, not the raw pixels: a picture of 108 by 104 pixels at ratio 2
    // counts as 54 by 52, or 810 by 780 twips at 96 dpi. In a strip 1200 high its top is then 210.
    const QSize size = picture.Picture().deviceIndependentSize().toSize();
    const double w = platform::PxToTwips(size.width());
    const double h = platform::PxToTwips(size.height());
    picture.SetWidth(static_cast<platform::Twips>(w));
    picture.SetHeight(static_cast<platform::Twips>(h));
    picture.SetTop(static_cast<platform::Twips>(std::trunc(std::nearbyint(Height() - h) / 2)));
}

void ctlHeadline::LoadDeviceIcon(const std::string& path)
{
    deviceIcon_ = path;
    // An empty path keeps the picture already shown. The path is stored beforehand, so one that
    // fails to load is still written back with the properties.
    if (path.empty()) return;
    try {
        imgDevice().SetPicture(LoadAnyPicture(path));
        FitPictureHeight(imgDevice());
    } catch (const std::exception&) {
    }
}

void ctlHeadline::LoadCompanyIcon(const std::string& path)
{
    companyIcon_ = path;
    QPixmap picture;
    try {
        if (!path.empty()) picture = LoadAnyPicture(path);
    } catch (const std::exception&) {
    }
    // Covers an empty path, a load that threw and a file that gave no picture.
    if (picture.isNull()) {
        picture = dynamic_cast<platform::Image&>(*Controls().Find("imgDefaultCompany")).Picture();
    }
    imgCompany().SetPicture(picture);
    FitPictureHeight(imgCompany());
    PlaceCompanyIcon();
}

void ctlHeadline::PlaceCompanyIcon()
{
    platform::Image& company = imgCompany();
    const platform::Image& last = Symbol(kSymbols);
    // Keeps the picture 90 from the right edge, but never closer than 90 to the last symbol's
    // place. With that symbol at 10575 and a picture 1065 wide, a strip of 15000 gives 13845,
    // while one of 12000 gives 10905 instead of 10845.
    company.SetLeft(std::max(last.Left() + last.Width() + 90, Width() - company.Width() - 90));
    company.ZOrder(0);
}

void ctlHeadline::SetDeviceIcon(const std::string& value)
{
    if (value == deviceIcon_) return;
    LoadDeviceIcon(value);
    PropertyChanged(Key("DeviceIcon"));
}

void ctlHeadline::SetCompanyIcon(const std::string& value)
{
    if (value == companyIcon_) return;
    LoadCompanyIcon(value);
    PropertyChanged(Key("CompanyIcon"));
}

void ctlHeadline::SetDeviceIconVisible(bool value)
{
    if (imgDevice().Visible() == value) return;
    imgDevice().SetVisible(value);
    PropertyChanged(Key("DeviceIconVisible"));
}

bool ctlHeadline::DeviceIconVisible()
{
    return imgDevice().Visible();
}
void ctlHeadline::SetCompanyIconVisible(bool value)
{
    // Not among the stored properties, so no change is reported.
    imgCompany().SetVisible(value);
}
bool ctlHeadline::CompanyIconVisible()
{
    return imgCompany().Visible();
}

// --- visibility, colours, font ---

void ctlHeadline::SetVisible(bool value)
{
    // Inside a browser the whole frame is shown or hidden, and the control's own flag and its
    // stored property stay as they are. The return holds even when the browser has no frame for
    // the headline.
    if (auto browser = site_.FindNavBrowser()) {
        if (auto frame = browser->GetFrame("HeadLine")) frame->SetVisible(value);
        return;
    }
    if (Control::Visible() == value) return;
    Control::SetVisible(value);
    PropertyChanged(Key("Visible"));
}

bool ctlHeadline::Visible()
{
    return FrameVisible();
}

void ctlHeadline::SetFrameVisible(bool visible)
{
    auto browser = site_.FindNavBrowser();
    // Acts on the frame alone: without a browser or frame nothing happens.
    if (auto frame = browser ? browser->GetFrame("HeadLine") : nullptr) frame->SetVisible(visible);
}

bool ctlHeadline::FrameVisible() const
{
    try {
        auto browser = site_.FindNavBrowser();
        auto frame = browser ? browser->GetFrame("HeadLine") : nullptr;
        return frame && frame->Visible();
    } catch (const std::exception&) {
        // A lookup that fails counts as not visible, so asking never throws a standard exception
        // to the host.
        return false;
    }
}

void ctlHeadline::SetBackColor(platform::OleColor value)
{
    if (value == Control::BackColor()) return;
    Control::SetBackColor(value);
    PropertyChanged(Key("BackColor"));
}

void ctlHeadline::SetLabelForeColor(platform::OleColor color)
{
    if (color == labelForeColor_) return;
    labelForeColor_ = color;
    // Only the captions take this colour; the value labels keep theirs.
    for (int row = 1; row <= kRows; ++row) CaptionLabel(row).SetForeColor(color);
    PropertyChanged(Key("LabelForeColor"));
}

void ctlHeadline::SetFont(const platform::FontSpec& font)
{
    platform::FontSpec bounded = font;
    // The size is capped because the labels' heights are not adapted to the font here.
    bounded.size = std::min(bounded.size, kLargestFontSize);
    Control::SetFont(bounded);
    for (int row = 1; row <= kRows; ++row) {
        CaptionLabel(row).SetFont(bounded);
        ValueLabel(row).SetFont(bounded);
    }
    // The texts must be fitted to the new font first, because the tool tips depend on which of
    // them are cut.
    ArrangeColumns();
    RefreshToolTips();
}

}  // namespace wayfell
