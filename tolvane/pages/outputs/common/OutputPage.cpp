/*
 * Carries out what an OutputPageSetup describes, so that a derived page need only supply data. The
 * setup is moved in at construction and then drives three hooks: the orientation area takes its
 * block, the last set-up step its row groups, and the display update its selection rules. The
 * display update reads the selection element's transient value, turns it into a number and applies
 * the first matching case. Labels and the unit row are looked up again on each update, so no
 * control pointers are stored.
 */
#include "tolvane/pages/outputs/common/OutputPage.h"

#include <algorithm>

#include "paramix/ctlParameter.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/widgets/ctlOrientationArea.h"

namespace tolvane {

namespace {

// The value compared as a number: Empty counts as 0 unless the display says otherwise, a value that is no
// number matches nothing.
std::optional<double> SelectionValue(const platform::Variant& value, bool emptyCountsAsZero)
{
    if (value.IsEmpty() && !emptyCountsAsZero) return std::nullopt;
    // The numeric test comes before CDbl, so text yields no value instead of a conversion error.
    if (value.IsNull() || !platform::IsNumeric(value)) return std::nullopt;
    return platform::CDbl(value);
}

}  // namespace

OutputPage::OutputPage(std::string name, const platform::FormTable& form, OutputPageSetup setup)
    : WithPrint(std::move(name), form, {.onlineOrder = true}), setup_(std::move(setup))
{
    SetFont({"Arial", 9});
}

// The signal chain of the I/O pages: input part, then the output with the page's block.
void OutputPage::ConfigureOrientationArea()
{
    auto* area = dynamic_cast<ctlOrientationArea*>(OrientationArea());
    // A page whose orientation area is absent or of another type is left unconfigured.
    if (!area) return;
    ctlOrientationArea::BlockImages blocks{};
    // The chain fills only the first nine places; filling the array beforehand gives the rest a
    // defined value.
    blocks.fill(oabim_None);
    const OrientationAreaBlockImage chain[] = {oabim_Sensor_N,   oabim_Calib_N,     oabim_Filter_N,
                                               oabim_Selftest_N, oabim_Selection_N, oabim_Filter_N,
                                               oabim_Scaling_N,  oabim_Selftest_N,  setup_.block};
    std::copy(std::begin(chain), std::end(chain), blocks.begin());
    area->Configure(oast_Size125, oabrp_None, slt_Standard, slt_Standard, slt_Standard, blocks);
}

void OutputPage::LastSetUpStep()
{
    AlignAlternativeRows(setup_.groups, Controls());
}

void OutputPage::UpdateDependentDisplay()
{
    if (!setup_.display) return;
    const DependentDisplay& display = *setup_.display;
    runtime::DTMContext* context = Context();
    if (!context) return;
    const auto element = context->Parameters().Item(display.selection);
    // A missing element raises error 91, the Visual Basic number for an object that is not set,
    // and names the selection.
    if (!element) throw platform::VbError(91, PageName(), "No data element " + display.selection);
    const std::optional<double> value =
        SelectionValue(element->GetTransientValue(), display.emptyCountsAsZero);
    for (const DisplayCase& c : display.cases) {
        // The comparison is exact and made as double: 1.0 matches case 1, while 1.5 matches none.
        if (!value || *value != c.value) continue;
        if (c.unitWidth) {
            auto& row =
                dynamic_cast<paramix::ctlParameter&>(FindControlByParameterTag(display.unitRow, Controls()));
            row.SetUnitWidth(*c.unitWidth);
        }
        for (const LabelRef& label : display.labels) Label(label).SetVisible(c.labelsVisible);
        // The first match ends the update, so a later case with the same value would never apply,
        // and the fallback below is reached only when no case matched.
        return;
    }
    if (display.otherLabelsVisible) {
        for (const LabelRef& label : display.labels) Label(label).SetVisible(*display.otherLabelsVisible);
    }
}

platform::Control& OutputPage::Label(const LabelRef& label) const
{
    platform::Control* control =
        label.index < 0 ? Controls().Find(label.name) : Controls().Find(label.name, label.index);
    // A wrong name or index raises error 9, Visual Basic's subscript out of range, so a misspelt
    // label shows up at the first update that switches it.
    if (!control) throw platform::VbError(9, PageName(), "No label " + label.name);
    return *control;
}

}  // namespace tolvane
