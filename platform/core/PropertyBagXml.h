#pragma once
// The XML form of one Variant inside a property bag: attributes "type", "value" and, for arrays,
// "lbound" with <Item> children. Every kind round-trips exactly.
#include <string>

#include <pugixml.hpp>

#include "platform/core/Variant.h"

namespace platform::propertybagxml {

void WriteValue(pugi::xml_node element, const Variant& value);
enum class ReadResult {
    Read,
    Unreadable,  // a value text, a type or a value attribute no writer of ours gives
    TooDeep,     // arrays nested more than the levels allowed
};
// Reads what WriteValue wrote; anything else names what it found in `error`.
ReadResult ReadValue(const pugi::xml_node& element, Variant& value, std::string& error, int levels);

}  // namespace platform::propertybagxml
