#pragma once
// One entry of a dictionary section: an XML element whose attributes carry its texts. An entry of
// the selected language falls back, attribute by attribute, to the same entry of the default
// language. A default-constructed entry is the "nothing found" value.
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/core/Variant.h"

namespace runtime {

class DictionaryEntry {
public:
    DictionaryEntry() = default;
    DictionaryEntry(pugi::xml_node node, pugi::xml_node fallback) : node_(node), fallback_(fallback) {}

    bool IsNull() const { return !node_ && !fallback_; }
    explicit operator bool() const { return !IsNull(); }

    std::string Key() const;
    // The attribute's text, or Null when the entry has no such attribute (an XML DOM's getAttribute).
    platform::Variant GetAttribute(std::string_view name) const;
    // The element of the selected language, else that of the default language.
    pugi::xml_node Node() const { return node_ ? node_ : fallback_; }

private:
    pugi::xml_node node_;
    pugi::xml_node fallback_;
};

}  // namespace runtime
