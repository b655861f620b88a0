/*
 * Records which data elements a request build changes and restores them later. Before takes a
 * snapshot, After keeps the elements whose value differs, and PutBack writes the first values
 * back. The kept elements are also entered in one set shared by all instances, which Holds
 * consults.
 */
#include "runtime/BuiltValues.h"

#include <algorithm>
#include <set>

#include "runtime/DTMContext.h"
#include "runtime/HartExchange.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"

namespace runtime {

namespace {

// The elements the running exchanges hold built; one entry a holder.
std::multiset<const IPrivateDataElement*>& HeldElements()
{
    static std::multiset<const IPrivateDataElement*> held;
    return held;
}

}  // namespace

BuiltValues::~BuiltValues()
{
    // Only removes the entries from the shared set; values are put back by PutBack alone.
    Release();
}

bool BuiltValues::Holds(const IPrivateDataElement& element)
{
    return HeldElements().count(&element) > 0;
}

void BuiltValues::Release()
{
    for (const Held& held : changed_) {
        const auto at = HeldElements().find(held.first.get());
        // Erasing by iterator removes one entry, so another holder of the same element keeps its
        // own.
        if (at != HeldElements().end()) HeldElements().erase(at);
    }
}

void BuiltValues::Before(DTMContext& context, const ExchangeRequest& request)
{
    watched_.clear();
    if (!request.element) return;
    std::vector<ParameterCollection::ElementPtr> built{request.element};
    const std::string name = request.element->GetName();
    // A name ending in a slash stands for a group, so its members are watched instead.
    if (name.ends_with('/')) built = context.Parameters().GetGroupMembers(name);
    for (const auto& element : built)
        if (element) watched_.emplace_back(element, element->GetTransientValue());
}

void BuiltValues::After()
{
    for (Held& held : watched_) {
        if (held.first->GetTransientValue().SameAs(held.second)) continue;
        const bool kept = std::any_of(changed_.begin(), changed_.end(),
                                      [&](const Held& c) { return c.first == held.first; });
        // The first value wins: built from 0 to 5 and then to 7, the element still goes back to 0.
        if (kept) continue;
        HeldElements().insert(held.first.get());
        changed_.push_back(std::move(held));
    }
    watched_.clear();
}

std::vector<std::shared_ptr<IPrivateDataElement>> BuiltValues::PutBack()
{
    watched_.clear();
    // Must run before changed_ is emptied, because it walks that list to find its entries.
    Release();
    std::vector<Held> changed = std::move(changed_);
    changed_.clear();
    std::vector<std::shared_ptr<IPrivateDataElement>> back;
    for (const Held& held : changed)
        if (!held.first->GetTransientValue().SameAs(held.second)) {
            held.first->LetTransientValue(held.second);
            back.push_back(held.first);
        }
    return back;
}

}  // namespace runtime
