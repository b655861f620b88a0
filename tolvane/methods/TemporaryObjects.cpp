/*
 * Counts the users of a key and supplies the steps to build and remove device objects. Acquire and
 * Release only count and answer; the caller must act on a true result, with DefineObject and
 * AddMember after the first Acquire and Remove after the last Release. Counts are kept per
 * parameter collection, so the same key in two data sets is counted apart.
 */
#include "tolvane/methods/TemporaryObjects.h"

#include <map>
#include <utility>

#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/catalogue/CatalogueStart.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::TemporaryObjects {
namespace {

using Key = std::pair<const runtime::ParameterCollection*, std::string>;

std::map<Key, int>& Users()
{
    static std::map<Key, int> users;
    return users;
}

}  // namespace

bool Acquire(const runtime::ParameterCollection& parameters, const std::string& key)
{
    // A new key starts at 0, so the first call gives 1 and true, the second 2 and false.
    return ++Users()[{&parameters, key}] == 1;
}

bool Release(const runtime::ParameterCollection& parameters, const std::string& key)
{
    auto& users = Users();
    const auto it = users.find({&parameters, key});
    // A release without a matching acquire answers false, so the caller removes nothing.
    if (it == users.end()) return false;
    if (--it->second > 0) return false;
    // Only keys in use stay in the map; the next Acquire counts from 1 again.
    users.erase(it);
    return true;
}

void DefineObject(runtime::DTMContext& context, const std::string& group, bool readOnly, int32_t number,
                  uint8_t sub, bool texts)
{
    VeltrumHelpersObx2Hart::DefineDeviceObject(context.Parameters(), group, readOnly, number, sub, 0);
    if (const auto element = Find(context, group); element && texts) LoadElementTexts(context, *element);
    if (const auto header = Find(context, group + "header")) header->TransientValue = header->InitialValue;
}

std::shared_ptr<clsDataElement> AddMember(runtime::DTMContext& context, const std::string& key,
                                          const platform::Variant& initial, int32_t valueType,
                                          int16_t position, ctlType controlType)
{
    auto member = DataModelHelpers::AddDataElement(context.Parameters(), key, initial, valueType, -1);
    SetDeviceObjectPosition(*member, position);
    member->ControlType(controlType);
    return member;
}

// Null for a missing key or an element of another type, so callers test the result before using
// it.
std::shared_ptr<clsDataElement> Find(runtime::DTMContext& context, const std::string& key)
{
    return std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Find(key));
}

void Remove(runtime::DTMContext& context, const std::string& key)
{
    try {
        // The lookup is inside the try as well, so a throw from either call does not stop a
        // caller's run of removals.
        if (context.Parameters().Find(key)) context.Parameters().Remove(key);
    } catch (...) {
        // A clean-up goes on whatever one element does.
    }
}

}  // namespace tolvane::TemporaryObjects
