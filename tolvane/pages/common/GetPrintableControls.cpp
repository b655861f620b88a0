/*
 * Gathers a page's printable controls in two passes over one collection, so that the items of
 * nested controls precede the page's own parameter controls wherever they stand.
 */
#include "tolvane/pages/common/GetPrintableControls.h"

#include "platform/forms/ParameterControl.h"

namespace tolvane {

std::vector<PrintableControl> GetPrintableControls(const platform::ControlCollection& controls)
{
    std::vector<PrintableControl> result;
    for (const auto& control : controls) {
        if (auto* nested = dynamic_cast<IPrivatePrint*>(control.get())) {
            // The nested control's name goes along with the request.
            auto items = nested->GetParameters(control->Name());
            result.insert(result.end(), items.begin(), items.end());
        }
    }
    for (const auto& control : controls) {
        if (auto* parameter = dynamic_cast<platform::IParameterControl*>(control.get()))
            result.push_back({control, true, parameter->ParameterTag()});
    }
    return result;
}

}  // namespace tolvane
