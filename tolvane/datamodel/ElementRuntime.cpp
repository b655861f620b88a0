/*
 * Turns a DTM context or a parameter collection into what a data element asks of the runtime,
 * keeping no state of its own. The functions that take a context accept null and answer 0, nullptr
 * or false, while those that take a reference need a live object. Elements coming out of the
 * collection pass through one cast to clsDataElement, which filters out other kinds.
 */
#include "tolvane/datamodel/ElementRuntime.h"

#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ProcessManager.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/IHartUnitsSource.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::ElementRuntime {

namespace {
std::shared_ptr<clsDataElement> AsElement(const runtime::ParameterCollection::ElementPtr& p)
{
    // The result shares ownership with `p`; a null `p` gives null.
    return std::dynamic_pointer_cast<clsDataElement>(p);
}

// Entries that fail the cast are dropped and the order is kept, so an index here need not match
// one in `all`.
std::vector<std::shared_ptr<clsDataElement>> AsElements(
    const std::vector<runtime::ParameterCollection::ElementPtr>& all)
{
    std::vector<std::shared_ptr<clsDataElement>> out;
    for (const auto& p : all)
        if (auto e = AsElement(p)) out.push_back(std::move(e));
    return out;
}
}  // namespace

int32_t UserLevelOf(runtime::DTMContext* context)
{
    return context ? context->UserInfo().UserLevel() : 0;
}

runtime::ParameterCollection* ParametersOf(runtime::DTMContext* context)
{
    return context ? &context->Parameters() : nullptr;
}

const runtime::HartUnitTable* HartUnitsOf(runtime::ParameterCollection& parameters)
{
    // A missing data model, or one that is no IHartUnitsSource, ends as nullptr. The returned
    // pointer owns nothing.
    const auto* source = dynamic_cast<const IHartUnitsSource*>(parameters.DataModel().get());
    return source ? &source->HartUnits() : nullptr;
}

const runtime::HartUnitTable* HartUnitsOf(runtime::DTMContext* context)
{
    return context ? HartUnitsOf(context->Parameters()) : nullptr;
}

std::shared_ptr<clsDataElement> FindElement(runtime::ParameterCollection& parameters, const std::string& name)
{
    return AsElement(parameters.Find(name));
}

void NotifyChanged(runtime::ParameterCollection& parameters, const std::shared_ptr<clsDataElement>& element)
{
    parameters.NotifyChanged(element, std::string());
}

std::vector<std::shared_ptr<clsDataElement>> AllElements(runtime::ParameterCollection& parameters)
{
    return AsElements(parameters.Elements());
}

std::vector<std::shared_ptr<clsDataElement>> GroupMembers(runtime::ParameterCollection& parameters,
                                                          const std::string& groupName)
{
    return AsElements(parameters.GetGroupMembers(groupName));
}

bool UploadRunning(runtime::DTMContext* context)
{
    // The local shared_ptr keeps the manager alive while its state is read. The state is tested as
    // bits, so an upload counts beside other set bits.
    const std::shared_ptr<runtime::ProcessManager> processes = context ? context->Processes() : nullptr;
    return processes && (processes->State() & runtime::psUpload) != 0;
}

std::string UnitText(const runtime::HartUnitTable& units, int code)
{
    return units.UnitText(code);
}
std::string NamedUnit(const runtime::HartUnitTable& units, int code)
{
    const std::string text = units.UnitText(code);
    const std::string written = units.WrittenUnit(code);
    // Without this exit an empty text would add a pair of empty quotes, and a unit its text names
    // alone would appear twice.
    if (text.empty() || written == text) return written;
    return written + " \"" + text + "\"";
}
int UnitCode(const runtime::HartUnitTable& units, const std::string& text)
{
    return units.UnitCode(text);
}
double Convert(const runtime::HartUnitTable& units, double value, int fromCode, int toCode)
{
    return units.Convert(value, fromCode, toCode);
}

}  // namespace tolvane::ElementRuntime
