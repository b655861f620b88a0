#pragma once
// The XML form of one Variant inside a property bag: attributes "type", "value" and, for arrays,
// "lbound" with <Item> children. Every kind round-trips exactly.
#include <string>

#include <pugixml.hpp>

#include "platform/core/Variant.h"

namespace platform::propertybagxml {

void WriteValue(pugi::xml_node element, const Variant& value);
// Reads what WriteValue wrote; false with `error` on malformed content or on arrays nested more than
// `levels` deep.
bool ReadValue(const pugi::xml_node& element, Variant& value, std::string& error, int levels);

}  // namespace platform::propertybagxml
