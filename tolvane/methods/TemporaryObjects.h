#pragma once
// Device objects a method page defines in the data set for as long as it is open. Two open pages of
// the same kind share them: the first defines them, the last one to close removes them, so no key
// is defined twice and no page loses an object another page still uses.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Variant.h"
#include "tolvane/datamodel/ControlTypes.h"

namespace runtime {
class DTMContext;
class ParameterCollection;
}  // namespace runtime

namespace tolvane {
class clsDataElement;
}

namespace tolvane::TemporaryObjects {

// A page starts using the objects `key` names; true when it is to define them.
bool Acquire(const runtime::ParameterCollection& parameters, const std::string& key);
// A page stops using them; true when it is to remove them.
bool Release(const runtime::ParameterCollection& parameters, const std::string& key);

// The group element `group` (ending in "/") and its header on HART command 128; the header holds its
// initial value, the group its texts when `texts`.
void DefineObject(runtime::DTMContext& context, const std::string& group, bool readOnly, int32_t number,
                  uint8_t sub, bool texts);
// A member of an object, at `position` behind the header.
std::shared_ptr<clsDataElement> AddMember(runtime::DTMContext& context, const std::string& key,
                                          const platform::Variant& initial, int32_t valueType,
                                          int16_t position, ctlType controlType);
std::shared_ptr<clsDataElement> Find(runtime::DTMContext& context, const std::string& key);
// Removes the element; one that is gone already is skipped.
void Remove(runtime::DTMContext& context, const std::string& key);

}  // namespace tolvane::TemporaryObjects
