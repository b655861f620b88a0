#pragma once
// What a project would store of a data set (values with their types, units, flags), the changed
// markers and the data state; the connection is no part of it. For tests of what a cancelled step
// leaves behind.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/PropertyBag.h"
#include "platform/core/Variant.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementFlags.h"

namespace tolvanetest {

struct StoredDataSet {
    platform::PropertyBag bag;
    std::vector<std::string> marked;
    platform::Variant dataStatus;
};

inline StoredDataSet StoredNow(runtime::DTMContext& context)
{
    StoredDataSet stored;
    context.WriteToPropBag(stored.bag);
    for (const char* key : {"CommStatus", "CommStatus.Unit", "CommStatus.Flags"}) stored.bag.Remove(key);
    for (const auto& item : context.Parameters().Elements())
        if (item->GetStatusFlags() & tolvane::StatusBits::Changed) stored.marked.push_back(item->GetName());
    if (const auto status = context.Parameters().Find("DataStatus"))
        stored.dataStatus = status->GetTransientValue();
    return stored;
}

// The differences of `after` from `before`, for a test's failure message; empty when they are alike. A
// marker that went is none: the pages work the markers out afresh from the values put back.
inline std::string Differences(const StoredDataSet& before, const StoredDataSet& after)
{
    std::string text;
    for (const std::string& name : before.bag.Names())
        if (!after.bag.ReadProperty(name).SameAs(before.bag.ReadProperty(name))) text += name + " differs; ";
    if (after.bag.Count() != before.bag.Count()) text += "other entries; ";
    for (const std::string& name : after.marked)
        if (std::find(before.marked.begin(), before.marked.end(), name) == before.marked.end())
            text += name + " marked changed; ";
    if (!after.dataStatus.SameAs(before.dataStatus)) text += "data state differs; ";
    return text;
}

}  // namespace tolvanetest
