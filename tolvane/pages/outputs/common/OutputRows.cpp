/*
 * Turns the compact row and label descriptions of an output page into a complete form table. Form
 * puts the two background bars first, then the parameter rows and the labels between values in the
 * order given, and last the read/write, orientation, help and site controls. The column of a row
 * decides its left edge, default width and label; everything that varies between kinds of output
 * page comes in through OutputFormPlaces.
 */
#include "tolvane/pages/outputs/common/OutputRows.h"

#include "tolvane/pages/common/PageRows.h"

namespace tolvane::OutputRows {

namespace {

using platform::Variant;

platform::FormRow Parameter(const OutputRow& row, const OutputFormPlaces& places)
{
    const bool left = row.column == OutputColumn::Left;
    // Label and unit widths given in a right-hand row are ignored: it always gets 0 and -35.
    std::vector<platform::DesignProperty> properties = {
        {"LabelText", Variant(std::string(row.label))},
        // A right-hand row shows no label: a label only a few pixels wide would show a sliver of its first
        // letter.
        {"LabelWidth", Variant(left ? row.labelWidth : 0)},
        {"UnitWidth", Variant(left ? row.unitWidth : -35)},
        {"ControlType", Variant(static_cast<int>(row.type))},
        {"ValueUpperCase", Variant(true)},
        {"ValueFormat", Variant("0.0##")},
    };
    // A width of 0 means the column's default. With the pulse places, a right-hand row of width 0
    // becomes 4065 wide at left 5280, and a left-hand one 4305 wide at 360; any other width is
    // taken as it is.
    const platform::Twips width = row.width ? row.width : left ? 4305 : places.rightWidth;
    return PageRows::Param(row.index, left ? 360 : places.rightLeft, row.top, width, row.tag,
                           std::move(properties));
}

platform::FormRow Between(const BetweenLabel& label)
{
    // The width is fixed at 225 twips, enough for a short sign. BackStyle 0 makes the label
    // transparent, so the bar behind it shows through.
    platform::FormRow row = PageRows::Caption(label.name, label.left, label.top, 225, label.height,
                                              {{"Caption", Variant(std::string(label.caption))},
                                               {"Font.Name", Variant("Arial")},
                                               {"Font.Size", Variant(label.fontSize)},
                                               {"BackStyle", Variant(0)}});
    // The index is set afterwards because the caption helper takes only the name.
    row.index = label.index;
    return row;
}

}  // namespace

platform::FormTable Form(std::span<const OutputRow> rows, std::span<const BetweenLabel> labels,
                         const OutputFormPlaces& places)
{
    const auto bar = [](int index, const ControlPlace& p) {
        platform::FormRow row = PageRows::Bar(index, p.top, p.width, p.height);
        // The bar helper has no parameter for the left edge, so the place's value is put in here.
        row.left = p.left;
        return row;
    };
    // Index 0 is the bar behind the parameters and index 1 the one behind the orientation area.
    platform::FormTable form = {bar(0, places.parameterBar), bar(1, places.areaBar)};
    for (const OutputRow& row : rows) form.push_back(Parameter(row, places));
    for (const BetweenLabel& label : labels) form.push_back(Between(label));
    // The places differ from page to page, but the control names are fixed, so every form built
    // here offers them under the same names.
    const ControlPlace& rw = places.readWrite;
    form.push_back(PageRows::ReadWrite("ctlReadWrite1", rw.left, rw.top, rw.width, rw.height));
    const ControlPlace& a = places.area;
    form.push_back(PageRows::Area("ctlOrientationArea", a.left, a.top, a.width, a.height));
    const ControlPlace& h = places.help;
    form.push_back(PageRows::Help("ctlParamHelp1", h.left, h.top, h.width, h.height));
    form.push_back(PageRows::Site("ctlParamSite"));
    return form;
}

}  // namespace tolvane::OutputRows
