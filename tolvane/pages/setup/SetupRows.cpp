/*
 * Turns compact tables of setup rows into form rows. AppendSetupRows fills the gaps of each entry
 * from the column's defaults, has RowProperties translate its flags into design properties, and
 * appends the result in table order. SetupLabel makes the captions separately.
 */
#include "tolvane/pages/setup/SetupRows.h"

#include "paramix/ctlParameter.h"
#include "platform/forms/OleColor.h"
#include "tolvane/pages/common/PageRows.h"

namespace tolvane {

namespace {

using platform::Variant;

// The label width comes in as a parameter because the caller has already resolved the column
// default; row.labelWidth may still be -1.
std::vector<platform::DesignProperty> RowProperties(const SetupRow& row, int labelWidth)
{
    std::vector<platform::DesignProperty> properties = {{"ControlType", Variant(row.controlType)},
                                                        {"LabelWidth", Variant(labelWidth)},
                                                        {"UnitWidth", Variant(row.unitWidth)}};
    if (row.designUnit) properties.push_back({"UnitText", Variant("Unit")});
    // The flags are independent bits: kUpper | kFormat adds both properties and leaves the colour
    // alone.
    if (row.value & kUpper) properties.push_back({"ValueUpperCase", Variant(true)});
    if (row.value & kFormat) properties.push_back({"ValueFormat", Variant("0.0##")});
    if (row.value & kTextColor)
        properties.push_back({"ValueForeColor", Variant(static_cast<int32_t>(platform::vbWindowText))});
    return properties;
}

}  // namespace

void AppendSetupRows(platform::FormTable& form, std::span<const SetupRow> rows, SetupColumn column)
{
    for (const SetupRow& row : rows) {
        // Here -1 asks for the column's width, so 0 remains usable as a real label width.
        const int labelWidth = row.labelWidth == -1 ? column.labelWidth : row.labelWidth;
        // For left and width, 0 means the column's value, so an entry cannot ask for a left edge
        // of 0. With a column left of 360, an entry with 0 lands at 360 and one with 480 stays at
        // 480.
        platform::FormRow formRow =
            PageRows::Param(row.index, row.left ? row.left : column.left, row.top,
                            row.width ? row.width : column.width, row.tag, RowProperties(row, labelWidth));
        // Replaces the name given by PageRows::Param, so that a form can hold rows of differently
        // named control arrays.
        formRow.name = row.arrayName;
        form.push_back(std::move(formRow));
    }
}

platform::FormRow SetupLabel(const char* name, const char* caption, platform::Twips left, platform::Twips top,
                             platform::Twips width, platform::Twips height, double fontSize, bool bold,
                             bool visible)
{
    return PageRows::Caption(name, left, top, width, height,
                             {{"Caption", Variant(caption)},
                              {"BackStyle", Variant(0)},
                              {"Visible", Variant(visible)},
                              {"Font.Name", Variant("Arial")},
                              {"Font.Size", Variant(fontSize)},
                              {"Font.Bold", Variant(bold)}});
}

}  // namespace tolvane
