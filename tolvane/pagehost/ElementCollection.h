#pragma once
// A VB Collection of data elements, each under its element name as key: ordered, 1-based, with
// insertion before a position. Keys compare case-insensitively, as VB's Collection does. It is the
// collection a page fills in GetDisplayedParameters.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/IPrivateDataElement.h"

namespace tolvane {

class ElementCollection {
public:
    using ElementPtr = std::shared_ptr<runtime::IPrivateDataElement>;

    // Adds under `key`, before the 1-based position `before` (0: at the end). A key already present
    // raises VbError 457 and a position outside 1..Count raises VbError 5; nothing is added then.
    void Add(ElementPtr element, const std::string& key, int before = 0);
    bool Contains(std::string_view key) const;
    int Count() const { return static_cast<int>(items_.size()); }
    // 1-based; VbError 9 out of range.
    const ElementPtr& Item(int index) const;
    // VbError 5 for a missing key.
    const ElementPtr& Item(std::string_view key) const;
    // The keys in order.
    std::vector<std::string> Keys() const;
    void Clear() { items_.clear(); }

private:
    struct Entry {
        std::string key;
        ElementPtr element;
    };
    std::vector<Entry> items_;
};

}  // namespace tolvane
