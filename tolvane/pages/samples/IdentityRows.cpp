/*
 * Appends two headings and the identification rows to a form that the caller owns. The constant
 * table gives position, tag and case; the loop turns each entry into a parameter row through
 * PageRows, numbering them 0 to 10 in table order.
 */
#include "tolvane/pages/samples/IdentityRows.h"

#include "platform/forms/OleColor.h"
#include "tolvane/pages/common/PageRows.h"

namespace tolvane {

namespace {

using platform::Variant;

// An entry's place in the table becomes its control index, so inserting one in the middle
// renumbers the rows after it.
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

platform::FormRow Heading(const char* name, platform::Twips top)
{
    return PageRows::Caption(
        name, 240, top, 3975, 255,
        {{"Font.Name", Variant("Arial")}, {"Font.Size", Variant(9.75)}, {"Font.Bold", Variant(true)}});
}

}  // namespace

void AppendIdentityRows(platform::FormTable& form)
{
    form.push_back(Heading("lblTag", 240));
    form.push_back(Heading("lblDevice", 2760));
    int index = 0;
    for (const IdentityRow& row : kIdentityRows) {
        // Made afresh for each row, because the vector is moved into Param() at the end of the
        // pass.
        std::vector<platform::DesignProperty> properties = {
            {"LabelWidth", Variant(-50)},
            {"UnitWidth", Variant(0)},
            {"ValueForeColor", Variant(static_cast<int32_t>(platform::vbWindowText))},
        };
        // Set only when wanted; rows such as UC000/ManuId leave the property at the control's
        // default.
        if (row.upperCase) properties.push_back({"ValueUpperCase", Variant(true)});
        form.push_back(PageRows::Param(index++, 240, row.top, 5775, row.tag, std::move(properties)));
    }
}

}  // namespace tolvane
