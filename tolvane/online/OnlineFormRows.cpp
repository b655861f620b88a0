/*
 * Builds the table rows from which the online windows' forms are made: kind, name, index,
 * container, place, size, start properties and, for user controls, the Create function. Rows
 * naming "ObserveBack" as container have positions relative to that panel. The fixed names are a
 * contract with OnlineWindow and OnlineWizard, which look up controls such as "ctlParamSite1" and
 * "ctlVelProgBar" by name.
 */
#include "tolvane/online/OnlineFormRows.h"

#include <algorithm>

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/forms/OleColor.h"
#include "tolvane/widgets/ctlHeadline.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane::OnlineFormRows {

using platform::ControlKind;
using platform::Variant;

platform::FormRow Headline(float width, float height)
{
    return {ControlKind::UserControl, "ctlHeadline1", -1, "", 0, 0, width, height, {}, &ctlHeadline::Create};
}

platform::FormRow ObserveBack(float top, float width, float height)
{
    return {ControlKind::PictureBox,
            "ObserveBack",
            -1,
            "",
            120,
            top,
            width,
            height,
            {{"BackColor", Variant(int32_t{0xFFFFFF})}, {"BorderStyle", Variant(int32_t{0})}}};
}

platform::FormRow DeviceImage()
{
    return {ControlKind::Image, "DeviceImage", -1, "ObserveBack", 240, 120, 780, 810, {}};
}

// `name` serves both as the control name and as the first caption, so two headings on one form
// need different names.
platform::FormRow Heading(const std::string& name, float top, float width, float height, double fontSize)
{
    return {ControlKind::Label,
            name,
            -1,
            "ObserveBack",
            1320,
            top,
            width,
            height,
            {{"Caption", Variant(name)},
             {"BackStyle", Variant(int32_t{0})},
             {"Font.Name", Variant("Arial")},
             {"Font.Size", Variant(fontSize)},
             {"Font.Bold", Variant(true)}}};
}

platform::FormRow ParamSite()
{
    return {
        ControlKind::UserControl,      "ctlParamSite1", -1, "", 0, 0, 480, 480, {{"Visible", Variant(false)}},
        &paramix::ctlParamSite::Create};
}

// The control has a fixed name, which OnlineWizard::StepBar searches for, so a form has room for
// one step bar.
platform::FormRow StepBar(float left, float top, float width, int16_t maxValue)
{
    return {ControlKind::UserControl,
            "ctlVelProgBar",
            -1,
            "",
            left,
            top,
            width,
            315,
            {{"VelColorStyle", Variant(int16_t{1})}, {"MaxValue", Variant(maxValue)}},
            &ctlVelProgBar::Create};
}

platform::FormRow ParamHelp(float left, float top)
{
    return {ControlKind::UserControl,
            "ctlParamHelp1",
            -1,
            "",
            left,
            top,
            2655,
            375,
            {{"Visible", Variant(false)}, {"AutoPosition", Variant(int32_t{15})}},
            &paramix::ctlParamHelp::Create};
}

// OLE colours hold red in the lowest byte, so 0xF1E1CB is red CB, green E1, blue F1.
// ChangeStyleGuideColors replaces it once a context is there.
platform::FormRow ShapeForButtons(float top, float width, float height)
{
    return {ControlKind::Shape,
            "ShapeForButtons",
            -1,
            "ObserveBack",
            0,
            top,
            width,
            height,
            {{"FillStyle", Variant(int32_t{0})},
             {"FillColor", Variant(int32_t{0xF1E1CB})},
             {"BackColor", Variant(int32_t{0xF1E1CB})},
             {"BorderStyle", Variant(int32_t{0})}}};
}

// Starts from three default properties and lays `extra` over them. An `extra` of BackColor and
// Visible, for instance, replaces the white background and adds Visible as a fourth entry.
platform::FormRow Parameter(const std::string& name, int index, float left, float top, float width,
                            float height, const std::string& tag, std::vector<platform::DesignProperty> extra)
{
    std::vector<platform::DesignProperty> props = {{"ParameterTag", Variant(tag)},
                                                   {"BackColor", Variant(int32_t{0xFFFFFF})},
                                                   {"UnitText", Variant("Unit")}};
    for (platform::DesignProperty& p : extra) {
        // Names are compared exactly, case included. Entries already added from `extra` are
        // searched too, so the last of two equal names wins.
        const auto same =
            std::find_if(props.begin(), props.end(), [&](const auto& d) { return d.name == p.name; });
        if (same != props.end())
            same->value = p.value;
        else
            props.push_back(std::move(p));
    }
    return {
        ControlKind::UserControl,      name, index, "ObserveBack", left, top, width, height, std::move(props),
        &paramix::ctlParameter::Create};
}

}  // namespace tolvane::OnlineFormRows
