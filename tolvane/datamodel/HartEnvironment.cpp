/*
 * Gives the HART coding its access to a data set and a unit table through borrowed raw pointers,
 * so an environment must not outlive the context it was filled from. Lookup by name and unit
 * conversion raise a VbError when their source is missing, while group listing and change
 * notification then do nothing, so callers need no test of their own before them.
 */
#include "tolvane/datamodel/HartEnvironment.h"

#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {

namespace {
const char kSource[] = "HartEnvironment";
}

std::shared_ptr<clsDataElement> HartEnvironment::Item(const std::string& name) const
{
    if (!Parameters) throw platform::VbError(platform::vbErrObjectNotSet, kSource, "No data set");
    auto element = std::dynamic_pointer_cast<clsDataElement>(Parameters->Item(name));
    if (!element)
        throw platform::VbError(platform::vbErrTypeMismatch, kSource, "\"" + name + "\" is no data element");
    return element;
}

std::vector<std::shared_ptr<clsDataElement>> HartEnvironment::GroupMembers(const std::string& groupName) const
{
    std::vector<std::shared_ptr<clsDataElement>> members;
    if (!Parameters) return members;
    // Members that are not a clsDataElement drop out silently; the rest keep the collection's
    // order, which the bytes of a group request follow.
    for (const auto& item : Parameters->GetGroupMembers(groupName))
        if (auto element = std::dynamic_pointer_cast<clsDataElement>(item)) members.push_back(element);
    return members;
}

void HartEnvironment::NotifyChanged(const std::shared_ptr<clsDataElement>& element) const
{
    if (Parameters) Parameters->NotifyChanged(element, std::string());
}

double HartEnvironment::Convert(double value, int32_t fromCode, int32_t toCode) const
{
    if (!HartUnits) throw platform::VbError(platform::vbErrObjectNotSet, kSource, "No unit table");
    return HartUnits->Convert(value, fromCode, toCode);
}

HartEnvironment CodingEnvironmentOf(runtime::DTMContext* context)
{
    HartEnvironment env;
    if (!context) return env;
    env.Parameters = &context->Parameters();
    env.HartUnits = ElementRuntime::HartUnitsOf(context);
    // The unit collection is set only beside a unit table, so here a non-null UnitCollection
    // implies a non-null HartUnits.
    if (IDataModelSite* site = DataModelSiteOf(*context); site && env.HartUnits)
        env.UnitCollection = &site->UnitCollection();
    return env;
}

}  // namespace tolvane
