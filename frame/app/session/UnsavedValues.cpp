#include "frame/app/session/UnsavedValues.h"

#include "frame/host/ActiveXHost.h"
#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/core/ComObject.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/pages/common/DevicePage.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace frame {

std::vector<runtime::ExchangeFailure> ValuesFailingTheirCheck(const ActiveXHost& host)
{
    std::vector<runtime::ExchangeFailure> failing;
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(host.Control().get());
    if (!ui) return failing;
    const auto container =
        platform::QueryInterface<wayfell::IPrivateNavContainer>(ui->NavBrowser().NavContainer());
    if (!container) return failing;
    for (const auto& control : container->DisplayedControls()) {
        const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control);
        if (!page) continue;
        for (const auto& row : page->Controls()) {
            auto* parameter = dynamic_cast<paramix::ctlParameter*>(row.get());
            if (!parameter || parameter->ControlType() == paramix::ctltButton) continue;
            const auto link = page->Site().GetParamLink(*row);
            if (!link) continue;
            // What is shown is taken over first, as a Write takes it.
            if (auto own = std::dynamic_pointer_cast<tolvane::clsParamLink>(link))
                own->HandleParameterChange();
            const auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(link->DataElement());
            if (element && (element->StatusFlags() & tolvane::StatusBits::InputErrorMask))
                failing.push_back({parameter->LabelText(), parameter->StatusIconToolTip()});
        }
    }
    return failing;
}

}  // namespace frame
