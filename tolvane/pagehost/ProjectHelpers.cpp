#include "tolvane/pagehost/ProjectHelpers.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/forms/ControlCollection.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/ShownInputErrors.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/widgets/ExchangeFailureText.h"

namespace tolvane::ProjectHelpers {

std::vector<PageRow> PageRows(const platform::ControlCollection& PageControls,
                              const paramix::ctlParamSite& Site, bool bTakeShown)
{
    std::vector<PageRow> rows;
    for (const auto& control : PageControls) {
        auto* parameter = dynamic_cast<paramix::ctlParameter*>(control.get());
        if (!parameter || parameter->ControlType() == ctltButton) continue;
        if (auto link = Site.GetParamLink(*control))
            rows.push_back({control, parameter, std::move(link), nullptr});
    }
    // Every row takes what it shows before any is looked at: a value typed counts, whatever row holds it.
    if (bTakeShown) {
        for (const PageRow& row : rows)
            if (auto own = std::dynamic_pointer_cast<clsParamLink>(row.link)) own->HandleParameterChange();
    }
    for (PageRow& row : rows)
        row.element = std::dynamic_pointer_cast<clsDataElement>(row.link->DataElement());
    return rows;
}

std::string ShownLabel(runtime::DTMContext& Context, const PageRow& row)
{
    return row.element ? LanguageHelpers::ValueName(Context, *row.element) : row.parameter->LabelText();
}

std::vector<runtime::ExchangeFailure> RowsToName(runtime::DTMContext& Context,
                                                 const std::vector<PageRow>& rows, int32_t flags,
                                                 int32_t without, const RowReason& reasonOf,
                                                 const RowName& nameOf)
{
    std::vector<runtime::ExchangeFailure> named;
    std::set<std::string> seen;
    for (const PageRow& row : rows) {
        if (!row.element || !(row.element->StatusFlags() & flags) || (row.element->StatusFlags() & without) ||
            !row.parameter->Visible())
            continue;
        if (seen.insert(row.element->Name).second)
            named.push_back({nameOf ? nameOf(*row.element) : ShownLabel(Context, row),
                             reasonOf ? reasonOf(*row.element) : row.parameter->StatusIconToolTip()});
    }
    return named;
}

namespace {

// A value that is not written, nor is its object with it: it fails its check (an entry typed over it, or
// the value itself as the download judges it), the data set lacks it, or the project marks it as not in
// the device.
bool NotWritten(runtime::DTMContext& Context, const clsDataElement& e)
{
    constexpr int32_t kNotWritten = StatusBits::InputErrorMask | StatusBits::Needed;
    return (e.StatusFlags() & kNotWritten) != 0 || e.NotValidByProject() ||
           DownloadCheck::HeldValueCheck(Context, e) != 0;
}

bool WrittenWith(const clsDataElement& member, const clsDataElement& group)
{
    return member.HARTParamWriteCommand >= 0 && member.WriteRequestPosition >= 0 &&
           member.HARTParamWriteCommand == group.HARTParamWriteCommand;
}

// A row whose object stays unwritten because another value of it is not written (lacked or failing
// its check) is left out with it; the page names it so, unless its row is named already.
void NameRowsLeftOutWith(const std::vector<PageRow>& rows, const QueuedElements& queued,
                         runtime::RequestList& Requests, runtime::DTMContext& Context)
{
    std::set<std::string> named;
    for (const runtime::ExchangeFailure& refused : Requests.Refused()) named.insert(refused.element);
    const std::string reason = ExchangeFailureText::LeftOutWithReason(Context);
    for (const PageRow& row : rows) {
        const std::shared_ptr<clsDataElement>& e = row.element;
        if (!e || !row.parameter->Visible() || NotWritten(Context, *e) || queued.count(e->Name)) continue;
        const std::shared_ptr<clsDataElement> group = e->GetParentParameter(Context.Parameters());
        if (!group || queued.count(group->Name) || !WrittenWith(*e, *group)) continue;
        const auto members = group->GetParentParameterCollection(Context.Parameters(), *group);
        const bool heldBack = members && std::any_of(members->begin(), members->end(), [&](const auto& m) {
                                  return m && m != e && NotWritten(Context, *m) && WrittenWith(*m, *group);
                              });
        if (!heldBack) continue;
        if (std::string label = ShownLabel(Context, row); named.insert(label).second)
            Requests.AddRefused({std::move(label), reason});
    }
}

// The shown rows whose value the project alone marks as not in the device: a write leaves them out.
std::vector<runtime::ExchangeFailure> RowsMarkedNotInDevice(runtime::DTMContext& Context,
                                                            const std::vector<PageRow>& rows)
{
    std::vector<runtime::ExchangeFailure> named;
    std::set<std::string> seen;
    const std::string reason = ExchangeFailureText::NotInDeviceReason(Context);
    for (const PageRow& row : rows) {
        const std::shared_ptr<clsDataElement>& e = row.element;
        if (!e || !row.parameter->Visible() || (e->StatusFlags() & StatusBits::InputErrorMask) ||
            !e->NotValidWithObject(Context.Parameters()))
            continue;
        if (seen.insert(e->Name).second) named.push_back({ShownLabel(Context, row), reason});
    }
    return named;
}

// The shown rows whose value is not written for failing its check: an entry typed over the value held, by
// the row's own reason; a value held that fails (however it came: a load, a rule), by the download's
// reason. `named` learns the labels named.
std::vector<runtime::ExchangeFailure> RowsThatFail(runtime::DTMContext& Context,
                                                   const std::vector<PageRow>& rows,
                                                   std::set<std::string>& named)
{
    std::vector<runtime::ExchangeFailure> failing;
    std::set<std::string> seen;
    for (const PageRow& row : rows) {
        const std::shared_ptr<clsDataElement>& e = row.element;
        if (!e || !row.parameter->Visible() || seen.count(e->Name)) continue;
        const bool entered =
            (e->StatusFlags() & StatusBits::InputErrorMask) != 0 && ShownInputErrors::Standing(*e);
        std::string reason;
        if (!entered)
            if (const auto held = DownloadCheck::HeldBack(Context, *e); !held.empty())
                reason = held.front().reason;
        if (reason.empty() && (e->StatusFlags() & StatusBits::InputErrorMask))
            reason = row.parameter->StatusIconToolTip();
        if (reason.empty()) continue;
        seen.insert(e->Name);
        std::string label = ShownLabel(Context, row);
        named.insert(label);
        failing.push_back({std::move(label), std::move(reason)});
    }
    return failing;
}

}  // namespace

void CollectPageParameters(runtime::RequestList& Requests, bool bWrite,
                           const platform::ControlCollection& PageControls, runtime::DTMContext& Context,
                           const paramix::ctlParamSite& Site, bool bCheckValues)
{
    const std::vector<PageRow> rows = PageRows(PageControls, Site, bWrite);
    // A value that fails its check or that the data set lacks is not written; the page tells which and why.
    if (bWrite) {
        std::set<std::string> failing;
        for (runtime::ExchangeFailure& refused : RowsThatFail(Context, rows, failing))
            Requests.AddRefused(std::move(refused));
        const auto lacked = [&Context](const clsDataElement& e) {
            return ExchangeFailureText::LackedReason(Context, e);
        };
        for (runtime::ExchangeFailure& refused :
             RowsToName(Context, rows, StatusBits::Needed, StatusBits::InputErrorMask, lacked))
            if (!failing.count(refused.element)) Requests.AddRefused(std::move(refused));
        for (runtime::ExchangeFailure& refused : RowsMarkedNotInDevice(Context, rows))
            Requests.AddRefused(std::move(refused));
    }
    QueuedElements queued;
    for (const PageRow& row : rows)
        if (row.element) AddElementToRequest(row.element, Requests, bWrite, Context, bCheckValues, queued);
    if (bWrite) NameRowsLeftOutWith(rows, queued, Requests, Context);
    // Each row by the request that carries it: messages name what the page shows, and a hidden row
    // only where no shown row tells of its request.
    for (const PageRow& row : rows) {
        if (!row.element) continue;
        std::string carrier = row.element->Name;
        if (!queued.count(carrier)) {
            const std::shared_ptr<clsDataElement> group =
                row.element->GetParentParameter(Context.Parameters());
            if (!group || !queued.count(group->Name)) continue;
            carrier = group->Name;
        }
        Requests.AddRow({carrier, ShownLabel(Context, row), row.parameter->Visible()});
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
    if (bWrite && NotWritten(Context, Element)) {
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
