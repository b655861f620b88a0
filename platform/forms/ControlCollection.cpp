/*
 * Finds, lists and removes the controls held in one vector. Plain controls and control-array
 * members have separate lookups, so neither answers for the other. Both lookups compare names
 * through SameControlName and take the first match in collection order.
 */
#include "platform/forms/ControlCollection.h"

#include <algorithm>

namespace platform {

bool SameControlName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads b for the full length of a; the
    // unsigned char casts keep bytes above 127 valid for tolower.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

Control& ControlCollection::Item(size_t i) const
{
    return *ItemPtr(i);
}

const ControlCollection::Ptr& ControlCollection::ItemPtr(size_t i) const
{
    if (i >= items_.size()) throw VbError(9, "Controls", "Subscript out of range");
    return items_[i];
}

Control* ControlCollection::Find(std::string_view name) const
{
    for (const auto& c : items_) {
        if (!c->IsArrayMember() && SameControlName(c->Name(), name)) return c.get();
    }
    return nullptr;
}

Control* ControlCollection::Find(std::string_view name, int index) const
{
    for (const auto& c : items_) {
        // IsArrayMember has to be tested first, since Index raises error 343 on a control outside
        // an array.
        if (c->IsArrayMember() && c->Index() == index && SameControlName(c->Name(), name)) return c.get();
    }
    return nullptr;
}

std::vector<Control*> ControlCollection::Array(std::string_view name) const
{
    std::vector<Control*> members;
    for (const auto& c : items_) {
        if (c->IsArrayMember() && SameControlName(c->Name(), name)) members.push_back(c.get());
    }
    std::sort(members.begin(), members.end(), [](Control* a, Control* b) { return a->Index() < b->Index(); });
    return members;
}

ControlCollection::Ptr ControlCollection::Remove(const Control& control)
{
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Ptr& p) { return p.get() == &control; });
    if (it == items_.end()) return nullptr;
    // Moved out before the erase, so the control lives on in the returned pointer.
    Ptr removed = std::move(*it);
    items_.erase(it);
    return removed;
}

}  // namespace platform
