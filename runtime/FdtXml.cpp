/*
 * Finds elements by name and reads whole-number attributes from FDT XML. Both readers report a
 * missing or unusable value through their result, a null node or nullopt, and raise no error for
 * it.
 */
#include "runtime/FdtXml.h"

#include <charconv>
#include <string>

namespace runtime::fdtxml {

namespace {

bool NameMatches(const pugi::xml_node& n, std::string_view localName)
{
    if (n.type() != pugi::node_element) return false;
    std::string_view name = n.name();
    // Only this literal prefix is removed; namespace declarations are not consulted, so another
    // prefix does not match.
    if (name.substr(0, 4) == "fdt:") name.remove_prefix(4);
    return name == localName;
}

}  // namespace

pugi::xml_node FindElement(const pugi::xml_node& root, std::string_view localName)
{
    // find_node looks only at descendants, so the root has to be tested on its own first.
    if (NameMatches(root, localName)) return root;
    return root.find_node([&](const pugi::xml_node& n) { return NameMatches(n, localName); });
}

std::optional<int32_t> IntAttribute(const pugi::xml_node& node, const char* name)
{
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    std::string_view s = a.value();
    int base = 10;
    // "0x1F" loses its prefix and reads as 31 in base 16. A bare "0x" is too short for this branch
    // and fails below at the x.
    if (s.size() > 2 && (s.substr(0, 2) == "0x" || s.substr(0, 2) == "0X" || s.substr(0, 2) == "&H" ||
                         s.substr(0, 2) == "&h")) {
        s.remove_prefix(2);
        base = 16;
    }
    int32_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    // The whole text must be consumed, so "12a" is refused, as are leading blanks and values
    // beyond 32 bits.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace runtime::fdtxml
