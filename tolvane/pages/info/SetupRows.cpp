/*
 * Puts the tables of set-up pages together from the parts in PageRows. Begin starts a table with
 * its bar, the caller adds parameter rows and labels, and End closes it; the order counts, because
 * the bar must lie behind the rows.
 */
#include "tolvane/pages/info/SetupRows.h"

#include "platform/forms/OleColor.h"
#include "tolvane/pages/common/PageRows.h"

namespace tolvane::SetupRows {

using platform::Variant;

platform::FormRow Param(const Row& row)
{
    // LabelText and ControlType replace the defaults of PageRows::Param, while its ParameterTag
    // and white BackColor stay.
    std::vector<platform::DesignProperty> properties = {
        {"LabelText", Variant(std::string(row.label))},
        {"ControlType", Variant(row.controlType)},
        {"LabelWidth", Variant(row.labelWidth)},
        {"UnitWidth", Variant(row.unitWidth)},
        {"ValueUpperCase", Variant(true)},
        {"ValueForeColor", Variant(static_cast<int32_t>(platform::vbWindowText))},
    };
    if (row.controlType == kText) properties.push_back({"ValueFormat", Variant("0.0##")});
    if (row.locked) properties.push_back({"Locked", Variant(true)});
    return PageRows::Param(row.index, row.left, row.top, row.width, row.tag, std::move(properties));
}

platform::FormRow Label(const std::string& name, int index, Twips left, Twips top, Twips width, Twips height,
                        const std::string& caption, double fontSize)
{
    // The caption given here replaces the default text, which would be the control name.
    platform::FormRow label = PageRows::Caption(name, left, top, width, height,
                                                {{"Caption", Variant(caption)},
                                                 {"BackStyle", Variant(0)},
                                                 {"Font.Name", Variant("Arial")},
                                                 {"Font.Size", Variant(fontSize)}});
    // PageRows::Caption sets -1, but one name may serve several labels, such as Label1(5) and
    // Label1(6).
    label.index = index;
    return label;
}

platform::FormTable Begin(Place bar)
{
    platform::FormRow shape = PageRows::Bar(0, bar.top, bar.width, bar.height);
    // PageRows::Bar takes no left edge and sets 0.
    shape.left = bar.left;
    return {shape};
}

void End(platform::FormTable& form, Place readWrite, Place help)
{
    form.push_back(PageRows::ReadWrite("ctlReadWrite1", readWrite.left, readWrite.top, readWrite.width,
                                       readWrite.height));
    form.push_back(PageRows::Help("ctlParamHelp", help.left, help.top, help.width, help.height));
    form.push_back(PageRows::Site("ctlParamSite"));
}

}  // namespace tolvane::SetupRows
