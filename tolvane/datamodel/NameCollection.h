#pragma once
// An ordered set of element names, each held once. Look-up ignores case, as the keys of the
// collections the element keeps its registrations in do.
#include <string>
#include <vector>

namespace tolvane {

class NameCollection {
public:
    // False when the name (in any case) is already held.
    bool Add(const std::string& name);
    // False when no name matched.
    bool Remove(const std::string& name);
    bool ContainsIgnoringCase(const std::string& name) const;
    bool ContainsExactly(const std::string& name) const;
    const std::vector<std::string>& Names() const { return names_; }
    size_t Count() const { return names_.size(); }

private:
    std::vector<std::string> names_;
};

}  // namespace tolvane
