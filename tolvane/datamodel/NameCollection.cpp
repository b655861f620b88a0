/*
 * Keeps element names in the order they were added and compares them without regard to case,
 * except where an exact match is asked for. Add and Remove use the same comparison: once "Abc" is
 * held, "ABC" is refused and "abc" removes it.
 */
#include "tolvane/datamodel/NameCollection.h"

#include <algorithm>
#include <cctype>

namespace tolvane {

namespace {
bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // The cast matters: tolower is undefined for a negative char other than EOF, which characters
    // above 127 can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool NameCollection::Add(const std::string& name)
{
    if (ContainsIgnoringCase(name)) return false;
    names_.push_back(name);
    return true;
}

bool NameCollection::Remove(const std::string& name)
{
    auto it = std::find_if(names_.begin(), names_.end(),
                           [&](const std::string& n) { return EqualIgnoringCase(n, name); });
    if (it == names_.end()) return false;
    names_.erase(it);
    return true;
}

bool NameCollection::ContainsIgnoringCase(const std::string& name) const
{
    return std::any_of(names_.begin(), names_.end(),
                       [&](const std::string& n) { return EqualIgnoringCase(n, name); });
}

bool NameCollection::ContainsExactly(const std::string& name) const
{
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace tolvane
