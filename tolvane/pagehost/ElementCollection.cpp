/*
 * Keeps the elements in one vector in their order, so a lookup by key scans from the front and a
 * position is the vector index plus one; Add refuses a duplicate key, which makes the first match
 * the only one.
 */
#include "tolvane/pagehost/ElementCollection.h"

#include <algorithm>

#include "platform/core/VbError.h"

namespace tolvane {

namespace {

bool SameKey(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts keep characters above 127 from reaching tolower as negative numbers,
               // for which its behaviour is undefined.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void ElementCollection::Add(ElementPtr element, const std::string& key, int before)
{
    // Both checks come before the insertion, so a refused call leaves the collection as it was.
    if (Contains(key))
        throw platform::VbError(457, "Collection",
                                "This key is already associated with an element of this collection");
    // In an empty collection Count is 0, so only 0, the end, is accepted.
    if (before < 0 || before > Count())
        throw platform::VbError(platform::vbErrInvalidProcedureCall, "Collection",
                                "Invalid procedure call or argument");
    // With three elements, before = 2 gives begin() + 1, and the new element becomes the second.
    const auto at = before == 0 ? items_.end() : items_.begin() + (before - 1);
    items_.insert(at, Entry{key, std::move(element)});
}

bool ElementCollection::Contains(std::string_view key) const
{
    return std::any_of(items_.begin(), items_.end(), [&](const Entry& e) { return SameKey(e.key, key); });
}

const ElementCollection::ElementPtr& ElementCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        throw platform::VbError(platform::vbErrSubscriptOutOfRange, "Collection", "Subscript out of range");
    return items_[static_cast<size_t>(index - 1)].element;
}

const ElementCollection::ElementPtr& ElementCollection::Item(std::string_view key) const
{
    for (const auto& e : items_) {
        if (SameKey(e.key, key)) return e.element;
    }
    throw platform::VbError(platform::vbErrInvalidProcedureCall, "Collection",
                            "Invalid procedure call or argument");
}

std::vector<std::string> ElementCollection::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(items_.size());
    for (const auto& e : items_) keys.push_back(e.key);
    return keys;
}

}  // namespace tolvane
