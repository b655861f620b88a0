#include "tolvane/pagehost/ProjectHelpers.h"

#include <optional>
#include <set>
#include <string>

#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/forms/ControlCollection.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/pagehost/clsParamLink.h"

namespace tolvane::ProjectHelpers {

void CollectPageParameters(runtime::RequestList& Requests, bool bWrite,
                           const platform::ControlCollection& PageControls, runtime::DTMContext& Context,
                           const paramix::ctlParamSite& Site, bool bCheckValues)
{
    std::optional<QueuedElements> queued;
    std::set<std::string> refused;
    for (const auto& control : PageControls) {
        auto* parameter = dynamic_cast<paramix::ctlParameter*>(control.get());
        if (!parameter || parameter->ControlType() == ctltButton) continue;
        auto link = Site.GetParamLink(*control);
        if (!link) continue;
        auto element = std::dynamic_pointer_cast<clsDataElement>(link->DataElement());
        if (element) {
            // A value that fails its check is not written; the page tells which and why, once for a value
            // the person sees (twin fields of another mode are hidden).
            if (bWrite && (element->StatusFlags() & (StatusBits::InputErrorMask | StatusBits::Needed)) &&
                parameter->Visible() && refused.insert(element->Name).second)
                Requests.AddRefused({parameter->LabelText(), parameter->StatusIconToolTip()});
            if (!queued) queued.emplace();
            AddElementToRequest(element, Requests, bWrite, Context, bCheckValues, *queued);
        }
        if (bWrite) {
            if (auto own = std::dynamic_pointer_cast<clsParamLink>(link)) own->HandleParameterChange();
        }
    }
}

bool CheckElementTransfer(bool& bAllowed, const clsDataElement& Element, bool bWrite, bool bCheckValues,
                          bool bAsMember, runtime::DTMContext& Context)
{
    bAllowed = true;
    const int32_t flags = Element.StatusFlags();
    const bool d = bWrite ? Element.IsDownloadParam(&Context) : Element.IsUploadParam(&Context);
    const bool readable = !bWrite && Element.HARTParamReadCommand >= 0 && Element.ReadResponsePosition >= 0;
    const bool writable = bWrite && Element.HARTParamWriteCommand >= 0 && Element.WriteRequestPosition >= 0;
    if (!readable && !writable && !d) {
        if (!bAsMember) bAllowed = false;
        return false;
    }
    if (bWrite && (flags & (StatusBits::InputErrorMask | StatusBits::Needed))) {
        bAllowed = false;
        return false;
    }
    bool needed = true;
    if (bCheckValues)
        needed = (flags & StatusBits::Changed) || !Element.PersistentValue.IsEmpty() ||
                 Element.DeviceValue.IsEmpty();
    bAllowed = bAsMember || d;
    return needed;
}

void AddElementToRequest(const std::shared_ptr<clsDataElement>& Element, runtime::RequestList& Requests,
                         bool bWrite, runtime::DTMContext& Context, bool bCheckValues, QueuedElements& Queued)
{
    std::shared_ptr<clsDataElement> target = Element;
    bool allowed = false;
    bool needed = CheckElementTransfer(allowed, *Element, bWrite, bCheckValues, false, Context);
    if (needed && !allowed) {
        if (target->Name.empty() || target->Name.back() != '/')
            target = Element->GetParentParameter(Context.Parameters());
        if (target) {
            CheckElementTransfer(allowed, *target, bWrite, bCheckValues, false, Context);
            needed = false;
            if (allowed) {
                auto members = target->GetParentParameterCollection(Context.Parameters(), *target);
                for (const auto& member : members.value_or(std::vector<std::shared_ptr<clsDataElement>>{})) {
                    if (member == target) continue;
                    bool memberAllowed = false;
                    needed =
                        CheckElementTransfer(memberAllowed, *member, bWrite, bCheckValues, true, Context) ||
                        needed;
                    allowed = memberAllowed;
                    if (!allowed) break;
                }
            }
        } else {
            allowed = false;
        }
    }
    if (!allowed || !needed) return;
    if (!Queued.emplace(target->Name, target).second) return;
    int32_t error = 0;
    Requests.AddRequest(target, bWrite, error);
}

}  // namespace tolvane::ProjectHelpers
