/*
 * Reads an entry's attributes from its own node first, then from its fallback node.
 */
#include "runtime/DictionaryEntry.h"

namespace runtime {

std::string DictionaryEntry::Key() const
{
    return Node().attribute("key").value();
}

platform::Variant DictionaryEntry::GetAttribute(std::string_view name) const
{
    // Copied because pugixml needs a terminated string, which a string_view does not guarantee.
    const std::string n(name);
    for (const pugi::xml_node& node : {node_, fallback_}) {
        if (!node) continue;
        if (const pugi::xml_attribute a = node.attribute(n.c_str()))
            return platform::Variant(std::string(a.value()));
    }
    return platform::Variant::Null();
}

}  // namespace runtime
