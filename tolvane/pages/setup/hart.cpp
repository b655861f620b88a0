/*
 * Lays out the HART settings and identity rows and warns when the user picks operating mode 1.
 * PageForm builds the form once from the row table. LastSetUpStep then connects to the click of
 * every parameter row, and OnRowClick decides from the row's index and the mode's transient value
 * whether to show the message. The warning only informs: it neither blocks nor undoes the choice.
 */
#include "tolvane/pages/setup/hart.h"

#include "paramix/ctlParameter.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/pages/setup/SetupRows.h"

namespace tolvane {

namespace {

constexpr const char* kOperatingMode = "P14021_32_hart_op_mode/P14021_32_hart_op_mode";
// Used both in the table and in OnRowClick, so that the warning stays tied to the mode row if its
// index changes.
constexpr int kOperatingModeRow = 1;
constexpr unsigned kValue = kUpper | kFormat | kTextColor;

// Makes a text row without a unit; its place and label width are left at their defaults and so
// come from the column.
constexpr SetupRow Identity(int index, platform::Twips top, const char* tag)
{
    return {index, top, tag, kText, 0, false, kValue};
}

// The first two rows keep the column's left (0) but set their own width of 3735 instead of 7515,
// and their own label width.
constexpr SetupRow kRows[] = {
    {kOperatingModeRow, 360, kOperatingMode, kList, 0, false, kValue, 0, 3735, -63},
    {0, 720, "p14003_32_hart_polling_address/p14003_32_hart_polling_address", kList, 0, false, kValue, 0,
     3735, -63},
    Identity(12, 1320, "UC000/ManuId"),
    Identity(7, 1680, "UC000/DevTypeId"),
    Identity(8, 2040, "UC000/Preambles"),
    Identity(13, 2400, "UC000/UCRev"),
    Identity(14, 2760, "UC000/SCRev"),
    Identity(9, 3120, "UC000/SoftRev"),
    Identity(10, 3480, "UC000/HardRev"),
    Identity(11, 3840, "UC000/DevIdNum"),
    Identity(5, 4440, "UC012"),
    Identity(15, 5040, "p14004_32_hart_tag/p14004_32_hart_tag"),
    Identity(6, 5400, "p14006_32_hart_description/p14006_32_hart_description"),
    Identity(16, 5760, "p14008_32_hart_date/p14008_32_hart_date"),
    Identity(17, 6360, "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr"),
    Identity(18, 7080, "CC059"),
};

platform::FormTable MakeForm()
{
    using namespace PageRows;
    platform::FormTable form = {Bar(0, 120, 9615, 8535)};
    AppendSetupRows(form, kRows, {.left = 360, .width = 7515, .labelWidth = -30});
    form.push_back(ReadWrite("ctlReadWrite1", 2400, 8040, 3015, 615));
    form.push_back(Help("ctlParamHelp", 6480, 8880, 2415, 495));
    form.push_back(Site("ctlParamSite"));
    return form;
}

const platform::FormTable& PageForm()
{
    static const platform::FormTable form = MakeForm();
    return form;
}

}  // namespace

hart::hart() : WithPrint("hart", PageForm())
{
    SetFont({"Arial", 9});
    Move(0, 0, 9855, 9645);
}

void hart::LastSetUpStep()
{
    // Drops earlier connections first, so that a repeated set-up does not show the warning twice
    // for one click.
    clicks_.clear();
    for (platform::Control* control : Controls().Array("ctlParameter")) {
        auto* row = dynamic_cast<paramix::ctlParameter*>(control);
        // Taken out of the control now and captured by value, since the handler runs long after
        // the loop has ended.
        const int index = control->Index();
        if (row) clicks_.emplace_back(row->Click.Connect([this, index] { OnRowClick(index); }));
    }
}

// The mode just picked is in the element's transient value; the device learns it with the next write.
void hart::OnRowClick(int index)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    // Four conditions must hold: the click came from row 1, the element is a clsDataElement, its
    // value is numeric, and it equals 1. The numeric test stands before CDbl, which raises an
    // error on text that is no number. With mode 1 already set, a click on the polling address
    // (row 0) stays silent.
    const auto mode = std::dynamic_pointer_cast<clsDataElement>(context->Parameters().Item(kOperatingMode));
    if (index != kOperatingModeRow || !mode || !platform::IsNumeric(mode->TransientValue) ||
        platform::CDbl(mode->TransientValue) != 1)
        return;
    const std::string text = platform::CStr(
        context->Dictionary().GetText("common_use", "msg_HART_communication_will_be_canceled", "text"));
    context->MessageBox(text, 0);
}

}  // namespace tolvane
