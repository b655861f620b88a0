/*
 * Builds the row table of a wizard window whose nine step panels share one place, and hands out
 * the same table on later calls. Background shapes, header texts and the device picture come
 * first. Then each panel is followed directly by the rows that name it as their container, and the
 * step bar, help panel and parameter site close the table. Small helpers take a ready row from
 * PageRows and fill in the container, name or height that its arguments do not cover. Positions
 * inside a panel count from that panel's own corner, not from the window's.
 */
#include "tolvane/online/DiagnosisForm.h"

#include <string>

#include "tolvane/online/OnlineFormRows.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/widgets/ctlHeadline.h"

namespace tolvane {
namespace {

using platform::ControlKind;
using platform::Twips;
using platform::Variant;

// The panels share this corner and width and differ only in height, so moving the stack means
// changing these values alone.
constexpr Twips kPanelLeft = 5400;
constexpr Twips kPanelTop = 1320;
constexpr Twips kPanelWidth = 5895;
// lblDesc starts at 360 and is 5400 - 120 - 360 = 4920 wide, so it ends at 5280, one gap before
// the panels.
constexpr Twips kGap = 120;

// One status byte shown as a bit list. The panel number is matched against the loop counter in
// Build; the index is the control's place in the ctlParameter array and must stay unique, though
// it need not follow the screen order.
struct BitRow {
    int panel;
    int index;
    Twips top;
    const char* tag;
};

// In panel order, top to bottom.
constexpr BitRow kBitRows[] = {
    {2, 1, 120, "DevState"},     {2, 3, 2400, "Cmd48_Byte08"}, {2, 4, 4500, "Cmd48_Byte11"},
    {3, 0, 120, "Cmd48_Byte00"}, {3, 2, 2220, "Cmd48_Byte01"}, {3, 14, 4320, "Cmd48_Byte02"},
    {4, 5, 120, "Cmd48_Byte03"}, {4, 6, 2220, "Cmd48_Byte04"}, {4, 11, 4320, "Cmd48_Byte05"},
    {5, 7, 120, "Cmd48_Byte14"}, {5, 8, 2220, "Cmd48_Byte15"}, {5, 13, 4320, "Cmd48_Byte16"},
    {6, 9, 120, "Cmd48_Byte17"}, {7, 10, 120, "Cmd48_Byte18"}, {7, 12, 2220, "Cmd48_Byte19"},
};

std::vector<platform::DesignProperty> Opaque(int32_t color)
{
    return {{"BackStyle", Variant(int16_t{1})},
            {"BorderStyle", Variant(int16_t{0})},
            {"BackColor", Variant(color)}};
}

std::vector<platform::DesignProperty> Arial(double size, bool bold = false)
{
    return {{"Font.Name", Variant("Arial")},
            {"Font.Size", Variant(size)},
            {"Font.Bold", Variant(bold)},
            {"WordWrap", Variant(true)}};
}

std::string Panel(int number)
{
    return "picStep" + std::to_string(number);
}

// The tall panels hold up to three bit lists: the lowest starts at 4500 and ends at 4500 + 2115 =
// 6615, inside 6855. Panel 9 is exactly as high as its text needs, 120 + 6135 = 6255.
platform::FormRow PanelRow(int number)
{
    const Twips height = number == 1 || number == 8 ? 5055 : number == 9 ? 6255 : 6855;
    return {ControlKind::PictureBox,
            Panel(number),
            -1,
            "",
            kPanelLeft,
            kPanelTop,
            kPanelWidth,
            height,
            {{"BorderStyle", Variant(int16_t{0})}, {"BackColor", Variant(int32_t{0xFFFFFF})}}};
}

// An empty container places the text on the window itself.
platform::FormRow Text(const char* name, const std::string& container, Twips left, Twips top, Twips width,
                       Twips height, double size)
{
    platform::FormRow row = PageRows::Caption(name, left, top, width, height, Arial(size));
    row.container = container;
    return row;
}

platform::FormRow Param(const char* name, int index, const std::string& panel, Twips left, Twips top,
                        Twips width, Twips height, const char* tag,
                        std::vector<platform::DesignProperty> props)
{
    platform::FormRow row = PageRows::Param(index, left, top, width, tag, std::move(props));
    row.name = name;
    row.container = panel;
    row.height = height;
    return row;
}

// Lists mostly follow each other at a step of 2100 while being 2115 high, so neighbours overlap by
// 15 twips.
platform::FormRow BitList(const BitRow& r)
{
    return Param("ctlParameter", r.index, Panel(r.panel), 120, r.top, 5535, 2115, r.tag,
                 {{"ControlType", Variant(int32_t{4})},
                  {"LabelWidth", Variant(int32_t{-35})},
                  {"UnitWidth", Variant(int32_t{0})},
                  {"StatusIconVisible", Variant(false)},
                  {"Font.Name", Variant("Arial")},
                  {"Font.Size", Variant(9.0)},
                  {"ValueUpperCase", Variant(true)}});
}

// Indices 0 and 1 are used here because index 2 of ctlParameter1 belongs to the protocol choice on
// panel 1.
platform::FormRow CommandButton(int index, Twips top, const char* tag)
{
    return Param("ctlParameter1", index, Panel(8), 1920, top, 3255, 375, tag,
                 {{"ControlType", Variant(int32_t{5})}, {"UnitWidth", Variant(int32_t{0})}});
}

platform::FormTable Build()
{
    platform::FormTable form = {
        {ControlKind::UserControl, "ctlHeadline1", -1, "", 0, 0, 11535, 315, {}, &ctlHeadline::Create},
        {ControlKind::Shape, "ShapeBackground", -1, "", 120, 435, 11295, 8445, Opaque(0xF1E1CB)},
        {ControlKind::Shape, "Shape", 0, "", 120, 435, 11295, 735, Opaque(0xFFFFFF)},
        {ControlKind::Shape, "Shape", 1, "", 120, 1245, 11295, 7065, Opaque(0xFFFFFF)},
        Text("lblHeader", "", 360, 675, 3975, 255, 9.75),
        // Ends a gap short of the step panels, which lie above it.
        Text("lblDesc", "", 360, 1440, kPanelLeft - kGap - 360, 735, 9),
        {ControlKind::Image, "DeviceImage", -1, "", 240, 2160, 5220, 5760, {{"Stretch", Variant(false)}}},
    };
    // Position 4 is lblHeader in the list above, so a row inserted before it would shift the bold
    // type to another control. Text has already entered Font.Bold as false, which leaves this
    // entry as the later of two.
    form[4].properties.push_back({"Font.Bold", Variant(true)});
    for (int number = 1; number <= 9; ++number) {
        form.push_back(PanelRow(number));
        if (number == 1) {
            form.push_back(Text("lblBeginMsg", Panel(1), 240, 120, 5415, 855, 9));
            form.push_back(Param("ctlParameter1", 2, Panel(1), 240, 1200, 4815, 735, "ReadOverOBXOrHART",
                                 {{"ControlType", Variant(int32_t{3})},
                                  {"LabelStyle", Variant(int32_t{2})},
                                  {"UnitWidth", Variant(int32_t{0})}}));
        }
        // The whole list is scanned for each panel; panels 1, 8 and 9 have no entry and get
        // nothing here.
        for (const BitRow& r : kBitRows)
            if (r.panel == number) form.push_back(BitList(r));
        if (number == 8) {
            form.push_back(Text("lblResetErrorMessages", Panel(8), 240, 120, 5415, 855, 9));
            form.push_back(CommandButton(0, 1200, "ERRORRESET/"));
            form.push_back(CommandButton(1, 1680, "CC038"));
        }
        if (number == 9) form.push_back(Text("lblIdentStructures", Panel(9), 120, 120, 4815, 6135, 8.25));
    }
    form.push_back(OnlineFormRows::StepBar(120, 8400, 11055, 8));
    form.push_back(PageRows::Help("ctlParamHelp1", 2280, 8880, 1095, 495));
    form.push_back(PageRows::Site("ctlParamSite1"));
    return form;
}

}  // namespace

const platform::FormTable& DiagnosisForm()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const platform::FormTable form = Build();
    return form;
}

}  // namespace tolvane
