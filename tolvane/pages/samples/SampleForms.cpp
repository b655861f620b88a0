/*
 * Makes the form rows that sample pages are put together from: background bars, the hidden helper
 * controls and the identification block. Each function only describes a control, as kind, name,
 * index, place, design properties and, for user controls, a pointer to the Create function; no
 * control is created here. Bar, Site, Help and ReadWrite return one row for the caller to place in
 * its table, while AppendIdentityRows adds its block to a table directly.
 */
#include "tolvane/pages/samples/SampleForms.h"

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/forms/OleColor.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace tolvane::SampleForms {

namespace {

using platform::ControlKind;
using platform::Variant;

// tolvane::AppendIdentityRows has its own table with the same entries, so a change to one does not
// reach the other.
struct IdentityRow {
    platform::Twips top;
    const char* tag;
    bool upperCase;
};

// The identification of the connected device. The Corvex data set carries descriptor, tag, date,
// final assembly number and sensor serial number in its own objects, read from the device.
constexpr IdentityRow kIdentityRows[] = {
    {720, "p14006_32_hart_description/p14006_32_hart_description", true},
    {1095, "p14004_32_hart_tag/p14004_32_hart_tag", true},
    {1470, "UC012", true},
    {1845, "p14008_32_hart_date/p14008_32_hart_date", true},
    {3240, "UC000/ManuId", false},
    {3615, "UC000/DevTypeId", false},
    {3990, "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr", false},
    {4365, "p32515_32_seriennummer_sensor/p32515_32_seriennummer_sensor", false},
    {4740, "UC000/DevIdNum", true},
    {5115, "UC000/SoftRev", true},
    {5490, "HardRevStr", true},
};

// The control name doubles as the caption text. The index is -1, whereas bars and parameter rows
// carry a number that tells controls of the same name apart.
platform::FormRow Heading(const char* name, platform::Twips top)
{
    return {ControlKind::Label,
            name,
            -1,
            "",
            240,
            top,
            3975,
            255,
            {{"Caption", Variant(name)},
             {"BackColor", Variant(static_cast<int32_t>(platform::vbWhite))},
             {"Font.Name", Variant("Arial")},
             {"Font.Size", Variant(9.75)},
             {"Font.Bold", Variant(true)}}};
}

}  // namespace

platform::FormRow Bar(int index, platform::Twips top, platform::Twips width, platform::Twips height)
{
    // A borderless, filled white area that starts at the left edge. The caller chooses the index,
    // which has to differ for each bar on a form because they all bear the name Shape.
    return {ControlKind::Shape,
            "Shape",
            index,
            "",
            0,
            top,
            width,
            height,
            {{"BackColor", Variant(static_cast<int32_t>(platform::vbWhite))},
             {"BorderStyle", Variant(0)},
             {"BackStyle", Variant(1)}}};
}

platform::FormRow Site(const std::string& name)
{
    // Starts invisible, so its place at 0, 0 and its size of 480 do not affect the look of the
    // page.
    return {ControlKind::UserControl,      name, -1, "", 0, 0, 480, 480, {{"Visible", Variant(false)}},
            &paramix::ctlParamSite::Create};
}

platform::FormRow Help(const std::string& name, platform::Twips left, platform::Twips top,
                       platform::Twips width, platform::Twips height)
{
    return {ControlKind::UserControl,
            name,
            -1,
            "",
            left,
            top,
            width,
            height,
            {{"Visible", Variant(false)}, {"AutoPosition", Variant(15)}},
            &paramix::ctlParamHelp::Create};
}

platform::FormRow ReadWrite(const std::string& name, platform::Twips left, platform::Twips top,
                            platform::Twips width, platform::Twips height)
{
    return {ControlKind::UserControl, name, -1, "", left, top, width, height, {{"Visible", Variant(false)}},
            &ctlReadWrite::Create};
}

// Adds to what the form already holds. A second call on the same form would repeat both headings
// and ctlParameter 0 to 10.
void AppendIdentityRows(platform::FormTable& form)
{
    form.push_back(Heading("lblTag", 240));
    form.push_back(Heading("lblDevice", 2760));
    int index = 0;
    for (const IdentityRow& row : kIdentityRows) {
        // The tag serves both as the parameter's key and as the initial label text.
        std::vector<platform::DesignProperty> properties = {
            {"ParameterTag", Variant(row.tag)},
            {"LabelText", Variant(row.tag)},
            {"LabelWidth", Variant(-50)},
            {"UnitWidth", Variant(0)},
            {"ControlType", Variant(1)},
            {"BackColor", Variant(static_cast<int32_t>(platform::vbWhite))},
            {"ValueForeColor", Variant(static_cast<int32_t>(platform::vbWindowText))},
        };
        if (row.upperCase) properties.push_back({"ValueUpperCase", Variant(true)});
        // The index advances once per row, so the row at 720 gets 0 and the row at 5490 gets 10.
        // The properties are moved out, and the next pass builds its own.
        form.push_back({ControlKind::UserControl, "ctlParameter", index++, "", 240, row.top, 5775, 315,
                        std::move(properties), &paramix::ctlParameter::Create});
    }
}

}  // namespace tolvane::SampleForms
