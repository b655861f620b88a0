/*
 * Builds the form-table rows for the controls that pages have in common. Each public function
 * fills one FormRow: control kind, name, index, an empty string, left, top, width, height, design
 * properties and, for user controls, the function that creates the control. Where a caller may
 * pass properties, With lays them over the defaults.
 */
#include "tolvane/pages/common/PageRows.h"

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/forms/OleColor.h"
#include "tolvane/widgets/ctlOrientationArea.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace tolvane::PageRows {

namespace {

using platform::ControlKind;
using platform::Variant;

Variant Color(platform::OleColor color)
{
    // The cast keeps the colour's 32 bits, so a system colour with its top bit set becomes a
    // negative number.
    return Variant(static_cast<int32_t>(color));
}

// Design properties first, then the row's own, which win.
std::vector<platform::DesignProperty> With(std::vector<platform::DesignProperty> base,
                                           std::vector<platform::DesignProperty> own)
{
    // The older entry goes before the new one is added, so an overridden name stays in the list
    // once and the last value given wins: a base ControlType of 1 and an own value of 2 leave only
    // the 2. The comparison reads p.name, so the move has to come after it.
    for (auto& p : own) {
        std::erase_if(base, [&](const platform::DesignProperty& b) { return b.name == p.name; });
        base.push_back(std::move(p));
    }
    return base;
}

}  // namespace

platform::FormRow Bar(int index, Twips top, Twips width, Twips height)
{
    // The left edge is fixed at 0; a caller that needs another one sets it on the returned row, as
    // SetupRows::Begin does.
    return {
        ControlKind::Shape,
        "Shape",
        index,
        "",
        0,
        top,
        width,
        height,
        {{"BackColor", Color(platform::vbWhite)}, {"BorderStyle", Variant(0)}, {"BackStyle", Variant(1)}}};
}

platform::FormRow Param(int index, Twips left, Twips top, Twips width, const std::string& tag,
                        std::vector<platform::DesignProperty> properties)
{
    // Each of these four holds only while `properties` has no entry of the same name.
    std::vector<platform::DesignProperty> base = {{"ParameterTag", Variant(tag)},
                                                  {"LabelText", Variant(tag)},
                                                  {"ControlType", Variant(1)},
                                                  {"BackColor", Color(platform::vbWhite)}};
    return {ControlKind::UserControl,
            "ctlParameter",
            index,
            "",
            left,
            top,
            width,
            315,
            With(std::move(base), std::move(properties)),
            &paramix::ctlParameter::Create};
}

platform::FormRow Caption(const std::string& name, Twips left, Twips top, Twips width, Twips height,
                          std::vector<platform::DesignProperty> properties)
{
    // Without a Caption among `properties` the label starts out with its control name as text.
    std::vector<platform::DesignProperty> base = {{"Caption", Variant(name)},
                                                  {"BackColor", Color(platform::vbWhite)}};
    return {ControlKind::Label,
            name,
            -1,
            "",
            left,
            top,
            width,
            height,
            With(std::move(base), std::move(properties))};
}

platform::FormRow Site(const std::string& name)
{
    // The site starts hidden at 0, 0, so callers give it no place.
    return {ControlKind::UserControl,      name, -1, "", 0, 0, 480, 480, {{"Visible", Variant(false)}},
            &paramix::ctlParamSite::Create};
}

platform::FormRow Help(const std::string& name, Twips left, Twips top, Twips width, Twips height)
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

platform::FormRow Area(const std::string& name, Twips left, Twips top, Twips width, Twips height)
{
    // Unlike the site, the help panel and the read/write control, the area is not set to
    // invisible.
    return {ControlKind::UserControl,   name, -1, "", left, top, width, height, {},
            &ctlOrientationArea::Create};
}

platform::FormRow ReadWrite(const std::string& name, Twips left, Twips top, Twips width, Twips height)
{
    return {ControlKind::UserControl, name, -1, "", left, top, width, height, {{"Visible", Variant(false)}},
            &ctlReadWrite::Create};
}

}  // namespace tolvane::PageRows
