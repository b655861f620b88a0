/*
 * Builds the form rows of the service pages by adding shared design properties to the plain rows
 * of PageRows. Command goes through Row, which puts the common properties in front of the caller's
 * and passes the result to PageRows::Param. Heading, Remark and Text all end in PageRows::Caption
 * and differ in their font and box properties. The functions keep no state, so each call returns
 * an independent row.
 */
#include "tolvane/pages/service/ServiceRows.h"

#include "platform/forms/OleColor.h"
#include "tolvane/pages/common/PageRows.h"

namespace tolvane::ServiceRows {

namespace {

using platform::Variant;

// Colours are stored as a signed 32-bit value, so the unsigned-looking system colours need the
// explicit cast before they go into a Variant.
Variant Color(platform::OleColor color)
{
    return Variant(static_cast<int32_t>(color));
}

std::vector<platform::DesignProperty> Arial(double size, bool bold = false)
{
    return {{"Font.Name", Variant("Arial")}, {"Font.Size", Variant(size)}, {"Font.Bold", Variant(bold)}};
}

}  // namespace

platform::FormRow Row(int index, Twips left, Twips top, Twips width, const std::string& tag,
                      const std::string& label, int labelWidth, int controlType,
                      std::vector<platform::DesignProperty> properties)
{
    std::vector<platform::DesignProperty> all = {{"LabelText", Variant(label)},
                                                 {"LabelWidth", Variant(labelWidth)},
                                                 {"UnitWidth", Variant(0)},
                                                 {"ControlType", Variant(controlType)},
                                                 {"ValueForeColor", Color(platform::vbWindowText)}};
    // The caller's properties must come last: a name that is already in the defaults, such as
    // ValueForeColor, then stands after its default and can override it.
    all.insert(all.end(), properties.begin(), properties.end());
    return PageRows::Param(index, left, top, width, tag, std::move(all));
}

platform::FormRow Command(int index, Twips left, Twips top, Twips width, const std::string& tag,
                          const std::string& label)
{
    // A negative label width is a percentage of the row: -20 on a row of 4095 twips gives the
    // label 819.
    return Row(index, left, top, width, tag, label, -20, 5, {{"ValueUpperCase", Variant(true)}});
}

platform::FormRow Bar(int index, Twips top, Twips width, Twips height)
{
    platform::FormRow bar = PageRows::Bar(index, top, width, height);
    // PageRows::Bar takes no left position, so it is set on the finished row.
    bar.left = 120;
    return bar;
}

platform::FormRow Heading(const std::string& name, Twips left, Twips top, Twips width, Twips height)
{
    return PageRows::Caption(name, left, top, width, height, Arial(12.75, true));
}

platform::FormRow Remark(const std::string& name, Twips left, Twips top, Twips width, Twips height)
{
    std::vector<platform::DesignProperty> properties = Arial(9);
    properties.push_back({"BackColor", Color(platform::vbWindowBackground)});
    properties.push_back({"ForeColor", Color(platform::vbWindowText)});
    properties.push_back({"BorderStyle", Variant(1)});
    properties.push_back({"WordWrap", Variant(true)});
    // The box takes the height its text needs with the room inside its border.
    properties.push_back({"AutoSize", Variant(true)});
    return PageRows::Caption(name, left, top, width, height, std::move(properties));
}

platform::FormRow Text(const std::string& name, Twips left, Twips top, Twips width, Twips height)
{
    std::vector<platform::DesignProperty> properties = Arial(9);
    properties.push_back({"WordWrap", Variant(true)});
    return PageRows::Caption(name, left, top, width, height, std::move(properties));
}

}  // namespace tolvane::ServiceRows
