/*
 * Answers whether a data set is invalid from a stored scan, walking the elements again only when
 * the collection, its revision or the status epoch differs from that scan. Holds must be asked
 * before the stored element pointers are used, since they own nothing and count only for the
 * revision they were taken at.
 */
#include "tolvane/datamodel/DataSetStateCache.h"

#include <algorithm>
#include <memory>

#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {

bool DataSetStateCache::IsInvalid(const runtime::ParameterCollection& parameters)
{
    if (!Holds(parameters)) Rebuild(parameters);
    if (anyNeeded_) return true;
    return std::any_of(inputErrors_.begin(), inputErrors_.end(),
                       [](const clsDataElement* da) { return da->HARTParamWriteCommand >= 0; });
}

bool DataSetStateCache::Holds(const runtime::ParameterCollection& parameters) const
{
    return collection_ == &parameters && revision_ == parameters.Revision() &&
           epoch_ == ElementStatusWord::DataSetStateEpoch();
}

void DataSetStateCache::Rebuild(const runtime::ParameterCollection& parameters)
{
    collection_ = &parameters;
    revision_ = parameters.Revision();
    epoch_ = ElementStatusWord::DataSetStateEpoch();
    anyNeeded_ = false;
    inputErrors_.clear();
    for (const auto& item : parameters.Elements()) {
        const auto* da = dynamic_cast<const clsDataElement*>(item.get());
        if (!da) continue;
        const int32_t status = da->StatusFlags();
        // A needed element makes the set invalid by itself, so a flag is enough; an input error
        // also depends on the write command, so the element is remembered.
        if ((status & StatusBits::Needed) != 0) anyNeeded_ = true;
        if ((status & StatusBits::InputErrorMask) != 0) inputErrors_.push_back(da);
    }
}

}  // namespace tolvane
