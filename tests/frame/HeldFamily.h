#pragma once
// Resets a unit's family to a state a walk of device states starts each round from.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Variant.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace frametest {

// Every member of the family of the unit `unit` that holds a value holds 0, as the device gave it, with
// no kept coding and no input error.
inline void ZeroHeldFamily(runtime::ParameterCollection& parameters, const std::string& unit)
{
    const auto element = [&](const std::string& name) {
        return std::dynamic_pointer_cast<tolvane::clsDataElement>(parameters.Find(name));
    };
    for (const std::string& name : element(unit)->UnitDependentNames()) {
        const auto e = element(name);
        if (!e || e->TransientValue.IsEmpty()) continue;
        e->TransientValue = e->GetTypedValue(platform::Variant(0.0), 0);
        e->DeviceValue = e->TransientValue;
        e->PersistentValue = platform::Variant();
        e->Coding(std::nullopt);
        e->MarkHeld();
        e->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
    }
}

}  // namespace frametest
