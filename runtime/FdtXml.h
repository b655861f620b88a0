#pragma once
// Small readers of the FDT XML texts that the runtime parses (user information, device type,
// operation phase, function call). Element names are matched literally, with or without the
// prefix "fdt:".
#include <cstdint>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

namespace runtime::fdtxml {

// The first element (the root included, document order) named `localName` or "fdt:" + localName.
pugi::xml_node FindElement(const pugi::xml_node& root, std::string_view localName);
// An integer attribute: decimal, or hexadecimal with "0x"/"&H"; nullopt when absent or not a number.
std::optional<int32_t> IntAttribute(const pugi::xml_node& node, const char* name);

}  // namespace runtime::fdtxml
